// The overlays after the glyph shapes, built from hand-made snapshots: the
// information block, the advance lines and box, and the BASE figures with
// their computed edges and labels.
#include "support/glyphviewtestsupport.h"

#include <QtTest>

Q_DECLARE_METATYPE(GlyphViewInputs)

namespace {

// Builds the scene from the inputs with a fresh FixedMeasure and SquareOutlines. Every test in
// this file goes through it, so the expected coordinates and texts depend only on the inputs each
// row sets.
GlyphScene build(const GlyphViewInputs &in)
{
    FixedMeasure measure;
    SquareOutlines outlines;
    return buildScene(in, measure, outlines);
}

// Formats a point as "x,y" with QString::arg on doubles. Whole values print with no decimal point
// (16, not 16.0), and every expected string in this file is written that way.
QString point(QPointF p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// Keeps, in scene order, each SceneText that starts with the prefix, as "text @ x,y" of its
// lower-left corner. The default prefix keeps every text. Because the order is kept, a QCOMPARE
// against a list also checks the order in which the texts are drawn.
QStringList textsOf(const GlyphScene &scene, const QString &prefix = QString())
{
    QStringList out;
    for (const ScenePrimitive &item : scene.items)
        if (const auto *t = std::get_if<SceneText>(&item); t && t->text.startsWith(prefix))
            out << t->text + QStringLiteral(" @ ") + point(t->lowerLeft);
    return out;
}

// Keeps, in scene order, each SceneLine whose colour equals the given one exactly, as "from>to". A
// line with a non-empty dash pattern gets " dashed" added. Texts and glyphs are ignored, and so
// are lines of any other colour.
QStringList linesOf(const GlyphScene &scene, const QColor &colour)
{
    QStringList out;
    for (const ScenePrimitive &item : scene.items)
        if (const auto *l = std::get_if<SceneLine>(&item); l && l->color == colour)
            out << point(l->from) + QLatin1Char('>') + point(l->to)
                    + (l->dashPattern.isEmpty() ? QString() : QStringLiteral(" dashed"));
    return out;
}

// Light mode (advance FF00FF, BASE CCCC00, apart from every other colour),
// no font-wide line: origin 300.5 / 225.5 at zoom 250 on 800x600.
GlyphViewInputs bare()
{
    GlyphViewInputs in = exampleInputs(0);
    // With the font-wide lines off, the only lines the tests pick out by colour come from the
    // overlays under test.
    fontWideLinesOff(in.prefs);
    return in;
}

// Arguments are taken in the order gid, name, advance width, advance height, VORG. An empty
// literal gives an empty cell, which several rows use to test the empty-cell cases.
GlyphViewSelectedRow row(const char *gid, const char *name, const char *aw, const char *ah, const char *vorg)
{
    return GlyphViewSelectedRow{QString::fromLatin1(gid), QString::fromLatin1(name), QString::fromLatin1(aw),
                                QString::fromLatin1(ah), QString::fromLatin1(vorg)};
}

// Returns the same record, so a caller can chain one more field, as advanceOverlay_data does with
// EmboxTop.
GlyphViewRecord &withVerticalMetrics(GlyphViewRecord &r)
{
    r.has_vmtx = true;
    r.EmboxTop = QStringLiteral("880");
    return r;
}

// The colours linesOf filters on, so the advance and BASE overlays can be pulled out of a scene
// that also holds other lines.
const QColor kAdvance = viewColor(0xFF00FF);
const QColor kBase = viewColor(0xCCCC00);

} // namespace

// Each slot ending in _data is the QtTest data function for the slot of the same name. Each row it
// adds runs that slot once, and QFETCH reads the row's columns.
class TestGlyphOverlays : public QObject {
    Q_OBJECT
private slots:
    void informationBlock_data();
    void informationBlock();
    void warningColour();
    void advanceHeight_data();
    void advanceHeight();
    void advanceOverlay_data();
    void advanceOverlay();
    void baseFigures_data();
    void baseFigures();
    void baseSkipped_data();
    void baseSkipped();
    void baseIgnoresRowAndDirection();
    void baseColours_data();
    void baseColours();
    void notoRecord();
    void damagedValuesDrawNothingInfinite_data();
    void damagedValuesDrawNothingInfinite();
};

// The rows build on one another through the shared `in`, until `in = bare()` resets it. Text lines
// step 15 down from 584: name at 584, UPM at 569, and either the warning or a blank at 554. With a
// row selected, GID starts at 539 and later lines follow at 524, 509, 494 and 479.
void TestGlyphOverlays::informationBlock_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QStringList>("expected");

    GlyphViewInputs in = bare();
    in.prefs.advance = true;
    // prefs.advance is on, but with no row selected no advance width line is printed;
    // informationBlock also checks that no advance-coloured line is drawn.
    QTest::newRow("no row: name and units only, no advance")
        << in << QStringList{"Example-Regular @ 4,584", "UPM: 1000 @ 4,569"};

    // The warning fills the otherwise empty third line at 554.
    in.record->isVF = true;
    QTest::newRow("variable font")
        << in
        << QStringList{"Example-Regular @ 4,584", "UPM: 1000 @ 4,569",
                       "[WARNING]: Variable fonts are not supported. The information is incorrect. @ 4,554"};

    in = bare();
    // Advance height and VORG are empty, and the record has no vertical metrics, so the block
    // stops after advanceWidth at 509.
    in.selected = row("36", "A", "600", "", "");
    QTest::newRow("row without vertical metrics: line 2 stays empty")
        << in
        << QStringList{"Example-Regular @ 4,584", "UPM: 1000 @ 4,569", "GID: 36 @ 4,539", "Name: A @ 4,524",
                       "advanceWidth: 600 @ 4,509"};

    in = bare();
    withVerticalMetrics(*in.record);
    // With isCID the name line reads "CID: 1234", the number from the row's name after "CID+",
    // instead of "Name:".
    in.record->isCID = in.record->has_VORG = true;
    in.selected = row("1234", "CID+1234", "1000", "1000", "880");
    const QStringList cidLines{"Example-Regular @ 4,584", "UPM: 1000 @ 4,569", "GID: 1234 @ 4,539",
                               "CID: 1234 @ 4,524", "advanceWidth: 1000 @ 4,509", "advanceHeight: 1000 @ 4,494"};
    QTest::newRow("CID row, real VORG") << in << (cidLines + QStringList{"VORG: 880 @ 4,479"});
    // An empty VORG table and a missing one both print the row's value with "(simulation)". Only
    // has_VORG true with isEmptyVORG false prints a plain "VORG:".
    in.record->isEmptyVORG = true;
    QTest::newRow("empty VORG table: simulated") << in << (cidLines + QStringList{"VORG (simulation): 880 @ 4,479"});
    in.record->isEmptyVORG = in.record->has_VORG = false;
    QTest::newRow("no VORG table: simulated") << in << (cidLines + QStringList{"VORG (simulation): 880 @ 4,479"});
    // The seventh line disappears when the row's VORG cell is empty, whatever the table flags say.
    in.selected->vorg.clear();
    QTest::newRow("empty VORG cell: no line 7") << in << cidLines;

    in = bare();
    // x 19 = 4 + 15 and y 524 = 584 − 60. An empty advance width still prints its label, followed
    // by two spaces.
    in.sidebarHidden = true;
    in.selected = row("7", "a.alt", "", "", "");
    QTest::newRow("sidebar hidden: lower and further right")
        << in
        << QStringList{"Example-Regular @ 19,524", "UPM: 1000 @ 19,509", "GID: 7 @ 19,479",
                       "Name: a.alt @ 19,464", "advanceWidth:  @ 19,449"};

    // Zoom 250 with 1000 units per em: font 44, inset 16, line step 64.
    in = bare();
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = QSizeF(3500, 3500);
    // 3408 = 3500 − (4 + 2 × 44), and UPM follows one step of 64 lower at 3344.
    QTest::newRow("pdf") << in << QStringList{"Example-Regular @ 16,3408", "UPM: 1000 @ 16,3344"};
    in.sidebarHidden = true;
    // 31 = 16 + 15 and 3348 = 3408 − 60. The sidebar offsets stay unscaled while the inset and
    // step scale by 4.
    QTest::newRow("pdf, sidebar hidden: 60 and 15 unscaled")
        << in << QStringList{"Example-Regular @ 31,3348", "UPM: 1000 @ 31,3284"};
}

void TestGlyphOverlays::informationBlock()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QStringList, expected);
    const GlyphScene scene = build(in);
    QCOMPARE(textsOf(scene), expected);
    // Only rows without a selection check the overlay too: even with prefs.advance on, no advance
    // line may be drawn.
    if (!in.selected)
        QVERIFY(linesOf(scene, kAdvance).isEmpty());
}

void TestGlyphOverlays::warningColour()
{
    // Colour modes 0, 1 and 2. The record is variable, so the block holds exactly name, UPM and
    // the warning.
    for (int mode : {0, 1, 2}) {
        GlyphViewInputs in = bare();
        in.prefs.colorMode = mode;
        in.record->isVF = true;
        const GlyphScene scene = build(in);
        QList<QColor> colours;
        for (const ScenePrimitive &item : scene.items)
            if (const auto *t = std::get_if<SceneText>(&item))
                colours << t->color;
        QCOMPARE(colours.size(), 3);
        // The warning is red in every mode, while the name's colour follows the mode.
        QCOMPARE(colours[2], viewColor(0xFF0000));
        QCOMPARE(colours[0], mode == 0 ? viewColor(0x333333) : mode == 1 ? viewColor(0xCCCCCC) : viewColor(0xFFFFFF));
    }
}

// advanceHeight_data. Worked cases: vertical uses the row's 1024. Otherwise idtp − ideo: 880 −
// (−120) = 1000, 1100 − 100 = 1000, 880.5 + 120 = 1000.5. With idtp empty, a CID font uses
// ascender − descender, 800 − (−300) = 1100, and any other font uses units per em, 1000.
void TestGlyphOverlays::advanceHeight_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("cid");
    QTest::addColumn<QString>("idtp");
    QTest::addColumn<QString>("ideo");
    QTest::addColumn<QString>("line");

    // Typographic ascender 800, descender -300: a CID font would say 1100.
    QTest::newRow("vertical: the row's advance height") << true << true << "880" << "-120" << "1024";
    QTest::newRow("BASE em box straddling the baseline") << false << true << "880" << "-120" << "1000";
    QTest::newRow("BASE em box above the baseline") << false << false << "1100" << "100" << "1000";
    QTest::newRow("BASE with a fraction") << false << false << "880.5" << "-120" << "1000.5";
    QTest::newRow("CID font without idtp") << false << true << "" << "-120" << "1100";
    QTest::newRow("other font without idtp: units per em") << false << false << "" << "-120" << "1000";
}

void TestGlyphOverlays::advanceHeight()
{
    QFETCH(bool, vertical);
    QFETCH(bool, cid);
    QFETCH(QString, idtp);
    QFETCH(QString, ideo);
    QFETCH(QString, line);
    GlyphViewInputs in = bare();
    withVerticalMetrics(*in.record);
    in.record->isCID = cid;
    in.record->RealTypoAscender = QStringLiteral("800");
    in.record->RealTypoDescender = QStringLiteral("-300");
    in.record->horizAxis_idtp = idtp;
    in.record->horizAxis_ideo = ideo;
    in.prefs.vertical = vertical;
    // advanceHeight is the sixth line of the block, at 4,494 (584 − 15 − 15 × 5 with the blank
    // third line).
    in.selected = row("5", "a", "600", "1024", "880");
    QCOMPARE(textsOf(build(in), QStringLiteral("advanceHeight")),
             QStringList{QStringLiteral("advanceHeight: ") + line + QStringLiteral(" @ 4,494")});
}

// The box is listed as left edge up, top edge right, right edge down, then bottom edge back. At
// zoom 250 one unit is 0.25 px, so 600 → 150, 880 → 220 and 1000 → 250.
void TestGlyphOverlays::advanceOverlay_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QStringList>("expected");

    // Advance 600 ends at 450.5; em-box top 880 at 445.5; one em down 195.5.
    const QStringList verticals{"300.5,0>300.5,600", "450.5,0>450.5,600"};
    const QStringList box{"300.5,195.5>300.5,445.5", "300.5,445.5>450.5,445.5", "450.5,445.5>450.5,195.5",
                          "450.5,195.5>300.5,195.5"};
    GlyphViewInputs in = bare();
    in.selected = row("5", "a", "600", "1000", "");
    in.prefs.advance = in.prefs.rect = true;
    withVerticalMetrics(*in.record);
    // With rect on and vertical metrics present, the four box edges replace the two verticals.
    QTest::newRow("rect on, vertical metrics: the box only") << in << box;
    in.prefs.rect = false;
    QTest::newRow("rect off, vertical metrics: full lines")
        << in << (verticals + QStringList{"0,445.5>800,445.5", "0,195.5>800,195.5"});
    in.prefs.advance = false;
    // Turning advance off removes every advance-coloured line, whatever rect says.
    QTest::newRow("advance off: nothing") << in << QStringList{};

    in = bare();
    in.selected = row("5", "a", "600", "1000", "");
    in.prefs.advance = in.prefs.rect = true;
    // Without vertical metrics there is no top to draw, so rect makes no difference and only the
    // two verticals remain.
    QTest::newRow("rect on, no vertical metrics: two lines") << in << verticals;
    in.prefs.rect = false;
    QTest::newRow("rect off, no vertical metrics: two lines") << in << verticals;
    in.selected->advanceWidth.clear();
    // An empty advance width counts as 0, so the second vertical lies on the first at 300.5.
    QTest::newRow("empty advance on the origin") << in << QStringList{"300.5,0>300.5,600", "300.5,0>300.5,600"};

    // Vertical direction: the top is the row's VORG, the height its own.
    in = bare();
    withVerticalMetrics(*in.record);
    in.prefs.advance = in.prefs.rect = in.prefs.vertical = true;
    in.selected = row("5", "a", "600", "1100", "900");
    // VORG 900 → 225.5 + 225 = 450.5 for the top. Height 1100 → 275, so the bottom is at 175.5.
    QTest::newRow("vertical: VORG top")
        << in
        << QStringList{"300.5,175.5>300.5,450.5", "300.5,450.5>450.5,450.5", "450.5,450.5>450.5,175.5",
                       "450.5,175.5>300.5,175.5"};
    in.selected->vorg.clear();
    in.selected->advanceHeight = QStringLiteral("1000");
    QTest::newRow("vertical, empty VORG: em-box top") << in << box;
    // 882 / 4 rounds to 221 and 1001 / 4 to 250, each on its own.
    in.selected->vorg = QStringLiteral("882");
    in.selected->advanceHeight = QStringLiteral("1001");
    // The top is 225.5 + 221 = 446.5 and the bottom 446.5 − 250 = 196.5. Rounding the difference
    // instead would give a different bottom.
    QTest::newRow("top and height rounded apart")
        << in
        << QStringList{"300.5,196.5>300.5,446.5", "300.5,446.5>450.5,446.5", "450.5,446.5>450.5,196.5",
                       "450.5,196.5>300.5,196.5"};

    in = bare();
    withVerticalMetrics(*in.record).EmboxTop = QStringLiteral("880.25");
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = QSizeF(3500, 3500);
    in.prefs.advance = in.prefs.rect = true;
    in.selected = row("5", "a", "600.5", "1000", "");
    // On a PDF one unit is one point and the origin is 1350/1450: 1350 + 600.5 = 1950.5, 1450 +
    // 880.25 = 2330.25, and 2330.25 − 1000 = 1330.25.
    QTest::newRow("pdf: not rounded")
        << in
        << QStringList{"1350,1330.25>1350,2330.25", "1350,2330.25>1950.5,2330.25", "1950.5,2330.25>1950.5,1330.25",
                       "1950.5,1330.25>1350,1330.25"};
}

void TestGlyphOverlays::advanceOverlay()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QStringList, expected);
    QCOMPARE(linesOf(build(in), kAdvance), expected);
}

// Given edges are solid and computed edges are dashed, and a label gets "(calc)" when its value is
// computed. ICF trace: inset = −78 − (−120) = 42, horizontal icft = 880 − 42 = 838, vertical icft
// = 1000 − 42 = 958. On screen, 838 / 4 = 209.5 → 210 gives 435.5, 42 / 4 = 10.5 → 11 gives 311.5,
// and 958 / 4 = 239.5 → 240 gives 540.5.
void TestGlyphOverlays::baseFigures_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("labels");

    // The face box of a font giving only its bottom: inset 42, the rest
    // computed. Screen positions round half away from zero (-19.5 to -20).
    GlyphViewInputs icf = bare();
    icf.prefs.icf = true;
    icf.record->has_BASE_ICF = true;
    icf.record->horizAxis_ideo = QStringLiteral("-120");
    icf.record->horizAxis_icfb = QStringLiteral("-78");
    icf.record->EmboxTop = QStringLiteral("880");
    const QStringList icfLines{"540.5,205.5>311.5,205.5", "311.5,435.5>540.5,435.5 dashed",
                               "311.5,205.5>311.5,435.5 dashed", "540.5,435.5>540.5,205.5 dashed"};
    QTest::newRow("ICF worked example")
        << icf << icfLines
        << QStringList{"BASE.horizAxis.icfb: -78 @ 342,192.5", "BASE.horizAxis.icft: 838 (calc) @ 317.5,435.5",
                       "BASE.vertAxis.icfb: 42 (calc) @ 107.5,289.5", "BASE.vertAxis.icft: 958 (calc) @ 541.5,289.5"};
    // Setting a vertical idtp of 1000 leaves every line and label unchanged, matching the value
    // the plain case computes.
    GlyphViewInputs icfIdtp = icf;
    icfIdtp.record->vertAxis_idtp = QStringLiteral("1000");
    QTest::newRow("ICF right from a vertical idtp of 1000")
        << icfIdtp << icfLines
        << QStringList{"BASE.horizAxis.icfb: -78 @ 342,192.5", "BASE.horizAxis.icft: 838 (calc) @ 317.5,435.5",
                       "BASE.vertAxis.icfb: 42 (calc) @ 107.5,289.5", "BASE.vertAxis.icft: 958 (calc) @ 541.5,289.5"};
    // Trunc(-120.6) first: the inset is Trunc(41.5) = 41, not 42.
    GlyphViewInputs icfFraction = icf;
    icfFraction.record->horizAxis_ideo = QStringLiteral("-120.6");
    icfFraction.record->horizAxis_icfb = QStringLiteral("-78.5");
    // The bottom −78.5 / 4 = −19.625 → −20 still gives 205.5. The left edge 41 / 4 = 10.25 → 10
    // gives 310.5, and the tops become 880 − 41 = 839 and 1000 − 41 = 959.
    QTest::newRow("ICF inset from truncated values")
        << icfFraction
        << QStringList{"540.5,205.5>310.5,205.5", "310.5,435.5>540.5,435.5 dashed", "310.5,205.5>310.5,435.5 dashed",
                       "540.5,435.5>540.5,205.5 dashed"}
        << QStringList{"BASE.horizAxis.icfb: -78.5 @ 334.5,192.5", "BASE.horizAxis.icft: 839 (calc) @ 317,435.5",
                       "BASE.vertAxis.icfb: 41 (calc) @ 106.5,289.5", "BASE.vertAxis.icft: 959 (calc) @ 541.5,289.5"};

    // The em box without idtp: top 880 and right 1000 computed.
    GlyphViewInputs em = bare();
    em.prefs.embox = true;
    em.record->has_BASE_Embox = true;
    em.record->horizAxis_ideo = QStringLiteral("-120");
    em.record->vertAxis_ideo = QStringLiteral("50");
    // Bottom −120 / 4 = −30 gives 195.5, and the left 50 / 4 = 12.5 rounds away to 13, giving
    // 313.5. Here the bottom and left edges are given and solid; the top and right are computed
    // and dashed.
    QTest::newRow("em box without idtp")
        << em
        << QStringList{"550.5,195.5>313.5,195.5", "313.5,195.5>313.5,445.5", "313.5,445.5>550.5,445.5 dashed",
                       "550.5,445.5>550.5,195.5 dashed"}
        << QStringList{"BASE.horizAxis.ideo: -120 @ 344.5,182.5", "BASE.horizAxis.idtp: 880 (calc) @ 323.5,445.5",
                       "BASE.vertAxis.ideo: 50 @ 158.5,313.5", "BASE.vertAxis.idtp: 1000 (calc) @ 551.5,313.5"};
    GlyphViewInputs zero = em;
    zero.record->vertAxis_idtp = QStringLiteral("0");
    zero.record->horizAxis_idtp = QStringLiteral("880");
    // A given "0" puts the right edge on the origin at 300.5, solid, and its label drops "(calc)".
    // An empty value is what gets computed.
    QTest::newRow("a value of 0 is given, not computed")
        << zero
        << QStringList{"300.5,195.5>313.5,195.5", "313.5,195.5>313.5,445.5", "313.5,445.5>300.5,445.5",
                       "300.5,445.5>300.5,195.5"}
        << QStringList{"BASE.horizAxis.ideo: -120 @ 219.5,182.5", "BASE.horizAxis.idtp: 880 @ 223,445.5",
                       "BASE.vertAxis.ideo: 50 @ 158.5,313.5", "BASE.vertAxis.idtp: 0 @ 301.5,313.5"};

    GlyphViewInputs romn = bare();
    romn.prefs.baseAlphabetic = true;
    romn.record->has_BASE_romn = true;
    romn.record->horizAxis_romn = QStringLiteral("0");
    romn.record->vertAxis_romn = QStringLiteral("120");
    // The horizontal romn at 0 lies on the origin's y and spans the 800 width. The vertical one at
    // 120 → 30 px lies at 330.5 and spans the 600 height.
    const QStringList romnLines{"0,225.5>800,225.5", "330.5,0>330.5,600"};
    QTest::newRow("alphabetic baselines")
        << romn << romnLines
        << QStringList{"BASE.horizAxis.romn: 0 @ 642,225.5", "BASE.vertAxis.romn: 120 @ 331.5,1"};
    romn.sidebarHidden = true;
    QTest::newRow("sidebar hidden: horizontal label 15 further left")
        << romn << romnLines
        << QStringList{"BASE.horizAxis.romn: 0 @ 627,225.5", "BASE.vertAxis.romn: 120 @ 331.5,1"};

    // A PDF page places every value exactly; labels scale (inset 16, drop
    // 48), the gaps of 1 and 7 do not. Origin 1350 / 1450.
    GlyphViewInputs pdf = em;
    // The left edge is 1350 + 50.5 = 1400.5 and the right 1350 + 1000 = 2350. The bottom 1450 −
    // 120.6 = 1329.4 is placed exactly, with no rounding. The romn lines lie at 1450 and 1350 +
    // 120 = 1470.
    pdf.target = GlyphViewTarget::Pdf;
    pdf.viewSize = QSizeF(3500, 3500);
    pdf.record->horizAxis_ideo = QStringLiteral("-120.6");
    pdf.record->vertAxis_ideo = QStringLiteral("50.5");
    pdf.record->has_BASE_romn = true;
    pdf.record->horizAxis_romn = QStringLiteral("0");
    pdf.record->vertAxis_romn = QStringLiteral("120");
    pdf.prefs.baseAlphabetic = true;
    // Widths at size 44: 28 units a character.
    QTest::newRow("pdf: exact positions")
        << pdf
        << QStringList{"2350,1329.4>1400.5,1329.4", "1400.5,1329.4>1400.5,2329.4", "1400.5,2329.4>2350,2329.4 dashed",
                       "2350,2329.4>2350,1329.4 dashed", "0,1450>3500,1450", "1470,0>1470,3500"}
        << QStringList{"BASE.horizAxis.ideo: -120.6 @ 1497.25,1280.4",
                       "BASE.horizAxis.idtp: 880 (calc) @ 1441.25,2329.4",
                       "BASE.vertAxis.ideo: 50.5 @ 727.5,1822.4", "BASE.vertAxis.idtp: 1000 (calc) @ 2351,1822.4",
                       "BASE.horizAxis.romn: 0 @ 2868,1450", "BASE.vertAxis.romn: 120 @ 1471,1"};
}

// Checks BASE-coloured lines and texts starting with "BASE." separately, each in draw order.
void TestGlyphOverlays::baseFigures()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, labels);
    const GlyphScene scene = build(in);
    QCOMPARE(linesOf(scene, kBase), lines);
    QCOMPARE(textsOf(scene, QStringLiteral("BASE.")), labels);
}

// Each drawn edge has exactly one label, so one count serves both lines and labels.
void TestGlyphOverlays::baseSkipped_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<int>("lines");

    // Every switch on; Noto's record gives all three figures (4 + 4 + 2).
    GlyphViewInputs in = bare();
    in.record = ::notoRecord();
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = true;
    QTest::newRow("all three") << in << 10;
    GlyphViewInputs noEmboxTop = in;
    noEmboxTop.record->EmboxTop.clear();
    // Without an em-box top the ICF box is skipped, leaving the em box and romn, 4 + 2.
    QTest::newRow("no em-box top (no vmtx): no ICF box") << noEmboxTop << 6;
    GlyphViewInputs noIdeo = in;
    noIdeo.record->horizAxis_ideo.clear();
    noIdeo.record->has_BASE_Embox = false;
    // Without the horizontal ideo, and with the em-box flag off, only the two romn lines remain.
    QTest::newRow("no horizontal ideo: no ICF box, no em box") << noIdeo << 2;
    GlyphViewInputs flagsOff = in;
    flagsOff.record->has_BASE_ICF = flagsOff.record->has_BASE_Embox = flagsOff.record->has_BASE_romn = false;
    // The prefs alone draw nothing: the record's BASE flags are required too.
    QTest::newRow("switches on, font without BASE") << flagsOff << 0;
    GlyphViewInputs onlyEm = in;
    onlyEm.prefs.icf = onlyEm.prefs.baseAlphabetic = false;
    QTest::newRow("em box alone") << onlyEm << 4;
}

void TestGlyphOverlays::baseSkipped()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(int, lines);
    const GlyphScene scene = build(in);
    QCOMPARE(linesOf(scene, kBase).size(), lines);
    QCOMPARE(textsOf(scene, QStringLiteral("BASE.")).size(), lines);
}

// Adds a selected row and the vertical direction, and requires identical BASE lines and labels.
// The figures depend only on the record and prefs.
void TestGlyphOverlays::baseIgnoresRowAndDirection()
{
    GlyphViewInputs in = bare();
    in.record = ::notoRecord();
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = true;
    const GlyphScene plain = build(in);
    in.selected = notoRow();
    in.prefs.vertical = true;
    const GlyphScene withRow = build(in);
    QCOMPARE(linesOf(withRow, kBase), linesOf(plain, kBase));
    QCOMPARE(textsOf(withRow, QStringLiteral("BASE.")), textsOf(plain, QStringLiteral("BASE.")));
}

void TestGlyphOverlays::baseColours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("colour");
    // Light and dark share the same yellow, and the blue mode draws the figures in white.
    QTest::newRow("light") << 0 << viewColor(0xCCCC00);
    QTest::newRow("dark") << 1 << viewColor(0xCCCC00);
    QTest::newRow("blue") << 2 << viewColor(0xFFFFFF);
}

void TestGlyphOverlays::baseColours()
{
    QFETCH(int, mode);
    QFETCH(QColor, colour);
    GlyphViewInputs in = bare();
    in.prefs.colorMode = mode;
    in.record = ::notoRecord();
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = true;
    const GlyphScene scene = build(in);
    // The BASE figures are the last lines of the draw: all ten in one colour,
    // at full alpha.
    QList<QColor> colours;
    // Every line in the scene is collected, not just one colour. With font-wide lines off and no
    // row, the ten BASE lines are the only lines.
    for (const ScenePrimitive &item : scene.items)
        if (const auto *l = std::get_if<SceneLine>(&item))
            colours << l->color;
    QCOMPARE(colours.size(), 10);
    for (const QColor &c : colours) {
        QCOMPARE(c, colour);
        QCOMPARE(c.alphaF(), 1.0f);
    }
}

// ICF and em box only, no romn: eight lines. All four ICF edges are solid because the face box is
// given whole. The em box's top and right are dashed, and only those two labels carry "(calc)".
void TestGlyphOverlays::notoRecord()
{
    // Origin 159.5 / 205.5: the face box is given whole, the em box has no idtp.
    GlyphViewInputs in = bare();
    in.record = ::notoRecord();
    in.prefs.icf = in.prefs.embox = true;
    const GlyphScene scene = build(in);
    QCOMPARE(linesOf(scene, kBase),
             (QStringList{"398.5,186.5>171.5,186.5", "171.5,414.5>398.5,414.5", "171.5,186.5>171.5,414.5",
                          "398.5,414.5>398.5,186.5", "409.5,175.5>159.5,175.5", "159.5,175.5>159.5,425.5",
                          "159.5,425.5>409.5,425.5 dashed", "409.5,425.5>409.5,175.5 dashed"}));
    const QStringList labels = textsOf(scene, QStringLiteral("BASE."));
    QCOMPARE(labels.filter(QStringLiteral("(calc)")),
             (QStringList{"BASE.horizAxis.idtp: 880 (calc) @ 176,425.5",
                          "BASE.vertAxis.idtp: 1000 (calc) @ 410.5,293.5"}));
}

// Damage in the overlays or in the phases before them: nothing infinite
// reaches the renderer, and what is finite still draws.
void TestGlyphOverlays::damagedValuesDrawNothingInfinite_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("stands");   // a line of that colour the damage leaves
    QTest::addColumn<int>("glyphs");       // the glyph shapes drawn

    GlyphViewInputs in = bare();
    in.record = ::notoRecord();
    // The vertical romn and horizontal idtp are the damaged BASE values. The advance width is
    // damaged too, through the selected row.
    in.record->vertAxis_romn = QString(400, QLatin1Char('9'));
    in.record->horizAxis_idtp = QString(400, QLatin1Char('9'));
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = in.prefs.advance = true;
    in.selected = notoRow();
    in.selected->advanceWidth = QString(400, QLatin1Char('9'));
    // The horizontal romn line still stands; its vertical partner does not.
    QTest::newRow("BASE and advance beyond any number") << in << kBase << "0,205.5>800,205.5" << 0;

    // Every metric 0, so the set-up finds every position finite.
    in = exampleInputs(0);
    GlyphViewRecord &r = *in.record;
    for (QString *v : {&r.RealFontBBox_xMin, &r.RealFontBBox_yMin, &r.RealFontBBox_xMax, &r.RealFontBBox_yMax,
                       &r.RealTypoAscender, &r.RealTypoDescender, &r.RealCapHeight, &r.RealxHeight})
        *v = QStringLiteral("0");
    in.selected = GlyphViewSelectedRow{QStringLiteral("3"), {}, {}, {}, {}};
    // Two glyphs are marked, 5 and 3, with the selected row on GID 3. The PDF row expects both
    // drawn.
    in.marked = {GlyphViewMark(5, true), GlyphViewMark(3, false)};
    const QColor axes = viewColor(0xCCCCCC);
    GlyphViewInputs tinyEm = in;
    // Units per em of 1e-306 makes a zoom of 250 over it about 2.5e308, beyond the largest double,
    // so no glyph can be drawn.
    tinyEm.record->RealUPM = QStringLiteral("0.") + QString(305, QLatin1Char('0')) + QStringLiteral("1");
    QTest::newRow("glyph scale beyond any number") << tinyEm << axes << "0,300.5>800,300.5" << 0;
    // A PDF's labels grow by units per em over the zoom.
    GlyphViewInputs hugeEm = in;
    hugeEm.target = GlyphViewTarget::Pdf;
    hugeEm.useSizeGlyphView = 1;
    hugeEm.record->RealUPM = QString(400, QLatin1Char('9'));
    // useSizeGlyphView 1 with 400-nine units per em pushes label sizes and gaps past any finite
    // value. Both glyphs still draw and the axis line at y 300 remains.
    QTest::newRow("PDF label gaps beyond any number") << hugeEm << axes << "0,300>800,300" << 2;
}

void TestGlyphOverlays::damagedValuesDrawNothingInfinite()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(QColor, colour);
    QFETCH(QString, stands);
    QFETCH(int, glyphs);
    const GlyphScene scene = build(in);
    // The damage must not turn the scene into an empty view: the finite parts are still built.
    QVERIFY(!scene.isEmptyView);
    int drawn = 0;
    // Every line end, text corner, glyph origin and glyph scale must be finite, and the glyphs are
    // counted on the way.
    for (const ScenePrimitive &item : scene.items) {
        if (const auto *l = std::get_if<SceneLine>(&item)) {
            QVERIFY(std::isfinite(l->from.x()) && std::isfinite(l->from.y()));
            QVERIFY(std::isfinite(l->to.x()) && std::isfinite(l->to.y()));
        } else if (const auto *t = std::get_if<SceneText>(&item)) {
            QVERIFY(std::isfinite(t->lowerLeft.x()) && std::isfinite(t->lowerLeft.y()));
        } else if (const auto *g = std::get_if<SceneGlyph>(&item)) {
            QVERIFY(std::isfinite(g->origin.x()) && std::isfinite(g->origin.y()) && std::isfinite(g->scale));
            ++drawn;
        }
    }
    QVERIFY(linesOf(scene, colour).contains(stands));
    QCOMPARE(drawn, glyphs);
}

QTEST_MAIN(TestGlyphOverlays)
#include "tst_glyphoverlays.moc"
