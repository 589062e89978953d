#pragma once

#include <QString>
#include <QStringList>

// The kinds of files the program writes (PDF, CSV, RTF) and reads (fonts),
// declared once. A save dialog shows a type's filter and adds its default
// suffix to a name typed without one; the font-file dialog filters by the
// font type's extensions.
struct FileType
{
    QString name;           // the label of the type
    QStringList extensions; // with their leading full stop, in order
    QString dialogLabel;    // what the dialog's type menu shows
    bool imported = false;  // a type the program reads (fonts), not one it writes

    // "PDF (*.pdf)"; fonts list their extensions in both cases, since
    // file names on Linux are case-sensitive.
    QString dialogFilter() const;
    // The first extension without its full stop: "pdf".
    QString defaultSuffix() const;
    // True when `fileName` ends in one of the extensions, in any case.
    bool matches(const QString &fileName) const;
};

namespace FileTypes {

// Each the same object on every call.
const FileType &PNG();
const FileType &CSV();
const FileType &PDF();
const FileType &Rtf();
const FileType &OpenTypeFont();

} // namespace FileTypes
