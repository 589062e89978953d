#pragma once

#include "mainwindow/mainwindowservices.h"
#include "mainwindow/windowshell.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class FontCatalog;
class QAction;
class StartBuild;
class MainWindow;

// The application object: owns the start-up chain (preferences, splash, main
// window) and the one quit path. The main window reaches it only through
// WindowShell; the menus are the ActionRegistry's.
class App : public QApplication, public WindowShell
{
    Q_OBJECT
public:
    // What start-up and quit need from outside. Injected so that tests run the
    // real sequence against a store of their own.
    struct Services
    {
        // Loads every preference value, and the open-recent entries into
        // `recent` (Preferences::Read).
        std::function<void(QStringList &recent)> readPreferences;
        // Writes them with `recent`; false when they could not be saved
        // (Preferences::Save).
        std::function<bool(const QStringList &recent)> savePreferences;
        // The last alert of a run (settings not saved, an unexpected error): a
        // modal caution alert with one OK button; the program ends after it.
        std::function<void(const QString &message, const QString &explanation)> alert;
        // Milestones of start-up and quit, in order, for tests; may be empty.
        std::function<void(const QString &event)> trace;
        // Handed to the main window: how it builds font records.
        MainWindowServices window;
        // The last-used face starts building while the splash shows, and the
        // main window takes that build over (StartBuild). False: the window
        // starts it, as a later choice does.
        bool startBuild = true;
    };

    App(int &argc, char **argv);
    ~App() override;

    // The running application object; null when there is none or it is not an App.
    static App *instance();

    void setServices(Services services);

    // The main window: null until Start() sets it once, never replaced.
    MainWindow *mainWindow() const;

    // The open-recent entries, oldest first ("Family - Style"); recentEntries()
    // reads them.
    void setRecentEntries(const QStringList &entries) { m_recent = entries; }
    // True from Event_Open until the main window has finished opening
    // (isStarting()); tests open a window as at start-up with it.
    void setStarting(bool starting) { m_starting = starting; }

    // Runs once before the event loop: reads the preferences and shows the splash.
    void Event_Open();
    // Creates, places and shows the main window; the splash calls it as it closes.
    void Start();
    // The one way to quit: File > Quit, closing the main window, or a quit
    // request from outside all end here. Safe to call again while quitting.
    void requestQuit() override;
    // Adds "Family - Style" to the open-recent list (an empty entry clears it).
    void SetOpenRecentMenu(const QString &entry);

    // A menu or menu item by its name (objectName), or null.
    QAction *menuItem(const QString &name);

    // WindowShell
    bool isStarting() const override { return m_starting; }
    void windowOpened() override { m_starting = false; }
    void addRecent(const QString &entry) override { SetOpenRecentMenu(entry); }
    QStringList recentEntries() const override { return m_recent; }
    void clearRecent() override { SetOpenRecentMenu(QString()); }
    void trace(const QString &event) const override;
    StartedBuild takeStartBuild() override;
    std::unique_ptr<FontCatalog> takeStartCatalog() override;

protected:
    bool event(QEvent *event) override;
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void buildMenuBar();
    // Starts building the last-used face, when it is still installed.
    void startLastUsedBuild();
    bool runQuitSequence();
    void Event_CancelClose();
    void Event_Close();
    void _AppAbout_Action();
    void _HelpChangeLog_Action();
    void _HelpWebsite_Action();
    void reportFatal(const QString &what);

    Services m_services;
    QPointer<MainWindow> m_window;
    QStringList m_recent;
    bool m_starting = false;
    std::unique_ptr<StartBuild> m_startBuild;
    std::unique_ptr<FontCatalog> m_startCatalog; // until the window's first font menu takes it
    bool m_menusBuilt = false;
    bool m_quitting = false;
    bool m_saveFailed = false;
};
