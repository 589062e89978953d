// FreeType outlines against the glyph boxes tx prints for the same faces,
// the face index of a collection, and glyphs that cannot be drawn.
#include "support/glyphviewtestsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kNoto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kIpaGothic = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");

} // namespace

class TestGlyphOutline : public QObject {
    Q_OBJECT
private slots:
    void boundsMatchTx_data();
    void boundsMatchTx();
    void nothingToDraw_data();
    void nothingToDraw();
    void faceIndexOfCollection();
};

void TestGlyphOutline::boundsMatchTx_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("gid");
    QTest::addColumn<QRect>("box");   // left, bottom, right, top as tx prints them

    const struct {
        const char *fixture;
        QString font;
        int face;
    } files[] = {{"noto-face0.mtx", kNoto, 0}, {"noto-face4.mtx", kNoto, 4},
                 {"dejavu-sans.mtx", kDejaVu, 0}, {"ipag.mtx", kIpaGothic, 0}};
    // glyph[88] {u,0x0075,1298,{174,-29,1112,1120}}
    const QRegularExpression line(QStringLiteral(R"(^glyph\[(\d+)\] \{[^{]*\{(-?\d+),(-?\d+),(-?\d+),(-?\d+)\}\}$)"));
    for (const auto &f : files) {
        QFile file(QStringLiteral(GLYVORA_FIXTURES "/glyphview/") + QLatin1String(f.fixture));
        QVERIFY2(file.open(QIODevice::ReadOnly), f.fixture);
        int rows = 0;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw));
            if (!m.hasMatch())
                continue;
            const QRect box(QPoint(m.captured(2).toInt(), m.captured(3).toInt()),
                            QPoint(m.captured(4).toInt(), m.captured(5).toInt()));
            QTest::addRow("%s gid %s", f.fixture, qPrintable(m.captured(1)))
                << f.font << f.face << m.captured(1).toInt() << box;
            ++rows;
        }
        QVERIFY2(rows > 0, f.fixture);
    }
}

void TestGlyphOutline::boundsMatchTx()
{
    QFETCH(QString, font);
    QFETCH(int, face);
    QFETCH(int, gid);
    QFETCH(QRect, box);
    if (!QFile::exists(font))
        QSKIP("font package not installed");
    GlyphOutlineSource source;
    source.setFace(font, face);
    const QPainterPath path = source.outline(gid);
    QCOMPARE(path.fillRule(), Qt::WindingFill);
    // tx writes an empty glyph as a box of zeros.
    if (box == QRect(QPoint(0, 0), QPoint(0, 0))) {
        QVERIFY(path.isEmpty());
        return;
    }
    QVERIFY(!path.isEmpty());
    // tx rounds the exact extrema outward; CFF coordinates come rounded from
    // FreeType. One unit either way covers both.
    const QRectF b = path.boundingRect();
    const QString got = QStringLiteral("%1 %2 %3 %4").arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom());
    QVERIFY2(std::abs(b.left() - box.left()) <= 1, qPrintable(got));
    QVERIFY2(std::abs(b.top() - box.top()) <= 1, qPrintable(got));          // y up: top() is the bottom
    QVERIFY2(std::abs(b.right() - box.right()) <= 1, qPrintable(got));
    QVERIFY2(std::abs(b.bottom() - box.bottom()) <= 1, qPrintable(got));
}

void TestGlyphOutline::nothingToDraw_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<qint64>("gid");
    QTest::newRow("empty glyph 65534") << kNoto << qint64(65534);
    QTest::newRow("past the last glyph") << kNoto << qint64(65535);
    QTest::newRow("far past the last glyph") << kNoto << qint64(99999);
    QTest::newRow("negative") << kNoto << qint64(-1);
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/font.otf") << qint64(1);
    QTest::newRow("not a font") << QStringLiteral(GLYVORA_FIXTURES "/glyphview/README") << qint64(1);
    QTest::newRow("no file") << QString() << qint64(1);
}

void TestGlyphOutline::nothingToDraw()
{
    QFETCH(QString, font);
    QFETCH(qint64, gid);
    GlyphOutlineSource source;
    source.setFace(font, 0);
    QVERIFY(source.outline(gid).isEmpty());
    QVERIFY(source.outline(gid).isEmpty());  // the same answer again, from the cache or not
}

void TestGlyphOutline::faceIndexOfCollection()
{
    // Every face of the Noto collection shares one CFF, so it cannot tell a
    // wrong face index apart: this collection's faces differ in GID 1.
    QTemporaryDir dir;
    const QString ttc = dir.filePath(QStringLiteral("two.ttc"));
    QString error;
    QVERIFY2(makeTestFont(QStringLiteral("twoface"), ttc, &error), qPrintable(error));
    GlyphOutlineSource source;
    source.setFace(ttc, 0);
    QCOMPARE(source.glyphCount(), 2);
    QCOMPARE(source.outline(1).boundingRect(), QRectF(0, 0, 500, 500));
    source.setFace(ttc, 1);
    QCOMPARE(source.outline(1).boundingRect(), QRectF(0, 0, 700, 700));
    source.setFace(ttc, 2);
    QVERIFY(source.outline(1).isEmpty());
    source.setFace(ttc, 0);
    QCOMPARE(source.outline(1).boundingRect(), QRectF(0, 0, 500, 500));
}

QTEST_MAIN(TestGlyphOutline)
#include "tst_glyphoutline.moc"
