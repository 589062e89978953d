// The checked outlines as one layer image: a frame painted with the layer
// matches the frame stroking every outline, also after a pan without a new
// render; the plan keeps the PDF on vectors; the cache renders in the
// background and stands in with the previous layer meanwhile.
#include "support/glyphviewtestsupport.h"

#include "glyphview/checkedlayer.h"
#include "glyphview/glyphrenderer.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(GlyphViewInputs)

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QImage blank(const GlyphViewInputs &in)
{
    QImage image(in.viewSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Every outline stroked by the scene, as the view painted before the layer.
QImage direct(const GlyphViewInputs &in)
{
    QImage image = blank(in);
    GlyphOutlineSource outlines;
    outlines.setFace(in.record->filePath, in.record->faceIndex);
    QtTextMeasure measure(&image);
    QPainter painter(&image);
    renderScene(painter, buildScene(in, measure, outlines));
    return image;
}

QImage withLayer(const GlyphViewInputs &in, const CheckedLayer *layer, CheckedLayerPlan *planOut = nullptr)
{
    QImage image = blank(in);
    QtTextMeasure measure(&image);
    const CheckedLayerPlan plan = planCheckedLayer(in, measure, 1.0);
    GlyphOutlineSource outlines;
    outlines.setFace(in.record->filePath, in.record->faceIndex);
    const GlyphScene scene = buildScene(plan.sceneInputs, measure, outlines);
    QPainter painter(&image);
    renderSceneWithLayer(painter, scene, plan, layer);
    if (planOut)
        *planOut = plan;
    return image;
}

CheckedLayer layerOf(const GlyphViewInputs &in, int threads)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QtTextMeasure measure(&probe);
    const CheckedLayerPlan plan = planCheckedLayer(in, measure, 1.0);
    std::vector<std::unique_ptr<GlyphOutlineSource>> owned;
    std::vector<GlyphOutlineSource *> sources;
    for (int i = 0; i < threads; ++i) {
        owned.push_back(std::make_unique<GlyphOutlineSource>());
        sources.push_back(owned.back().get());
    }
    return plan.request ? renderCheckedLayer(*plan.request, sources) : CheckedLayer();
}

// The largest difference of any channel over the two images.
int maxDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            worst = std::max({worst, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
    }
    return worst;
}

// Pixels whose largest channel difference exceeds 2.
int pixelsOff(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            n += std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                           std::abs(qBlue(pa) - qBlue(pb))}) > 2;
        }
    return n;
}

// Each stroke laid on the transparent layer rounds to 8 bits differently
// from one laid straight on the view; where hundreds of outlines cross at one
// pixel the roundings add up to a few levels. A misplaced or missing stroke
// differs by far more, along whole edges.
bool closeEnough(const QImage &expected, const QImage &actual)
{
    return maxDifference(expected, actual) <= 16 && pixelsOff(expected, actual) * 1000 <= expected.width() * expected.height();
}

QString describe(const QImage &expected, const QImage &actual)
{
    return QStringLiteral("largest difference %1, %2 pixels off by more than 2")
        .arg(maxDifference(expected, actual))
        .arg(pixelsOff(expected, actual));
}

int differingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

GlyphViewInputs dejaVu(int colorMode, int checked)
{
    GlyphViewInputs in = exampleInputs(colorMode);
    in.record->filePath = kDejaVu;
    in.record->RealUPM = QStringLiteral("2048");
    for (int gid = 30; gid < 30 + checked; ++gid)
        in.marked.push_back(GlyphViewMark{QString::number(gid), true});
    return in;
}

} // namespace

class TestCheckedLayer : public QObject
{
    Q_OBJECT

private slots:
    void sameAsStrokingEveryOutline_data();
    void sameAsStrokingEveryOutline();
    void panNeedsNoNewLayer();
    void hugeLayerCoversTheViewOnly();
    void plan();
    void cacheRendersInTheBackground();
};

void TestCheckedLayer::sameAsStrokingEveryOutline_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<int>("threads");

    GlyphViewInputs light = dejaVu(0, 400);
    light.selected = GlyphViewSelectedRow{QStringLiteral("100"), {}, {}, {}, {}};
    QTest::newRow("light, a checked glyph selected (filled), 3 threads") << light << 3;

    GlyphViewInputs dark = dejaVu(1, 300);
    dark.prefs.transparencySelectedGlyphShape = 0.4;
    // A glyph listed twice is stroked twice: the overlap darkens.
    dark.marked.push_back(GlyphViewMark{QStringLiteral("40"), true});
    dark.marked.push_back(GlyphViewMark{QStringLiteral("700"), false});
    dark.selected = GlyphViewSelectedRow{QStringLiteral("700"), {}, {}, {}, {}};
    dark.prefs.outline = true;
    QTest::newRow("dark, alpha 0.4, outlined selection, one thread") << dark << 1;

    GlyphViewInputs blue = dejaVu(2, 1000);
    blue.useSizeGlyphView = 600;
    blue.shiftX = 37;
    blue.shiftY = -81;
    QTest::newRow("blue, zoomed and panned, 4 threads") << blue << 4;
}

void TestCheckedLayer::sameAsStrokingEveryOutline()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(int, threads);
    const CheckedLayer layer = layerOf(in, threads);
    QVERIFY(!layer.isNull());
    const QImage expected = direct(in);
    const QImage actual = withLayer(in, &layer);
    QVERIFY2(closeEnough(expected, actual), qPrintable(describe(expected, actual)));
    // The check means something: without the layer the outlines are missing.
    QVERIFY(differingPixels(expected, withLayer(in, nullptr)) > 1000);
}

void TestCheckedLayer::panNeedsNoNewLayer()
{
    GlyphViewInputs in = dejaVu(0, 200);
    const CheckedLayer layer = layerOf(in, 2);
    in.shiftX = -123;
    in.shiftY = 45;
    CheckedLayerPlan plan;
    const QImage panned = withLayer(in, &layer, &plan);
    QVERIFY(plan.request);
    QCOMPARE(plan.request->key, layer.key);
    QVERIFY(layer.covers(plan.request->visible));
    const QImage expected = direct(in);
    QVERIFY2(closeEnough(expected, panned), qPrintable(describe(expected, panned)));
}

void TestCheckedLayer::hugeLayerCoversTheViewOnly()
{
    GlyphViewInputs in = dejaVu(0, 50);
    FixedMeasure measure;
    CheckedLayerRequest request = *planCheckedLayer(in, measure, 1.0).request;
    request.key.scale = 20;  // some 40,000 pixels to the em
    GlyphOutlineSource source;
    const CheckedLayer layer = renderCheckedLayer(request, {&source});
    QVERIFY(!layer.isNull());
    QVERIFY(!layer.covered.isEmpty());
    QVERIFY(layer.covers(request.visible));
    QVERIFY(!layer.covers(request.visible.translated(3 * request.visible.width(), 0)));
    QVERIFY(qint64(layer.image.width()) * layer.image.height() <= 9 * 800 * 600 + 4 * 3 * 800);
}

void TestCheckedLayer::plan()
{
    GlyphViewInputs in = dejaVu(0, 3);
    in.marked.push_back(GlyphViewMark{QStringLiteral("50"), false});
    in.selected = GlyphViewSelectedRow{QStringLiteral("31"), {}, {}, {}, {}};
    FixedMeasure measure;

    CheckedLayerPlan p = planCheckedLayer(in, measure, 2.0);
    QVERIFY(p.request);
    // The selected glyph stays in the scene with its check mark, so it is
    // filled; the others go to the layer.
    QCOMPARE(p.sceneInputs.marked.size(), size_t(1));
    QCOMPARE(p.sceneInputs.marked[0].gid, 31);
    QVERIFY(p.sceneInputs.marked[0].checked);
    QCOMPARE(p.request->key.gids, (std::vector<int>{30, 32, 50}));
    QCOMPARE(p.request->key.devicePixelRatio, 2.0);
    QCOMPARE(p.request->key.filePath, kDejaVu);
    QCOMPARE(p.request->visible.size(), in.viewSize);

    // Nothing but the selection: no layer.
    in.marked = {GlyphViewMark{QStringLiteral("31"), true}};
    QVERIFY(!planCheckedLayer(in, measure, 1.0).request);

    // A PDF page keeps every outline as a path of its own.
    in = dejaVu(0, 3);
    in.target = GlyphViewTarget::Pdf;
    p = planCheckedLayer(in, measure, 1.0);
    QVERIFY(!p.request);
    QCOMPARE(p.sceneInputs.marked.size(), size_t(3));

    // No record: the view is empty and nothing is stroked.
    in = dejaVu(0, 3);
    in.record.reset();
    QVERIFY(!planCheckedLayer(in, measure, 1.0).request);
}

void TestCheckedLayer::cacheRendersInTheBackground()
{
    GlyphViewInputs in = dejaVu(0, 500);
    FixedMeasure measure;
    const CheckedLayerRequest first = *planCheckedLayer(in, measure, 1.0).request;

    CheckedLayerCache cache(2);
    QSignalSpy ready(&cache, &CheckedLayerCache::layerReady);
    CheckedLayerCache::Answer a = cache.layerFor(first);
    QVERIFY(!a.layer);
    QVERIFY(cache.isRendering());
    // Rendered on a worker thread: generous for the sanitizer build on a busy machine.
    QVERIFY(ready.wait(120000));
    a = cache.layerFor(first);
    QVERIFY(a.layer && a.exact);
    QCOMPARE(a.layer->key, first.key);

    // A new zoom: the old layer stands in (drawn scaled) until the new one is done.
    in.useSizeGlyphView = 400;
    const CheckedLayerRequest zoomed = *planCheckedLayer(in, measure, 1.0).request;
    a = cache.layerFor(zoomed);
    QVERIFY(a.layer && !a.exact);
    QCOMPARE(a.layer->key, first.key);
    // Asking again while it renders starts nothing new.
    cache.layerFor(zoomed);
    QVERIFY(ready.wait(120000));
    a = cache.layerFor(zoomed);
    QVERIFY(a.layer && a.exact);
    QCOMPARE(ready.count(), 2);

    // Another face: the old layer would show the wrong glyphs.
    CheckedLayerRequest other = zoomed;
    other.key.filePath = QStringLiteral("/nonexistent.ttf");
    a = cache.layerFor(other);
    QVERIFY(!a.layer);
    cache.clear();
    QVERIFY(!cache.layerFor(zoomed).layer);
}

QTEST_MAIN(TestCheckedLayer)
#include "tst_checkedlayer.moc"
