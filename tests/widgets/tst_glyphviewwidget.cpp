// The glyph view widget: drag and wheel pan, the direction the drawing moves,
// zoom to fit end to end through a stand-in main window.
#include "support/glyphviewtestsupport.h"

#include "widgets/glyphviewwidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest>

namespace {

class StandInWindow : public GlyphViewHost {
public:
    explicit StandInWindow(GlyphViewWidget *view) : m_view(view)
    {
        slider.setRange(50, 1000);
        slider.setValue(250);
        view->setHost(this);
    }
    void fillGlyphViewInputs(GlyphViewInputs &in) override
    {
        in.record = record;
        in.prefs = prefs;
        in.useSizeGlyphView = useSizeGlyphView;
        in.sliderMinimum = slider.minimum();
        in.sliderMaximum = slider.maximum();
        in.marked = marked;
    }
    void glyphViewZoomFitted(int zoom) override
    {
        useSizeGlyphView = zoom;
        QMetaObject::invokeMethod(&slider, [this, zoom] { slider.setValue(zoom); }, Qt::QueuedConnection);
    }
    void glyphViewStorePan(int x, int y) override { storedPan = QPoint(x, y); }
    void RefreshGlyphViewer() override
    {
        ++refreshes;
        m_view->update();
    }

    QSlider slider;
    std::optional<GlyphViewRecord> record = exampleRecord();
    GlyphViewPreferences prefs;
    std::vector<GlyphViewMark> marked;
    int useSizeGlyphView = 250;
    int refreshes = 0;
    QPoint storedPan{-1, -1};

private:
    GlyphViewWidget *m_view;
};

void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void drag(QWidget *w, QPointF from, const QList<QPointF> &moves)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPointF &p : moves)
        sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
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
    void noHostPaintsTheEmptyView();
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
    StandInWindow window(&view);
    view.shift_X = startShift.x();
    view.shift_Y = startShift.y();
    drag(&view, QPointF(100, 100), moves);
    QCOMPARE(QPointF(view.shift_X, view.shift_Y), shift);
    QCOMPARE(window.refreshes, int(moves.size()));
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
    StandInWindow window(&view);
    for (const QPoint &d : deltas)
        wheel(&view, d);
    QCOMPARE(QPointF(view.shift_X, view.shift_Y), shift);
    // Every event asks for a redraw, even one of no whole notch.
    QCOMPARE(window.refreshes, int(deltas.size()));
}

void TestGlyphViewWidget::drawingFollowsThePan()
{
    GlyphViewWidget view;
    view.resize(800, 600);
    StandInWindow window(&view);
    GlyphViewPreferences &p = window.prefs;
    p.ascender = p.descender = p.fontBBox = false;

    QCOMPARE(axesOf(view.grab().toImage()), QPoint(300, 374));
    QCOMPARE(window.storedPan, QPoint(0, 0));
    // Dragged right by 10 and down by 4: the drawing goes with the mouse.
    drag(&view, QPointF(100, 100), {QPointF(110, 104)});
    QCOMPARE(axesOf(view.grab().toImage()), QPoint(310, 378));
    QCOMPARE(window.storedPan, QPoint(-10, 4));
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
    StandInWindow window(&view);
    view.shift_X = 20;
    view.setZoomFit();
    QVERIFY(view.isZoomFit);
    view.grab();
    // The slider moves after the paint, never inside it.
    QCOMPARE(window.slider.value(), 250);
    QCOMPARE(window.useSizeGlyphView, 350);
    QVERIFY(!view.isZoomFit);
    QCOMPARE(view.shift_X, 0.0);
    QCoreApplication::processEvents();
    QCOMPARE(window.slider.value(), 350);
    // The next draw uses the fitted zoom and does not fit again.
    window.useSizeGlyphView = 300;
    view.grab();
    QCOMPARE(window.useSizeGlyphView, 300);
}

void TestGlyphViewWidget::noHostPaintsTheEmptyView()
{
    GlyphViewWidget view;
    view.resize(200, 100);
    const QImage image = view.grab().toImage();
    QCOMPARE(image.pixel(100, 50) & 0xFFFFFFu, 0x3165DAu);
    // Without a main window the pan handlers still just redraw.
    wheel(&view, QPoint(0, -120));
    QCOMPARE(view.shift_Y, -3.0);
}

void TestGlyphViewWidget::checkedOutlinesFromTheLayer()
{
    GlyphViewWidget view;
    view.resize(400, 300);
    StandInWindow window(&view);
    window.record->filePath = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QImage plain = view.grab().toImage();

    // A checked glyph's outline is no part of the frame itself: it arrives
    // with the layer rendered in the background, and the view repaints then.
    QSignalSpy ready(view.checkedLayers(), &CheckedLayerCache::layerReady);
    window.marked = {GlyphViewMark{36, true}};
    view.grab();
    QVERIFY(ready.wait(20000));
    const QImage checked = view.grab().toImage();
    QVERIFY(checked != plain);

    // Unchecked: the outline goes with the very next frame.
    window.marked.clear();
    QCOMPARE(view.grab().toImage(), plain);

    // Another face: the old face's layer never stands in for the new one.
    window.marked = {GlyphViewMark{36, true}};
    view.dropOutlines();
    window.record->filePath = QStringLiteral("/nonexistent/font.ttf");
    QCOMPARE(view.grab().toImage(), plain);
}

QTEST_MAIN(TestGlyphViewWidget)
#include "tst_glyphviewwidget.moc"
