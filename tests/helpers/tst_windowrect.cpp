#include "helpers/windowrect.h"

#include <QTest>

class TestWindowRect : public QObject
{
    Q_OBJECT
private slots:
    void adjustRect_data();
    void adjustRect();
    void chooseScreen_data();
    void chooseScreen();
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
    QTest::newRow("inside") << QRect(100, 100, 400, 300) << area << noMin << true << QRect(100, 100, 400, 300);
    QTest::newRow("exactly on the edges") << area << area << noMin << true << area;
    QTest::newRow("above the top") << QRect(100, 0, 400, 300) << area << noMin << true << QRect(100, 25, 400, 300);
    QTest::newRow("above the top, bottom out too")
        << QRect(100, 0, 400, 900) << area << noMin << true << QRect(100, 25, 400, 775);
    QTest::newRow("40 out right with room on the left")
        << QRect(920, 100, 400, 300) << area << noMin << true << QRect(880, 100, 400, 300);
    QTest::newRow("left of the area") << QRect(-50, 100, 400, 300) << area << noMin << true << QRect(0, 100, 400, 300);
    QTest::newRow("wider than the area, out right")
        << QRect(100, 100, 1500, 300) << area << noMin << true << QRect(0, 100, 1280, 300);
    QTest::newRow("taller than the area, out below")
        << QRect(100, 100, 400, 900) << area << noMin << true << QRect(100, 25, 400, 775);
    QTest::newRow("larger both ways") << QRect(-10, -10, 3000, 2000) << area << noMin << true << area;
    QTest::newRow("default main window on 1280x800")
        << QRect(100, 70, 1200, 750) << QRect(0, 0, 1280, 800) << QSize(964, 300) << true << QRect(80, 50, 1200, 750);
    QTest::newRow("off every edge comes back")
        << QRect(5000, -3000, 1000, 600) << QRect(0, 0, 1280, 800) << noMin << true << QRect(280, 0, 1000, 600);
    QTest::newRow("resizable below its minimum grows first")
        << QRect(700, 100, 500, 200) << area << QSize(964, 300) << true << QRect(316, 100, 964, 300);
    QTest::newRow("not resizable is never grown")
        << QRect(700, 100, 500, 200) << area << QSize(964, 300) << false << QRect(700, 100, 500, 200);
    QTest::newRow("not resizable may still shrink")
        << QRect(0, 100, 2000, 200) << area << QSize(2000, 200) << false << QRect(0, 100, 1280, 200);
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
    QCOMPARE(WindowEx::adjustRect(rect, avail, minSize, resizable), expected);
}

void TestWindowRect::chooseScreen_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("expected");
    // Screen 1 is the primary one, and stands second in the list.
    QTest::newRow("centre on screen 1") << QRect(100, 100, 400, 300) << 1;
    QTest::newRow("centre on screen 0") << QRect(1500, 100, 400, 300) << 0;
    QTest::newRow("centre in the gap, overlapping screen 2") << QRect(3300, 700, 400, 300) << 2;
    QTest::newRow("off every screen") << QRect(-5000, -5000, 400, 300) << 1;
}

void TestWindowRect::chooseScreen()
{
    QFETCH(QRect, rect);
    QFETCH(int, expected);
    const QList<QRect> screens = {QRect(1280, 0, 1920, 1080), QRect(0, 0, 1280, 800), QRect(3200, 0, 1024, 768)};
    QCOMPARE(WindowEx::chooseScreen(rect, screens, 1), expected);
}

QTEST_GUILESS_MAIN(TestWindowRect)
#include "tst_windowrect.moc"
