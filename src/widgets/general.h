#pragma once

#include "helpers/generalcore.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// System helpers that need the windows: alerts, bringing the program to the
// front, file icons and revealing a file in the file manager.
namespace General {

// Raises and activates every visible top-level window of the program. Window
// managers may refuse to hand over the focus; this is a request.
void SetFrontMyself();

// The icon of the file's type at size and twice size pixels (the second for
// high-density screens); a null icon for an empty path or a missing file.
QIcon GetIcon(const QString &filePath, int size);

// The one-button caution alert through which failures reach the user: brings
// the program to the front, then waits until the user closes it. With a
// window it is modal to that window only.
void ShowAlertModalOK(const QString &message, const QString &explanation, QWidget *window = nullptr);

// The alert box itself: caution icon, one OK button, the message and the
// explanation as plain text (a "<" in a font name is no markup).
std::unique_ptr<QMessageBox> makeAlertBox(const QString &message, const QString &explanation,
                                          QWidget *window = nullptr);

// How alerts are shown. Tests replace both, so no test opens a modal box.
struct AlertHooks
{
    std::function<void()> bringToFront; // SetFrontMyself
    std::function<void(QMessageBox &box)> run; // box.exec()
};
// Installs the hooks (empty members take the defaults); returns the old ones.
AlertHooks setAlertHooks(AlertHooks hooks);
const AlertHooks &alertHooks();

// Routes the core's alerts (AlertSink) to ShowAlertModalOK. An alert raised
// on a worker thread is queued to the interface thread, so the worker never
// waits for the user.
void installAlertSink();

// Shows the file selected in the user's file manager, or opens its folder when
// no file manager answers; does nothing for an empty path or a missing file.
void ShowInFinder(const QString &filePath);

// How ShowInFinder reaches the desktop; tests install a recording fake.
struct FileManagerLauncher
{
    // Asks the file manager to show the items (file URIs, percent-encoded);
    // calls onFailure when no file manager takes the request.
    std::function<void(const QStringList &uris, std::function<void()> onFailure)> showItems;
    std::function<void(const QUrl &folder)> openFolder;
};
FileManagerLauncher setFileManagerLauncher(FileManagerLauncher launcher);

} // namespace General
