// Runs the real start-up and quit of the application object in a child process
// per case (the application object exists once per process) on a prepared
// preferences file, and reads back its event log and the file it saved.

#include "app/app.h"
#include "mainwindow/mainwindow.h"
#include "menus/actionregistry.h"
#include "settings/localized.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/alertquit.h"
#include "widgets/general.h"
#include "widgets/smallsplitter.h"

#include "support/childlauncher.h"
#include "support/offscreenscreens.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

// Drives the application's start-up and quit through scripted scenarios and checks the results
// from outside. One executable plays two roles, chosen in main: with "--child" it builds the real
// App, wires its services as the program does, and writes timestamped trace lines to standard
// output. Otherwise it runs the QTest cases, each launching a child through ChildLauncher with a
// scenario and a preferences object. Run parses the child's lines into event names and times. The
// names listed here are the main window's child widgets that the screenshot case requires to be
// visible.
const QStringList kControls = {
    QStringLiteral("Toolbar1"),         QStringLiteral("CanvasButtonSidebar"),
    QStringLiteral("CanvasButtonGear"), QStringLiteral("SmallSplitter1"),
    QStringLiteral("CocoaControlSearchFamilyName"), QStringLiteral("LabelFamilyCount"),
    QStringLiteral("PopupMenuFamily"),  QStringLiteral("PopupMenuStyle"),
    QStringLiteral("LabelStyleCount"),  QStringLiteral("CanvasListSetting"),
    QStringLiteral("CocoaControlSearchGlyphName"), QStringLiteral("LabelGlyphCount"),
    QStringLiteral("ListboxGlyph"),     QStringLiteral("Slider1"),
    QStringLiteral("GlyphViewer"),
};

QString rectText(const QRect &r)
{
    // Formats as "x,y,wxh"; for example QRect(120, 60, 1100, 650) gives "120,60,1100x650", the
    // form the tests compare against.
    return QStringLiteral("%1,%2,%3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// ---------------------------------------------------------------- child side

class Child : public QObject
{
public:
    // The clock starts when the App already exists, so every logged time is in milliseconds since
    // that point in the child.
    Child(App &app, QTextStream &out) : m_app(app), m_out(out) { m_clock.start(); }

    void log(const QString &line)
    {
        // Each line is "<ms> <event>"; Run splits it at the first space.
        m_out << m_clock.elapsed() << ' ' << line << '\n';
        // Flushing every line means the parent still receives what was logged when the child ends
        // through exit(99) or an exception.
        m_out.flush();
    }

    // Installed on the application object, so it sees events for every object and picks out the
    // two windows by object name.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Logs the geometry at the moment of showing; startOrderAndPlacement expects it to equal
        // the restored rectangle before "shown" is traced.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Window1"))
            log(QStringLiteral("show-event ") + rectText(static_cast<QWidget *>(watched)->geometry()));
        if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("WindowSprash"))
            log(QStringLiteral("splash-hidden"));
        // Returning false lets every event continue to its target unchanged.
        return false;
    }

    App &m_app;
    QTextStream &m_out;
    // Started in the constructor; elapsed() gives the times that timeOf reads back.
    QElapsedTimer m_clock;
};

int childMain(int argc, char *argv[])
{
    // The App must come first: the translators and the event filter below need the application
    // object.
    App app(argc, argv);
    Localization::installTranslators();
    QTextStream out(stdout);
    Child child(app, out);
    app.installEventFilter(&child);

    // Both values come from the parent's environment for this child; an empty scenario only logs
    // start-up and waits for the timeout.
    const QString scenario = qEnvironmentVariable("GLYVORA_TEST_SCENARIO");
    // When set, the "shown" handler checks kControls and saves a screenshot to this path.
    const QString shotPath = qEnvironmentVariable("GLYVORA_TEST_SHOT");

    // The program's own wiring (main.cpp), with the alert box recorded instead of shown.
    General::AlertHooks hooks;
    // An empty callback, so showing an alert does not try to raise the window.
    hooks.bringToFront = [] {};
    // Logs "alert <text>|<informative text>", which websiteWithoutBrowserSaysSo,
    // saveFailureAlertsOnce and exceptionEndsWithoutSaving match on.
    hooks.run = [&](QMessageBox &box) {
        child.log(QStringLiteral("alert ") + box.text() + QLatin1Char('|') + box.informativeText());
    };
    General::setAlertHooks(hooks);
    App::Services services;
    // Adapts Preferences::Read to the service signature, which passes in the recent list to fill.
    services.readPreferences = [](QStringList &recent) { Preferences::Read(recent); };
    services.savePreferences = Preferences::Save;
    services.alert = AlertQuit::ShowAlertQuit;
    // Every trace event is logged under its own name; a few events also log extra state that the
    // tests read with Run::value.
    services.trace = [&](const QString &event) {
        child.log(event);
        if (event == QLatin1String("window-created"))
            child.log(QStringLiteral("IsStart %1").arg(app.isStarting()));
        if (event == QLatin1String("placed"))
            child.log(QStringLiteral("placed-at ") + rectText(app.mainWindow()->geometry()));
        if (event != QLatin1String("shown"))
            return;
        // Only reached for "shown", when the main window exists, so w is not null here.
        MainWindow *w = app.mainWindow();
        child.log(QStringLiteral("geometry ") + rectText(w->geometry()));
        child.log(QStringLiteral("splitter %1").arg(w->splitter()->leftEdge()));
        child.log(QStringLiteral("slider %1 zoom %2").arg(w->zoomSlider()->value()).arg(Settings::instance().zoom()));
        child.log(QStringLiteral("minwidth %1").arg(w->minimumWidth()));
        // Each item logs "menu <name> <text>|<shortcut>", or "(none)" and an empty shortcut when
        // the item is absent.
        for (const QString &item : {QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), QStringLiteral("HelpMenu"),
                                    QStringLiteral("AppAbout"), QStringLiteral("HelpWebsite"),
                                    QStringLiteral("HelpChangeLog")}) {
            const QAction *a = app.menuItem(item);
            child.log(QStringLiteral("menu %1 %2|%3").arg(item, a ? a->text() : QStringLiteral("(none)"),
                                                         a ? a->shortcut().toString() : QString()));
        }
        // States are set by the pass before a menu opens; run one as that would.
        ActionRegistry::instance().updateStates();
        if (const QAction *website = app.menuItem(QStringLiteral("HelpWebsite")))
            child.log(QStringLiteral("website-enabled %1").arg(int(website->isEnabled())));
        // Screenshot checks run only when the parent asked for a shot.
        if (!shotPath.isEmpty()) {
            for (const QString &name : kControls) {
                const QWidget *c = w->findChild<QWidget *>(name);
                // A control counts as seen only if it exists, is visible, and its rectangle mapped
                // into window coordinates overlaps the window's own rectangle.
                const bool seen = c && c->isVisible() && w->rect().intersects(QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
                child.log(QStringLiteral("control %1 %2").arg(name, seen ? QStringLiteral("visible") : QStringLiteral("missing")));
            }
            // The grab has the window's size, which screenshotShowsEveryControl compares with the
            // stored 1000x592.
            w->grab().save(shotPath);
        }
        // Each action is queued 50 ms after "shown", so every line logged above is already out
        // before any quit begins.
        if (scenario == QLatin1String("menu-quit")) {
            QTimer::singleShot(50, &app, [&] { app.menuItem(QStringLiteral("FileQuit"))->trigger(); });
        } else if (scenario == QLatin1String("close-window")) {
            QTimer::singleShot(50, w, [w] { w->close(); });
        } else if (scenario == QLatin1String("website")) {
            // The offscreen platform has no desktop services: the page cannot be opened.
            QTimer::singleShot(50, &app, [&] {
                app.menuItem(QStringLiteral("HelpWebsite"))->trigger();
                app.menuItem(QStringLiteral("FileQuit"))->trigger();
            });
        } else if (scenario == QLatin1String("throw")) {
            // Throws from inside the event loop; the test expects exit code 2 and an alert ending
            // in the exception's message.
            QTimer::singleShot(50, &app, [] { throw std::runtime_error("broken invariant"); });
        } else if (scenario == QLatin1String("quit-twice")) {
            // Three quit requests in a row; quitPaths expects a single "quit" and a single "saved"
            // anyway.
            QTimer::singleShot(50, &app, [&] {
                app.requestQuit();
                app.requestQuit();
                app.menuItem(QStringLiteral("FileQuit"))->trigger();
            });
        }
    };
    // The services must be in place before Event_Open, which reads preferences and traces through
    // them.
    app.setServices(services);

    // Starts the sequence the trace reports; the splash-phase timers below are queued only after
    // it returns.
    app.Event_Open();
    // Set after the splash is up: showing a window on X11 may already run
    // timers, and QCoreApplication::quit() does nothing before exec().
    if (scenario == QLatin1String("splash-external-quit"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    else if (scenario == QLatin1String("splash-menu-quit"))
        QTimer::singleShot(0, &app, [&] { app.menuItem(QStringLiteral("FileQuit"))->trigger(); });
    else if (scenario == QLatin1String("quit-before-loop"))
        app.requestQuit();
    // Whatever happens, the child never hangs the test.
    QTimer::singleShot(kChildTimeoutMs, &app, [&] {
        // A child still running after kChildTimeoutMs logs "timeout" and exits with 99, which
        // fails any exit-code comparison instead of hanging.
        child.log(QStringLiteral("timeout"));
        QCoreApplication::exit(99);
    });
    child.log(QStringLiteral("exec"));
    // Returns the code the App ends with; the tests expect 0, 1 after a failed save and 2 after an
    // exception.
    const int rc = app.exec();
    // "window yes" or "window no" tells whether a main window was ever created, as
    // quitDuringSplash checks.
    child.log(QStringLiteral("exec-returned %1 window %2").arg(rc).arg(app.mainWindow() ? QStringLiteral("yes") : QStringLiteral("no")));
    return rc;
}

// ---------------------------------------------------------------- test side

struct Run
{
    // The child prints each event after the milliseconds since it started.
    explicit Run(const ChildRun &run) : exitCode(run.exitCode), saved(run.saved)
    {
        // For "1234 show-event 120,60,1100x650", times gets 1234 and events gets "show-event
        // 120,60,1100x650"; section(' ', 1) keeps everything after the first space.
        for (const QString &line : run.lines) {
            times.append(line.section(QLatin1Char(' '), 0, 0).toLongLong());
            events.append(line.section(QLatin1Char(' '), 1));
        }
    }

    // Stays -1 unless the launcher reports a code.
    int exitCode = -1;
    QStringList events;    // event names in order, times stripped
    // Parallel to events: times[i] is when events[i] was logged.
    QList<qint64> times;
    QJsonObject saved; // the preferences file after the run

    // Returns the rest of the first event starting with prefix and a space; "geometry" matches
    // "geometry 80,50,1200x750" and returns "80,50,1200x750". A missing event gives a null string,
    // so the comparison fails visibly.
    QString value(const QString &prefix) const
    {
        for (const QString &e : events) {
            if (e.startsWith(prefix + QLatin1Char(' ')))
                return e.mid(prefix.size() + 1);
        }
        return QString();
    }
    // Time of the first exact match, or -1 when the event never happened.
    qint64 timeOf(const QString &event) const
    {
        const qsizetype i = events.indexOf(event);
        return i < 0 ? -1 : times.at(i);
    }
    // Counts whole-line matches only, so "quit" does not count lines that merely start with it.
    qsizetype count(const QString &event) const { return events.count(event); }
};

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startOrderAndPlacement();
    void firstStartDefaults();
    void offScreenRectangleComesBack();
    void geometryRoundTrip();
    void quitPaths_data();
    void websiteWithoutBrowserSaysSo();
    void quitPaths();
    void quitDuringSplash_data();
    void quitDuringSplash();
    void saveFailureAlertsOnce();
    void exceptionEndsWithoutSaving();
    void menuTexts_data();
    void menuTexts();
    void screenshotShowsEveryControl();

private:
    // Launches one child and parses its output; with blockSave set the test expects the save to
    // fail.
    Run run(const QString &scenario, const QJsonObject &store, const QStringList &extraEnv = {},
            bool blockSave = false)
    {
        return Run(m_children.run(scenario, store, extraEnv, blockSave));
    }

    // Valid for the whole test case; its path is handed to the launcher in initTestCase.
    QTemporaryDir m_dir;
    ChildLauncher m_children;
};

void TestStartup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Under Xvfb (a 1280x800 screen, no window manager) the child runs on X11;
    // otherwise offscreen with the same screen.
    const bool xcb = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb");
    // On xcb the child uses the real display; otherwise the launcher gets what
    // writeOffscreenScreens returns for one 1280x800 screen.
    m_children.setUp(m_dir.path(), xcb ? QStringLiteral("xcb") : writeOffscreenScreens(m_dir, {QRect(0, 0, 1280, 800)}));
}

void TestStartup::startOrderAndPlacement()
{
    // The expected geometry shows the stored array order is top, left, width, height: [60, 120,
    // 1100, 650] comes back as x 120, y 60.
    const QJsonObject store{{QStringLiteral("Setting:MainWindow"), QJsonArray{60, 120, 1100, 650}},
                            {QStringLiteral("splitPosition"), 400},
                            {QStringLiteral("view:SliderValue"), 400},
                            {QStringLiteral("showFonInfoPanel"), true}};
    const Run r = run(QStringLiteral("menu-quit"), store);
    QCOMPARE(r.exitCode, 0);

    // Milestones in order; the info panel is opened after placing, before
    // showing; the splash stays up until the main window is on screen.
    const QStringList milestones = {QStringLiteral("preferences-read"), QStringLiteral("splash"),
                                    QStringLiteral("start"),            QStringLiteral("window-created"),
                                    QStringLiteral("placed"),           QStringLiteral("panel:info"),
                                    QStringLiteral("show-event 120,60,1100x650"),
                                    QStringLiteral("shown"),            QStringLiteral("splash-hidden"),
                                    QStringLiteral("quit"),             QStringLiteral("saved")};
    // Each milestone is searched only after the previous one's index, so it must appear later;
    // other events may come between. A missing one gives -1, which is never greater than at.
    qsizetype at = -1;
    for (const QString &m : milestones) {
        const qsizetype i = r.events.indexOf(m, at + 1);
        QVERIFY2(i > at, qPrintable(m + QStringLiteral(" out of order in: ") + r.events.join(QLatin1String("; "))));
        at = i;
    }
    QCOMPARE(r.count(QStringLiteral("panel:slideshow")), 0);
    // "0" means the start flag was already cleared when the window was created.
    QCOMPARE(r.value(QStringLiteral("IsStart")), QStringLiteral("0"));
    // The splash waits half a second and its timer 10 ms more before the window is built.
    QVERIFY2(r.timeOf(QStringLiteral("start")) - r.timeOf(QStringLiteral("splash")) >= 505,
             qPrintable(QStringLiteral("%1 -> %2").arg(r.timeOf(QStringLiteral("splash"))).arg(r.timeOf(QStringLiteral("start")))));
    // At least about 200 ms must pass between placing and showing.
    QVERIFY(r.timeOf(QStringLiteral("shown")) - r.timeOf(QStringLiteral("placed")) >= 195);

    QCOMPARE(r.value(QStringLiteral("geometry")), QStringLiteral("120,60,1100x650"));
    QCOMPARE(r.value(QStringLiteral("splitter")), QStringLiteral("400"));
    QCOMPARE(r.value(QStringLiteral("slider")), QStringLiteral("400 zoom 400"));
    // In this case and in firstStartDefaults the expected minimum width is the splitter position
    // plus 635: 400 gives 1035, 329 gives 964.
    QCOMPARE(r.value(QStringLiteral("minwidth")), QStringLiteral("1035"));

    // What the quit saved: the same rectangle and splitter position.
    QCOMPARE(r.saved.value(QStringLiteral("Setting:MainWindow")).toArray(), (QJsonArray{60, 120, 1100, 650}));
    QCOMPARE(r.saved.value(QStringLiteral("splitPosition")).toInt(), 400);
    // Quitting from the menu still ends with exit code 0 and a main window in place.
    QCOMPARE(r.value(QStringLiteral("exec-returned")), QStringLiteral("0 window yes"));
}

void TestStartup::firstStartDefaults()
{
    // An empty store is a first start: every value below is a default.
    const Run r = run(QStringLiteral("menu-quit"), QJsonObject());
    QCOMPARE(r.exitCode, 0);
    // 100,70 at 1200x750 sticks out of a 1280x800 screen by 20 both ways.
    QCOMPARE(r.value(QStringLiteral("geometry")), QStringLiteral("80,50,1200x750"));
    QCOMPARE(r.value(QStringLiteral("splitter")), QStringLiteral("329"));
    QCOMPARE(r.value(QStringLiteral("slider")), QStringLiteral("250 zoom 250"));
    QCOMPARE(r.value(QStringLiteral("minwidth")), QStringLiteral("964"));
    QCOMPARE(r.count(QStringLiteral("panel:info")) + r.count(QStringLiteral("panel:slideshow")), 0);
    // Saved in top, left, width, height order: geometry 80,50 is stored as [50, 80, ...].
    QCOMPARE(r.saved.value(QStringLiteral("Setting:MainWindow")).toArray(), (QJsonArray{50, 80, 1200, 750}));
}

void TestStartup::offScreenRectangleComesBack()
{
    // Stored on a monitor that is no longer attached.
    const QJsonObject store{{QStringLiteral("Setting:MainWindow"), QJsonArray{-2000, 4000, 1000, 600}}};
    // Top -2000 and left 4000 put the window far outside the 1280x800 screen; it comes back
    // right-aligned at x 1280 - 1000 = 280 and at y 0.
    const Run r = run(QStringLiteral("menu-quit"), store);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.value(QStringLiteral("show-event")), QStringLiteral("280,0,1000x600"));
    QCOMPARE(r.value(QStringLiteral("geometry")), QStringLiteral("280,0,1000x600"));
}

void TestStartup::geometryRoundTrip()
{
    // Offscreen draws simulated window frames: a rectangle saved and restored
    // with different calls would drift a little at every start.
    QJsonObject store{{QStringLiteral("Setting:MainWindow"), QJsonArray{133, 77, 1001, 603}}, {QStringLiteral("splitPosition"), 350}};
    // Each pass starts from the file the previous pass saved, so three passes with the same result
    // show no drift.
    for (int i = 0; i < 3; ++i) {
        const Run r = run(QStringLiteral("close-window"), store);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.saved.value(QStringLiteral("Setting:MainWindow")).toArray(), (QJsonArray{133, 77, 1001, 603}));
        QCOMPARE(r.saved.value(QStringLiteral("splitPosition")).toInt(), 350);
        store = r.saved;
    }
}

void TestStartup::quitPaths_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("File > Quit") << QStringLiteral("menu-quit");
    QTest::newRow("closing the main window") << QStringLiteral("close-window");
    // This scenario makes two requestQuit calls and then triggers File > Quit.
    QTest::newRow("quit asked three times") << QStringLiteral("quit-twice");
}

void TestStartup::quitPaths()
{
    QFETCH(QString, scenario);
    // A store holding only splitPosition 360; the saved value must match it after every quit path.
    const Run r = run(scenario, QJsonObject{{QStringLiteral("splitPosition"), 360}});
    QCOMPARE(r.exitCode, 0);
    // One quit sequence and one save, whichever way and however often it was asked.
    QCOMPARE(r.count(QStringLiteral("quit")), 1);
    QCOMPARE(r.count(QStringLiteral("saved")), 1);
    QCOMPARE(r.saved.value(QStringLiteral("splitPosition")).toInt(), 360);
    QCOMPARE(r.value(QStringLiteral("exec-returned")), QStringLiteral("0 window yes"));
}

void TestStartup::websiteWithoutBrowserSaysSo()
{
    // On a real display the desktop's opener may be installed and succeed.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        QSKIP("needs the offscreen platform, which has no desktop services");
    const Run r = run(QStringLiteral("website"), QJsonObject());
    QCOMPARE(r.exitCode, 0);
    // The informative text names the product page from the build's GLYVORA_PRODUCT_URL.
    QCOMPARE(r.value(QStringLiteral("alert")),
             QStringLiteral("The web page could not be opened.|No web browser opened %1.").arg(QStringLiteral(GLYVORA_PRODUCT_URL)));
}

void TestStartup::quitDuringSplash_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("File > Quit") << QStringLiteral("splash-menu-quit");
    QTest::newRow("quit from outside") << QStringLiteral("splash-external-quit");
    // requestQuit is called before exec(), so the quit must wait for the loop without being lost.
    QTest::newRow("quit before the event loop runs") << QStringLiteral("quit-before-loop");
}

void TestStartup::quitDuringSplash()
{
    QFETCH(QString, scenario);
    const QJsonObject store{{QStringLiteral("showFonInfoPanel"), true}, {QStringLiteral("splitPosition"), 333}};
    const Run r = run(scenario, store);
    QCOMPARE(r.exitCode, 0);
    // Quitting while the splash is up must stop before the main window is built.
    QCOMPARE(r.count(QStringLiteral("start")), 0);
    QCOMPARE(r.count(QStringLiteral("window-created")), 0);
    QCOMPARE(r.count(QStringLiteral("quit")), 1);
    // exec() still returns 0, and no main window exists afterwards.
    QCOMPARE(r.value(QStringLiteral("exec-returned")), QStringLiteral("0 window no"));
    // With no window there are no panels to record: the flags stay as they were read.
    QCOMPARE(r.saved.value(QStringLiteral("showFonInfoPanel")).toBool(), true);
    QCOMPARE(r.saved.value(QStringLiteral("splitPosition")).toInt(), 333);
}

void TestStartup::saveFailureAlertsOnce()
{
    // blockSave is set, so the save at quit fails.
    const Run r = run(QStringLiteral("close-window"), QJsonObject(), {}, true);
    QStringList alerts;
    for (const QString &e : r.events) {
        if (e.startsWith(QLatin1String("alert ")))
            alerts << e;
    }
    // Exactly one alert, even though the window closed and the save was attempted.
    QCOMPARE(alerts.size(), 1);
    // Under its own text the alert names the file and the system's reason.
    QVERIFY2(alerts.first().startsWith(QLatin1String("alert Could not save settings.|") + m_dir.path()),
             qPrintable(alerts.first()));
    // The path ends with glyvora/glyvora.pref and the system's message "Not a directory".
    QVERIFY2(alerts.first().endsWith(QLatin1String("/glyvora/glyvora.pref: Not a directory")), qPrintable(alerts.first()));
    // The alert comes after the "save-failed" trace event.
    QVERIFY(r.events.indexOf(alerts.first()) > r.events.indexOf(QStringLiteral("save-failed")));
    // The settings are lost: the program does not report success.
    QCOMPARE(r.exitCode, 1);
}

void TestStartup::exceptionEndsWithoutSaving()
{
    const Run r = run(QStringLiteral("throw"), QJsonObject{{QStringLiteral("splitPosition"), 345}});
    // An exception in the event loop ends the child with code 2 after an alert.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.value(QStringLiteral("alert")).endsWith(QLatin1String("|broken invariant")));
    // The state that threw may not be sound: nothing is written over the file.
    QCOMPARE(r.count(QStringLiteral("saved")), 0);
    // The file still holds the value it started with.
    QCOMPARE(r.saved.value(QStringLiteral("splitPosition")).toInt(), 345);
}

void TestStartup::menuTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("changeLog");
    // Each expected value is "<text>|<shortcut>"; items without a shortcut end in "|".
    QTest::newRow("English") << QStringLiteral("C.UTF-8") << QStringLiteral("File|") << QStringLiteral("About Glyvora|")
                             << QStringLiteral("Quit|Ctrl+Q") << QStringLiteral("Website|") << QStringLiteral("Change Log|");
    // No item stays in English under a Japanese interface.
    QTest::newRow("Japanese") << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("ファイル|")
                              << QStringLiteral("Glyvoraについて|") << QStringLiteral("終了|Ctrl+Q")
                              << QStringLiteral("ウェブサイト|") << QStringLiteral("変更履歴|");
}

void TestStartup::menuTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, file);
    QFETCH(QString, about);
    QFETCH(QString, quit);
    QFETCH(QString, website);
    QFETCH(QString, changeLog);
    // Setting both LC_ALL and LANG fixes the child's locale for the translators installed in
    // childMain.
    const Run r = run(QStringLiteral("menu-quit"), QJsonObject(),
                      {QStringLiteral("LC_ALL=") + locale, QStringLiteral("LANG=") + locale});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.value(QStringLiteral("menu FileMenu")), file);
    QCOMPARE(r.value(QStringLiteral("menu AppAbout")), about);
    QCOMPARE(r.value(QStringLiteral("menu FileQuit")), quit);
    QCOMPARE(r.value(QStringLiteral("menu HelpWebsite")), website);
    QCOMPARE(r.value(QStringLiteral("menu HelpChangeLog")), changeLog);
    // The product page is set at build time; the item is usable only with one.
    QCOMPARE(r.value(QStringLiteral("website-enabled")),
             QString::number(int(!QStringLiteral(GLYVORA_PRODUCT_URL).isEmpty())));
}

void TestStartup::screenshotShowsEveryControl()
{
    const QString shot = m_dir.filePath(QStringLiteral("window.png"));
    // The stored rectangle sets the window to 1000x592 at 40,40, so the grab should be that size.
    const Run r = run(QStringLiteral("menu-quit"), QJsonObject{{QStringLiteral("Setting:MainWindow"), QJsonArray{40, 40, 1000, 592}}},
                      {QStringLiteral("GLYVORA_TEST_SHOT=") + shot});
    QCOMPARE(r.exitCode, 0);
    for (const QString &name : kControls)
        QCOMPARE(r.value(QStringLiteral("control ") + name), QStringLiteral("visible"));
    const QImage image(shot);
    QVERIFY(!image.isNull());
    // The grab has the window's own size.
    QCOMPARE(image.size(), QSize(1000, 592));
    const QString keep = qEnvironmentVariable("GLYVORA_KEEP_SCREENSHOT");
    // An optional copy of the screenshot, since the temporary directory is removed after the run.
    if (!keep.isEmpty())
        image.save(keep);
}

} // namespace

int main(int argc, char *argv[])
{
    // The child role is chosen before any application object exists, because childMain builds its
    // own App and a process holds only one.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    // The parent side only launches children and reads output, so a QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
