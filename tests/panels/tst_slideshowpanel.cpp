// The slideshow panel under a German default locale (which writes "0,5"):
// its fields, Run and Stop, Escape, and its close storing position and values;
// then the panel on the real main window, opened and closed from the Window menu.

#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/fontloader.h"
#include "panels/slideshowpanel.h"

#include "document/fontdocument.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/slideshow.h"
#include "menus/actionregistry.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "widgets/numbertextfield.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Tests the slideshow panel under a German default locale, checking that its fields still show and
// read '.' as the decimal point, then tests Run, Stop, Escape, and a close that stores the
// position and the typed values. Later tests host the panel in a MainWindow and open and close it
// from the Window menu item or the PanelHost. In the panel-only tests, Stub counts the start waits
// sent with runRequested and the stopRequested signals. noBuilds gives the main window a record
// builder that returns a null record for every face. Settings persist from test to test, so run()
// stores known values before each row. main destroys the ActionRegistry singleton after all tests
// while the QApplication still exists.
struct Stub
{
    QList<double> armed;
    int stops = 0;
    // Counts what the panel asks of the slideshow.
    void attach(SlideshowPanel *panel)
    {
        // The panel is the context object, so both connections end when the panel is destroyed;
        // the stub must outlive each panel it is attached to.
        QObject::connect(panel, &SlideshowPanel::runRequested, panel, [this](double s) { armed << s; });
        QObject::connect(panel, &SlideshowPanel::stopRequested, panel, [this] { ++stops; });
    }
};

MainWindowServices noBuilds()
{
    MainWindowServices services;
    // Returns a null record whatever face is asked for, so the main window never holds a built
    // font.
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

QAction *slideshowItem()
{
    // The Window menu's slideshow action, looked up by name in the registry singleton; its checked
    // state is compared with the panel's presence below.
    return ActionRegistry::instance().action(QStringLiteral("WindowMenuSlideshow"));
}

SlideshowPanel *panelOf(const MainWindow &w)
{
    // Null while the panel is closed.
    return qobject_cast<SlideshowPanel *>(w.panels()->panel(PanelHost::Panel::Slideshow));
}

} // namespace

class TestSlideshowPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultsInTheCLocale();
    void run_data();
    void run();
    void closeStoresTypedValues();
    void escapePressesStop();
    void toggleFromTheWindowMenu();
    void runArmsTheWindowsTimers();
    void closingDuringAShowLetsItRun();
};

void TestSlideshowPanel::initTestCase()
{
    // German formats 0.5 as "0,5"; the tests below still expect "0.5" in the fields, so the panel
    // does not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QLocale().toString(0.5), QStringLiteral("0,5"));
}

void TestSlideshowPanel::init()
{
    Preferences::SetDefault();
}

void TestSlideshowPanel::defaultsInTheCLocale()
{
    Stub stub;
    SlideshowPanel panel(nullptr, nullptr);
    stub.attach(&panel);
    QCOMPARE(panel.windowTitle(), QStringLiteral("Slideshow"));
    QCOMPARE(panel.size(), QSize(212, 138));
    QCOMPARE(panel.startWaitField()->text(), QStringLiteral("0"));
    QCOMPARE(panel.delayField()->text(), QStringLiteral("0.5"));
    // Run is neither a default nor an auto-default button.
    QVERIFY(!panel.runButton()->isDefault() && !panel.runButton()->autoDefault());
    // Run with the untouched fields stores the delay 0.5 and requests a run with a start wait of
    // 0.
    panel.runButton()->click();
    QCOMPARE(stub.armed, QList<double>{0.0});
    QCOMPARE(Settings::instance().slideshowDelay(), 0.5);
    QCOMPARE(panel.delayField()->text(), QStringLiteral("0.5"));
}

void TestSlideshowPanel::run_data()
{
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("delayText");
    QTest::addColumn<double>("startWait");
    QTest::addColumn<double>("delay");
    QTest::addColumn<QString>("startShown");
    QTest::addColumn<QString>("delayShown");
    // Stored before each row: a start wait of 2 and a delay of 0.75.
    QTest::newRow("0 and 0.5") << "0" << "0.5" << 0.0 << 0.5 << "0" << "0.5";
    QTest::newRow("1.5 and 0.12") << "1.5" << "0.12" << 1.5 << 0.12 << "1.5" << "0.12";
    // "5." and ".25" read as 5 and 0.25 and are shown normalized as "5" and "0.25".
    QTest::newRow("5. and .25") << "5." << ".25" << 5.0 << 0.25 << "5" << "0.25";
    // An empty start field keeps the stored 2, and the field is refilled with "2".
    QTest::newRow("empty start: previous kept and shown") << "" << "0.5" << 2.0 << 0.5 << "2" << "0.5";
    QTest::newRow("unreadable start: previous kept") << "abc" << "0.5" << 2.0 << 0.5 << "2" << "0.5";
    // A lone point is unreadable in both fields, so both stored values, 2 and 0.75, stay and are
    // shown.
    QTest::newRow("a point alone") << "." << "." << 2.0 << 0.75 << "2" << "0.75";
    // A start wait of 0.5 is accepted, but a delay of 0 is refused and the stored 0.75 stays.
    QTest::newRow("delay 0 refused: previous kept") << "0.5" << "0" << 0.5 << 0.75 << "0.5" << "0.75";
    // 99999999999 seconds is about 1e14 ms, far beyond the int millisecond interval of a QTimer,
    // so both values are refused.
    QTest::newRow("past the timer's range: previous kept") << "99999999999" << "99999999999" << 2.0 << 0.75
                                                           << "2" << "0.75";
}

void TestSlideshowPanel::run()
{
    QFETCH(QString, startText);
    QFETCH(QString, delayText);
    QFETCH(double, startWait);
    QFETCH(double, delay);
    QFETCH(QString, startShown);
    QFETCH(QString, delayShown);
    Settings::instance().setSlideshowStartWait(2);
    Settings::instance().setSlideshowDelay(0.75);
    Stub stub;
    SlideshowPanel panel(nullptr, nullptr);
    stub.attach(&panel);
    // Set as a paste or an input method could not: the program's setText.
    panel.startWaitField()->setText(startText);
    panel.delayField()->setText(delayText);
    panel.runButton()->click();
    QCOMPARE(Settings::instance().slideshowStartWait(), startWait);
    QCOMPARE(Settings::instance().slideshowDelay(), delay);
    // Run requests exactly once, with the start wait in effect after reading, even when a field
    // was refused.
    QCOMPARE(stub.armed, QList<double>{startWait});
    QCOMPARE(panel.startWaitField()->text(), startShown);
    QCOMPARE(panel.delayField()->text(), delayShown);
    QCOMPARE(stub.stops, 0);
}

void TestSlideshowPanel::closeStoresTypedValues()
{
    Stub stub;
    auto *panel = new SlideshowPanel(nullptr, nullptr);
    stub.attach(panel);
    QSignalSpy closed(panel, &SlideshowPanel::closed);
    QPointer<SlideshowPanel> guard(panel);
    panel->setGeometry(50, 60, 212, 138);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    panel->startWaitField()->setText(QStringLiteral("3"));
    panel->delayField()->setText(QStringLiteral("0.25"));
    panel->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(Settings::instance().slideshowPanelPos(), QPoint(50, 60));
    // The values typed are stored by the close alone, without Run.
    QCOMPARE(Settings::instance().slideshowStartWait(), 3.0);
    QCOMPARE(Settings::instance().slideshowDelay(), 0.25);
    QVERIFY(stub.armed.isEmpty());
    // Discarded on close.
    QTRY_VERIFY(guard.isNull());

    SlideshowPanel again(nullptr, nullptr);
    stub.attach(&again);
    // A new panel fills its fields from the stored settings.
    QCOMPARE(again.startWaitField()->text(), QStringLiteral("3"));
    QCOMPARE(again.delayField()->text(), QStringLiteral("0.25"));
}

void TestSlideshowPanel::escapePressesStop()
{
    Stub stub;
    SlideshowPanel panel(nullptr, nullptr);
    stub.attach(&panel);
    // Escape in a field clicks Stop, which is seen both on the button and as stopRequested.
    QSignalSpy stopClicked(panel.stopButton(), &QPushButton::clicked);
    panel.show();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.delayField()->setFocus();
    QTest::keyClick(panel.delayField(), Qt::Key_Escape);
    QCOMPARE(stopClicked.count(), 1);
    QCOMPARE(stub.stops, 1);
    QVERIFY(stub.armed.isEmpty());
}

void TestSlideshowPanel::toggleFromTheWindowMenu()
{
    MainWindow w(nullptr, noBuilds());
    // Menu items reach the window in front.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAction *item = slideshowItem();
    QVERIFY(item);
    QVERIFY(!item->isChecked());
    // Gives 1 when the panel exists, is visible and the item is checked, 0 when it is absent and
    // the item is unchecked, and -1 for any mismatch among the three.
    auto state = [&] {
        const bool open = w.panels()->panel(PanelHost::Panel::Slideshow) != nullptr;
        const bool visible = open && w.panels()->panel(PanelHost::Panel::Slideshow)->isVisible();
        return (open == visible && visible == item->isChecked()) ? int(open) : -1;
    };

    item->trigger();
    QCOMPARE(state(), 1);
    // It opens at (480,100) here although closeStoresTypedValues stored (50,60), so the position
    // from the defaults set in init applies.
    QCOMPARE(w.panels()->panel(PanelHost::Panel::Slideshow)->geometry().topLeft(), QPoint(480, 100));
    QCOMPARE(w.panels()->panel(PanelHost::Panel::Slideshow)->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(w.panels()->panel(PanelHost::Panel::Slideshow)->windowFlags() & Qt::WindowMinimizeButtonHint));
    w.panels()->panel(PanelHost::Panel::Slideshow)->setGeometry(50, 60, 212, 138);
    // Closing through the item stores the position just set, hence x 50.
    item->trigger();
    QCOMPARE(state(), 0);
    QCOMPARE(Settings::instance().slideshowPanelPos().x(), 50);

    // Open again, then its own close button.
    w.panels()->toggle(PanelHost::Panel::Slideshow);
    QCOMPARE(state(), 1);
    QCOMPARE(w.panels()->panel(PanelHost::Panel::Slideshow)->geometry().topLeft(), QPoint(50, 60));
    w.panels()->panel(PanelHost::Panel::Slideshow)->setGeometry(70, 80, 212, 138);
    w.panels()->panel(PanelHost::Panel::Slideshow)->close();
    QCOMPARE(state(), 0);
    // The panel's own close button also makes the host forget it and unchecks the item.
    QCOMPARE(w.panels()->isOpen(PanelHost::Panel::Slideshow), false);
    // Lets the deferred deletion of the closed panel run before it is opened again.
    QCoreApplication::processEvents();
    w.panels()->toggle(PanelHost::Panel::Slideshow);
    QCOMPARE(w.panels()->panel(PanelHost::Panel::Slideshow)->geometry().topLeft(), QPoint(70, 80));
    w.panels()->toggle(PanelHost::Panel::Slideshow);
}

void TestSlideshowPanel::runArmsTheWindowsTimers()
{
    MainWindow w(nullptr, noBuilds());
    // Waits until the loader reports that no build is in progress.
    QTRY_VERIFY(!w.loader()->isBuilding());
    w.panels()->toggle(PanelHost::Panel::Slideshow);
    SlideshowPanel *panel = panelOf(w);
    QVERIFY(panel);
    panel->startWaitField()->setText(QStringLiteral("1.5"));
    panel->delayField()->setText(QStringLiteral("0.12"));
    panel->runButton()->click();
    // The start wait of 1.5 s becomes 1500 ms on the wait timer; the delay of 0.12 s later becomes
    // 120 ms on the step timer.
    QCOMPARE(w.slideshow()->waitTimer()->interval(), 1500);
    QVERIFY(w.slideshow()->waitTimer()->isActive());
    QCOMPARE(w.slideshow()->waitCount(), 0);

    // Stop during the wait: the first wait tick starts the show all the same.
    panel->stopButton()->click();
    QVERIFY(!w.slideshow()->isRunning());
    // Calls the wait-timer handler directly instead of waiting for the timer to fire.
    w.slideshow()->SlideshowWaitTimer_Action();
    QVERIFY(w.slideshow()->isRunning());
    QCOMPARE(w.slideshow()->stepTimer()->interval(), 120);
    QVERIFY(w.slideshow()->stepTimer()->isActive());

    // Stop while running asks; the next step ends the show.
    panel->stopButton()->click();
    QVERIFY(!w.slideshow()->isRunning());
    QVERIFY(w.slideshow()->stepTimer()->isActive());
    w.slideshow()->SlideshowTimer_Action();
    QVERIFY(!w.slideshow()->stepTimer()->isActive());
    w.panels()->toggle(PanelHost::Panel::Slideshow);
}

void TestSlideshowPanel::closingDuringAShowLetsItRun()
{
    MainWindow w(nullptr, noBuilds());
    QTRY_VERIFY(!w.loader()->isBuilding());
    GlyphTable table;
    table.resizeAll(5);
    w.document()->model()->installTable(std::move(table));
    // Five glyphs are installed and listed so the show has something to step through.
    w.document()->listAllGlyphs();
    w.panels()->toggle(PanelHost::Panel::Slideshow);
    w.slideshow()->runSlideshow(100);
    // Closing the panel removes it from the host and unchecks the item, but the show and its step
    // timer keep running.
    panelOf(w)->close();
    QVERIFY(w.panels()->panel(PanelHost::Panel::Slideshow) == nullptr);
    QVERIFY(!slideshowItem()->isChecked());
    QVERIFY(w.slideshow()->isRunning());
    QVERIFY(w.slideshow()->stepTimer()->isActive());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSlideshowPanel test;
    const int result = QTest::qExec(&test, argc, argv);
    // Destroys the registry singleton after every test has run, while the QApplication still
    // exists.
    ActionRegistry::destroy();
    return result;
}

#include "tst_slideshowpanel.moc"
