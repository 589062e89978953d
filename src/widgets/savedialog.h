#pragma once

#include <QString>

class QWidget;
struct FileType;

namespace SaveDialog {

// Asks where to save a file of `type`, proposing `proposedName` (a name or a
// path). A name typed without an extension gets the type's, as Qt's static
// save dialog would not add it. Returns the chosen path, or an empty text
// when the user cancels. Every save dialog of the program goes through here.
QString getSaveFileName(QWidget *parent, const QString &proposedName, const FileType &type,
                        const QString &caption = QString());

} // namespace SaveDialog
