#pragma once

#include <QString>

#include <functional>

class QWidget;
struct FileType;

// The program's file dialogs: the save dialog every export goes through, and
// the folder every file dialog, for saving or opening, starts in.
namespace FileDialogs {

// Asks where to save a file of `type`: a save dialog titled `caption`, showing
// the type's filter and proposing `proposedName`, a path or a bare name (in
// startFolder()). The path returned ends in one of the type's extensions, in
// either letter case: Qt adds the type's suffix only to a name without a dot,
// and a name with a dot of its own ("Noto Sans 2.004") gets it here. When the name so
// completed exists, the dialog comes again proposing it, so that its question
// about replacing the file is asked. `objectName`, when given, names the
// dialog. Returns the chosen path, or an empty text when the user cancels.
// With a chooser installed (setChooser) the chooser answers and no dialog
// shows. Every save dialog of the program goes through here.
QString getSaveFileName(QWidget *parent, const QString &proposedName, const FileType &type,
                        const QString &caption = QString(), const QString &objectName = QString());

// The folder a file dialog starts in: the folder of the file last chosen in
// one during this run; at first the Documents folder, else the home folder
// (never the working directory, which a desktop user does not know).
QString startFolder();
// Keeps the folder of `chosenFile` for the next dialog; an empty text
// forgets it.
void rememberFolderOf(const QString &chosenFile);

// Answers for the user: given the parent, the proposed name and the type,
// returns the path, or an empty text for a cancel. Tests install one.
using Chooser = std::function<QString(QWidget *parent, const QString &proposedName, const FileType &type)>;

// Installs `chooser` in place of the dialog; an empty function brings the
// dialog back. Returns the previous chooser, so a test can put it back.
Chooser setChooser(Chooser chooser);

} // namespace FileDialogs
