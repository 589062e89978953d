#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QSaveFile;

// Writing a file the user chose, all or nothing. The bytes go to a temporary
// file beside the target, which replaces the target only once everything was
// written and flushed; on any failure the target (an earlier file of that
// name included) stays as it was.
namespace SaveFile {

struct Result
{
    bool saved = false;
    // The system's reason when nothing was saved (for a log or a detail
    // text; the window's alert has texts of its own).
    QString reason;
};

Result writeAtomically(const QString &path, const QByteArray &bytes);

// The same, calling beforeCommit with the open file once the bytes are
// written, just before it replaces the target. Tests use it to make the
// last step fail.
Result writeAtomically(const QString &path, const QByteArray &bytes,
                       const std::function<void(QSaveFile &)> &beforeCommit);

// What a failed save's alert shows under its own text, so the user learns
// which file it was and why: "/home/u/x.csv: Permission denied". A missing
// reason leaves the file alone.
QString failureDetail(const QString &path, const QString &reason);

// The alert's explanation: the program's own words, a blank line, then
// failureDetail.
QString explanationWithDetail(const QString &explanation, const QString &path, const QString &reason);

// The name a save dialog suggests for a face: its PostScript name followed
// by suffix (such as "_AllGlyphs"), without an extension. The name must stay
// a plain file name in the dialog's folder: every "/" becomes "_", and so
// does a leading "." (which would make a hidden file).
QString suggestedFileName(const QString &postScriptName, const QString &suffix);

} // namespace SaveFile
