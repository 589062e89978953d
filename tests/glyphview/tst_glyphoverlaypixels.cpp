// The overlays of the Noto Sans CJK JP record painted into an image: each
// edge on its exact pixel row or column, in its colour, and the dashes of a
// computed edge.
#include "support/glyphviewtestsupport.h"

#include "glyphview/glyphrenderer.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

Q_DECLARE_METATYPE(GlyphViewInputs)

namespace {

QImage paint(const GlyphViewInputs &in)
{
    QImage image(in.viewSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QtTextMeasure measure(&image);
    SquareOutlines outlines;  // GID 20000 has no outline: nothing under the lines
    const GlyphScene scene = buildScene(in, measure, outlines);
    QPainter painter(&image);
    renderScene(painter, scene);
    painter.end();
    return image;
}

QString hex(QRgb c)
{
    return QString::asprintf("%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
}

// 800x600 at zoom 250, light mode, no font-wide line, CID+20000 selected:
// origin 159.5 / 205.5, so column 159 and row 394.
GlyphViewInputs noto()
{
    GlyphViewInputs in = exampleInputs(0);
    in.record = notoRecord();
    in.selected = notoRow();
    fontWideLinesOff(in.prefs);
    return in;
}

using Samples = QStringList;  // "column,row=RRGGBB"

} // namespace

class TestGlyphOverlayPixels : public QObject {
    Q_OBJECT
private slots:
    void notoOverlays_data();
    void notoOverlays();
    void computedEdgeIsDashed();
};

void TestGlyphOverlayPixels::notoOverlays_data()
{
    QTest::addColumn<GlyphViewInputs>("in");
    QTest::addColumn<Samples>("samples");

    // Samples lie away from the labels; each line is checked on its pixel
    // and, where it matters, on the pixels beside it.
    GlyphViewInputs in = noto();
    in.prefs.icf = true;
    QTest::newRow("ICF box, all four given: solid")
        << in
        << Samples{"175,413=CCCC00", "175,412=FFFFFF", "175,414=FFFFFF",   // bottom -74
                   "175,185=CCCC00", "175,184=FFFFFF", "175,186=FFFFFF",   // top 834
                   "171,300=CCCC00", "170,300=FFFFFF", "172,300=FFFFFF",   // left 46
                   "398,300=CCCC00", "397,300=FFFFFF", "399,300=FFFFFF",   // right 954
                   "175,424=FFFFFF", "409,300=FFFFFF"};

    in = noto();
    in.prefs.embox = true;
    QTest::newRow("em box, idtp computed")
        << in
        << Samples{"165,424=CCCC00", "165,423=FFFFFF", "165,425=FFFFFF",   // bottom ideo -120
                   "159,300=CCCC00", "158,300=FFFFFF", "160,300=FFFFFF",   // left ideo 0
                   "162,174=CCCC00", "160,174=FFFFFF",                     // top 880, dashed
                   "409,178=CCCC00", "409,175=FFFFFF",                     // right 1000, dashed
                   "175,413=FFFFFF"};

    in = noto();
    in.prefs.baseAlphabetic = true;
    QTest::newRow("alphabetic baselines")
        << in
        << Samples{"500,394=CCCC00", "500,393=FFFFFF", "500,395=FFFFFF",   // horizontal romn 0
                   "189,300=CCCC00", "188,300=FFFFFF", "190,300=FFFFFF",   // vertical romn 120
                   "189,500=CCCC00", "5,394=CCCC00"};

    in = noto();
    in.prefs.advance = true;
    in.prefs.rect = false;
    QTest::newRow("advance lines across the view")
        << in
        << Samples{"159,300=FF00FF", "409,300=FF00FF", "159,500=FF00FF",    // origin and advance 1000
                   "600,174=FF00FF", "600,424=FF00FF",                     // em-box top 880, one em below
                   "600,173=FFFFFF", "600,175=FFFFFF"};
    in.prefs.rect = true;
    QTest::newRow("advance box")
        << in
        << Samples{"159,300=FF00FF", "409,300=FF00FF", "300,174=FF00FF", "300,424=FF00FF",
                   "600,174=FFFFFF", "159,150=FFFFFF", "409,500=FFFFFF"};
    in.prefs.vertical = true;
    in.selected->vorg = QStringLiteral("800");
    QTest::newRow("advance box from the vertical origin")
        << in << Samples{"300,194=FF00FF", "300,444=FF00FF", "300,174=FFFFFF", "159,300=FF00FF"};

    // Blue mode, every overlay on: BASE and advance both white, the
    // background 3C65DA between them.
    in = noto();
    in.prefs.colorMode = 2;
    in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = in.prefs.advance = true;
    in.prefs.rect = false;
    QTest::newRow("blue, everything")
        << in
        << Samples{"175,413=FFFFFF", "171,300=FFFFFF", "398,300=FFFFFF", "165,424=FFFFFF", "500,394=FFFFFF",
                   "189,300=FFFFFF", "409,300=FFFFFF", "600,174=FFFFFF", "250,300=3C65DA", "175,412=3C65DA"};
}

void TestGlyphOverlayPixels::notoOverlays()
{
    QFETCH(GlyphViewInputs, in);
    QFETCH(Samples, samples);
    const QImage image = paint(in);
    QStringList wrong;
    for (const QString &sample : samples) {
        const QStringList parts = sample.split(QRegularExpression(QStringLiteral("[,=]")));
        const QRgb c = image.pixel(parts[0].toInt(), parts[1].toInt());
        if (hex(c) != parts[2])
            wrong << sample + QStringLiteral(" got ") + hex(c);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestGlyphOverlayPixels::computedEdgeIsDashed()
{
    // The em box's computed top (row 174) from its left end at 159.5, and its
    // computed right (column 409) down from 425.5; the given bottom (row 424)
    // is continuous. Whole pixels only: dash ends fall on half pixels.
    GlyphViewInputs in = noto();
    in.prefs.colorMode = 2;
    in.prefs.embox = true;
    const QImage image = paint(in);
    auto runAlongRow = [&](int row, int from, int to) {
        QString s;
        for (int x = from; x < to; ++x)
            s += image.pixel(x, row) == qRgb(255, 255, 255) ? '#' : '.';
        return s;
    };
    // Pixel 160 (between 159.5 and 161.5) is off; then 5 on, 3 off, each with
    // a half-covered pixel at its ends.
    QString top;
    for (int x : {160, 162, 163, 164, 165, 167, 168, 170, 171, 172, 173, 175, 176, 178})
        top += image.pixel(x, 174) == qRgb(255, 255, 255) ? '#' : '.';
    QCOMPARE(top, QStringLiteral(".####..####..#"));
    QString right;
    for (int y : {175, 177, 178, 179, 180, 182, 183, 185, 186, 187, 188, 190, 191, 193})
        right += image.pixel(409, y) == qRgb(255, 255, 255) ? '#' : '.';
    QCOMPARE(right, QStringLiteral(".####..####..#"));
    QCOMPARE(runAlongRow(424, 165, 175), QStringLiteral("##########"));
}

QTEST_MAIN(TestGlyphOverlayPixels)
#include "tst_glyphoverlaypixels.moc"
