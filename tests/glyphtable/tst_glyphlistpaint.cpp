// The glyph list's own painting and its code-point menu, as pure functions.

#include "glyphtable/glyphlistpaint.h"

#include <QPalette>
#include <QtTest>

using namespace GlyphListPaint;

namespace {

// The expected rectangles come from this size: the fill is 42×14 (height − 1) and the sort line
// sits at x = 41 (width − 1).
const QSize cellSize(42, 15);

QString hexOf(const QColor &c)
{
    // Upper-case #AARRGGBB, or "none" for an invalid colour, so a cell that paints nothing
    // compares against "none".
    return c.isValid() ? c.name(QColor::HexArgb).toUpper() : QStringLiteral("none");
}

} // namespace

class TestGlyphListPaint : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void sortLines_data();
    void sortLines();
    void header_data();
    void header();
    void appearance();
    void codePointMenu_data();
    void codePointMenu();
};

void TestGlyphListPaint::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("fill"); // "none": paints nothing

    // Stripes alternate by row parity: in light, even rows are white and odd rows F1F2F2.
    QTest::newRow("even row") << 0 << 10 << false << false << false << "#FFFFFFFF";
    QTest::newRow("odd row") << 1 << 10 << false << false << false << "#FFF1F2F2";
    QTest::newRow("even row, dark") << 2 << 10 << false << false << true << "#FF1F1F1F";
    QTest::newRow("odd row, dark") << 3 << 10 << false << false << true << "#FF171717";
    // The check tint replaces the stripe on both even and odd rows.
    QTest::newRow("checked") << 1 << 10 << false << true << false << "#FFD8D8FF";
    QTest::newRow("checked, dark") << 0 << 10 << false << true << true << "#FF4040FF";
    // A selected cell does not paint, whether or not it is checked.
    QTest::newRow("selected") << 1 << 10 << true << false << false << "none";
    QTest::newRow("selected and checked") << 1 << 10 << true << true << false << "none";
    // The empty area below the last glyph keeps its stripes and no tint.
    QTest::newRow("past the last row") << 11 << 10 << false << true << false << "#FFF1F2F2";
    // With no rows, row 4 is past the end and still takes the dark even stripe.
    QTest::newRow("empty list") << 4 << 0 << false << false << true << "#FF1F1F1F";
}

void TestGlyphListPaint::cells()
{
    QFETCH(int, row);
    QFETCH(int, rowCount);
    QFETCH(bool, selected);
    QFETCH(bool, checked);
    QFETCH(bool, dark);
    QFETCH(QString, fill);

    // The cell is in column 2 with GID sorting. Only the fill is checked here; sort lines are
    // tested separately.
    const CellState cell{row, 2, rowCount, selected, checked};
    const CellPaint p = cellPaint(cell, SortMode::GID, dark ? Appearance::Dark : Appearance::Light, cellSize);
    QCOMPARE(p.paints, fill != "none");
    QCOMPARE(hexOf(p.fill), fill);
    if (p.paints) // the last pixel row stays unpainted
        QCOMPARE(p.fillRect, QRect(0, 0, 42, 14));
}

void TestGlyphListPaint::sortLines_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QList<int>>("columns"); // columns with a line at their right edge

    // Modes are plain ints cast to SortMode. Mode n from 1 to 5 draws lines at the right edges of
    // columns n−1 and n, framing column n. For example, xMin (2) gives lines at columns 2 and 3.
    QTest::newRow("check boxes: column 0 only") << 0 << 5 << false << QList<int>{0};
    QTest::newRow("GID") << 1 << 5 << false << QList<int>{0, 1};
    QTest::newRow("xMin frames column 3") << 2 << 5 << true << QList<int>{2, 3};
    QTest::newRow("yMin") << 3 << 5 << false << QList<int>{3, 4};
    QTest::newRow("xMax") << 4 << 5 << false << QList<int>{4, 5};
    QTest::newRow("yMax") << 5 << 5 << true << QList<int>{5, 6};
    // Out-of-range modes on either side fall back to the line at column 0.
    QTest::newRow("unknown mode marks column 0") << 9 << 5 << false << QList<int>{0};
    QTest::newRow("negative mode marks column 0") << -1 << 5 << false << QList<int>{0};
    QTest::newRow("empty list: no lines") << 2 << 0 << false << QList<int>{};
}

void TestGlyphListPaint::sortLines()
{
    QFETCH(int, mode);
    QFETCH(int, rowCount);
    QFETCH(bool, dark);
    QFETCH(QList<int>, columns);

    // rowCount + 3 lies in the empty area, and lines are expected there as in a glyph row. With
    // rowCount 0 both rows are past the end and no line shows.
    for (int row : {0, rowCount + 3}) { // a glyph row and the empty area below
        QList<int> marked;
        for (int column = 0; column < 12; ++column) {
            const CellState cell{row, column, rowCount, false, false};
            const CellPaint p = cellPaint(cell, SortMode(mode), dark ? Appearance::Dark : Appearance::Light, cellSize);
            if (!p.sortLine)
                continue;
            marked << column;
            // Full cell height from y 0 to 15 at x = 41, the last pixel column of a 42-wide cell.
            QCOMPARE(p.sortLineAt, QLine(41, 0, 41, 15));
            QCOMPARE(hexOf(p.sortLineColor), dark ? "#FF333333" : "#FFD5D5D5");
        }
        QCOMPARE(marked, columns);
    }
    // A selected cell draws no line either.
    const CellPaint selected = cellPaint({0, 0, rowCount, true, false}, SortMode(mode), Appearance::Light, cellSize);
    QVERIFY(!selected.sortLine);
}

void TestGlyphListPaint::header_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<QRect>("background");
    QTest::addColumn<QString>("backgroundColor");
    QTest::addColumn<QString>("ruleColor");
    QTest::addColumn<QLine>("separator"); // null: none
    QTest::addColumn<QString>("separatorColor");

    // Light separators are C0C0C0 at 40 % (alpha 102), not alpha 0x99 (60 %).
    QTest::newRow("light, bordered") << 0 << false << true << QRect(0, 1, 40, 17) << "#FFFFFFFF" << "#FFD5D5D5"
                                     << QLine(38, 5, 38, 12) << "#66C0C0C0";
    // Without a border the background starts at y 0 rather than 1, the separator moves from x 38
    // to 39, and the rule is DFDFDF instead of D5D5D5.
    QTest::newRow("light, no border") << 3 << false << false << QRect(0, 0, 40, 17) << "#FFFFFFFF" << "#FFDFDFDF"
                                      << QLine(39, 5, 39, 12) << "#66C0C0C0";
    QTest::newRow("dark, bordered") << 6 << true << true << QRect(0, 1, 40, 17) << "#FF171717" << "#FF383838"
                                    << QLine(38, 5, 38, 12) << "#FF303030";
    // The last column by count (the hidden twelfth) has no separator; the
    // last visible one has.
    QTest::newRow("last column") << 11 << false << true << QRect(0, 1, 40, 17) << "#FFFFFFFF" << "#FFD5D5D5"
                                 << QLine() << "none";
    QTest::newRow("last column, dark") << 11 << true << true << QRect(0, 1, 40, 17) << "#FF171717" << "#FF383838"
                                       << QLine() << "none";
}

void TestGlyphListPaint::header()
{
    QFETCH(int, column);
    QFETCH(bool, dark);
    QFETCH(bool, bordered);
    QFETCH(QRect, background);
    QFETCH(QString, backgroundColor);
    QFETCH(QString, ruleColor);
    QFETCH(QLine, separator);
    QFETCH(QString, separatorColor);

    // Twelve columns in a 40×17 header, so column 11 is the last by count.
    const HeaderPaint p = headerPaint(column, 12, dark ? Appearance::Dark : Appearance::Light, QSize(40, 17), bordered);
    QCOMPARE(p.backgroundRect, background);
    QCOMPARE(hexOf(p.background), backgroundColor);
    // The rule always runs the full width along the last pixel row (17 − 1 = 16).
    QCOMPARE(p.rule, QLine(0, 16, 40, 16));
    QCOMPARE(hexOf(p.ruleColor), ruleColor);
    QCOMPARE(p.separator, !separator.isNull());
    if (p.separator)
        QCOMPARE(p.separatorLine, separator);
    // The colour is compared even when there is no separator, and it must then be invalid
    // ("none").
    QCOMPARE(hexOf(p.separatorColor), separatorColor);
}

void TestGlyphListPaint::appearance()
{
    QPalette palette;
    // Only the Window colour is set: a light grey gives Light and a dark grey gives Dark.
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    QCOMPARE(appearanceOf(palette), Appearance::Light);
    palette.setColor(QPalette::Window, QColor(50, 50, 50));
    QCOMPARE(appearanceOf(palette), Appearance::Dark);
}

void TestGlyphListPaint::codePointMenu_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("copyText");
    QTest::addColumn<QString>("copyCharacters");

    // An empty cell gives a disabled entry with fixed text and nothing to copy.
    QTest::newRow("no code point") << "" << "Not have character code" << false << "" << "";
    QTest::newRow("one") << "U+0041" << "U+0041" << true << "U+0041" << "A";
    QTest::newRow("two") << "U+0041,U+0061" << "U+0041,U+0061" << true << "U+0041,U+0061" << "A,a";
    QTest::newRow("beyond the BMP") << "U+1F600" << "U+1F600" << true << "U+1F600" << QString::fromUtf8("😀");
    // U+10FFFD lies beyond the BMP and comes out as the surrogate pair DBFF DFFD in the QString.
    QTest::newRow("plane 16") << "U+10FFFD" << "U+10FFFD" << true << "U+10FFFD"
                              << QString(QChar(0xDBFF)) + QChar(0xDFFD);
    // Characters are joined with commas like the codes, so a space and a comma give " ,,".
    QTest::newRow("space and comma") << "U+0020,U+002C" << "U+0020,U+002C" << true << "U+0020,U+002C" << " ,,";
    // Not Unicode scalar values: no lone surrogate, nothing past U+10FFFF.
    QTest::newRow("surrogate") << "U+D800" << "U+D800" << true << "U+D800" << "";
    // An invalid code keeps its place as an empty slot between commas: "A,,a".
    QTest::newRow("surrogate between letters") << "U+0041,U+DFFF,U+0061" << "U+0041,U+DFFF,U+0061" << true
                                               << "U+0041,U+DFFF,U+0061" << "A,,a";
    QTest::newRow("past U+10FFFF") << "U+110000" << "U+110000" << true << "U+110000" << "";
    // Seven hex digits are rejected even though the value 0x41 would be valid. The text stays
    // enabled and copyable.
    QTest::newRow("seven digits") << "U+0000041" << "U+0000041" << true << "U+0000041" << "";
}

void TestGlyphListPaint::codePointMenu()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, copyText);
    QFETCH(QString, copyCharacters);

    const CodePointMenuEntry entry = codePointMenuEntry(cell);
    QCOMPARE(entry.text, text);
    QCOMPARE(entry.enabled, enabled);
    QCOMPARE(entry.copyText, copyText);
    QCOMPARE(entry.copyCharacters, copyCharacters);
    // Whatever the cell holds, the text round-trips through UTF-8 unchanged.
    QCOMPARE(QString::fromUtf8(entry.copyCharacters.toUtf8()), entry.copyCharacters);
}

QTEST_GUILESS_MAIN(TestGlyphListPaint)
#include "tst_glyphlistpaint.moc"
