// The slideshow: its tick handlers driven directly over small lists, then a
// run on real timers.

#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/sidebar.h"
#include "mainwindow/slideshow.h"

#include "document/fontdocument.h"
#include "menus/actionregistry.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/smallsplitter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// These services build no record for any face, so the window's own font build cannot replace the
// rows the test installs.
MainWindowServices noBuilds()
{
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

// A shown window listing `rows` glyphs with `selected` selected.
std::unique_ptr<MainWindow> windowWithRows(int rows, int selected)
{
    auto w = std::make_unique<MainWindow>(nullptr, noBuilds());
    w->setGeometry(50, 50, 1000, 600);
    w->show();
    // Returns null if the window is never exposed or its loader is still building after 10 s.
    // Callers QVERIFY the pointer, so either case fails the test instead of crashing it.
    if (!QTest::qWaitForWindowExposed(w.get()) || !QTest::qWaitFor([&] { return !w->loader()->isBuilding(); }, 10000))
        return nullptr;
    GlyphTable table;
    table.resizeAll(rows);
    // The table is installed and all glyphs are listed before the selection is set. A `selected`
    // of -1 leaves no row selected, which the "no row selected" case relies on.
    w->document()->model()->installTable(std::move(table));
    w->document()->listAllGlyphs();
    w->document()->setSelectedRow(selected);
    return w;
}

// Counts as enabled only when both the glyph list and the family popup are enabled, which is the
// pair the slideshow turns off while it runs.
bool sidebarEnabled(const MainWindow &w)
{
    return w.listPane()->list()->isEnabled() && w.picker()->familyPopup()->isEnabled();
}

} // namespace

class TestSlideshow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void steps_data();
    void steps();
    void stepScrollsTheRowToTheTop();
    void startWait_data();
    void startWait();
    void realTimersRunToTheEnd_data();
    void realTimersRunToTheEnd();
};

void TestSlideshow::init()
{
    // Resets the preferences before each test function, so the delay and start-wait values set by
    // startWait and realTimersRunToTheEnd do not carry over.
    Preferences::SetDefault();
}

void TestSlideshow::steps_data()
{
    // Each row gives the list size, the starting selection, a script of actions, the selection
    // read after each step, and whether the show has ended. For example, "runs to the end" starts
    // at row 2 of 5, shows 2, 3 and 4, and the step that shows row 4 also ends the show.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("ended");
    const QStringList step{"step"};
    QTest::newRow("starts on the last row: one step, then the end") << 5 << 4 << step << QList<int>{4} << true;
    QTest::newRow("runs to the end") << 5 << 2 << QStringList{"step", "step", "step"} << QList<int>{2, 3, 4} << true;
    // With nothing selected, the first step leaves the selection at -1 and the second shows row 0.
    // Rows remain after that, so the show is still running.
    QTest::newRow("no row selected: nothing, then row 0")
        << 5 << -1 << QStringList{"step", "step"} << QList<int>{-1, 0} << false;
    QTest::newRow("empty list ends at once") << 0 << -1 << step << QList<int>{-1} << true;
    // stop does not end the show at once: one more step still runs and shows row 2 after row 1,
    // and only then is the show over.
    QTest::newRow("stop while running: exactly one more step")
        << 5 << 1 << QStringList{"step", "stop", "step"} << QList<int>{1, 2} << true;
    // After steps at rows 1 and 2 the show's index is 3. Shrinking to two rows puts that index
    // past the end, so the next step selects nothing (-1) and ends the show.
    QTest::newRow("list shrunk to 2 under the show at index 3: nothing, the end")
        << 5 << 1 << QStringList{"step", "step", "shrink", "step"} << QList<int>{1, 2, -1} << true;
}

// The show is started with a huge step interval so that no real tick fires. Each "step" in the
// script calls the tick handler directly, and the selected row is read right after it. "stop" and
// "shrink" record nothing, so `shown` holds exactly one entry per step.
void TestSlideshow::steps()
{
    QFETCH(int, rows);
    QFETCH(int, start);
    QFETCH(QStringList, script);
    QFETCH(QList<int>, shown);
    QFETCH(bool, ended);
    auto w = windowWithRows(rows, start);
    QVERIFY(w);
    // Far longer than the test: only the direct calls below step.
    w->slideshow()->runSlideshow(100);
    QVERIFY(w->slideshow()->isRunning());
    // runSlideshow(100) gives a 100000 ms step timer, so the argument is read as seconds.
    // startWait shows the same conversion, where 1.5 becomes 1500 ms and 0.12 becomes 120 ms.
    QCOMPARE(w->slideshow()->stepTimer()->interval(), 100000);
    QVERIFY(w->slideshow()->stepTimer()->isActive());
    // While the show runs, both the glyph list and the family popup are disabled.
    QVERIFY(!sidebarEnabled(*w));

    QList<int> seen;
    for (const QString &action : script) {
        if (action == QLatin1String("step")) {
            w->slideshow()->SlideshowTimer_Action();
            seen << w->document()->selectedRow();
        } else if (action == QLatin1String("stop")) {
            w->slideshow()->stop();
        } else if (action == QLatin1String("shrink")) {
            // Only two rows stay listed, while the show's next index is already past them.
            w->document()->setRows({0, 1});
        }
    }
    QCOMPARE(seen, shown);
    // When the show ends, the step timer stops and the sidebar controls are enabled again. A show
    // still running keeps its timer active and the controls disabled.
    QCOMPARE(w->slideshow()->isRunning(), !ended);
    QCOMPARE(w->slideshow()->stepTimer()->isActive(), !ended);
    QCOMPARE(sidebarEnabled(*w), ended);
}

void TestSlideshow::stepScrollsTheRowToTheTop()
{
    // With 300 rows, row 120 selected and the list scrolled to the top, each step puts the shown
    // row at the top of the view. The scroll value then equals the row index: 120, then 121.
    auto w = windowWithRows(300, 120);
    QVERIFY(w);
    w->listPane()->list()->verticalScrollBar()->setValue(0);
    w->slideshow()->runSlideshow(100);
    w->slideshow()->SlideshowTimer_Action();
    QCOMPARE(w->listPane()->list()->verticalScrollBar()->value(), 120);
    QCOMPARE(w->listPane()->list()->selectionModel()->selectedRows().value(0).row(), 120);
    w->slideshow()->SlideshowTimer_Action();
    QCOMPARE(w->listPane()->list()->verticalScrollBar()->value(), 121);
    QCOMPARE(w->document()->selectedRow(), 121);
}

void TestSlideshow::startWait_data()
{
    // Two ways into the start wait: stop called while the wait runs, or a show already running
    // when the wait is armed.
    QTest::addColumn<bool>("stopWhileWaiting");
    QTest::addColumn<bool>("runningBefore");
    QTest::newRow("stop while waiting still starts") << true << false;
    QTest::newRow("run while running re-arms the wait") << false << true;
}

void TestSlideshow::startWait()
{
    QFETCH(bool, stopWhileWaiting);
    QFETCH(bool, runningBefore);
    auto w = windowWithRows(5, 0);
    QVERIFY(w);
    Settings::instance().setSlideshowDelay(0.12);
    if (runningBefore)
        w->slideshow()->runSlideshow(100);
    // Arming resets the wait count to 0 and starts a repeating 1500 ms wait timer. A show that is
    // already running keeps its step timer active until the wait fires.
    w->slideshow()->armSlideshowWait(1.5);
    QCOMPARE(w->slideshow()->waitCount(), 0);
    QCOMPARE(w->slideshow()->waitTimer()->interval(), 1500);
    QVERIFY(w->slideshow()->waitTimer()->isActive());
    QVERIFY(!w->slideshow()->waitTimer()->isSingleShot());
    QCOMPARE(w->slideshow()->stepTimer()->isActive(), runningBefore);
    if (stopWhileWaiting)
        w->slideshow()->stop();

    // Firing the wait handler by hand starts the show in both rows, even after stop. The wait
    // timer stops, the count returns to 0, the step timer takes the 0.12 s delay as 120 ms, and
    // the list index starts at 0.
    w->slideshow()->SlideshowWaitTimer_Action();
    QVERIFY(w->slideshow()->isRunning());
    QVERIFY(!w->slideshow()->waitTimer()->isActive());
    QCOMPARE(w->slideshow()->waitCount(), 0);
    QCOMPARE(w->slideshow()->stepTimer()->interval(), 120);
    QVERIFY(w->slideshow()->stepTimer()->isActive());
    QCOMPARE(w->slideshow()->listIndex(), 0);
}

void TestSlideshow::realTimersRunToTheEnd_data()
{
    // Whether the sidebar is hidden before the show. A hidden sidebar's controls must stay
    // disabled when the show ends, and only come back when it is shown again.
    QTest::addColumn<bool>("sidebarHidden");
    QTest::newRow("sidebar shown") << false;
    QTest::newRow("sidebar hidden: the controls stay disabled") << true;
}

void TestSlideshow::realTimersRunToTheEnd()
{
    QFETCH(bool, sidebarHidden);
    auto w = windowWithRows(5, 0);
    QVERIFY(w);
    if (sidebarHidden)
        w->sidebar()->setSidebarShowHide();
    // No start wait and a 20 ms delay keep this run on real timers short.
    Settings::instance().setSlideshowStartWait(0);
    Settings::instance().setSlideshowDelay(0.02);
    QList<int> selections;
    connect(w->document(), &FontDocument::selectionChanged, w.get(), [&](int row) { selections << row; });

    // Arming with the stored wait of 0 takes the same path through the wait handler that startWait
    // drives by hand.
    w->slideshow()->armSlideshowWait(Settings::instance().slideshowStartWait());
    // The step that shows row 4 also ends the show. A generous bound: this
    // checks that the show ends, not how fast.
    QTRY_COMPARE_WITH_TIMEOUT(selections.size(), 4, 60000);
    QVERIFY(!w->slideshow()->isRunning());
    QCOMPARE(w->document()->selectedRow(), 4);
    // The first step shows row 0 again, which changes nothing.
    QCOMPARE(selections, (QList<int>{1, 2, 3, 4}));
    QVERIFY(!w->slideshow()->stepTimer()->isActive());
    QVERIFY(!w->slideshow()->waitTimer()->isActive());
    QCOMPARE(sidebarEnabled(*w), !sidebarHidden);
    if (sidebarHidden) {
        w->sidebar()->setSidebarShowHide();
        QVERIFY(sidebarEnabled(*w));
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSlideshow test;
    const int result = QTest::qExec(&test, argc, argv);
    // Tears down the shared action registry after all tests have run, while the QApplication still
    // exists.
    ActionRegistry::destroy();
    return result;
}

#include "tst_slideshow.moc"
