// The same renderer on a PDF page: the page is exactly the scene's size and
// labels stand where the scene puts them, at their size in font units.
#include "support/glyphviewtestsupport.h"

#include "glyphview/glyphrenderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestGlyphPdf : public QObject {
    Q_OBJECT
private slots:
    void labelsStandOnTheirPoints();
};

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
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    QVERIFY(info.waitForFinished(30000));
    const QByteArray infoOut = info.readAllStandardOutput();
    QVERIFY2(QString::fromUtf8(infoOut).contains(QRegularExpression(QStringLiteral("Page size: +3500 x 3500 pts"))),
             infoOut.constData());

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // "baseline" at (16, y0 - 48) = (16, 1402) up from the bottom: its text
    // box's lower edge lies 2098 below the top of the page.
    const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">baseline</word>)re"));
    const QRegularExpressionMatch m = word.match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out.left(2000)));
    QVERIFY2(std::abs(m.captured(1).toDouble() - 16) <= 1, qPrintable(m.captured(0)));
    QVERIFY2(std::abs(m.captured(4).toDouble() - 2098) <= 1, qPrintable(m.captured(0)));
}

QTEST_MAIN(TestGlyphPdf)
#include "tst_glyphpdf.moc"
