/*
 * Runs a modal QFileDialog in save mode, built from the file type's filter and default suffix, and
 * returns the first selected path or an empty string on cancel.
 */
#include "widgets/savedialog.h"

#include "helpers/filetypes.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace SaveDialog {

QString getSaveFileName(QWidget *parent, const QString &proposedName, const FileType &type, const QString &caption)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(type.dialogFilter());
    dialog.setDefaultSuffix(type.defaultSuffix());
    // A bare name without a slash opens in the user's documents folder; a path leaves the folder
    // to selectFile.
    if (!proposedName.contains(QLatin1Char('/')))
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    // Guarded even after acceptance, so an empty selection gives an empty result.
    return files.isEmpty() ? QString() : files.first();
}

} // namespace SaveDialog
