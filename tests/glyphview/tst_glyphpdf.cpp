// The same renderer on a PDF page: the page is exactly the scene's size and
// labels stand where the scene puts them, at their size in font units. Then
// the export: page sizes, the proposed name, the file as poppler reads it,
// and the exports that are refused or fail.
#include "support/glyphviewtestsupport.h"
#include "support/pdftools.h"

#include "glyphview/glyphpdf.h"
#include "glyphview/glyphrenderer.h"

#include <QFile>
#include <QImage>

#include <thread>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

// Each slot ending in _data supplies rows to the slot of the same name. Several slots run the
// poppler tools pdftotext and pdftoppm on the written files.
class TestGlyphPdf : public QObject {
    Q_OBJECT
private slots:
    void labelsStandOnTheirPoints();
    void pageSize_data();
    void pageSize();
    void suggestedName_data();
    void suggestedName();
    void exportedPageSize_data();
    void exportedPageSize();
    void exportedLabels();
    void labelsAlikeAtAnyEm_data();
    void labelsAlikeAtAnyEm();
    void exportedPixels();
    void refused_data();
    void refused();
    void failedWrite_data();
    void failedWrite();
    void writesOffTheInterfaceThread();
};

// Needed so QFETCH and QTest::addColumn can carry these types in data rows.
Q_DECLARE_METATYPE(GlyphViewInputs)
Q_DECLARE_METATYPE(GlyphViewRecord)

using PdfTools::pageSizeOf;
using PdfTools::run;

namespace {

// Keeps the example record but replaces units per em and the font box. Empty or non-numeric
// strings are passed through as they are, for the refused cases.
GlyphViewRecord record(const char *upm, const char *xMin, const char *yMin, const char *xMax, const char *yMax)
{
    GlyphViewRecord r = exampleRecord();
    r.RealUPM = QString::fromLatin1(upm);
    r.RealFontBBox_xMin = QString::fromLatin1(xMin);
    r.RealFontBBox_yMin = QString::fromLatin1(yMin);
    r.RealFontBBox_xMax = QString::fromLatin1(xMax);
    r.RealFontBBox_yMax = QString::fromLatin1(yMax);
    return r;
}

// Noto Sans CJK JP with CID+20000 selected and every overlay on, light mode.
GlyphViewInputs notoView()
{
    GlyphViewInputs in = exampleInputs(0);
    in.record = notoRecord();
    in.selected = notoRow();
    // Marking GID 20000 makes the selected glyph one of the drawn shapes.
    in.marked = {GlyphViewMark{QStringLiteral("20000"), false}};
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = in.prefs.advance = in.prefs.rect = true;
    in.shiftX = 40;          // a pan on screen does not move the page
    in.isZoomFit = true;     // nor does an armed zoom to fit
    return in;
}

// The −1 defaults mark a word not found. A Word left at its defaults fails every position check,
// where it would otherwise count as found.
struct Word {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};

// Every word poppler reads from the page, with its box.
QList<std::pair<QString, Word>> allWordsOf(const QString &bboxXml)
{
    QList<std::pair<QString, Word>> out;
    const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    for (auto it = re.globalMatch(bboxXml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(5), Word{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                        m.captured(4).toDouble()}});
    }
    return out;
}

// Noto Sans CJK JP's drawing in an em of `upm` units (16 times a whole
// number, so that every value and the page scale exactly), every overlay
// on, the glyph selected.
GlyphViewInputs emView(int upm, int zoom)
{
    GlyphViewInputs in = exampleInputs(0);
    GlyphViewRecord r = notoRecord();
    const int k = upm / 16;
    auto v = [k](int sixteenths) { return QString::number(sixteenths * k); };
    r.RealUPM = v(16);
    r.RealFontBBox_xMin = v(-16);
    r.RealFontBBox_yMin = v(-17);
    r.RealFontBBox_xMax = v(47);
    r.RealFontBBox_yMax = v(29);
    r.RealTypoAscender = r.EmboxTop = v(14);
    r.RealTypoDescender = v(-2);
    r.RealWinAscent = r.RealAscender = v(19);
    r.RealWinDescent = v(5);
    r.RealDescender = v(-5);
    r.RealCapHeight = v(12);
    r.RealxHeight = v(9);
    r.horizAxis_icfb = v(-1);
    r.horizAxis_icft = v(13);
    r.horizAxis_ideo = v(-2);
    r.horizAxis_romn = v(0);
    r.vertAxis_icfb = v(1);
    r.vertAxis_icft = v(15);
    r.vertAxis_ideo = v(0);
    r.vertAxis_romn = v(2);
    in.record = r;
    in.selected = GlyphViewSelectedRow{QStringLiteral("20"), QStringLiteral("CID+20"), v(16), v(16), v(14)};
    in.marked = {GlyphViewMark{QStringLiteral("20"), false}};
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = in.prefs.advance = in.prefs.rect = true;
    in.useSizeGlyphView = zoom;
    return in;
}

// Same pattern as allWordsOf, keeping only the boxes of words whose text equals `text` exactly.
QList<Word> wordsOf(const QString &bboxXml, const QString &text)
{
    QList<Word> out;
    const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    for (auto it = re.globalMatch(bboxXml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(5) == text)
            out << Word{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble()};
    }
    return out;
}

} // namespace

// One point per unit at 72 dpi, with zero margins and an exact page size, so scene coordinates are
// page coordinates.
void TestGlyphPdf::labelsStandOnTheirPoints()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("view.pdf"));
    GlyphViewInputs in = exampleInputs(0);
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = QSizeF(3500, 3500);
    in.prefs.ascender = in.prefs.descender = in.prefs.fontBBox = false;
    {
        QPdfWriter writer(file);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setPageSize(QPageSize(in.viewSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
        QtTextMeasure measure(&writer);
        SquareOutlines outlines;
        const GlyphScene scene = buildScene(in, measure, outlines);
        // UPM 1000 at zoom 250: labels four times their screen size.
        QCOMPARE(scene.setUp->labelFontSize, 44.0);
        QPainter painter;
        QVERIFY(painter.begin(&writer));
        renderScene(painter, scene);
        QVERIFY(painter.end());
    }
    QCOMPARE(pageSizeOf(file), QStringLiteral("3500 x 3500"));

    // pdftotext -bbox measures y down from the page's top. The label's baseline at 1450 − 48 =
    // 1402 from the bottom is therefore 3500 − 1402 = 2098 from the top, checked within one point.
    const QString out = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // "baseline" at (16, y0 - 48) = (16, 1402) up from the bottom: its text
    // box's lower edge lies 2098 below the top of the page.
    const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">baseline</word>)re"));
    const QRegularExpressionMatch m = word.match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out.left(2000)));
    QVERIFY2(std::abs(m.captured(1).toDouble() - 16) <= 1, qPrintable(m.captured(0)));
    QVERIFY2(std::abs(m.captured(4).toDouble() - 2098) <= 1, qPrintable(m.captured(0)));
}

// An empty expected size marks a refusal, compared through value_or.
void TestGlyphPdf::pageSize_data()
{
    QTest::addColumn<GlyphViewRecord>("rec");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSizeF>("size");   // empty: refused

    QTest::newRow("1000, (-200,-300,1100,900)") << record("1000", "-200", "-300", "1100", "900") << 250
                                                << QSizeF(3800, 3700);
    QTest::newRow("2048, (-1000,-500,3000,2000)") << record("2048", "-1000", "-500", "3000", "2000") << 250
                                                  << QSizeF(9120, 7620);
    // 1025 units give a size ending in .5 (3562.5 and 3362.5), which is cut down to 3562 and 3362,
    // not rounded up.
    QTest::newRow("fractions cut, not rounded") << record("1025", "0", "0", "1000", "800") << 250
                                                << QSizeF(3562, 3362);
    QTest::newRow("box on one side of zero") << record("1000", "100", "0", "600", "0") << 250 << QSizeF(3200, 2500);
    QTest::newRow("Noto Sans CJK JP") << notoRecord() << 250 << QSizeF(6430, 5356);
    // 597 × 844 is near but not equal to A4 in points, and must not be snapped to the named paper
    // size.
    QTest::newRow("near A4 stays itself") << record("200", "-40", "-100", "57", "244") << 250 << QSizeF(597, 844);
    // The page is clamped to 32000 on each side, and the "below 64" row to 64.
    QTest::newRow("above 32,000") << record("12000", "-3000", "0", "3000", "40000") << 250 << QSizeF(32000, 32000);
    QTest::newRow("below 64") << record("16", "0", "0", "2", "3") << 250 << QSizeF(64, 64);
    QTest::newRow("units per em empty") << record("", "-200", "-300", "1100", "900") << 250 << QSizeF();
    QTest::newRow("units per em 0") << record("0", "-200", "-300", "1100", "900") << 250 << QSizeF();
    QTest::newRow("units per em not a number") << record("abc", "-200", "-300", "1100", "900") << 250 << QSizeF();
    QTest::newRow("units per em negative") << record("-1000", "-200", "-300", "1100", "900") << 250 << QSizeF();
    QTest::newRow("zoom 0") << record("1000", "-200", "-300", "1100", "900") << 0 << QSizeF();
    // A 400-nine xMax exceeds the largest double, so the width cannot be finite and the size is
    // refused.
    QTest::newRow("box beyond any number")
        << record("1000", "-200", "-300", qPrintable(QString(400, QLatin1Char('9'))), "900") << 250 << QSizeF();
}

void TestGlyphPdf::pageSize()
{
    QFETCH(GlyphViewRecord, rec);
    QFETCH(int, zoom);
    QFETCH(QSizeF, size);
    const std::optional<QSizeF> page = pdfPageSize(rec, zoom);
    // A refusal (nullopt) becomes an empty QSizeF and matches the rows whose expected size is
    // empty.
    QCOMPARE(page.value_or(QSizeF()), size);
}

// The GID is zero-padded to five digits and longer ones are kept whole. Only one leading dot
// becomes "_", and every slash or control character becomes "_". So "../../etc/a/b" gives
// "_._.._etc_a_b" and no path separator survives.
void TestGlyphPdf::suggestedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gid");   // "-": no row selected
    QTest::addColumn<QString>("expected");
    QTest::newRow("no row") << "NotoSansCJKjp-Regular" << "-" << "NotoSansCJKjp-Regular";
    QTest::newRow("GID 7") << "DejaVuSans" << "7" << "DejaVuSans_00007";
    QTest::newRow("GID 12345") << "DejaVuSans" << "12345" << "DejaVuSans_12345";
    QTest::newRow("GID 65535") << "DejaVuSans" << "65535" << "DejaVuSans_65535";
    QTest::newRow("GID above five digits") << "A" << "123456" << "A_123456";
    QTest::newRow("leading dot") << ".notdef" << "-" << "_notdef";
    QTest::newRow("other dots stay") << "A.B.C" << "0" << "A.B.C_00000";
    QTest::newRow("only the first leading dot") << "..x" << "-" << "_.x";
    QTest::newRow("slash never names a folder") << "../../etc/a/b" << "-" << "_._.._etc_a_b";
    QTest::newRow("control characters") << QStringLiteral("a\nb\tc") << "-" << "a_b_c";
}

void TestGlyphPdf::suggestedName()
{
    QFETCH(QString, name);
    QFETCH(QString, gid);
    QFETCH(QString, expected);
    QCOMPARE(pdfSuggestedFileName(name, gid == QLatin1String("-") ? std::nullopt : std::optional<QString>(gid)),
             expected);
}

// The same sizes as pageSize, now read back by poppler from written files, so the writer must use
// the computed size without snapping.
void TestGlyphPdf::exportedPageSize_data()
{
    QTest::addColumn<GlyphViewRecord>("rec");
    QTest::addColumn<QString>("size");
    QTest::newRow("Noto Sans CJK JP") << notoRecord() << "6430 x 5356";
    QTest::newRow("near A4, not A4") << record("200", "-40", "-100", "57", "244") << "597 x 844";
    QTest::newRow("near Letter, not Letter") << record("200", "-57", "-100", "57", "190") << "614 x 790";
    QTest::newRow("clamped to 32,000") << record("12000", "-3000", "0", "3000", "40000") << "32000 x 32000";
    QTest::newRow("clamped to 64") << record("16", "0", "0", "2", "3") << "64 x 64";
}

void TestGlyphPdf::exportedPageSize()
{
    QFETCH(GlyphViewRecord, rec);
    QFETCH(QString, size);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    GlyphViewInputs in = exampleInputs(0);
    in.record = rec;
    const GlyphPdfResult result = writeGlyphPdf(file, in);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(pageSizeOf(file), size);
}

void TestGlyphPdf::exportedLabels()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("noto.pdf"));
    const GlyphPdfResult result = writeGlyphPdf(file, notoView());
    QVERIFY2(result.ok(), qPrintable(result.error));
    // The result reports the same size as pdfPageSize gives for this record at zoom 250, even with
    // the pan and zoom to fit that notoView sets.
    QCOMPARE(result.pageSize, QSizeF(6430, 5356));
    const QString xml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});

    // Zoom 250, 1000 units per em: font 44, inset 16, line step 64; the
    // block's first line stands 4 + 2 x 44 below the top edge.
    auto one = [&](const QString &text) {
        const QList<Word> w = wordsOf(xml, text);
        return w.size() == 1 ? w.first() : Word{};
    };
    const Word name = one(QStringLiteral("NotoSansCJKjp-Regular"));
    // The first line's lower edge is 4 + 2 × 44 = 92 from the top, and UPM is one step lower at 92
    // + 64 = 156.
    QVERIFY2(std::abs(name.xMin - 16) <= 1 && std::abs(name.yMax - 92) <= 1, qPrintable(xml.left(3000)));
    const Word upm = one(QStringLiteral("UPM:"));
    QVERIFY2(std::abs(upm.xMin - 16) <= 1 && std::abs(upm.yMax - 156) <= 1, qPrintable(QString::number(upm.yMax)));
    const Word vorg = one(QStringLiteral("VORG:"));
    // VORG is the eighth line, seven steps down: 92 + 448 = 540.
    QVERIFY2(std::abs(vorg.yMax - (92 + 7 * 64)) <= 1, qPrintable(QString::number(vorg.yMax)));
    // The vertical romn line stands at x0 + 120 = 2372 units; its label
    // starts one unit to the right and one unit above the page's bottom.
    const Word romn = one(QStringLiteral("BASE.vertAxis.romn:"));
    // 2372 + 1 = 2373 for the label's start, and 5356 − 1 = 5355 for its lower edge from the top.
    QVERIFY2(std::abs(romn.xMin - 2373) <= 1 && std::abs(romn.yMax - 5355) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(romn.xMin).arg(romn.yMax)));
    // The em box's top and right are computed.
    QCOMPARE(wordsOf(xml, QStringLiteral("(calc)")).size(), 2);
    QCOMPARE(wordsOf(xml, QStringLiteral("BASE.horizAxis.icfb:")).size(), 1);
}

// A small em at a high zoom sets labels at a fraction of a unit: they come
// out as at 2048 units per em, each word as wide and as tall for its label
// size, and a label placed by the drawing's own lengths (the baseline's) in
// the same box relative to the page (a page of 2048 units per em is
// 2048 / upm times as large).
void TestGlyphPdf::labelsAlikeAtAnyEm_data()
{
    QTest::addColumn<int>("upm");
    QTest::addColumn<int>("zoom");
    QTest::newRow("16 units per em, highest zoom") << 16 << 1000;
    QTest::newRow("48 units per em, highest zoom") << 48 << 1000;
    QTest::newRow("16 units per em, zoom 100") << 16 << 100;
}

void TestGlyphPdf::labelsAlikeAtAnyEm()
{
    QFETCH(int, upm);
    QFETCH(int, zoom);
    QTemporaryDir dir;
    struct Export
    {
        GlyphPdfResult result;
        QList<std::pair<QString, Word>> words;
        double labelSize = 0;
    };
    // Each call writes its own file, named by units per em, in the shared folder. SquareOutlines
    // draws the glyph shapes.
    auto exported = [&](int unitsPerEm) {
        const QString file = dir.filePath(QStringLiteral("em%1.pdf").arg(unitsPerEm));
        SquareOutlines outlines;
        Export e;
        e.result = writeGlyphPdf(file, emView(unitsPerEm, zoom), outlines);
        e.words = allWordsOf(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
        e.labelSize = 11.0 * unitsPerEm / zoom;
        return e;
    };
    const Export small = exported(upm);
    const Export large = exported(2048);
    QVERIFY2(small.result.ok() && large.result.ok(), qPrintable(small.result.error + large.result.error));
    // Both pages must differ exactly by the em ratio, for example 128 for 16 against 2048.
    QCOMPARE(large.result.pageSize, small.result.pageSize * (2048.0 / upm));

    auto first = [](const Export &e, const QString &text) {
        for (const auto &[t, w] : e.words)
            if (t == text)
                return std::optional<Word>(w);
        return std::optional<Word>();
    };
    int compared = 0;
    // Texts found in only the large export are skipped. The counter guards against a pass in which
    // too few words matched to test anything.
    for (const auto &[text, b] : large.words) {
        const std::optional<Word> a = first(small, text);
        if (!a)
            continue;
        ++compared;
        const double wa = (a->xMax - a->xMin) / small.labelSize, wb = (b.xMax - b.xMin) / large.labelSize;
        const double ha = (a->yMax - a->yMin) / small.labelSize, hb = (b.yMax - b.yMin) / large.labelSize;
        // A 1% tolerance on the size-normalised width and height.
        QVERIFY2(std::abs(wa - wb) <= 0.01 * wb && std::abs(ha - hb) <= 0.01 * hb,
                 qPrintable(QStringLiteral("%1: %2 x %3 against %4 x %5").arg(text).arg(wa).arg(ha).arg(wb).arg(hb)));
    }
    QVERIFY2(compared >= 5, qPrintable(QString::number(compared)));

    const std::optional<Word> a = first(small, QStringLiteral("baseline"));
    const std::optional<Word> b = first(large, QStringLiteral("baseline"));
    QVERIFY(a && b);
    // The baseline label's box, as fractions of each page's width and height, must agree within
    // 1e-3.
    const QSizeF s = small.result.pageSize, l = large.result.pageSize;
    const QString where = QStringLiteral("%1 %2 %3 %4 against %5 %6 %7 %8")
                              .arg(a->xMin / s.width()).arg(a->yMin / s.height())
                              .arg(a->xMax / s.width()).arg(a->yMax / s.height())
                              .arg(b->xMin / l.width()).arg(b->yMin / l.height())
                              .arg(b->xMax / l.width()).arg(b->yMax / l.height());
    QVERIFY2(std::abs(a->xMin / s.width() - b->xMin / l.width()) < 1e-3
                 && std::abs(a->xMax / s.width() - b->xMax / l.width()) < 1e-3
                 && std::abs(a->yMin / s.height() - b->yMin / l.height()) < 1e-3
                 && std::abs(a->yMax / s.height() - b->yMax / l.height()) < 1e-3,
             qPrintable(where));
}

void TestGlyphPdf::exportedPixels()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("noto.pdf"));
    QVERIFY(writeGlyphPdf(file, notoView()).ok());
    // An eighth of a point per pixel: the page is 804 x 670 pixels.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("9"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("low"))});
    const QImage low(dir.filePath(QStringLiteral("low.png")));
    QCOMPARE(low.size(), QSize(804, 670));
    // CID+20000 stands at the origin (2252, 2298 up from the bottom): its
    // box 54..972 by -85..841 is pixels 288..403 by 277..393.
    auto dark = [&](const QRect &r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(low.pixel(x, y)) < 96;
        return n;
    };
    // x runs (2252 + 54) / 8 ≈ 288 to (2252 + 972) / 8 = 403. y from the top runs (5356 − 3139) /
    // 8 ≈ 277 to (5356 − 2213) / 8 ≈ 393. The glyph must darken over a thousand pixels, with gray
    // below 96 counting as dark, while an empty patch elsewhere has none.
    QVERIFY2(dark(QRect(QPoint(288, 277), QPoint(403, 393))) > 1000,
             qPrintable(QString::number(dark(QRect(QPoint(288, 277), QPoint(403, 393))))));
    QCOMPARE(dark(QRect(QPoint(500, 100), QPoint(600, 150))), 0);

    // At one pixel per unit, the ICF's left edge (x 2298, one unit wide) is
    // BASE yellow across its pixels; beside it the page is white.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"), QStringLiteral("2290"), QStringLiteral("-y"),
         QStringLiteral("2500"), QStringLiteral("-W"), QStringLiteral("20"), QStringLiteral("-H"), QStringLiteral("20"),
         QStringLiteral("-png"), QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("edge"))});
    const QImage edge(dir.filePath(QStringLiteral("edge.png")));
    QCOMPARE(edge.size(), QSize(20, 20));
    auto yellowish = [](QRgb c) { return qBlue(c) + 60 < qRed(c) && qBlue(c) + 60 < qGreen(c); };
    QVERIFY(yellowish(edge.pixel(7, 10)) || yellowish(edge.pixel(8, 10)));
    // Pixel 2 is x 2292, away from the edge, and must be pure white.
    QCOMPARE(edge.pixel(2, 10), qRgb(255, 255, 255));
}

void TestGlyphPdf::refused_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    GlyphViewInputs in = exampleInputs(0);
    // The same `in` is changed in place, so each of the three rows differs only in units per em.
    for (const char *upm : {"", "0", "abc"}) {
        in.record->RealUPM = QString::fromLatin1(upm);
        QTest::newRow(qPrintable(QStringLiteral("units per em '%1'").arg(upm))) << in;
    }
    in = exampleInputs(0);
    in.useSizeGlyphView = 0;
    QTest::newRow("zoom 0") << in;
    in = exampleInputs(0);
    // Resetting the optional record leaves no record at all.
    in.record.reset();
    QTest::newRow("no record") << in;
}

void TestGlyphPdf::refused()
{
    QFETCH(GlyphViewInputs, in);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
    const GlyphPdfResult result = writeGlyphPdf(fresh, in);
    QCOMPARE(result.status, GlyphPdfStatus::Refused);
    // A refusal creates no file under the fresh name.
    QVERIFY(!QFile::exists(fresh));
    // An earlier file of that name is not touched either.
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    QFile f(old);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    QCOMPARE(writeGlyphPdf(old, in).status, GlyphPdfStatus::Refused);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("earlier"));
    // Hidden entries are listed too, so a leftover temporary file would show up beside old.pdf.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pdf")});
}

void TestGlyphPdf::failedWrite_data()
{
    QTest::addColumn<QString>("target");   // relative to a fresh folder
    QTest::newRow("missing folder") << "missing/x.pdf";
    QTest::newRow("a folder in the way") << "folder";
}

void TestGlyphPdf::failedWrite()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    // Each row gets a new folder holding a directory named "folder", so the row whose target is
    // "folder" writes onto a directory, and "missing/x.pdf" names a folder that does not exist.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(target);
    const GlyphPdfResult result = writeGlyphPdf(path, exampleInputs(0));
    QCOMPARE(result.status, GlyphPdfStatus::Failed);
    QVERIFY(!result.error.isEmpty());
    // On failure the path must not become a regular file.
    QVERIFY(!QFileInfo(path).isFile());
    // Nothing is left behind: no temporary file beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("folder")});
}

void TestGlyphPdf::writesOffTheInterfaceThread()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("worker.pdf"));
    const GlyphViewInputs view = notoView();
    GlyphPdfResult result;
    // The result is captured by reference and filled inside the worker. join() returns only after
    // the worker finishes, so the checks that follow read a finished result and a closed file.
    std::thread worker([&] { result = writeGlyphPdf(file, view); });
    worker.join();
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(pageSizeOf(file), QStringLiteral("6430 x 5356"));
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("NotoSansCJKjp-Regular")));
}

QTEST_MAIN(TestGlyphPdf)
#include "tst_glyphpdf.moc"
