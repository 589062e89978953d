/*
 * Keeps two replaceable hook sets, one for showing alerts and one for reaching the file manager,
 * each a function-local static set to its defaults on first use. The setters fill empty members
 * from the defaults and return the previous set so it can be restored. ShowAlertModalOK and
 * installAlertSink show alerts through a copy of the alert hooks, and ShowInFinder goes through
 * the launcher.
 */
#include "widgets/general.h"

#include "helpers/alertsink.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

namespace General {

namespace {

// Raise every visible window, then block in exec() until the box is closed.
AlertHooks defaultAlertHooks()
{
    return AlertHooks{[] { SetFrontMyself(); }, [](QMessageBox &box) { box.exec(); }};
}

AlertHooks &currentAlertHooks()
{
    static AlertHooks hooks = defaultAlertHooks();
    return hooks;
}

// Calls onFailure at once when there is no session bus; otherwise only later, and only if the
// asynchronous reply is an error.
void showItemsOverDBus(const QStringList &uris, std::function<void()> onFailure)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        onFailure();
        return;
    }
    // The desktops' common file-manager interface; the call is answered
    // asynchronously so a slow file manager never freezes the window.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The URI list, then an empty string as the second argument.
    call << uris << QString();
    // Parented to the application rather than to a window, the watcher outlives this call and
    // deletes itself once the reply arrives.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [onFailure](QDBusPendingCallWatcher *finished) {
                         if (finished->isError())
                             onFailure();
                         finished->deleteLater();
                     });
}

FileManagerLauncher defaultLauncher()
{
    return FileManagerLauncher{showItemsOverDBus, [](const QUrl &folder) { QDesktopServices::openUrl(folder); }};
}

FileManagerLauncher &currentLauncher()
{
    static FileManagerLauncher launcher = defaultLauncher();
    return launcher;
}

} // namespace

void SetFrontMyself()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

QIcon GetIcon(const QString &filePath, int size)
{
    // A size of zero or less also gives a null icon.
    if (filePath.isEmpty() || size <= 0)
        return QIcon();
    const QFileInfo info(filePath);
    if (!info.exists())
        return QIcon();
    const QIcon typeIcon = QFileIconProvider().icon(info);
    if (typeIcon.isNull())
        return QIcon();
    QIcon icon;
    // For size 16 this adds a 16 and a 32 pixel picture; a 24 pixel picture handed back for 32 is
    // scaled up keeping its aspect ratio, so only its long side reaches 32.
    for (const int side : {size, 2 * size}) {
        QPixmap pixmap = typeIcon.pixmap(side, side);
        // An icon set without a large enough picture hands back a smaller one.
        if (!pixmap.isNull() && pixmap.size() != QSize(side, side))
            pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

std::unique_ptr<QMessageBox> makeAlertBox(const QString &message, const QString &explanation, QWidget *window)
{
    auto box = std::make_unique<QMessageBox>(window);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(message);
    box->setInformativeText(explanation);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    // Without a window the box blocks input to every window of the program.
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    return box;
}

AlertHooks setAlertHooks(AlertHooks hooks)
{
    const AlertHooks defaults = defaultAlertHooks();
    // Filling empty members here keeps every member of the current hooks callable.
    if (!hooks.bringToFront)
        hooks.bringToFront = defaults.bringToFront;
    if (!hooks.run)
        hooks.run = defaults.run;
    AlertHooks previous = std::move(currentAlertHooks());
    currentAlertHooks() = std::move(hooks);
    return previous;
}

const AlertHooks &alertHooks()
{
    return currentAlertHooks();
}

void ShowAlertModalOK(const QString &message, const QString &explanation, QWidget *window)
{
    const std::unique_ptr<QMessageBox> box = makeAlertBox(message, explanation, window);
    // Copies, so a hook replaced while the alert is open stays valid.
    const AlertHooks hooks = currentAlertHooks();
    hooks.bringToFront();
    hooks.run(*box);
}

void installAlertSink()
{
    AlertSink::install([](const QString &message, const QString &explanation) {
        QCoreApplication *app = QCoreApplication::instance();
        // With no application object the alert is dropped.
        if (!app)
            return;
        // On the interface thread the call blocks until the box closes; from any other thread the
        // message and explanation are copied into a call queued to the application object, and the
        // worker returns at once.
        if (QThread::currentThread() == app->thread()) {
            ShowAlertModalOK(message, explanation);
        } else {
            QMetaObject::invokeMethod(
                app, [message, explanation] { ShowAlertModalOK(message, explanation); }, Qt::QueuedConnection);
        }
    });
}

FileManagerLauncher setFileManagerLauncher(FileManagerLauncher launcher)
{
    const FileManagerLauncher defaults = defaultLauncher();
    if (!launcher.showItems)
        launcher.showItems = defaults.showItems;
    if (!launcher.openFolder)
        launcher.openFolder = defaults.openFolder;
    FileManagerLauncher previous = std::move(currentLauncher());
    currentLauncher() = std::move(launcher);
    return previous;
}

void ShowInFinder(const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    const QFileInfo info(filePath);
    if (!info.exists())
        return;
    // A relative path is resolved against the working directory before it becomes a file URL.
    const QUrl fileUrl = QUrl::fromLocalFile(info.absoluteFilePath());
    const QUrl folderUrl = QUrl::fromLocalFile(info.absolutePath());
    // The launcher is copied so the failure path still works if it is
    // replaced before the file manager answers.
    const FileManagerLauncher launcher = currentLauncher();
    // The fallback holds its own copy of openFolder and the folder URL, since it may run after
    // this function returns.
    launcher.showItems({QString::fromLatin1(fileUrl.toEncoded())},
                       [openFolder = launcher.openFolder, folderUrl] { openFolder(folderUrl); });
}

} // namespace General
