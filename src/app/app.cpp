#include "app/app.h"

#include "app/aboutbox.h"
#include "app/startbuild.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/panelhost.h"
#include "menus/actionregistry.h"
#include "menus/menubar.h"
#include "menus/openrecent.h"
#include "panels/changelogwindow.h"
#include "panels/splashwindow.h"
#include "platform/fontcatalog.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/general.h"
#include "widgets/pictures.h"

#include <QAction>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace {
// Start() shows the main window this long after placing it.
constexpr int kShowDelayMs = 200;
} // namespace

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Glyvora"));
    setApplicationDisplayName(QStringLiteral("Glyvora"));
    setApplicationVersion(QStringLiteral(GLYVORA_VERSION));
    setDesktopFileName(QStringLiteral("io.github.glyvora.Glyvora"));
    // Every window's icon: the installed theme's, else the built-in copy.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.glyvora.Glyvora"), Pictures::programIcon()));
    // Only the quit path ends the program, so that panels are recorded and the
    // preferences saved whichever window closes last.
    setQuitOnLastWindowClosed(false);
}

App::~App()
{
    delete m_window.data();
    // A build nobody took ends here, its threads with it.
    m_startBuild.reset();
    // Menus are widgets: they go while the application still stands.
    ActionRegistry::destroy();
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

void App::setServices(Services services)
{
    m_services = std::move(services);
}

void App::trace(const QString &event) const
{
    if (m_services.trace)
        m_services.trace(event);
}

void App::buildMenuBar()
{
    // Built on first use rather than with the application object, so that the
    // translators installed after it are already in place.
    if (m_menusBuilt)
        return;
    m_menusBuilt = true;
    ActionRegistry &actions = ActionRegistry::instance();
    MenuBar::build(actions);
    actions.setHandler(QStringLiteral("FileQuit"), [this] { requestQuit(); }, this);
    actions.setHandler(QStringLiteral("AppAbout"), [this] { _AppAbout_Action(); }, this);
    actions.setHandler(QStringLiteral("HelpWebsite"), [this] { _HelpWebsite_Action(); }, this);
    // A build without a product page has nowhere to go.
    actions.setEnabler(QStringLiteral("HelpWebsite"), [] { return !QString::fromUtf8(GLYVORA_PRODUCT_URL).isEmpty(); },
                       this);
    actions.setHandler(QStringLiteral("HelpChangeLog"), [this] { _HelpChangeLog_Action(); }, this);
}

MainWindow *App::mainWindow() const
{
    return m_window;
}

QAction *App::menuItem(const QString &name)
{
    buildMenuBar();
    return ActionRegistry::instance().action(name);
}

void App::Event_Open()
{
    m_starting = true;
    buildMenuBar();
    if (m_services.readPreferences)
        m_services.readPreferences(m_recent);
    // The Open Recent submenu is filled from this list each time it opens.
    m_recent = OpenRecent::normalizeAtStart(m_recent);
    trace(QStringLiteral("preferences-read"));
    if (m_services.startBuild)
        startLastUsedBuild();

    SplashWindow *splash = SplashWindow::instance();
    // A quit while the splash shows must not build the main window, yet the
    // splash's close is also what normally starts it. The splash then stays
    // up until the main window shows, so the screen is never empty between them.
    splash->setOnClose([this, splash] {
        if (m_quitting)
            return;
        Start();
        if (m_window && !m_window->isVisible())
            splash->stayUntilShown(m_window);
    });
    trace(QStringLiteral("splash"));
    splash->show();
}

void App::startLastUsedBuild()
{
    // Listing the fonts costs about 10 ms; the build itself runs on worker
    // threads while the splash waits its half second.
    m_startCatalog = std::make_unique<FontCatalog>();
    const Settings &settings = Settings::instance();
    const std::optional<FontFace> face =
        StartBuild::lastUsedFace(*m_startCatalog, settings.lastUsedFamily(), settings.lastUsedStyle());
    if (!face)
        return;
    m_startBuild = std::make_unique<StartBuild>(*face, m_services.window);
    trace(QStringLiteral("start-build"));
}

void App::Start()
{
    if (m_window || m_quitting)
        return;
    trace(QStringLiteral("start"));
    MainWindowServices services = m_services.window;
    services.shell = this;
    m_window = new MainWindow(nullptr, services);
    // The window's opening has made its choice: a build it did not take
    // belongs to no face on show.
    if (m_startBuild)
        m_startBuild->cancel();
    trace(QStringLiteral("window-created"));

    const Settings &settings = Settings::instance();
    const int splitterPos = std::min(settings.splitterPosition(), 32000);
    const QRect r = settings.mainWindowRect();
    m_window->placeAt(r.x(), r.y(), r.width(), r.height(), splitterPos);
    trace(QStringLiteral("placed"));

    if (settings.flag(Settings::Key::ShowFontInfoPanel))
        m_window->panels()->toggle(PanelHost::Panel::FontInfo);
    if (settings.flag(Settings::Key::ShowSlideshowPanel))
        m_window->panels()->toggle(PanelHost::Panel::Slideshow);

    QTimer::singleShot(kShowDelayMs, Qt::PreciseTimer, m_window, [this] {
        if (!m_window || m_quitting)
            return;
        m_window->show();
        trace(QStringLiteral("shown"));
    });
}

StartedBuild App::takeStartBuild()
{
    return m_startBuild ? m_startBuild->take() : StartedBuild();
}

std::unique_ptr<FontCatalog> App::takeStartCatalog()
{
    return std::move(m_startCatalog);
}

void App::SetOpenRecentMenu(const QString &entry)
{
    m_recent = OpenRecent::addRecent(m_recent, entry);
}

void App::requestQuit()
{
    if (!runQuitSequence())
        return;
    // exit() rather than quit(): it ends exec() whether or not the loop is
    // already running a quit of its own. exit() only ends loops that run now;
    // showing a window on X11 can dispatch events before exec() starts, so the
    // same exit is also queued for the loop that is still to come.
    const int code = m_saveFailed ? 1 : 0;
    QCoreApplication::exit(code);
    QMetaObject::invokeMethod(this, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

bool App::runQuitSequence()
{
    if (m_quitting)
        return false;
    m_quitting = true;
    trace(QStringLiteral("quit"));
    Event_CancelClose();
    if (m_startBuild)
        m_startBuild->cancel();
    // A splash waiting for the main window closes with everything else.
    if (SplashWindow *splash = SplashWindow::existing())
        splash->stopWaiting();

    // Every window closes through its own close handler: the main window stores
    // its rectangle, the panels theirs. The main window also closes while still
    // waiting to be shown, so its rectangle is stored either way.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == m_window.data())
            continue;
        if (window->isVisible() && !window->inherits("QMenu"))
            window->close();
    }
    if (m_window)
        m_window->close();

    Event_Close();
    return true;
}

void App::Event_CancelClose()
{
    // Without a main window (a quit during the splash) the flags stay as read.
    if (!m_window)
        return;
    Settings &settings = Settings::instance();
    settings.setFlag(Settings::Key::ShowFontInfoPanel, m_window->panels()->isOpen(PanelHost::Panel::FontInfo));
    settings.setFlag(Settings::Key::ShowSlideshowPanel, m_window->panels()->isOpen(PanelHost::Panel::Slideshow));
}

void App::Event_Close()
{
    const bool saved = m_services.savePreferences ? m_services.savePreferences(m_recent) : true;
    trace(saved ? QStringLiteral("saved") : QStringLiteral("save-failed"));
    if (saved)
        return;
    m_saveFailed = true;
    // The file and the system's reason go under the alert's own text.
    const PrefsFile *store = Preferences::Prefs();
    if (m_services.alert)
        m_services.alert(Preferences::Could_not_save_settings(), store ? store->saveFailure() : QString());
}

void App::_AppAbout_Action()
{
    const std::unique_ptr<QMessageBox> box =
        AboutBox::create(activeWindow(), menuItem(QStringLiteral("AppAbout"))->text().remove(QLatin1Char('&')));
    box->exec();
}

void App::_HelpChangeLog_Action()
{
    General::SetFrontMyself();
    ChangeLogWindow::showWindow();
}

void App::_HelpWebsite_Action()
{
    const QUrl page(QStringLiteral(GLYVORA_PRODUCT_URL));
    if (!page.isValid() || page.isEmpty())
        return;
    // Without a web browser the desktop refuses quietly; the user would see nothing happen.
    if (!QDesktopServices::openUrl(page))
        General::ShowAlertModalOK(QCoreApplication::translate("Glyvora", "The web page could not be opened."),
                                  QCoreApplication::translate("Glyvora", "No web browser opened %1.")
                                      .arg(page.toString()));
}

bool App::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Quit:
        // A quit that did not come through requestQuit() (the session ending, a
        // signal handler calling quit()) still records and saves.
        if (!m_quitting && runQuitSequence() && m_saveFailed) {
            // Qt's own handling would end with 0, as if the settings were kept.
            QCoreApplication::exit(1);
            return true;
        }
        break;
    default:
        break;
    }
    return QApplication::event(event);
}

bool App::notify(QObject *receiver, QEvent *event)
{
    // An exception must not unwind through Qt's event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportFatal(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFatal(QString());
    }
    return false;
}

void App::reportFatal(const QString &what)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    if (m_services.alert)
        m_services.alert(QCoreApplication::translate("Glyvora", "An unexpected error occurred. Glyvora will close."),
                         what);
    // Nothing is saved: the state that raised may not be sound.
    m_quitting = true;
    QCoreApplication::exit(2);
}
