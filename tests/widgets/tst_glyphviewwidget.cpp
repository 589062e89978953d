// The glyph view widget: drag and wheel pan, the direction the drawing moves,
// zoom to fit end to end through a stand-in of the main window's feed, and
// the snapshot it is told.
#include "support/glyphviewtestsupport.h"

#include "widgets/glyphviewwidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <QWheelEvent>

#include <functional>

namespace {

// What the main window's feed does for the view: tells it its inputs, keeps
// the fitted zoom (moving the slider) and the pan each draw ends with.
class StandInFeed {
public:
    explicit StandInFeed(GlyphViewWidget *view) : m_view(view)
    {
        slider.setRange(50, 1000);
        slider.setValue(250);
        QObject::connect(view, &GlyphViewWidget::zoomFitted, &slider, [this](int zoom) {
            useSizeGlyphView = zoom;
            slider.setValue(zoom);
        });
        QObject::connect(view, &GlyphViewWidget::startPanDrawn, &slider, [this](QPoint pan) { storedPan = pan; });
        tell();
    }
    void tell()
    {
        GlyphViewInputs in;
        in.record = record;
        in.prefs = prefs;
        in.useSizeGlyphView = useSizeGlyphView;
        in.sliderMinimum = slider.minimum();
        in.sliderMaximum = slider.maximum();
        in.marked = marked;
        m_view->setInputs(std::move(in));
    }

    QSlider slider;
    std::optional<GlyphViewRecord> record = exampleRecord();
    GlyphViewPreferences prefs;
    std::vector<GlyphViewMark> marked;
    int useSizeGlyphView = 250;
    QPoint storedPan{-1, -1};

private:
    GlyphViewWidget *m_view;
};

// Counts the paints of a shown view, so that a test can wait for the redraw
// each event asked for before it sends the next.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *view) { view->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void drag(QWidget *w, QPointF from, const QList<QPointF> &moves, const std::function<void()> &afterMove = {})
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPointF &p : moves) {
        sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        if (afterMove)
            afterMove();
    }
    sendMouse(w, QEvent::MouseButtonRelease, moves.isEmpty() ? from : moves.last(), Qt::LeftButton, Qt::NoButton);
}

void wheel(QWidget *w, QPoint angleDelta)
{
    const QPointF pos(400, 300);
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// Column of the vertical axis and row of the baseline, found along lines that
// meet nothing else (blue mode, axes only).
QPoint axesOf(const QImage &image)
{
    QPoint found(-1, -1);
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 20) == qRgb(255, 255, 255))
            found.setX(x);
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(image.width() - 20, y) == qRgb(255, 255, 255))
            found.setY(y);
    return found;
}

} // namespace

class TestGlyphViewWidget : public QObject {
    Q_OBJECT
private slots:
    void dragPans_data();
    void dragPans();
    void wheelPans_data();
    void wheelPans();
    void drawingFollowsThePan();
    void zoomFitEndToEnd();
    void untoldPaintsTheEmptyView();
    void snapshotIsWhatItWasTold();
    void checkedOutlinesFromTheLayer();
};

void TestGlyphViewWidget::dragPans_data()
{
    QTest::addColumn<QPointF>("startShift");
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<QPointF>("shift");

    QTest::newRow("right and up") << QPointF(0, 0) << QList<QPointF>{{110, 96}} << QPointF(-10, -4);
    QTest::newRow("from a pan") << QPointF(5, 7) << QList<QPointF>{{110, 96}} << QPointF(-5, 3);
    QTest::newRow("measured from the press") << QPointF(0, 0) << QList<QPointF>{{130, 130}, {110, 96}}
                                             << QPointF(-10, -4);
    QTest::newRow("back to the start") << QPointF(5, 7) << QList<QPointF>{{150, 20}, {100, 100}} << QPointF(5, 7);
    QTest::newRow("press and release only") << QPointF(5, 7) << QList<QPointF>{} << QPointF(5, 7);
    QTest::newRow("half points round") << QPointF(0, 0) << QList<QPointF>{{99.5, 100.5}} << QPointF(1, 1);
}

void TestGlyphViewWidget::dragPans()
{
    QFETCH(QPointF, startShift);
    QFETCH(QList<QPointF>, moves);
    QFETCH(QPointF, shift);
    GlyphViewWidget view;
    view.resize(800, 600);
    StandInFeed feed(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter(&view);
    view.setPan(startShift);
    QSignalSpy panned(&view, &GlyphViewWidget::panChanged);
    // Each step of the drag redraws the view.
    int paints = 0;
    drag(&view, QPointF(100, 100), moves, [&] {
        ++paints;
        QTRY_COMPARE(counter.paints, paints);
    });
    QCOMPARE(view.pan(), shift);
    QCOMPARE(counter.paints, int(moves.size()));
    // Every step here moves the pan, and says so.
    QCOMPARE(panned.size(), int(moves.size()));
    if (!moves.isEmpty())
        QCOMPARE(panned.last().at(0).toPointF(), shift);
}

void TestGlyphViewWidget::wheelPans_data()
{
    QTest::addColumn<QList<QPoint>>("deltas");
    QTest::addColumn<QPointF>("shift");

    QTest::newRow("one notch down") << QList<QPoint>{{0, -120}} << QPointF(0, -3);
    QTest::newRow("two notches right") << QList<QPoint>{{240, 0}} << QPointF(-6, 0);
    QTest::newRow("half notches add up") << QList<QPoint>{{0, -60}, {0, -60}} << QPointF(0, -3);
    QTest::newRow("one notch up") << QList<QPoint>{{0, 120}} << QPointF(0, 3);
    QTest::newRow("nothing moves") << QList<QPoint>{{0, 0}} << QPointF(0, 0);
}

void TestGlyphViewWidget::wheelPans()
{
    QFETCH(QList<QPoint>, deltas);
    QFETCH(QPointF, shift);
    GlyphViewWidget view;
    view.resize(800, 600);
    StandInFeed feed(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter(&view);
    QSignalSpy panned(&view, &GlyphViewWidget::panChanged);
    // Every event redraws, even one of no whole notch.
    int paints = 0;
    for (const QPoint &d : deltas) {
        wheel(&view, d);
        ++paints;
        QTRY_COMPARE(counter.paints, paints);
    }
    QCOMPARE(view.pan(), shift);
    // Only a pan that moved is told.
    QCOMPARE(panned.isEmpty(), shift == QPointF(0, 0));
}

void TestGlyphViewWidget::drawingFollowsThePan()
{
    GlyphViewWidget view;
    view.resize(800, 600);
    StandInFeed feed(&view);
    GlyphViewPreferences &p = feed.prefs;
    p.ascender = p.descender = p.fontBBox = false;
    feed.tell();

    QCOMPARE(axesOf(view.grab().toImage()), QPoint(300, 374));
    QCOMPARE(feed.storedPan, QPoint(0, 0));
    // Dragged right by 10 and down by 4: the drawing goes with the mouse.
    drag(&view, QPointF(100, 100), {QPointF(110, 104)});
    QCOMPARE(axesOf(view.grab().toImage()), QPoint(310, 378));
    QCOMPARE(feed.storedPan, QPoint(-10, 4));
    // Scrolling down one notch lifts the drawing by 3, like a page scrolled.
    wheel(&view, QPoint(0, -120));
    QCOMPARE(axesOf(view.grab().toImage()), QPoint(310, 375));
    // Scrolling right (a negative horizontal angle) moves it left.
    wheel(&view, QPoint(-120, 0));
    QCOMPARE(axesOf(view.grab().toImage()), QPoint(307, 375));
}

void TestGlyphViewWidget::zoomFitEndToEnd()
{
    GlyphViewWidget view;
    view.resize(800, 600);
    StandInFeed feed(&view);
    QSignalSpy fitted(&view, &GlyphViewWidget::zoomFitted);
    view.setPan(QPointF(20, 0));
    view.setZoomFit();
    QVERIFY(view.isZoomFitArmed());
    view.grab();
    // The paint has returned: the view draws with the fitted zoom from the
    // pan's origin, and has not told anyone yet, so the slider moves after
    // the paint, never inside it.
    QVERIFY(!view.isZoomFitArmed());
    QCOMPARE(view.pan(), QPointF(0, 0));
    QCOMPARE(view.snapshot().useSizeGlyphView, 350);
    QVERIFY(fitted.isEmpty());
    QCOMPARE(feed.slider.value(), 250);
    QCoreApplication::processEvents();
    QCOMPARE(fitted.size(), 1);
    QCOMPARE(feed.slider.value(), 350);
    QCOMPARE(feed.useSizeGlyphView, 350);
    // The next draw uses the zoom it is told and does not fit again.
    feed.useSizeGlyphView = 300;
    feed.tell();
    view.grab();
    QCoreApplication::processEvents();
    QCOMPARE(fitted.size(), 1);
    QCOMPARE(view.snapshot().useSizeGlyphView, 300);
}

void TestGlyphViewWidget::untoldPaintsTheEmptyView()
{
    GlyphViewWidget view;
    view.resize(200, 100);
    const QImage image = view.grab().toImage();
    QCOMPARE(image.pixel(100, 50) & 0xFFFFFFu, 0x3165DAu);
    // With nothing told, the pan handlers still pan and redraw.
    wheel(&view, QPoint(0, -120));
    QCOMPARE(view.pan(), QPointF(0, -3));
}

void TestGlyphViewWidget::snapshotIsWhatItWasTold()
{
    // PDF export draws the snapshot: what the view was told, with the size,
    // pan and zoom-to-fit flag of the view itself, whatever the told value
    // said of those.
    GlyphViewWidget view;
    view.resize(640, 480);
    GlyphViewInputs told = exampleInputs(0);
    told.target = GlyphViewTarget::Pdf;
    told.viewSize = QSizeF(1, 1);
    told.shiftX = told.shiftY = 99;
    told.isZoomFit = true;
    told.useSizeGlyphView = 420;
    told.sidebarHidden = true;
    told.selected = GlyphViewSelectedRow{QStringLiteral("36"), QStringLiteral("A"), {}, {}, {}};
    told.marked = {GlyphViewMark{36, true}, GlyphViewMark{40, false}};
    view.setInputs(told);
    view.setPan(QPointF(5, -7));

    const GlyphViewInputs in = view.snapshot();
    QCOMPARE(in.target, GlyphViewTarget::Screen);
    QCOMPARE(in.viewSize, QSizeF(640, 480));
    QCOMPARE(QPointF(in.shiftX, in.shiftY), QPointF(5, -7));
    QVERIFY(!in.isZoomFit);
    QVERIFY(in.record && in.record->NSNamePS == told.record->NSNamePS);
    QCOMPARE(in.prefs.colorMode, 0);
    QCOMPARE(in.useSizeGlyphView, 420);
    QVERIFY(in.sidebarHidden);
    QVERIFY(in.selected && in.selected->gid == QStringLiteral("36"));
    QCOMPARE(in.marked.size(), size_t(2));
    QCOMPARE(in.marked[1].gid, 40);
    view.setZoomFit();
    QVERIFY(view.snapshot().isZoomFit);
}

void TestGlyphViewWidget::checkedOutlinesFromTheLayer()
{
    GlyphViewWidget view;
    view.resize(400, 300);
    StandInFeed feed(&view);
    feed.record->filePath = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    feed.tell();
    const QImage plain = view.grab().toImage();

    // A checked glyph's outline is no part of the frame itself: it arrives
    // with the layer rendered in the background, and the view repaints then.
    QSignalSpy ready(view.checkedLayers(), &CheckedLayerCache::layerReady);
    feed.marked = {GlyphViewMark{36, true}};
    feed.tell();
    view.grab();
    // Rendered on a worker thread: generous for the sanitizer build on a busy machine.
    QVERIFY(ready.wait(120000));
    const QImage checked = view.grab().toImage();
    QVERIFY(checked != plain);

    // Unchecked: the outline goes with the very next frame.
    feed.marked.clear();
    feed.tell();
    QCOMPARE(view.grab().toImage(), plain);

    // Another face: the old face's layer never stands in for the new one.
    feed.marked = {GlyphViewMark{36, true}};
    view.dropOutlines();
    feed.record->filePath = QStringLiteral("/nonexistent/font.ttf");
    feed.tell();
    QCOMPARE(view.grab().toImage(), plain);
}

QTEST_MAIN(TestGlyphViewWidget)
#include "tst_glyphviewwidget.moc"
