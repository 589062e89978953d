/*
 * Tests the WindowEx window helpers under the offscreen platform with two screens side by side: a
 * 1280x800 primary at the origin and a 1920x1080 screen starting at x 1280. AdjustWindow must keep
 * a window on the screen it overlaps, pull it back at that screen's edges and send one lying off
 * every screen to the primary. SetWindowBounds and AdjustWindow are checked together over repeated
 * restore and store, and HideTitlebarButton on its window flags. main sets up the screens before
 * the application exists.
 */
#include "widgets/windowex.h"

#include "support/offscreenscreens.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

class TestWindowEx : public QObject
{
    Q_OBJECT
private slots:
    void screens();
    void adjustOnItsOwnScreen_data();
    void adjustOnItsOwnScreen();
    void roundTripDoesNotCreep();
    void hideTitlebarButton();
};

void TestWindowEx::screens()
{
    // Guards the setup in main, so a failure here explains any failure below.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
}

void TestWindowEx::adjustOnItsOwnScreen_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("inside the primary") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    QTest::newRow("second screen keeps its place") << QRect(2400, 100, 400, 300) << QRect(2400, 100, 400, 300);
    // The second screen spans x 1280 to 3200 and y 0 to 1080; right edge 3500 and bottom 1200 pass
    // it, so x becomes 3200 - 400 = 2800 and y becomes 1080 - 300 = 780.
    QTest::newRow("second screen's right edge") << QRect(3100, 900, 400, 300) << QRect(2800, 780, 400, 300);
    // (-4000, -3000) overlaps no screen; the size is kept and the window moved to the primary's
    // corner.
    QTest::newRow("off every screen comes to the primary")
        << QRect(-4000, -3000, 400, 300) << QRect(0, 0, 400, 300);
}

void TestWindowEx::adjustOnItsOwnScreen()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, expected);
    QWidget window;
    window.setGeometry(rect);
    WindowEx::AdjustWindow(&window);
    QCOMPARE(window.geometry(), expected);
}

void TestWindowEx::roundTripDoesNotCreep()
{
    // Restore, keep on screen, show, store; twice. Offscreen draws simulated
    // frames, so a rectangle that mixed frame and client positions would drift.
    QRect stored(200, 150, 700, 500);
    for (int run = 0; run < 2; ++run) {
        QMainWindow window;
        QRect atFirstShow;
        // Records the geometry at the first Show event only, since seen starts null, and returns
        // false so the window still handles the event.
        struct ShowSpy : QObject
        {
            QRect *seen;
            explicit ShowSpy(QRect *s) : seen(s) {}
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && seen->isNull())
                    *seen = static_cast<QWidget *>(o)->geometry();
                return false;
            }
        } spy(&atFirstShow);
        window.installEventFilter(&spy);
        WindowEx::SetWindowBounds(&window, stored.x(), stored.y(), stored.width(), stored.height());
        WindowEx::AdjustWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Equal at first show and after exposure: nothing moved the window between restore and
        // show.
        QCOMPARE(atFirstShow, stored);
        QCOMPARE(window.geometry(), stored);
        // The geometry read back is the next run's input, so any offset would add up over the two
        // runs.
        stored = window.geometry();
        window.close();
    }
    QCOMPARE(stored, QRect(200, 150, 700, 500));
}

void TestWindowEx::hideTitlebarButton()
{
    QWidget panel(nullptr, Qt::Tool);
    WindowEx::HideTitlebarButton(&panel);
    const Qt::WindowFlags flags = panel.windowFlags();
    // Only the close button is expected to remain; CustomizeWindowHint lets the explicit button
    // hints take effect.
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(panel.windowType(), Qt::Tool);
}

int main(int argc, char *argv[])
{
    // The directory must outlive the run, as QTemporaryDir removes it when destroyed.
    QTemporaryDir dir;
    // The platform is chosen when QApplication is constructed, so the variable is set first.
    qputenv("QT_QPA_PLATFORM",
            writeOffscreenScreens(dir, {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)}).toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowEx test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowex.moc"
