#include "widgets/filedialogs.h"

#include "helpers/filetypes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace FileDialogs {

namespace {

Chooser &installedChooser()
{
    static Chooser chooser;
    return chooser;
}

// Dialogs open on the interface thread only.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString startFolder()
{
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberFolderOf(const QString &chosenFile)
{
    lastFolder() = chosenFile.isEmpty() ? QString() : QFileInfo(chosenFile).absolutePath();
}

Chooser setChooser(Chooser chooser)
{
    return std::exchange(installedChooser(), std::move(chooser));
}

QString getSaveFileName(QWidget *parent, const QString &proposedName, const FileType &type, const QString &caption,
                        const QString &objectName)
{
    // A copy, so a chooser that replaces itself while it answers stays valid.
    if (const Chooser chooser = installedChooser())
        return chooser(parent, proposedName, type);

    QString proposed = proposedName;
    for (;;) {
        QFileDialog dialog(parent, caption);
        if (!objectName.isEmpty())
            dialog.setObjectName(objectName);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(type.dialogFilter());
        // Adds the suffix to a name without any, before the dialog asks
        // whether to replace an existing file.
        dialog.setDefaultSuffix(type.defaultSuffix());
        if (!proposed.contains(QLatin1Char('/')))
            dialog.setDirectory(startFolder());
        dialog.selectFile(proposed);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return QString();
        const QString chosen = files.first();
        rememberFolderOf(chosen);
        if (type.matches(chosen))
            return chosen;
        // A name with a dot of its own ("Font 2.004") has a suffix to the
        // dialog, which then adds none. Add it here; a file of that name is
        // only replaced once the dialog has asked about it.
        const QString completed = chosen + QLatin1Char('.') + type.defaultSuffix();
        if (!QFileInfo::exists(completed))
            return completed;
        proposed = completed;
    }
}

} // namespace FileDialogs
