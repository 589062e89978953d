/*
 * Runs a modal save dialog and returns the first selected path, or an empty string when the dialog
 * is closed without being accepted.
 */
#include "mainwindow/savedialog.h"

#include <QFileDialog>

QString SaveDialog::choosePath(QWidget *parent, const QString &suggestedName, const QString &filter,
                               const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string, not a crash, should the selection list be empty.
    return dialog.selectedFiles().value(0);
}
