// Scenes painted into images: exact pixel rows and columns of the metric
// lines, the backgrounds, stroke ends and dashes, and glyph fill and outline.
#include "support/glyphviewtestsupport.h"

#include "glyphview/glyphrenderer.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

// Lets QTest data columns carry whole GlyphViewInputs values, which QFETCH copies out row by row.
Q_DECLARE_METATYPE(GlyphViewInputs)

namespace {

// Paints a scene into a fully transparent premultiplied ARGB image of the scene's view size, so
// any pixel the scene leaves uncovered reads back as 000000 through hex.
QImage paint(const GlyphScene &scene)
{
    QImage image(scene.viewSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderScene(painter, scene);
    painter.end();
    return image;
}

// Builds the scene from the inputs and then paints it: label text is measured by QtTextMeasure on
// a 1×1 image of the same format, and glyph shapes come from the given source.
QImage paint(const GlyphViewInputs &in, GlyphOutlineSource &outlines)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QtTextMeasure measure(&probe);
    return paint(buildScene(in, measure, outlines));
}

QImage paint(const GlyphViewInputs &in)
{
    SquareOutlines outlines;
    return paint(in, outlines);
}

// Six upper-case hex digits of red, green and blue, with alpha dropped; qRgb(0x3C, 0x65, 0xDA)
// reads 3C65DA.
QString hex(QRgb c)
{
    return QString::asprintf("%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
}

// Checks each channel of actual against the 0xRRGGBB value separately and ignores alpha; B5B3B1
// against 0xB3B3B3 passes at tolerance 2 but fails at 1.
bool near(QRgb actual, quint32 expected, int tolerance)
{
    return std::abs(qRed(actual) - int((expected >> 16) & 0xFF)) <= tolerance
        && std::abs(qGreen(actual) - int((expected >> 8) & 0xFF)) <= tolerance
        && std::abs(qBlue(actual) - int(expected & 0xFF)) <= tolerance;
}

// Blue mode, every switch off: each case turns on what it checks.
GlyphViewInputs bareBlue()
{
    GlyphViewInputs in = exampleInputs(2);
    GlyphViewPreferences &p = in.prefs;
    p.axes = p.capHeight = p.xHeight = p.ascender = p.descender = p.fontBBox = false;
    return in;
}

} // namespace

class TestGlyphPixels : public QObject {
    Q_OBJECT
private slots:
    void background_data();
    void background();
    void viewColorIgnoresTopByte();
    void metricLines_data();
    void metricLines();
    void strokeEndsAndDashes();
    void labelFont_data();
    void labelFont();
    void labelStandsOnItsPoint();
    void glyphFillAndOutline_data();
    void glyphFillAndOutline();
};

void TestGlyphPixels::background_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("colour");

    // With its record reset, the example draws an empty view. In light mode a one-pixel C0C0C0
    // frame surrounds white, so both corners of the 800×600 view are frame and (1, 1) is already
    // inside.
    GlyphViewInputs none = exampleInputs(0);
    none.record.reset();
    QTest::newRow("empty light centre") << none << QPoint(400, 300) << "FFFFFF";
    QTest::newRow("empty light frame top left") << none << QPoint(0, 0) << "C0C0C0";
    QTest::newRow("empty light frame bottom right") << none << QPoint(799, 599) << "C0C0C0";
    QTest::newRow("empty light inside the frame") << none << QPoint(1, 1) << "FFFFFF";
    // The same empty inputs are reused with only colorMode changed: 1 is dark and 2 is blue.
    none.prefs.colorMode = 1;
    QTest::newRow("empty dark") << none << QPoint(0, 0) << "161616";
    none.prefs.colorMode = 2;
    QTest::newRow("empty blue") << none << QPoint(400, 300) << "3165DA";
    // Units per em of 0 also gives the empty blue 3165DA, which differs from the 3C65DA that a
    // drawn blue view shows at (700, 50).
    GlyphViewInputs zero = exampleInputs(2);
    zero.record->RealUPM = QStringLiteral("0");
    QTest::newRow("units per em 0: empty blue") << zero << QPoint(400, 300) << "3165DA";
    QTest::newRow("drawn blue") << exampleInputs(2) << QPoint(700, 50) << "3C65DA";
    QTest::newRow("drawn dark") << exampleInputs(1) << QPoint(700, 50) << "161616";
    // A drawn light view has no frame, so even its corner pixel is white.
    QTest::newRow("drawn light has no frame") << exampleInputs(0) << QPoint(0, 0) << "FFFFFF";
}

void TestGlyphPixels::background()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QPoint, pixel);
    QFETCH(QString, colour);
    QCOMPARE(hex(paint(in).pixel(pixel)), colour);
}

void TestGlyphPixels::viewColorIgnoresTopByte()
{
    const QColor c = viewColor(0xFF3C65DAu);
    QCOMPARE(c.alpha(), 255);
    QCOMPARE(c.rgb() & 0xFFFFFFu, 0x3C65DAu);
    QCOMPARE(viewColor(0x00FFFFFFu).alpha(), 255);  // a zero top byte is not transparent either
    // 0.7 × 255 = 178.5, which comes out as alpha 179.
    QCOMPARE(viewColor(0xCCCCCC, 0.7).alpha(), 179);
}

void TestGlyphPixels::metricLines_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("at");        // the row or column the line must fill
    QTest::addColumn<int>("sample");    // where along the line to look
    QTest::addColumn<bool>("drawn");

    // Baseline 225.5 up from the bottom of 600 rows is row 374.
    GlyphViewInputs in = bareBlue();
    in.prefs.axes = true;
    QTest::newRow("baseline") << in << true << 374 << 600 << true;
    QTest::newRow("vertical axis") << in << false << 300 << 50 << true;
    in = bareBlue();
    in.prefs.ascender = in.prefs.descender = true;
    // At 250 pixels per 1000-unit em, one unit is 0.25 pixel. Ascender 880 rises 220 to 374.5 −
    // 220 = 154.5, the middle of row 154, and descender −120 drops 30 to row 404.
    QTest::newRow("typo ascender 880") << in << true << 154 << 600 << true;
    QTest::newRow("typo descender -120") << in << true << 404 << 600 << true;
    in.prefs.kindAscenderDescender = 1;
    in.record->RealWinDescent = QStringLiteral("240");
    // Kind 1 treats the win descent as a distance below the baseline: 240 units are 60 pixels,
    // giving row 434. Win ascent 1160 is 290 up, giving row 84.
    QTest::newRow("win descent 240 below the baseline") << in << true << 434 << 600 << true;
    QTest::newRow("win ascent 1160") << in << true << 84 << 600 << true;
    in.prefs.kindAscenderDescender = 2;
    // Kind 2 uses the hhea descender: −288 units are 72 pixels down, row 446.
    QTest::newRow("hhea descender -288") << in << true << 446 << 600 << true;
    in = bareBlue();
    in.prefs.fontBBox = true;
    // Box xMin −100 and xMax 900 sit 25 left and 225 right of the axis at 300.5, giving columns
    // 275 and 525. yMax 800 and yMin −200 give rows 174 and 424.
    QTest::newRow("box left") << in << false << 275 << 250 << true;
    QTest::newRow("box right") << in << false << 525 << 250 << true;
    QTest::newRow("box top") << in << true << 174 << 290 << true;
    QTest::newRow("box bottom") << in << true << 424 << 290 << true;
    in = bareBlue();
    in.prefs.capHeight = true;
    QTest::newRow("cap height 700") << in << true << 199 << 600 << true;
    // An empty cap height draws no line, so row 199 keeps the background colour.
    in.record->RealCapHeight = QString();
    QTest::newRow("cap height empty") << in << true << 199 << 600 << false;
    in = bareBlue();
    in.prefs.axes = true;
    // shiftX 20 moves the vertical axis left to column 280, and shiftY −10 lifts the baseline to
    // row 364.
    in.shiftX = 20;
    in.shiftY = -10;
    QTest::newRow("panned baseline") << in << true << 364 << 600 << true;
    QTest::newRow("panned vertical axis") << in << false << 280 << 50 << true;
}

void TestGlyphPixels::metricLines()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(bool, horizontal);
    QFETCH(int, at);
    QFETCH(int, sample);
    QFETCH(bool, drawn);
    const QImage image = paint(in);
    auto px = [&](int offset) {
        return hex(horizontal ? image.pixel(sample, at + offset) : image.pixel(at + offset, sample));
    };
    // The half-unit origin makes a one-unit line fill exactly one pixel.
    QCOMPARE(px(0), drawn ? QStringLiteral("FFFFFF") : QStringLiteral("3C65DA"));
    QCOMPARE(px(-1), QStringLiteral("3C65DA"));
    QCOMPARE(px(1), QStringLiteral("3C65DA"));
}

void TestGlyphPixels::strokeEndsAndDashes()
{
    GlyphScene scene;
    scene.viewSize = QSizeF(100, 40);
    scene.add(SceneRect{QRectF(0, 0, 100, 40), viewColor(0x000000), false});
    // A solid line ends where it ends: no square cap half a unit beyond.
    scene.add(SceneLine{QPointF(10, 30.5), QPointF(30, 30.5), viewColor(0xFFFFFF), {}, 0});
    // Dashes 5 on, 3 off with phase 6: 2 off, 5 on, 3 off, 5 on...
    scene.add(SceneLine{QPointF(10, 10.5), QPointF(60, 10.5), viewColor(0xFFFFFF), {5, 3}, 6});
    // The scene is y-up in a 40-high view. y 30.5 is the middle of image row 9 and y 10.5 the
    // middle of row 29, so the solid line is read on row 9 and the dashed one on row 29.
    const QImage image = paint(scene);
    QString solid, dashed;
    // Starting at x 8 leaves two unlit pixels on each side: the stroke from 10 to 30 lights
    // exactly columns 10 to 29, twenty marks.
    for (int x = 8; x < 32; ++x)
        solid += image.pixel(x, 9) == qRgb(255, 255, 255) ? '#' : '.';
    // At x 10 the phase of 6 has already used the first 5-unit dash and 1 unit of the gap, so the
    // row opens with the 2 gap units left.
    for (int x = 10; x < 36; ++x)
        dashed += image.pixel(x, 29) == qRgb(255, 255, 255) ? '#' : '.';
    QCOMPARE(solid, QStringLiteral("..####################.."));
    QCOMPARE(dashed, QStringLiteral("..#####...#####...#####..."));
}

void TestGlyphPixels::labelFont_data()
{
    QTest::addColumn<int>("dpi"); // 0: no device
    QTest::addColumn<double>("points");
    // 11 view units at 96 dpi are 11 × 72 / 96 = 8.25 points; at 72 dpi, or with no device, the
    // size stays 11.
    QTest::newRow("image") << 96 << 8.25;
    QTest::newRow("72 dpi, as a PDF writer at 72") << 72 << 11.0;
    QTest::newRow("no device") << 0 << 11.0;
}

void TestGlyphPixels::labelFont()
{
    // The system's fixed-pitch font, sized so that a view unit is a device unit.
    QFETCH(int, dpi);
    QFETCH(double, points);
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Only the vertical resolution is set: 96 dpi becomes qRound(96 / 0.0254) = 3780 dots per
    // metre.
    if (dpi > 0)
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QFont font = viewLabelFont(11, dpi > 0 ? &device : nullptr);
    QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    QCOMPARE(font.pointSizeF(), points);
}

void TestGlyphPixels::labelStandsOnItsPoint()
{
    // A label's text box stands on its point: no ink below the point's row,
    // some ink just above it when the text has a descender.
    GlyphScene scene;
    scene.viewSize = QSizeF(200, 100);
    GlyphSetUp s;
    scene.setUp = s;
    scene.add(SceneRect{QRectF(0, 0, 200, 100), viewColor(0x000000), false});
    scene.add(SceneText{QStringLiteral("yMin: gjpq"), QPointF(10, 40), viewColor(0xFFFFFF)});
    const QImage image = paint(scene);
    auto inkInRow = [&](int row) {
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, row) != qRgb(0, 0, 0))
                return true;
        return false;
    };
    // Rows are scanned top down, so lowest ends as the bottom-most row holding any non-black
    // pixel, or −1 if there is none.
    int lowest = -1;
    for (int row = 0; row < 100; ++row)
        if (inkInRow(row))
            lowest = row;
    // y-up 40 is the boundary between rows 59 and 60.
    QVERIFY2(lowest >= 56 && lowest <= 59, qPrintable(QString::number(lowest)));
}

void TestGlyphPixels::glyphFillAndOutline_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<int>("tolerance");

    // GID 1: squares 102..602 and 402..902 in font units, same direction;
    // zoom 250 at origin (300, 225): the overlap's middle is pixel (425, 249),
    // the first square's left edge column 325 and its inside (362, 312).
    QTest::newRow("overlap filled, no hole") << false << 1.0 << QPoint(425, 249) << 0x000000u << 0;
    QTest::newRow("inside filled") << false << 1.0 << QPoint(362, 312) << 0x000000u << 0;
    // (362, 200) is 399.5 up, or 698 units. That is above the first square and left of the second,
    // so the pixel stays white.
    QTest::newRow("outside") << false << 1.0 << QPoint(362, 200) << 0xFFFFFFu << 0;
    QTest::newRow("outline: inside is background") << true << 1.0 << QPoint(362, 312) << 0xFFFFFFu << 0;
    // Column 325 holds the first square's left edge, since 102 units × 0.25 = 25.5 past 300. The
    // contour colour AAAAAA is matched within 2.
    QTest::newRow("outline: contour") << true << 1.0 << QPoint(325, 312) << 0xAAAAAAu << 2;
    // Black at 0.3 over white leaves 255 × 0.7 = 178.5 per channel, about B3, hence tolerance 2.
    QTest::newRow("alpha 0.3 blends") << false << 0.3 << QPoint(425, 249) << 0xB3B3B3u << 2;
}

void TestGlyphPixels::glyphFillAndOutline()
{
    QFETCH(bool, outline);
    QFETCH(double, alpha);
    QFETCH(QPoint, pixel);
    QFETCH(quint32, colour);
    QFETCH(int, tolerance);

    // The font file lives in the temporary directory, which is removed only when dir goes out of
    // scope at the end of the test, after painting.
    QTemporaryDir dir;
    const QString font = dir.filePath(QStringLiteral("overlap.ttf"));
    QString error;
    QVERIFY2(makeTestFont(QStringLiteral("overlap"), font, &error), qPrintable(error));

    GlyphViewInputs in = exampleInputs(0);
    GlyphViewPreferences &p = in.prefs;
    p.axes = p.ascender = p.descender = p.fontBBox = false;
    p.outline = outline;
    p.transparencySelectedGlyphShape = alpha;
    in.record->filePath = font;
    // GID 1 is both the selected row and the only mark, and that mark is unchecked, so the glyph
    // is drawn once: filled, or outlined when outline is on.
    in.selected = GlyphViewSelectedRow{QStringLiteral("1"), {}, {}, {}, {}};
    in.marked = {GlyphViewMark{QStringLiteral("1"), false}};
    GlyphOutlineSource outlines;
    outlines.setFace(font, 0);
    const QRgb actual = paint(in, outlines).pixel(pixel);
    QVERIFY2(near(actual, colour, tolerance), qPrintable(hex(actual)));
}

QTEST_MAIN(TestGlyphPixels)
#include "tst_glyphpixels.moc"
