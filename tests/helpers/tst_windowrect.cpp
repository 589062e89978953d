/*
 * Checks three WindowEx helpers through data-driven Qt tests: adjustRect, which fits a window
 * rectangle into an available area; chooseScreen, which picks the index of a screen for a
 * rectangle; and isStorableRect, which decides whether a rectangle given in 64-bit parts may be
 * stored. Each _data slot builds a table of named rows, and QtTest runs the matching slot once per
 * row; that slot fetches the columns and compares the helper's result with the expected column.
 * Screens and areas are plain rectangles, and no widget is made, so every run sees the same
 * geometry whatever the machine's screens.
 */
#include "helpers/windowrect.h"

#include <QTest>

#include <climits>

// Each check comes as a pair: QtTest calls the _data slot first to fill the rows, then the slot of
// the same name once per row.
class TestWindowRect : public QObject
{
    Q_OBJECT
private slots:
    void adjustRect_data();
    void adjustRect();
    void chooseScreen_data();
    void chooseScreen();
    void storableRect_data();
    void storableRect();
};

void TestWindowRect::adjustRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("avail");
    QTest::addColumn<QSize>("minSize");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QRect>("expected");

    const QRect area(0, 25, 1280, 775); // a top panel of 25 pixels
    const QSize noMin(0, 0);
    // The area reaches from y 25 to y 799, so a rectangle wholly inside it comes back unchanged.
    QTest::newRow("inside") << QRect(100, 100, 400, 300) << area << noMin << true << QRect(100, 100, 400, 300);
    QTest::newRow("exactly on the edges") << area << area << noMin << true << area;
    QTest::newRow("above the top") << QRect(100, 0, 400, 300) << area << noMin << true << QRect(100, 25, 400, 300);
    // Moved down to y 25, the 900-pixel height no longer fits the 775 rows left, so the height is
    // cut to 775.
    QTest::newRow("above the top, bottom out too")
        << QRect(100, 0, 400, 900) << area << noMin << true << QRect(100, 25, 400, 775);
    // 920 + 400 = 1320, which is 40 past the area's 1280, so the window moves 40 left to x 880 and
    // keeps its size.
    QTest::newRow("40 out right with room on the left")
        << QRect(920, 100, 400, 300) << area << noMin << true << QRect(880, 100, 400, 300);
    QTest::newRow("left of the area") << QRect(-50, 100, 400, 300) << area << noMin << true << QRect(0, 100, 400, 300);
    // 1500 is wider than 1280, so the width is cut to the area's and the left edge goes to the
    // area's 0.
    QTest::newRow("wider than the area, out right")
        << QRect(100, 100, 1500, 300) << area << noMin << true << QRect(0, 100, 1280, 300);
    QTest::newRow("taller than the area, out below")
        << QRect(100, 100, 400, 900) << area << noMin << true << QRect(100, 25, 400, 775);
    QTest::newRow("larger both ways") << QRect(-10, -10, 3000, 2000) << area << noMin << true << area;
    // 100 + 1200 = 1300 and 70 + 750 = 820 are each 20 past the 1280x800 screen, so both edges
    // move back by 20 to (80, 50); the 964x300 minimum is already met.
    QTest::newRow("default main window on 1280x800")
        << QRect(100, 70, 1200, 750) << QRect(0, 0, 1280, 800) << QSize(964, 300) << true << QRect(80, 50, 1200, 750);
    // The right edge is brought back to 1280, giving x = 1280 - 1000 = 280, and the top comes down
    // to 0.
    QTest::newRow("off every edge comes back")
        << QRect(5000, -3000, 1000, 600) << QRect(0, 0, 1280, 800) << noMin << true << QRect(280, 0, 1000, 600);
    // The width 500 first grows to the minimum 964 and the height to 300; 700 + 964 = 1664 is then
    // 384 past 1280, so x becomes 316.
    QTest::newRow("resizable below its minimum grows first")
        << QRect(700, 100, 500, 200) << area << QSize(964, 300) << true << QRect(316, 100, 964, 300);
    QTest::newRow("not resizable is never grown")
        << QRect(700, 100, 500, 200) << area << QSize(964, 300) << false << QRect(700, 100, 500, 200);
    // Even with a 2000-wide minimum, a fixed-size window wider than the area is cut to the area's
    // 1280.
    QTest::newRow("not resizable may still shrink")
        << QRect(0, 100, 2000, 200) << area << QSize(2000, 200) << false << QRect(0, 100, 1280, 200);
    // Its width does not fit an int: QRect's own width() wraps.
    QTest::newRow("spanning all of int") << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << area
                                         << noMin << true << area;
    // The expected left is 1279 + 1 - 100 = 1180: the window keeps its 100 by 300 size and is
    // moved left without its right edge being added to.
    QTest::newRow("right edge at the int limit")
        << QRect(QPoint(INT_MAX - 99, 100), QPoint(INT_MAX, 399)) << area << noMin << true
        << QRect(area.right() + 1 - 100, 100, 100, 300);
    // An area that does not start at the origin: a rectangle inside it keeps its own coordinates.
    QTest::newRow("second screen's own area")
        << QRect(2400, 100, 400, 300) << QRect(1280, 0, 1920, 1080) << noMin << true << QRect(2400, 100, 400, 300);
}

void TestWindowRect::adjustRect()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, avail);
    QFETCH(QSize, minSize);
    QFETCH(bool, resizable);
    QFETCH(QRect, expected);
    // The whole rectangle is compared, position and size together.
    QCOMPARE(WindowEx::adjustRect(rect, avail, minSize, resizable), expected);
}

void TestWindowRect::chooseScreen_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("expected");
    // Screen 1 is the primary one, and stands second in the list.
    QTest::newRow("centre on screen 1") << QRect(100, 100, 400, 300) << 1;
    // The centre (1700, 250) falls inside screen 0, which spans x 1280 to 3199.
    QTest::newRow("centre on screen 0") << QRect(1500, 100, 400, 300) << 0;
    // The centre (3500, 850) lies on no screen, but the rectangle's rows 700 to 767 overlap screen
    // 2.
    QTest::newRow("centre in the gap, overlapping screen 2") << QRect(3300, 700, 400, 300) << 2;
    // With no screen touched, the result is the primary index passed to chooseScreen.
    QTest::newRow("off every screen") << QRect(-5000, -5000, 400, 300) << 1;
    QTest::newRow("spanning all of int") << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << 1;
    QTest::newRow("at the int limit") << QRect(QPoint(INT_MAX - 10, INT_MAX - 10), QPoint(INT_MAX, INT_MAX)) << 1;
}

void TestWindowRect::chooseScreen()
{
    QFETCH(QRect, rect);
    QFETCH(int, expected);
    // Screens are given out of position order, and 1 is passed as the primary index, so a helper
    // that just took the first or the leftmost screen would fail.
    const QList<QRect> screens = {QRect(1280, 0, 1920, 1080), QRect(0, 0, 1280, 800), QRect(3200, 0, 1024, 768)};
    QCOMPARE(WindowEx::chooseScreen(rect, screens, 1), expected);
}

void TestWindowRect::storableRect_data()
{
    // The columns are 64-bit, so rows can hold edges and sizes that do not fit an int.
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("storable");
    QTest::newRow("ordinary") << qint64(100) << qint64(70) << qint64(1200) << qint64(750) << true;
    QTest::newRow("negative corner") << qint64(-1920) << qint64(-50) << qint64(800) << qint64(600) << true;
    // 2147483000 + 1200 goes past INT_MAX, which is 2147483647.
    QTest::newRow("right edge past int") << qint64(2147483000) << qint64(0) << qint64(1200) << qint64(750) << false;
    QTest::newRow("bottom edge past int") << qint64(0) << qint64(2147483000) << qint64(800) << qint64(750) << false;
    // 16777000 + 800 still fits an int, yet is refused, so isStorableRect keeps to a bound tighter
    // than int.
    QTest::newRow("right edge past the limit") << qint64(16777000) << qint64(0) << qint64(800) << qint64(600) << false;
    QTest::newRow("negative width") << qint64(0) << qint64(0) << qint64(-1) << qint64(600) << false;
    // -3000000000 lies below INT_MIN, which is -2147483648.
    QTest::newRow("far below int") << qint64(-3000000000LL) << qint64(0) << qint64(800) << qint64(600) << false;
}

void TestWindowRect::storableRect()
{
    QFETCH(qint64, left);
    QFETCH(qint64, top);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, storable);
    QCOMPARE(WindowEx::isStorableRect(left, top, width, height), storable);
}

QTEST_GUILESS_MAIN(TestWindowRect)
#include "tst_windowrect.moc"
