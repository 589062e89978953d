// The glyph scene built from hand-made snapshots: set-up numbers, zoom to fit,
// guards, label texts and anchors, and which glyphs are drawn in what style.
#include "support/glyphviewtestsupport.h"

#include <QtTest>

// As in the pixel tests, this lets data rows carry GlyphViewInputs.
Q_DECLARE_METATYPE(GlyphViewInputs)

namespace {

// Builds with FixedMeasure, whose 7 units per character make label positions exact numbers, and
// with SquareOutlines for glyph shapes.
GlyphScene build(const GlyphViewInputs &in)
{
    FixedMeasure measure;
    SquareOutlines outlines;
    return buildScene(in, measure, outlines);
}

// One entry per text primitive in scene order, written as "text @ x,y" from its lower-left corner;
// QString::arg prints 4.0 as 4 and 213.5 as 213.5.
QStringList textsOf(const GlyphScene &scene)
{
    QStringList out;
    for (const ScenePrimitive &item : scene.items)
        if (const auto *t = std::get_if<SceneText>(&item))
            out << QStringLiteral("%1 @ %2,%3").arg(t->text).arg(t->lowerLeft.x()).arg(t->lowerLeft.y());
    return out;
}

// One entry per glyph primitive in draw order: the GID, then f if filled or s if stroked, so "3f"
// is glyph 3 filled.
QStringList glyphsOf(const GlyphScene &scene)
{
    QStringList out;
    for (const ScenePrimitive &item : scene.items)
        if (const auto *g = std::get_if<SceneGlyph>(&item))
            out << QStringLiteral("%1%2").arg(g->gid).arg(g->filled ? "f" : "s");
    return out;
}

// Walks the items from the end, so it returns the glyph drawn last, or nullptr when the scene has
// none.
const SceneGlyph *lastGlyph(const GlyphScene &scene)
{
    for (auto it = scene.items.rbegin(); it != scene.items.rend(); ++it)
        if (const auto *g = std::get_if<SceneGlyph>(&*it))
            return g;
    return nullptr;
}

GlyphViewMark mark(const char *gid, bool checked)
{
    return GlyphViewMark{QString::fromLatin1(gid), checked};
}

} // namespace

class TestGlyphScene : public QObject {
    Q_OBJECT
private slots:
    void origin_data();
    void origin();
    void pdfLabelScale();
    void metricPositions_data();
    void metricPositions();
    void zoomFit_data();
    void zoomFit();
    void emptyView_data();
    void emptyView();
    void labels_data();
    void labels();
    void glyphs_data();
    void glyphs();
    void glyphPlacementAndColours();
    void numbers_data();
    void numbers();
};

void TestGlyphScene::origin_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<QPointF>("bboxLeftTop");
    QTest::addColumn<bool>("writesPan");
    QTest::addColumn<QPoint>("pan");

    GlyphViewInputs in = exampleInputs();
    // At 0.25 pixel per unit, with y counted upward, the box corner lies at 300.5 − 100 × 0.25 =
    // 275.5 and 225.5 + 800 × 0.25 = 425.5. The pan written back is (0, 0).
    QTest::newRow("worked example") << in << QPointF(300.5, 225.5) << QPointF(275.5, 425.5) << true << QPoint(0, 0);
    // shiftX 20 moves the origin left and shiftY −10 raises it, giving (280.5, 235.5); the same
    // shifts are written back.
    in.shiftX = 20;
    in.shiftY = -10;
    QTest::newRow("panned") << in << QPointF(280.5, 235.5) << QPointF(255.5, 435.5) << true << QPoint(20, -10);
    in = exampleInputs();
    // On a 3500 page the origin has no half unit, and the box lies 100 and 800 away, one page unit
    // per font unit. No pan is written back.
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = QSizeF(3500, 3500);
    in.shiftX = 20;  // a PDF page is never panned
    QTest::newRow("pdf") << in << QPointF(1350, 1450) << QPointF(1250, 2250) << false << QPoint();
    // A box beside the origin stays off-centre, as designed.
    in = exampleInputs();
    // Only xMin moves: bboxLeft becomes 300.5 + 25 = 325.5, while the origin stays at 300.5.
    in.record->RealFontBBox_xMin = QStringLiteral("100");
    QTest::newRow("box right of origin") << in << QPointF(300.5, 225.5) << QPointF(325.5, 425.5) << true
                                         << QPoint(0, 0);
}

// Every row has a set-up. The pan is compared only when it is written back, and none of these rows
// writes a fitted zoom.
void TestGlyphScene::origin()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QPointF, origin);
    QFETCH(QPointF, bboxLeftTop);
    QFETCH(bool, writesPan);
    QFETCH(QPoint, pan);
    const GlyphScene scene = build(in);
    QVERIFY(scene.setUp);
    QCOMPARE(QPointF(scene.setUp->x0, scene.setUp->y0), origin);
    QCOMPARE(QPointF(scene.setUp->bboxLeft, scene.setUp->bboxTop), bboxLeftTop);
    QCOMPARE(bool(scene.writeBacks.startPosX), writesPan);
    if (writesPan)
        QCOMPARE(QPoint(*scene.writeBacks.startPosX, *scene.writeBacks.startPosY), pan);
    QVERIFY(!scene.writeBacks.fittedZoom);
}

void TestGlyphScene::pdfLabelScale()
{
    // Each PDF size is its screen size times 2048 / 250 = 8.192: font 11 → 90.112, inset 4 →
    // 32.768, drop 12 → 98.304, and dashes 5 and 3 → 40.96 and 24.576. The dash phase stays 6.
    GlyphViewInputs in = exampleInputs();
    in.record->RealUPM = QStringLiteral("2048");
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = QSizeF(5000, 5000);
    const GlyphScene scene = build(in);
    QVERIFY(scene.setUp);
    const GlyphSetUp &s = *scene.setUp;
    QCOMPARE(s.emSize, 2048.0);
    QCOMPARE(s.pdfLabelScale, 8.192);
    QCOMPARE(s.labelFontSize, 90.112);
    QCOMPARE(s.labelInset, 32.768);
    QCOMPARE(s.labelDrop, 98.304);
    QCOMPARE(s.dashPattern, (QList<qreal>{40.96, 24.576}));
    QCOMPARE(s.dashPhase, 6.0);
    // On screen the same record keeps the plain sizes.
    in.target = GlyphViewTarget::Screen;
    in.viewSize = QSizeF(800, 600);
    const GlyphScene screen = build(in);
    QCOMPARE(screen.setUp->labelFontSize, 11.0);
    QCOMPARE(screen.setUp->dashPattern, (QList<qreal>{5, 3}));
}

void TestGlyphScene::metricPositions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("winDescent");
    QTest::addColumn<QString>("capHeight");
    QTest::addColumn<double>("ascenderY");
    QTest::addColumn<double>("descenderY");
    QTest::addColumn<double>("capHeightY");

    // Baseline 225.5 at zoom 250 with 1000 units per em.
    QTest::newRow("typo") << 0 << "250" << "700" << 445.5 << 195.5 << 400.5;
    // Typo ascender 880 and descender −120 sit 220 above and 30 below 225.5. Kind 1 takes the win
    // descent as a positive depth: 200 units are 50 pixels, giving 175.5, and win ascent 1160 is
    // 290 up, giving 515.5.
    QTest::newRow("win descent lies below") << 1 << "200" << "700" << 515.5 << 175.5 << 400.5;
    // 250 units are 62.5 pixels, rounded to 63: 225.5 − 63 = 162.5.
    QTest::newRow("win descent rounds away") << 1 << "250" << "700" << 515.5 << 162.5 << 400.5;
    // The hhea descender −288 is 72 pixels down, at 153.5.
    QTest::newRow("hhea") << 2 << "250" << "700" << 515.5 << 153.5 << 400.5;
    // An empty, zero, negative or non-numeric cap height gives capHeightY 0, and the test then
    // expects no capHeight label.
    QTest::newRow("cap height empty") << 0 << "250" << "" << 445.5 << 195.5 << 0.0;
    QTest::newRow("cap height 0") << 0 << "250" << "0" << 445.5 << 195.5 << 0.0;
    QTest::newRow("cap height negative") << 0 << "250" << "-5" << 445.5 << 195.5 << 0.0;
    QTest::newRow("cap height text") << 0 << "250" << "abc" << 445.5 << 195.5 << 0.0;
}

void TestGlyphScene::metricPositions()
{
    QFETCH(int, kind);
    QFETCH(QString, winDescent);
    QFETCH(QString, capHeight);
    QFETCH(double, ascenderY);
    QFETCH(double, descenderY);
    QFETCH(double, capHeightY);
    GlyphViewInputs in = exampleInputs();
    in.prefs.kindAscenderDescender = kind;
    in.record->RealWinDescent = winDescent;
    in.record->RealCapHeight = capHeight;
    in.prefs.capHeight = true;
    const GlyphScene scene = build(in);
    QVERIFY(scene.setUp);
    QCOMPARE(scene.setUp->ascenderY, ascenderY);
    QCOMPARE(scene.setUp->descenderY, descenderY);
    QCOMPARE(scene.setUp->capHeightY, capHeightY);
    QCOMPARE(textsOf(scene).filter(QStringLiteral("capHeight")).size(), capHeightY > 0 ? 1 : 0);
}

void TestGlyphScene::zoomFit_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("fitted");   // -1: no zoom to fit ran
    QTest::addColumn<double>("x0");

    GlyphViewInputs in = exampleInputs();
    in.isZoomFit = true;
    in.shiftX = 20;  // the fit resets the pan in the same draw
    in.shiftY = -10;
    // x0 follows the box middle, (−100 + 900) / 2 = 400 units. At the fitted 0.35 that is 140, so
    // x0 = 400.5 − 140 = 260.5, and the pan of 20, −10 is written back as 0, 0.
    QTest::newRow("worked example") << in << false << 350 << 260.5;

    GlyphViewInputs wide = in;
    wide.viewSize = QSizeF(2000, 2000);
    wide.sliderMaximum = 300;
    // The fit is capped at sliderMaximum 300: x0 = 1000.5 − 400 × 0.3 = 880.5.
    QTest::newRow("above the maximum") << wide << false << 300 << 880.5;

    GlyphViewInputs narrow = in;
    narrow.viewSize = QSizeF(200, 600);
    // A 200-wide view fits at 50: 100.5 − 20 = 80.5.
    QTest::newRow("narrower than the margin") << narrow << false << 50 << 80.5;

    GlyphViewInputs conflict = in;
    conflict.sliderMinimum = 400;  // above the maximum: the minimum wins
    conflict.sliderMaximum = 300;
    // With the minimum above the maximum the fit is 400: 400.5 − 160 = 240.5.
    QTest::newRow("minimum wins") << conflict << false << 400 << 240.5;

    GlyphViewInputs zeros = in;
    zeros.record->RealFontBBox_xMin = zeros.record->RealFontBBox_yMin = QStringLiteral("0");
    zeros.record->RealFontBBox_xMax = zeros.record->RealFontBBox_yMax = QStringLiteral("0");
    // A box of zeros keeps the zoom at 250, which is still written back, and its middle of 0
    // leaves x0 at the view middle, 400.5.
    QTest::newRow("box of zeros keeps the zoom") << zeros << false << 250 << 400.5;

    GlyphViewInputs noUpm = in;
    noUpm.record->RealUPM = QString();
    // Without units per em the view is empty and no fit runs.
    QTest::newRow("no units per em") << noUpm << true << -1 << 0.0;

    GlyphViewInputs pdf = in;
    pdf.target = GlyphViewTarget::Pdf;
    pdf.viewSize = QSizeF(3500, 3500);
    // A PDF build writes no fitted zoom and keeps the page origin of 1350.
    QTest::newRow("pdf leaves it armed") << pdf << false << -1 << 1350.0;
}

// After a fit, emSize equals the fitted zoom, and the pan written back is (0, 0) whatever shift
// the inputs held.
void TestGlyphScene::zoomFit()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(bool, empty);
    QFETCH(int, fitted);
    QFETCH(double, x0);
    const GlyphScene scene = build(in);
    QCOMPARE(scene.isEmptyView, empty);
    QCOMPARE(scene.writeBacks.fittedZoom.value_or(-1), fitted);
    if (empty) {
        QVERIFY(!scene.writeBacks.startPosX);
        return;
    }
    QCOMPARE(scene.setUp->x0, x0);
    if (fitted > 0) {
        QCOMPARE(scene.setUp->emSize, double(fitted));
        QCOMPARE(*scene.writeBacks.startPosX, 0);
        QCOMPARE(*scene.writeBacks.startPosY, 0);
    }
}

void TestGlyphScene::emptyView_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    GlyphViewInputs in = exampleInputs();
    in.record.reset();
    QTest::newRow("no record") << in;
    // Empty, zero, negative, non-numeric and 0.0 units per em each give an empty view.
    for (const char *upm : {"", "0", "-1000", "abc", "0.0"}) {
        in = exampleInputs();
        in.record->RealUPM = QString::fromLatin1(upm);
        QTest::newRow(qPrintable(QStringLiteral("upm '%1'").arg(upm))) << in;
    }
    in = exampleInputs();
    // A zoom of 0 empties the view both on screen and on a PDF page.
    in.useSizeGlyphView = 0;
    QTest::newRow("zoom 0") << in;
    in.target = GlyphViewTarget::Pdf;
    QTest::newRow("zoom 0 in pdf") << in;
    in = exampleInputs();
    // An ascender of 400 nines also gives an empty view.
    in.record->RealTypoAscender = QString(400, QLatin1Char('9'));
    QTest::newRow("ascender beyond any scale") << in;
    in = exampleInputs();
    // These tests use colour modes 0 to 2; mode 7 empties the view.
    in.prefs.colorMode = 7;
    QTest::newRow("unknown colour mode") << in;
}

// The selection, mark and pan added to every row change nothing: an empty view has no set-up, no
// write-backs, no glyphs and no texts.
void TestGlyphScene::emptyView()
{
    QFETCH(GlyphViewInputs, in);
    in.selected = GlyphViewSelectedRow{QStringLiteral("5"), {}, {}, {}, {}};
    in.marked = {mark("5", false)};
    in.shiftX = 7;
    const GlyphScene scene = build(in);
    QVERIFY(scene.isEmptyView);
    QVERIFY(!scene.setUp);
    QVERIFY(!scene.writeBacks.startPosX);
    QVERIFY(!scene.writeBacks.fittedZoom);
    QVERIFY(glyphsOf(scene).isEmpty());
    QVERIFY(textsOf(scene).isEmpty());
}

void TestGlyphScene::labels_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QStringList>("expected");

    // FixedMeasure: 7 units per character. Origin 300.5 / 225.5, box
    // 275.5..525.5 by 175.5..425.5, middle height 293.5 after the 7 drop.
    const QStringList box = {
        "yMin: -200 @ 365.5,163.5", "xMin: -100 @ 204.5,293.5",
        "xMax: 900 @ 526.5,293.5", "yMax: 800 @ 369,425.5"};
    // yMin: -200 (70 units) and yMax: 800 (63 units) are centred on the box middle 400.5, landing
    // at 365.5 and 369, with yMin 12 below its line. xMin and xMax sit 1 unit outside the box
    // edges: 275.5 − 1 − 70 = 204.5, and 525.5 + 1 = 526.5.
    GlyphViewInputs in = exampleInputs();
    in.prefs.capHeight = true;
    in.prefs.xHeight = true;
    // Upper lines carry their label on the line, as the ascender at 445.5 does; the baseline and
    // descender labels sit 12 below, at 213.5 and 183.5. The axis label 0 ends 1 unit left of
    // 300.5. capHeight: 700 (98 units) ends 4 short of 800 at 698, and xHeight: 500 ends the same
    // way at 712.
    QTest::newRow("kind 0")
        << in
        << (QStringList{"baseline @ 4,213.5", "0 @ 292.5,213.5", "capHeight: 700 @ 698,400.5",
                        "xHeight: 500 @ 712,350.5", "OS/2.TypoAscender: 880 @ 4,445.5",
                        "OS/2.TypoDescender: -120 @ 4,183.5"} + box);
    // Kind 1 shows the win descent as its plain value 250, labelled 12 below its line at 162.5.
    in.prefs.kindAscenderDescender = 1;
    in.prefs.capHeight = in.prefs.xHeight = false;
    QTest::newRow("kind 1: no minus sign, below the baseline")
        << in
        << (QStringList{"baseline @ 4,213.5", "0 @ 292.5,213.5", "OS/2.WinAscent: 1160 @ 4,515.5",
                        "OS/2.WinDescent: 250 @ 4,150.5"} + box);
    // Kind 2 labels hhea.descender 12 below 153.5, at 141.5. With the axes and box off, only the
    // two metric labels remain.
    in.prefs.kindAscenderDescender = 2;
    in.prefs.axes = false;
    in.prefs.fontBBox = false;
    QTest::newRow("kind 2, axes and box off")
        << in << QStringList{"hhea.ascender: 1160 @ 4,515.5", "hhea.descender: -288 @ 4,141.5"};
    in = exampleInputs();
    // An empty ascender reads as 0, so its line and label fall on the baseline 225.5, and the
    // label shows no value.
    in.record->RealTypoAscender = QString();
    in.prefs.axes = in.prefs.fontBBox = in.prefs.descender = false;
    QTest::newRow("empty ascender on the baseline") << in << QStringList{"OS/2.TypoAscender:  @ 4,225.5"};
}

void TestGlyphScene::labels()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QStringList, expected);
    // The information block follows every font-wide label.
    expected << "Example-Regular @ 4,584" << "UPM: 1000 @ 4,569";
    QCOMPARE(textsOf(build(in)), expected);
}

// Checked marks are stroked in the order of the marked list. The selected GID is left out of that
// run and drawn last: filled, or stroked when outline is on unless it is also checked, in which
// case it is filled once.
void TestGlyphScene::glyphs_data()
{
    QTest::addColumn<QString>("selected");   // empty: no selected row
    QTest::addColumn<std::vector<GlyphViewMark>>("marked");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three checked, none selected")
        << QString() << std::vector{mark("5", true), mark("3", true), mark("9", true)} << false
        << QStringList{"5s", "3s", "9s"};
    QTest::newRow("outline off: selected filled")
        << "3" << std::vector{mark("5", true), mark("3", false)} << false << QStringList{"5s", "3f"};
    QTest::newRow("outline off: selected and checked filled")
        << "3" << std::vector{mark("3", true), mark("5", true)} << false << QStringList{"5s", "3f"};
    QTest::newRow("outline on: selected outlined")
        << "3" << std::vector{mark("5", true), mark("3", false)} << true << QStringList{"5s", "3s"};
    QTest::newRow("outline on: selected and checked filled once")
        << "3" << std::vector{mark("5", true), mark("3", true)} << true << QStringList{"5s", "3f"};
    QTest::newRow("resorted rows: new stroke order")
        << "3" << std::vector{mark("9", true), mark("3", false), mark("5", true)} << false
        << QStringList{"9s", "5s", "3f"};
    QTest::newRow("nothing selected or checked") << QString() << std::vector<GlyphViewMark>{} << false
                                                 << QStringList{};
    // GID 70000 draws nothing here, so only the checked 5 remains.
    QTest::newRow("selected GID the font lacks")
        << "70000" << std::vector{mark("70000", false), mark("5", true)} << false << QStringList{"5s"};
    // 1e99999 reads as 1, since viewNumber ignores exponents, while −4 and a 20-digit number draw
    // nothing.
    QTest::newRow("huge and negative GIDs")
        << "1e99999" << std::vector{mark("1e99999", false), mark("-4", true), mark("99999999999999999999", true)}
        << false << QStringList{"1f"};
    QTest::newRow("GID cell not a number reads as 0")
        << "abc" << std::vector{mark("abc", false)} << false << QStringList{"0f"};
    // Fractions are cut off: 7.9 draws GID 7.
    QTest::newRow("GID with a fraction") << "7.9" << std::vector{mark("7.9", false)} << false
                                         << QStringList{"7f"};
}

void TestGlyphScene::glyphs()
{
    QFETCH(QString, selected);
    QFETCH(std::vector<GlyphViewMark>, marked);
    QFETCH(bool, outline);
    QFETCH(QStringList, expected);
    GlyphViewInputs in = exampleInputs();
    if (!selected.isEmpty())
        in.selected = GlyphViewSelectedRow{selected, {}, {}, {}, {}};
    in.marked = marked;
    in.prefs.outline = outline;
    const GlyphScene scene = build(in);
    QCOMPARE(glyphsOf(scene), expected);
    // The shapes lie in one run after every font-wide line and label and
    // under the information block, which starts with the PostScript name.
    if (!expected.isEmpty()) {
        auto isGlyph = [](const ScenePrimitive &p) { return std::holds_alternative<SceneGlyph>(p); };
        // The glyphs form one run when their total count equals the distance from the first glyph
        // to the first non-glyph after it.
        const auto firstGlyph = std::find_if(scene.items.begin(), scene.items.end(), isGlyph);
        const auto afterGlyphs = std::find_if_not(firstGlyph, scene.items.end(), isGlyph);
        QCOMPARE(std::count_if(scene.items.begin(), scene.items.end(), isGlyph),
                 std::distance(firstGlyph, afterGlyphs));
        QVERIFY(std::none_of(scene.items.begin(), firstGlyph, [](const ScenePrimitive &p) {
            const auto *t = std::get_if<SceneText>(&p);
            return t && t->text == QLatin1String("Example-Regular");
        }));
        QVERIFY(afterGlyphs != scene.items.end());
        QCOMPARE(std::get<SceneText>(*afterGlyphs).text, QStringLiteral("Example-Regular"));
    }
}

void TestGlyphScene::glyphPlacementAndColours()
{
    GlyphViewInputs in = exampleInputs(0);
    in.selected = GlyphViewSelectedRow{QStringLiteral("3"), {}, {}, {}, {}};
    in.marked = {mark("5", true), mark("3", false)};
    in.prefs.transparencySelectedGlyphShape = 0.3;
    in.shiftX = 0.0;
    GlyphScene scene = build(in);
    QList<SceneGlyph> glyphs;
    for (const ScenePrimitive &p : scene.items)
        if (const auto *g = std::get_if<SceneGlyph>(&p))
            glyphs << *g;
    QCOMPARE(glyphs.size(), 2);
    // Whole units: the half of the origin is dropped.
    QCOMPARE(glyphs[0].origin, QPointF(300, 225));
    QCOMPARE(glyphs[0].scale, 0.25);
    // The checked 5 is stroked in AAAAAA and the selected 3 filled in black, both at the stored
    // alpha 0.3. The scale 0.25 is zoom 250 over 1000 units per em.
    QCOMPARE(glyphs[0].color, viewColor(0xAAAAAA, 0.3));
    QCOMPARE(glyphs[1].color, viewColor(0x000000, 0.3));

    // A stored alpha of 0 draws opaque; a negative origin is cut toward zero.
    in.prefs.transparencySelectedGlyphShape = 0;
    in.shiftX = 400;
    scene = build(in);
    const SceneGlyph *g = lastGlyph(scene);
    QVERIFY(g);
    // x0 = 300.5 − 400 = −99.5, cut toward zero to −99 rather than floored to −100.
    QCOMPARE(g->origin, QPointF(-99, 225));
    QCOMPARE(g->color, viewColor(0x000000, 1.0));

    // A PDF page uses the em in font units, cut to whole units too.
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = QSizeF(3501, 3501);
    in.record->RealUPM = QStringLiteral("1000.5");
    scene = build(in);
    g = lastGlyph(scene);
    QVERIFY(g);
    // With 1000.5 units per em the scale is 1000 / 1000.5, and the origin is x0 with its fraction
    // dropped.
    QCOMPARE(g->scale, 1000.0 / 1000.5);
    QCOMPARE(g->origin.x(), std::trunc(scene.setUp->x0));
}

// viewNumber reads a leading decimal number. Blanks and a sign may come first, and digits stop at
// anything else. A lone point or no digits gives 0, and neither an exponent nor a comma is read.
void TestGlyphScene::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-120" << -120.0;
    QTest::newRow("fraction") << "-120.6" << -120.6;
    QTest::newRow("leading number") << "880abc" << 880.0;
    QTest::newRow("plus sign") << "+12" << 12.0;
    QTest::newRow("leading blanks") << "  42" << 42.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("no exponent") << "1e99999" << 1.0;
    QTest::newRow("text") << "abc" << 0.0;
    QTest::newRow("comma is not a decimal point") << "1,5" << 1.0;
}

void TestGlyphScene::numbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(viewNumber(text), value);
}

QTEST_MAIN(TestGlyphScene)
#include "tst_glyphscene.moc"
