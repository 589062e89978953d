/*
 * Checks SmallSplitter's horizontal positioning. A Split fixture builds a two-pane splitter with a
 * 10-pixel bar and margins, and each test moves the bar through SetPositionHorizontal or a
 * simulated handle drag. It then reads leftEdge, the pane sizes and the Moved and MouseDrag
 * signals. The expected edge is clamped between the left margin 329 and a right bound of width
 * minus 625 minus the bar, and the right bound wins when the two cross. Each test builds its own
 * fixture, so no state carries between rows.
 */
#include "widgets/smallsplitter.h"

#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>

namespace {

// The sidebar split as the main window builds it: bar 10 wide, margins 329 and
// 625, the sidebar keeping its width.
struct Split
{
    // Parent of the splitter; it owns the splitter and both panes, so destroying the fixture frees
    // them.
    QWidget window;
    SmallSplitter *splitter;
    QWidget *left;
    QWidget *right;

    explicit Split(int width)
    {
        // The window has no layout, so the splitter's geometry is set by hand below to span the
        // full width.
        splitter = new SmallSplitter(&window);
        left = new QWidget;
        right = new QWidget;
        splitter->addWidget(left);
        splitter->addWidget(right);
        splitter->setHandleWidth(10);
        // Stretch 0 on the sidebar and 1 on the right pane make a resize change only the right
        // pane.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        splitter->setTopLeftMargin(329);
        splitter->setBottomRightMargin(625);
        window.resize(width, 400);
        splitter->setGeometry(0, 0, width, 400);
        window.show();
    }
};

} // namespace

class TestSmallSplitter : public QObject
{
    Q_OBJECT
private slots:
    void setPosition_data();
    void setPosition();
    void movedAlwaysRaised();
    void hiddenSidebarEdge();
    void dragRaisesMovedThenMouseDrag();
};

void TestSmallSplitter::setPosition_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    // With width 1200 the right bound is 1200 - 625 - 10 = 565, so 400 stays and 900 is clamped to
    // 565; with width 1000 the bound is 365, reached exactly.
    QTest::newRow("inside") << 1200 << 400 << 400;
    QTest::newRow("left of the margin") << 1200 << 100 << 329;
    QTest::newRow("past the right bound") << 1200 << 900 << 1200 - 635;
    QTest::newRow("exactly the right bound") << 1000 << 365 << 365;
    // Width 900 gives a right bound of 265, below the left margin 329, and the expected edge is
    // 265.
    QTest::newRow("too narrow for both: right bound wins") << 900 << 329 << 900 - 635;
}

void TestSmallSplitter::setPosition()
{
    QFETCH(int, width);
    QFETCH(int, x);
    QFETCH(int, expected);
    Split s(width);
    QSignalSpy moved(s.splitter, &SmallSplitter::Moved);
    s.splitter->SetPositionHorizontal(x);
    QCOMPARE(s.splitter->leftEdge(), expected);
    // The right pane gets what the edge and the 10-pixel bar leave, e.g. 1200 - 10 - 400 = 790.
    QCOMPARE(s.splitter->sizes().value(1), width - 10 - expected);
    QCOMPARE(moved.count(), 1);
}

void TestSmallSplitter::movedAlwaysRaised()
{
    Split s(1200);
    s.splitter->SetPositionHorizontal(400);
    // The spy starts after the first move, so each count below covers only later calls.
    QSignalSpy moved(s.splitter, &SmallSplitter::Moved);

    s.splitter->SetPositionHorizontal(400); // a step of 0
    QCOMPARE(moved.count(), 1);

    // The test expects Moved even when the bar cannot move, with the edge left at 400.
    s.splitter->setEnabled(false);
    s.splitter->SetPositionHorizontal(500); // a disabled bar does not move
    QCOMPARE(moved.count(), 2);
    QCOMPARE(s.splitter->leftEdge(), 400);

    // With no panes and vertical orientation, the test expects no Moved at all.
    SmallSplitter vertical;
    vertical.setOrientation(Qt::Vertical);
    QSignalSpy verticalMoved(&vertical, &SmallSplitter::Moved);
    vertical.SetPositionHorizontal(10); // only a horizontally moving bar answers
    QCOMPARE(verticalMoved.count(), 0);
}

void TestSmallSplitter::hiddenSidebarEdge()
{
    Split s(1200);
    s.splitter->SetPositionHorizontal(450);
    // With the sidebar hidden the test expects leftEdge -11 and the right pane taking all 1200
    // pixels; QTRY_COMPARE polls while events are processed, so the width is read after pending
    // work runs.
    s.left->hide();
    QCOMPARE(s.splitter->leftEdge(), -11);
    QTRY_COMPARE(s.right->width(), 1200);

    s.left->show();
    s.splitter->SetPositionHorizontal(450);
    QCOMPARE(s.splitter->leftEdge(), 450);
    // Back at 450 the right pane is 1200 - 450 - 10 = 740.
    QTRY_COMPARE(s.right->width(), 1200 - 460);
}

void TestSmallSplitter::dragRaisesMovedThenMouseDrag()
{
    Split s(1200);
    s.splitter->SetPositionHorizontal(400);
    QStringList order;
    connect(s.splitter, &SmallSplitter::Moved, this, [&] { order << QStringLiteral("Moved"); });
    connect(s.splitter, &SmallSplitter::MouseDrag, this, [&] { order << QStringLiteral("MouseDrag"); });

    QSplitterHandle *handle = s.splitter->handle(1);
    QVERIFY(handle);
    // Press point in handle coordinates; x 5 lies inside the 10-pixel bar.
    const QPoint start(5, 100);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // The move is built by hand so that it reports the left button as held, which a drag needs; 50
    // pixels right takes the edge from 400 to 450.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(50, 0)), handle->mapToGlobal(QPointF(start + QPoint(50, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(50, 0));

    QCOMPARE(s.splitter->leftEdge(), 450);
    QVERIFY(!order.isEmpty());
    // Only the first two entries are checked: the drag must raise Moved before MouseDrag.
    QCOMPARE(order.mid(0, 2), (QStringList{QStringLiteral("Moved"), QStringLiteral("MouseDrag")}));

    // A drag cannot take the sidebar below its margin.
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // 400 pixels left would put the edge at 50; the test expects it held at the 329 margin.
    QMouseEvent far(QEvent::MouseMove, QPointF(start - QPoint(400, 0)), handle->mapToGlobal(QPointF(start - QPoint(400, 0))),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &far);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start - QPoint(400, 0));
    QCOMPARE(s.splitter->leftEdge(), s.splitter->TopLeftMargin());
}

QTEST_MAIN(TestSmallSplitter)
#include "tst_smallsplitter.moc"
