// The last-used face's build begun during the splash, through the real
// start-up of the application object in a child process per case (the
// application object exists once per process), with the real font tools
// behind a record builder and a tool runner that count their calls.

#include "app/app.h"
#include "document/fontdocument.h"
#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontrecordbuilder.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "settings/localized.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/alertquit.h"
#include "widgets/general.h"

#include "support/childlauncher.h"
#include "support/glyphtesttools.h"
#include "support/offscreenscreens.h"

#include <QAction>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

// ---------------------------------------------------------------- child side

// Lines go to standard output from the interface thread and the build's
// workers alike.
QMutex logLock;
void log(const QString &line)
{
    const QMutexLocker locker(&logLock);
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

std::atomic<int> recordBuilds = 0;
std::atomic<int> runsStarted = 0;
std::atomic<int> runsEnded = 0;
std::atomic<bool> firstRecordReleased = false;
std::atomic<bool> firstRunStarted = false;

// Waits on the interface thread, its events going on, until `done` says so;
// a step that never comes leaves the child's log to show where it stood.
template <typename Done>
bool waitFor(Done done)
{
    const QDeadlineTimer deadline(kChildTimeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// The build job of the splash's build, seen when the first queued call of
// the job reaches it: no other object holds it before the window takes it.
class JobSpotter : public QObject
{
public:
    QPointer<FontBuildJob> job;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!job && event->type() == QEvent::MetaCall)
            job = qobject_cast<FontBuildJob *>(watched);
        return false;
    }
};

// What the window shows once the face is listed and the window is on screen.
void logShownState(App &app)
{
    MainWindow *w = app.mainWindow();
    const FontRecordConstPtr &record = w->document()->record();
    log(QStringLiteral("state record %1").arg(record ? record->NSNamePS : QStringLiteral("(none)")));
    log(QStringLiteral("state count %1").arg(w->listPane()->countLabel()->text()));
    log(QStringLiteral("state rows %1 selected %2 gid %3")
            .arg(w->document()->rowCount())
            .arg(w->document()->selectedRow())
            .arg(w->document()->selectedGid()));
    log(QStringLiteral("state status %1").arg(w->loader()->buildStatusText()));
    log(QStringLiteral("state title %1").arg(w->windowTitle()));
    log(QStringLiteral("state pop-ups %1|%2").arg(w->picker()->familyPopup()->currentText(), w->picker()->stylePopup()->currentText()));
    const Settings &settings = Settings::instance();
    log(QStringLiteral("state last-used %1|%2").arg(settings.lastUsedFamily(), settings.lastUsedStyle()));
    log(QStringLiteral("state recent %1").arg(app.recentEntries().join(u';')));
}

int childMain(int argc, char *argv[])
{
    int rc = 0;
    {
        App app(argc, argv);
        Localization::installTranslators();
        const QString scenario = qEnvironmentVariable("GLYVORA_TEST_SCENARIO");
        // The first record build waits until the start-up has come this far
        // (a trace event), so it is still running then however busy the
        // machine is.
        const QString heldUntil = qEnvironmentVariable("GLYVORA_TEST_RECORD_HELD_UNTIL");
        // The splash waits until the first build has ended and its result
        // reached the job, so the window finds it over.
        const bool splashAfterBuild = qEnvironmentVariableIntValue("GLYVORA_TEST_SPLASH_AFTER_BUILD") != 0;
        JobSpotter spotter;
        app.installEventFilter(&spotter);

        General::AlertHooks hooks;
        hooks.bringToFront = [] {};
        hooks.run = [&app](QMessageBox &box) {
            log(QStringLiteral("alert ") + box.text());
            // Long enough for a second alert of the same build to show.
            QTimer::singleShot(1000, &app, [&app] { app.requestQuit(); });
        };
        General::setAlertHooks(hooks);
        General::installAlertSink();
        const bool recordFails = qEnvironmentVariableIntValue("GLYVORA_TEST_RECORD_FAILS") != 0;

        App::Services services;
        services.readPreferences = [](QStringList &recent) { Preferences::Read(recent); };
        services.savePreferences = Preferences::Save;
        services.alert = AlertQuit::ShowAlertQuit;
        services.startBuild = qEnvironmentVariable("GLYVORA_TEST_START_BUILD") != QLatin1String("0");
        // Quitting while the glyph-data tools run: the record is made before
        // the splash, so that they run well before the splash closes.
        FontRecordPtr madeBefore;
        if (scenario == QLatin1String("quit-while-running"))
            madeBefore = FontRecordBuilder::makeRecord(GlyphTestTools::notoFace0(), {}, nullptr);
        services.window.buildRecord = [heldUntil, madeBefore, recordFails](
                                          const FontFace &face, FontRecordBuilder::BuildAlert *alert) -> FontRecordPtr {
            log(QStringLiteral("record-build %1|%2").arg(face.family, face.style));
            if (madeBefore && face.filePath == madeBefore->file)
                return std::make_shared<FontRecord>(*madeBefore);
            if (recordBuilds++ == 0 && !heldUntil.isEmpty()) {
                const QDeadlineTimer deadline(kChildTimeoutMs);
                while (!firstRecordReleased.load() && !deadline.hasExpired())
                    QThread::msleep(2);
            }
            if (recordFails) {
                alert->message = QStringLiteral("The name table cannot be read.");
                return nullptr;
            }
            return FontRecordBuilder::makeRecord(face, {}, alert);
        };
        services.window.runTool = [](const ToolCommand &command, const RunLimits &limits,
                                     const std::atomic<bool> &cancel) {
            if (runsStarted++ == 0)
                firstRunStarted = true;
            RawToolRun run = runToolCancellable(command, limits, cancel);
            ++runsEnded;
            return run;
        };

        bool shown = false;
        bool listed = false;
        services.trace = [&](const QString &event) {
            log(event);
            // Let go of the held build once this event has been handled.
            const auto release = qScopeGuard([&] {
                if (event == heldUntil)
                    firstRecordReleased = true;
            });
            // The splash shows next and, half a second later, the window is made.
            if (event == QLatin1String("splash") && splashAfterBuild
                && !waitFor([&] { return spotter.job && !spotter.job->isBusy(); }))
                log(QStringLiteral("the first build did not end"));
            // The quit comes while the splash shows and a tool runs. It is
            // posted here, after the wait, so that it runs from the event
            // loop: handled inside this wait, it would tear the application
            // down under the start-up that is still tracing.
            if (event == QLatin1String("splash") && scenario == QLatin1String("quit-while-running")) {
                if (!waitFor([] { return firstRunStarted.load(); }))
                    log(QStringLiteral("no tool run started"));
                QMetaObject::invokeMethod(&app, [&app] { app.requestQuit(); }, Qt::QueuedConnection);
            }
            shown = shown || event == QLatin1String("shown");
            listed = listed || event == QLatin1String("glyphs-listed");
            if (event == QLatin1String("shown") && scenario == QLatin1String("choose-bold")) {
                // A different style chosen while the splash's build still runs.
                ChoiceComboBox *styles = app.mainWindow()->picker()->stylePopup();
                styles->selectRow(styles->findText(QStringLiteral("Bold")));
                return;
            }
            if ((event == QLatin1String("shown") || event == QLatin1String("glyphs-listed")) && shown && listed) {
                logShownState(app);
                QTimer::singleShot(300, &app, [&app] { app.requestQuit(); });
            }
        };
        app.setServices(services);
        app.Event_Open();
        QTimer::singleShot(kChildTimeoutMs, &app, [] {
            log(QStringLiteral("timeout"));
            QCoreApplication::exit(99);
        });
        rc = app.exec();
        log(QStringLiteral("exec-returned %1 window %2").arg(rc).arg(app.mainWindow() ? QStringLiteral("yes") : QStringLiteral("no")));
    }
    // The application object is gone, and every build with it.
    log(QStringLiteral("runs started %1 ended %2").arg(runsStarted.load()).arg(runsEnded.load()));
    return rc;
}

// ---------------------------------------------------------------- test side

struct Run
{
    explicit Run(ChildRun run) : exitCode(run.exitCode), events(std::move(run.lines)), saved(std::move(run.saved)) {}

    int exitCode = -1;
    QStringList events;
    QJsonObject saved;

    qsizetype count(const QString &prefix) const
    {
        return std::count_if(events.cbegin(), events.cend(), [&](const QString &e) { return e.startsWith(prefix); });
    }
    QStringList state() const { return events.filter(QRegularExpression(QStringLiteral("^state "))); }
    qsizetype indexOf(const QString &event) const { return events.indexOf(event); }
    qsizetype firstStarting(const QString &prefix) const
    {
        const auto it = std::find_if(events.cbegin(), events.cend(), [&](const QString &e) { return e.startsWith(prefix); });
        return it == events.cend() ? -1 : it - events.cbegin();
    }
};

QJsonObject lastUsed(const QString &family, const QString &style)
{
    return {{QStringLiteral("LastUsedFamily"), family}, {QStringLiteral("LastUsedStyle"), style}};
}

class TestStartBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splashBuildIsTakenOver_data();
    void splashBuildIsTakenOver();
    void failedBuildAlertsOnce_data();
    void failedBuildAlertsOnce();
    void laterStyleSupersedes();
    void noStartBuild_data();
    void noStartBuild();
    void quitDuringSplashEndsTheBuild();

private:
    Run run(const QString &scenario, const QJsonObject &store, const QStringList &env = {})
    {
        return Run(m_children.run(scenario, store, env));
    }

    QTemporaryDir m_dir;
    ChildLauncher m_children;
};

void TestStartBuild::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_children.setUp(m_dir.path(), writeOffscreenScreens(m_dir, {QRect(0, 0, 1280, 800)}));
}

void TestStartBuild::splashBuildIsTakenOver_data()
{
    QTest::addColumn<QString>("heldUntil");
    QTest::addColumn<bool>("taken");
    // Held, the build still runs when the window makes its choice; at full
    // speed, DejaVu Sans may be finished by then and comes from the job's
    // memory. Either way it is built once.
    QTest::newRow("still building when the window opens") << "window-created" << true;
    QTest::newRow("at full speed") << "" << false;
}

void TestStartBuild::splashBuildIsTakenOver()
{
    QFETCH(QString, heldUntil);
    QFETCH(bool, taken);
    const QJsonObject store = lastUsed(QStringLiteral("DejaVu Sans"), QStringLiteral("Book"));
    const QString held = QStringLiteral("GLYVORA_TEST_RECORD_HELD_UNTIL=") + heldUntil;
    const Run early = run(QString(), store, {held});
    const Run byWindow = run(QString(), store, {held, QStringLiteral("GLYVORA_TEST_START_BUILD=0")});

    for (const Run *r : {&early, &byWindow}) {
        QCOMPARE(r->exitCode, 0);
        QCOMPARE(r->count(QStringLiteral("record-build")), 1);
        QCOMPARE(r->count(QStringLiteral("glyphs-listed")), 1);
        QCOMPARE(r->count(QStringLiteral("alert")), 0);
    }
    // Begun before the splash shows, long before the window does.
    QVERIFY2(early.indexOf(QStringLiteral("start-build")) >= 0
                 && early.indexOf(QStringLiteral("start-build")) < early.indexOf(QStringLiteral("splash"))
                 && early.indexOf(QStringLiteral("splash")) < early.indexOf(QStringLiteral("window-created")),
             qPrintable(early.events.join(QLatin1String("; "))));
    QVERIFY(early.indexOf(QStringLiteral("record-build DejaVu Sans|Book")) < early.indexOf(QStringLiteral("shown")));
    if (taken)
        QCOMPARE(early.count(QStringLiteral("start-build-taken")), 1);
    QCOMPARE(byWindow.count(QStringLiteral("start-build")), 0);

    // Exactly what the window's own build shows, and what the quit stores.
    QVERIFY(early.state().contains(QStringLiteral("state record DejaVuSans")));
    QCOMPARE(early.state(), byWindow.state());
    QCOMPARE(early.saved.value(QStringLiteral("LastUsedStyle")).toString(), QStringLiteral("Book"));
    QCOMPARE(early.saved.value(QStringLiteral("openRecent")), byWindow.saved.value(QStringLiteral("openRecent")));
}

void TestStartBuild::failedBuildAlertsOnce_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("recordBuilds");
    // Ended before the window opened, its result went to nobody: the window
    // builds the face again (a failed build is not kept) and alerts once.
    QTest::newRow("failed before the window opens") << "GLYVORA_TEST_SPLASH_AFTER_BUILD=1" << 2;
    QTest::newRow("fails after the window took it") << "GLYVORA_TEST_RECORD_HELD_UNTIL=window-created" << 1;
}

void TestStartBuild::failedBuildAlertsOnce()
{
    QFETCH(QString, order);
    QFETCH(int, recordBuilds);
    const Run r = run(QString(), lastUsed(QStringLiteral("DejaVu Sans"), QStringLiteral("Book")),
                      {QStringLiteral("GLYVORA_TEST_RECORD_FAILS=1"), order});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.count(QStringLiteral("record-build")), recordBuilds);
    QCOMPARE(r.events.filter(QRegularExpression(QStringLiteral("^alert "))),
             QStringList{QStringLiteral("alert The name table cannot be read.")});
    QCOMPARE(r.count(QStringLiteral("glyphs-listed")), 0);
}

void TestStartBuild::laterStyleSupersedes()
{
    // Bold is chosen when the window shows, while Book's record is held.
    const Run r = run(QStringLiteral("choose-bold"), lastUsed(QStringLiteral("DejaVu Sans"), QStringLiteral("Book")),
                      {QStringLiteral("GLYVORA_TEST_RECORD_HELD_UNTIL=shown")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.count(QStringLiteral("start-build-taken")), 1);
    QCOMPARE(r.count(QStringLiteral("record-build")), 2);
    // Only the later face is ever listed; the earlier one leaves no trace.
    QCOMPARE(r.count(QStringLiteral("glyphs-listed")), 1);
    QCOMPARE(r.count(QStringLiteral("alert")), 0);
    QVERIFY2(r.state().contains(QStringLiteral("state record DejaVuSans-Bold")), qPrintable(r.events.join(u';')));
    QVERIFY(r.state().contains(QStringLiteral("state pop-ups DejaVu Sans|Bold")));
    QVERIFY(r.state().contains(QStringLiteral("state recent DejaVu Sans - Bold")));
    QCOMPARE(r.saved.value(QStringLiteral("LastUsedStyle")).toString(), QStringLiteral("Bold"));
}

void TestStartBuild::noStartBuild_data()
{
    QTest::addColumn<QJsonObject>("store");
    QTest::newRow("first start") << QJsonObject();
    QTest::newRow("family no longer installed") << lastUsed(QStringLiteral("Gone Sans"), QStringLiteral("Regular"));
    QTest::newRow("style no longer installed") << lastUsed(QStringLiteral("DejaVu Sans"), QStringLiteral("Ultra"));
}

void TestStartBuild::noStartBuild()
{
    QFETCH(QJsonObject, store);
    const Run r = run(QString(), store);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.count(QStringLiteral("start-build")), 0);
    // The window chooses a face of its own and builds it, as before.
    QCOMPARE(r.count(QStringLiteral("record-build")), 1);
    QCOMPARE(r.count(QStringLiteral("glyphs-listed")), 1);
    QVERIFY2(r.firstStarting(QStringLiteral("record-build")) > r.indexOf(QStringLiteral("start")),
             qPrintable(r.events.join(u';')));
}

void TestStartBuild::quitDuringSplashEndsTheBuild()
{
    // Noto Sans CJK JP: its glyph-data runs last long enough to be cut short.
    const Run r = run(QStringLiteral("quit-while-running"),
                      lastUsed(QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Regular")));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.indexOf(QStringLiteral("start-build")) >= 0, qPrintable(r.events.join(u';')));
    QVERIFY2(r.count(QStringLiteral("window-created")) == 0, qPrintable(r.events.join(u';')));
    QCOMPARE(r.count(QStringLiteral("glyphs-listed")), 0);
    QCOMPARE(r.count(QStringLiteral("alert")), 0);
    QCOMPARE(r.count(QStringLiteral("exec-returned 0 window no")), 1);
    // Every tool process it started was ended and waited for before the program ended.
    const QStringList runs = r.events.filter(QRegularExpression(QStringLiteral("^runs started")));
    QCOMPARE(runs.size(), 1);
    const QStringList numbers = runs.first().split(u' ');
    QVERIFY(numbers.at(2).toInt() >= 1);
    QCOMPARE(numbers.at(4), numbers.at(2));
    // The quit stores the face it read, not an empty choice.
    QCOMPARE(r.saved.value(QStringLiteral("LastUsedStyle")).toString(), QStringLiteral("Regular"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestStartBuild test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startbuild.moc"
