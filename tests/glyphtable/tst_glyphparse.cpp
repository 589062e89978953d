// Parses of captured spot and tx output into the glyph table, without
// running the tools.

#include "glyphtable/glyphnumbers.h"
#include "glyphtable/glyphparse.h"
#include "support/glyphtesttools.h"

#include <QtTest>

using namespace GlyphParse;
using GlyphTestTools::readFixture;

namespace {

// "gid=name|xMin,yMin,xMax,yMax" for every GID, joined by ";".
QString summarize(const GlyphTable &t)
{
    // Each row is "gid=name|xMin,yMin,xMax,yMax". The multi-argument arg() fills %2 to %6 in
    // order, so glyph 2 named "A" with box 10,0,590,700 prints as "2=A|10,0,590,700". All five
    // arrays must hold at least glyphCount() entries.
    QStringList parts;
    for (int g = 0; g < t.glyphCount(); ++g)
        parts << QStringLiteral("%1=%2|%3,%4,%5,%6")
                     .arg(g)
                     .arg(t.arr_Name[g], t.arr_xMin[g], t.arr_yMin[g], t.arr_xMax[g], t.arr_yMax[g]);
    // An empty table gives an empty string, which is what the rows with no glyphs and the refused
    // rows expect.
    return parts.join(u';');
}

// A pre-sized table, so that a parser fed one table's output alone has rows at every GID to write
// into.
GlyphTable tableOf(int glyphs)
{
    GlyphTable t;
    t.resizeAll(glyphs);
    return t;
}

// The heading line tx prints before the glyph lines. The range parse refuses a listing without it
// (see the "no heading" row).
const QString header = QStringLiteral("### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n");

} // namespace

// QtTest runs each private slot as a test, and feeds the rows of each slot ending in _data to the
// slot of the same name without that suffix.
class TestGlyphParse : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void formatNumber();

    void namesAndBoxesOfOddNames();
    void namesAndBoxes_data();
    void namesAndBoxes();
    void namesAndBoxesRange_data();
    void namesAndBoxesRange();

    void codepoints_data();
    void codepoints();
    void exclusionList();

    void advanceWidths_data();
    void advanceWidths();

    void verticalMetrics_data();
    void verticalMetrics();

    void vorg_data();
    void vorg();
    void vorgOfNoto();

    void emboxTop_data();
    void emboxTop();
    void verticalOrigins();
};

void TestGlyphParse::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<qint64>("integer");
    // The integer column shows leadingInt64 cutting toward zero: 12.7 gives 12 and -0.5 gives 0.
    // Unreadable or empty text gives 0.
    QTest::newRow("whole") << "-250" << -250.0 << qint64(-250);
    QTest::newRow("fraction cut toward zero") << "12.7" << 12.7 << qint64(12);
    QTest::newRow("negative fraction") << "-0.5" << -0.5 << qint64(0);
    QTest::newRow("empty") << "" << 0.0 << qint64(0);
    QTest::newRow("not a number") << "abc" << 0.0 << qint64(0);
    // Leading blanks are skipped and reading stops at the first character that is not part of a
    // number, so " 5x" reads as 5.
    QTest::newRow("leading number only") << " 5x" << 5.0 << qint64(5);
    QTest::newRow("plus sign") << "+7" << 7.0 << qint64(7);
    // The double keeps the magnitude (1e20), while the 64-bit value clamps to the qint64 limit
    // instead of wrapping.
    QTest::newRow("too large saturates") << "99999999999999999999" << 1e20 << std::numeric_limits<qint64>::max();
    QTest::newRow("too small saturates") << "-99999999999999999999" << -1e20 << std::numeric_limits<qint64>::min();
}

void TestGlyphParse::numbers()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(qint64, integer);
    // Both readers get the same text, so each row pins the double and the integer reading side by
    // side.
    QCOMPARE(GlyphNumbers::leadingNumber(text), number);
    QCOMPARE(GlyphNumbers::leadingInt64(text), integer);
}

void TestGlyphParse::formatNumber()
{
    // Whole values print with no fraction or exponent, so 1000000.0 stays "1000000", while 12.5
    // keeps its fraction.
    QCOMPARE(GlyphNumbers::formatNumber(1000000.0), QStringLiteral("1000000"));
    QCOMPARE(GlyphNumbers::formatNumber(-120.0), QStringLiteral("-120"));
    QCOMPARE(GlyphNumbers::formatNumber(880.0), QStringLiteral("880"));
    QCOMPARE(GlyphNumbers::formatNumber(12.5), QStringLiteral("12.5"));
}

void TestGlyphParse::namesAndBoxesOfOddNames()
{
    // Names with a comma, a double quote and a blank stay whole and leave
    // the box where it belongs.
    GlyphTable t;
    // The return value is the last GID read (6 for a seven-glyph face), not a count.
    QCOMPARE(parseNamesAndBoxes(readFixture("oddnames.mtx.txt"), false, 7, t), 6);
    QCOMPARE(summarize(t), QStringLiteral("0=.notdef|10,0,590,700;1=space|0,0,0,0;2=A|10,0,590,700;"
                                              "3=a,b|10,0,590,700;4=q\"t|10,0,590,700;5=B|10,0,590,700;"
                                              "6=x y|10,0,590,700"));
    // Besides the names and boxes, the parse sizes every other per-glyph array to the glyph count,
    // so later parsers can index any GID.
    for (const QStringList *a : {&t.arr_advanceWidth, &t.arr_advanceHeight, &t.arr_vmtxTSB, &t.arr_VORG,
                                 &t.arr_codepoint, &t.arr_checkbox})
        QCOMPARE(a->size(), 7);
}

void TestGlyphParse::namesAndBoxes_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("isCID");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("expected");

    // count: the face's own glyph count, -1 when it is not known. A listing
    // that is not exactly glyph[0] to glyph[n-1] is refused: last -2, no table.
    const int refused = GlyphParse::InvalidListing;
    const QString a = QStringLiteral("glyph[0] {A,0x0041,600,{10,0,590,700}}\n");
    const QString b = QStringLiteral("glyph[1] {B,0x0042,600,{1,2,3,4}}\n");
    // In a CID-keyed listing, the number printed as the name becomes "CID+n", e.g. "0" becomes
    // "CID+0".
    QTest::newRow("CID-keyed") << header + "glyph[0] {0,5,1000,{100,-120,900,880}}\n"
                                           "glyph[1] {1,14,224,{0,0,0,0}}\n"
                                           "glyph[2] {2,14,323,{95,-13,227,749}}\n"
                               << true << 3 << 2
                               << "0=CID+0|100,-120,900,880;1=CID+1|0,0,0,0;2=CID+2|95,-13,227,749";
    // With the count unknown (-1), any gap-free listing from glyph[0] is accepted; two lines give
    // last GID 1.
    QTest::newRow("count not known") << header + a + b << false << -1 << 1 << "0=A|10,0,590,700;1=B|1,2,3,4";
    // A heading with no glyph lines and an expected count of 0 is not refused: it gives last -1
    // and an empty table.
    QTest::newRow("header only, no glyphs") << header << false << 0 << -1 << "";
    QTest::newRow("empty output, count not known") << "" << false << -1 << -1 << "";
    // If a count is known, the listing must reach exactly glyph[count-1]. A heading alone against
    // 2 expected glyphs is refused.
    QTest::newRow("header only, 2 glyphs expected") << header << false << 2 << refused << "";
    QTest::newRow("ends short") << header + a << false << 2 << refused << "";
    QTest::newRow("one glyph more than the font") << header + a + b << false << 1 << refused << "";
    // A repeated GID is refused even when the count is unknown, since the GIDs must run 0, 1, 2
    // and so on.
    QTest::newRow("repeated line") << header + a + b + "glyph[0] {Z,-,1,{9,9,9,9}}\n" << false << -1 << refused << "";
    // GIDs past 65534 are refused, including one too large for a 64-bit integer.
    QTest::newRow("GID past 65,534") << header + a + "glyph[65535] {C,-,1,{5,5,5,5}}\n"
                                            "glyph[99999999999999999999] {D,-,1,{5,5,5,5}}\n"
                                     << false << -1 << refused << "";
    QTest::newRow("missing line") << header + a + "glyph[2] {C,-,1,{5,6,7,8}}\n" << false << 3 << refused << "";
    QTest::newRow("lines out of order") << header + b + a << false << 2 << refused << "";
    QTest::newRow("short line") << header + a + "glyph[1] {B,{1,2,3,4}}\n" << false << 2 << refused << "";
    QTest::newRow("box of three values") << header + a + "glyph[1] {B,-,1,{1,2,3}}\n" << false << 2 << refused << "";
    // Any line after the heading that does not parse as a glyph line refuses the whole listing.
    QTest::newRow("a line that is no glyph line") << header + "tx: (ttr) name: FontName missing\n" + a << false << 1
                                                  << refused << "";
    // What tx prints for a CFF glyph named "A\nglyph[2] {Z,0x0041,1,{1,2,3,4}}":
    // the forged line took glyph 2's place and the real glyph 2 was lost.
    QTest::newRow("glyph name holding a line feed")
        << header + "glyph[0] {.notdef,-,600,{100,0,500,700}}\nglyph[1] {A\n"
                    "glyph[2] {Z,0x0041,1,{1,2,3,4}},0x0041,600,{100,0,500,700}}\n"
                    "glyph[2] {B,0x0042,600,{100,0,500,700}}\nglyph[3] {C,-,600,{100,0,500,700}}\n"
        << false << 4 << refused << "";
    // A trailing carriage return is stripped, so CR LF output parses the same as LF.
    QTest::newRow("CR LF") << header + "glyph[0] {A,0x0041,600,{10,0,590,700}}\r\n" << false << 1 << 0
                           << "0=A|10,0,590,700";
    // An opening brace inside a name is kept, and the box is still found: "a{b" with box 1,2,3,4.
    QTest::newRow("brace in a name") << header + "glyph[0] {a{b,-,5,{1,2,3,4}}\n" << false << 1 << 0
                                     << "0=a{b|1,2,3,4";
    // Box values are stored as the printed text, not rounded: 1.5 and 4.25 survive.
    QTest::newRow("fractional box kept as printed") << header + "glyph[0] {A,-,5,{1.5,-2,3,4.25}}\n" << false << 1
                                                    << 0 << "0=A|1.5,-2,3,4.25";
}

void TestGlyphParse::namesAndBoxes()
{
    QFETCH(QString, output);
    QFETCH(bool, isCID);
    QFETCH(int, count);
    QFETCH(int, last);
    QFETCH(QString, expected);
    GlyphTable t;
    // The refused rows expect zero rows afterwards, so the parse must reset this three-row table
    // even when it refuses.
    t.resizeAll(3); // a previous table's values must not survive
    t.arr_Name[0] = "stale";
    QString problem;
    QCOMPARE(parseNamesAndBoxes(output, isCID, count, t, &problem), last);
    // A problem text is filled in exactly when the listing is refused.
    QCOMPARE(problem.isEmpty(), last != GlyphParse::InvalidListing);
    // The row count is last + 1, clamped at 0. For example, last 2 gives 3 rows, while -1 (empty)
    // and -2 (refused) both give 0.
    const int rows = std::max(0, last + 1);
    QCOMPARE(t.glyphCount(), rows);
    QCOMPARE(t.arr_codepoint.size(), rows);
    QCOMPARE(summarize(t), expected);
}

void TestGlyphParse::namesAndBoxesRange_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("isCID");
    QTest::addColumn<QString>("expected"); // empty: refused

    // Lines 3..6 of the odd names, as tx -g 3-6 prints them.
    const QStringList odd = readFixture("oddnames.mtx.txt").split(u'\n');
    const QString oddRange = QStringList(odd.mid(0, 1) + odd.mid(4, 4)).join(u'\n') + u'\n';
    const QString c = QStringLiteral("glyph[7] {C,-,5,{1,2,3,4}}\n");
    const QString d = QStringLiteral("glyph[8] {D,-,5,{5,6,7,8}}\n");
    // The part is indexed from 0: row 0 here is GID 3, so summarize prints 0 for "a,b".
    QTest::newRow("odd names 3..6") << oddRange << 3 << 6 << false
                                    << "0=a,b|10,0,590,700;1=q\"t|10,0,590,700;2=B|10,0,590,700;3=x y|10,0,590,700";
    QTest::newRow("CID-keyed") << header + "glyph[7] {7,14,224,{0,0,0,0}}\n" << 7 << 7 << true << "0=CID+7|0,0,0,0";
    QTest::newRow("CR LF") << header + "glyph[7] {C,-,5,{1,2,3,4}}\r\n" << 7 << 7 << false << "0=C|1,2,3,4";
    // Fewer lines than first..last is refused, as is one line too many or a listing starting at
    // another GID.
    QTest::newRow("a glyph short") << header + c << 7 << 8 << false << "";
    QTest::newRow("a glyph more") << header + c + d << 7 << 7 << false << "";
    QTest::newRow("starts elsewhere") << header + d << 7 << 7 << false << "";
    // Inside a range, a blank line between glyph lines refuses the listing.
    QTest::newRow("blank line") << header + c + "\n" + d << 7 << 8 << false << "";
    QTest::newRow("no heading") << c + d << 7 << 8 << false << "";
    // A last line without its line feed is refused in the range parse.
    QTest::newRow("last line unended") << header + c + d.chopped(1) << 7 << 8 << false << "";
    QTest::newRow("box of three values") << header + c + "glyph[8] {D,-,5,{5,6,7}}\n" << 7 << 8 << false << "";
}

void TestGlyphParse::namesAndBoxesRange()
{
    QFETCH(QString, output);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, isCID);
    QFETCH(QString, expected);
    NamesAndBoxes part;
    // The call returns true exactly when the part was accepted. Rows with an empty expected string
    // stop here.
    QCOMPARE(parseNamesAndBoxesRange(output, first, last, isCID, part), !expected.isEmpty());
    if (expected.isEmpty())
        return;
    GlyphTable t;
    // The five arrays are copied into a table only so that summarize can print them.
    t.arr_Name = part.name;
    t.arr_xMin = part.xMin;
    t.arr_yMin = part.yMin;
    t.arr_xMax = part.xMax;
    t.arr_yMax = part.yMax;
    QCOMPARE(summarize(t), expected);
    // namesCID records whether the names were built as "CID+n".
    QCOMPARE(part.namesCID, isCID);
}

void TestGlyphParse::codepoints_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("expected");

    const QString f1 = readFixture("oddnames.cmap.txt");
    // A GID with several code points lists them comma-joined in input order. Unmapped GIDs stay
    // empty.
    QTest::newRow("oddnames") << f1
                              << QStringList{"", "U+0020", "U+0041,U+0061", "U+0042", "", "U+1F600", "U+0043"};
    // The appended lines trace each rule. Key 0 and 0x1F are dropped. [0010FFFD]=5 appends
    // "U+10FFFD" after U+1F600, keeping at least four hex digits. GID 99 lies past the table. "[
    // 0042 ] = 3" is read despite its blanks and adds a duplicate. Lines with no '=', an
    // unreadable key, a non-numeric, negative or overflowing GID change nothing.
    QTest::newRow("edited") << f1 + "[00000000]=0 \n[0010FFFD]=5 \n[00000041]=99 \n[ 0042 ] = 3\n"
                                    "[0000001F]=4 \n[00000044]\n[zz]=1 \n[00000045]=x \n[00000046]=-1 \n"
                                    "[00000047]=99999999999999999999 \n"
                            << QStringList{"",       "U+0020", "U+0041,U+0061", "U+0042,U+0042",
                                           "",       "U+1F600,U+10FFFD", "U+0043"};
    // Heading lines alone map nothing.
    QTest::newRow("header only") << QStringLiteral("--- encoding[2]\nplatformId=3\n--- [code]=glyphId\n")
                                 << QStringList{"", "", "", "", "", "", ""};
    // Four-digit keys and CR LF endings are read like the eight-digit form.
    QTest::newRow("BMP lines, CR LF") << QStringLiteral("[0020]=1 \r\n[4E00]=2 \r\n")
                                      << QStringList{"", "U+0020", "U+4E00", "", "", "", ""};
}

void TestGlyphParse::codepoints()
{
    QFETCH(QString, output);
    QFETCH(QStringList, expected);
    GlyphTable t = tableOf(7);
    // The parse writes into arr_codepoint of the pre-sized seven-row table.
    parseCodepoints(output, t);
    QCOMPARE(t.arr_codepoint, expected);
}

void TestGlyphParse::exclusionList()
{
    // The list holds one uppercase hex text per value below 0x20, without leading zeros: index 10
    // is "A" and 16 is "10".
    const QStringList list = exclusionCodePoint();
    QCOMPARE(list.size(), 32);
    QCOMPARE(list.first(), QString());
    QCOMPARE(list.at(10), QStringLiteral("A"));
    QCOMPARE(list.at(16), QStringLiteral("10"));
    QCOMPARE(list.last(), QStringLiteral("1F"));
    // The parse leaves out exactly these.
    for (int cp = 0; cp < 0x22; ++cp) {
        GlyphTable t = tableOf(1);
        // For cp = 0x21 this builds "[00000021]=0 ". The loop runs two values past the list to
        // check that 0x20 and 0x21 are kept.
        parseCodepoints(QStringLiteral("[%1]=0 \n").arg(cp, 8, 16, QChar(u'0')).toUpper(), t);
        QCOMPARE(t.arr_codepoint[0].isEmpty(), cp < 0x20);
    }
}

void TestGlyphParse::advanceWidths_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("expected");
    const QString f1 = readFixture("oddnames.hmtx.txt");
    // The fixture's widths across all seven GIDs.
    const QStringList f1Widths{"600", "250", "600", "500", "500", "500", "500"};
    QTest::newRow("oddnames") << f1 << f1Widths;
    // Entries may be spread over several lines. Its four hMetrics entries still give seven widths,
    // so GIDs 4 to 6 repeat the last width, 500.
    QTest::newRow("entries over two lines")
        << QStringLiteral("### [hmtx] (00000188)\n--- hMetrics[index]={advanceWidth,lsb}\n[0]={600,10} [1]={250,0} \n"
                          "[2]={600,10} [3]={500,10} \n--- leftSideBearing[index]=value\n[0]=10 [1]=10 [2]=10 \n")
        << f1Widths;
    // With no entries, every width stays empty.
    QTest::newRow("no entries") << QStringLiteral("### [hmtx] (00000188)\n--- hMetrics[index]={advanceWidth,lsb}\n")
                                << QStringList(7, QString());
    // Entries at GID 7 and at an index beyond any table are skipped without error.
    QTest::newRow("surplus entries ignored")
        << QStringLiteral("[0]={1,0} [1]={2,0} [2]={3,0} [3]={4,0} [4]={5,0} [5]={6,0} [6]={7,0} [7]={8,0} "
                          "[99999999999]={9,0} \n")
        << QStringList{"1", "2", "3", "4", "5", "6", "7"};
    // The malformed {5,5} in the bearings section is not read as a width. Every GID after the
    // single long entry repeats its 1000.
    QTest::newRow("bearings never become widths")
        << QStringLiteral("--- hMetrics[index]={advanceWidth,lsb}\n[0]={1000,100} \n--- leftSideBearing[index]=value\n"
                          "[0]={5,5} [1]=0 \n")
        << QStringList(7, "1000");
}

void TestGlyphParse::advanceWidths()
{
    QFETCH(QString, output);
    QFETCH(QStringList, expected);
    GlyphTable t = tableOf(7);
    parseAdvanceWidths(output, t);
    QCOMPARE(t.arr_advanceWidth, expected);
}

void TestGlyphParse::verticalMetrics_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("heights");
    QTest::addColumn<QStringList>("bearings");
    // The fixture gives every one of the four GIDs the same height, with bearings differing from
    // GID 2 on.
    QTest::newRow("namekeyed") << readFixture("namekeyed_vorg.vmtx.txt") << QStringList(4, "1000")
                               << QStringList{"0", "0", "100", "120"};
    // With no topSideBearing section, GIDs past the long metrics keep empty heights and bearings.
    QTest::newRow("long metrics only") << QStringLiteral("--- vMetrics[index]={advanceHeight,topSideBearing}\n"
                                                         "[0]={1000,0} [1]={900,5} \n")
                                       << QStringList{"1000", "900", "", ""} << QStringList{"0", "5", "", ""};
    // {1000} lacks a bearing and is skipped, so [1]={800,3} sets GID 1. The bearing section's [0]
    // and [1] then fill GIDs 2 and 3 with 7 and 8 and the repeated height 800. Its [2] and [3]
    // fall past the table.
    QTest::newRow("surplus and malformed entries")
        << QStringLiteral("--- vMetrics[index]={advanceHeight,topSideBearing}\n[0]={1000,0} [1]={1000} [1]={800,3} \n"
                          "--- topSideBearing[index]=value\n[0]=7 [1]=8 [2]=9 [3]=10 \n")
        << QStringList{"1000", "800", "800", "800"} << QStringList{"0", "3", "7", "8"};
    QTest::newRow("header only") << QStringLiteral("### [vmtx] (0000032c)\n") << QStringList(4, QString())
                                 << QStringList(4, QString());
}

void TestGlyphParse::verticalMetrics()
{
    QFETCH(QString, output);
    QFETCH(QStringList, heights);
    QFETCH(QStringList, bearings);
    GlyphTable t = tableOf(4);
    parseVerticalMetrics(output, t);
    QCOMPARE(t.arr_advanceHeight, heights);
    QCOMPARE(t.arr_vmtxTSB, bearings);
}

void TestGlyphParse::vorg_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("expected");
    // A VORG heading as tx prints it; the rows append record lines after it.
    const QString head = QStringLiteral("### [VORG] (00fcc5c8)\nmajorVersion            = 1\n"
                                        "defaultVertOriginY     = 880\nnumVertOriginYMetrics  = 2\n"
                                        "--- glyphname @glyphID = vertOriginY\n");
    // Name-keyed fonts print the glyph name without a backslash.
    QTest::newRow("name-keyed") << readFixture("namekeyed_vorg.VORG.txt") << 2
                                << QStringList{"", "", "800", "870", ""};
    // In CID-keyed output the name carries a backslash. The value lands at the GID after '@', and
    // the return counts record lines.
    QTest::newRow("CID-keyed") << head + "\\1 @1 = 867 \n\\4 @4 = -12 \n" << 2
                               << QStringList{"", "867", "", "", "-12"};
    // No records gives 0 and leaves every origin empty.
    QTest::newRow("header only") << head << 0 << QStringList(5, QString());
    QTest::newRow("empty output") << QString() << 0 << QStringList(5, QString());
    // These lines count as records (3), but values that are not whole integers store nothing.
    QTest::newRow("not a whole number") << head + "\\1 @1 = abc \n\\2 @2 = - \n\\3 @3 = 8.5 \n" << 3
                                        << QStringList(5, QString());
    // Records naming a GID past the table are counted but not stored, including a GID beyond 64
    // bits.
    QTest::newRow("GID past the table") << head + "\\5 @5 = 900 \n\\9 @99999999999999999999 = 900 \n" << 2
                                        << QStringList(5, QString());
    // A second record for the same GID overwrites the first.
    QTest::newRow("later line wins") << head + "\\1 @1 = 800 \n\\1 @1 = 801 \n" << 2
                                     << QStringList{"", "801", "", "", ""};
    // The GID and value still read as 2 and 5, so '@' and '=' inside the name are not taken as
    // separators.
    QTest::newRow("name holding @ and =") << head + "a@b=c @2 = 5 \n" << 1 << QStringList{"", "", "5", "", ""};
}

void TestGlyphParse::vorg()
{
    QFETCH(QString, output);
    QFETCH(int, records);
    QFETCH(QStringList, expected);
    GlyphTable t = tableOf(5);
    // The return value is the number of record lines seen, stored or not.
    QCOMPARE(parseVORG(output, t), records);
    QCOMPARE(t.arr_VORG, expected);
}

void TestGlyphParse::vorgOfNoto()
{
    // The table is sized for all 65535 GIDs, so every record in the fixture has a row.
    GlyphTable t = tableOf(65535);
    QCOMPARE(parseVORG(readFixture("noto0.VORG.txt"), t), 228);
    QCOMPARE(t.arr_VORG[736], QStringLiteral("867"));
    QCOMPARE(t.arr_VORG[65147], QStringLiteral("1380"));
    QCOMPARE(t.arr_VORG[0], QString());
    // Exactly 228 non-empty origins, matching the returned count: no record was dropped or merged.
    QCOMPARE(std::count_if(t.arr_VORG.cbegin(), t.arr_VORG.cend(), [](const QString &v) { return !v.isEmpty(); }),
             228);
}

void TestGlyphParse::emboxTop_data()
{
    QTest::addColumn<QString>("idtp");
    QTest::addColumn<QString>("ideo");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    // The sources are tried in order: idtp if given, then ideo plus UPM (-120 + 1000 = 880), then
    // the typo ascender 860. The reason names the source used.
    QTest::newRow("idtp wins") << "900" << "-120" << "900" << "BASE.horizAxis.idtp";
    QTest::newRow("ideo + UPM") << "" << "-120" << "880" << "BASE.horizAxis.ideo + UPM";
    QTest::newRow("typo ascender") << "" << "" << "860" << "OS/2.TypoAscender";
}

void TestGlyphParse::emboxTop()
{
    QFETCH(QString, idtp);
    QFETCH(QString, ideo);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    // The third argument is the UPM and the fourth the typo ascender, as the reasons of the second
    // and third rows show.
    const EmboxTop top = chooseEmboxTop(idtp, ideo, "1000", "860");
    QCOMPARE(top.value, value);
    QCOMPARE(top.reason, reason);
}

void TestGlyphParse::verticalOrigins()
{
    // The name-keyed font: .notdef's origin equals the em-box top (nothing
    // computed, no record), space has no outline, uni4E00's differs (800),
    // uni4E01's equals 880 so its record 870 stays.
    GlyphTable t;
    // The order matters: the names-and-boxes parse sizes the table that the vmtx and VORG parses
    // fill, and computeVerticalOrigins needs boxes, bearings and records in place.
    QCOMPARE(parseNamesAndBoxes(readFixture("namekeyed_vorg.mtx.txt"), false, 4, t), 3);
    parseVerticalMetrics(readFixture("namekeyed_vorg.vmtx.txt"), t);
    QCOMPARE(parseVORG(readFixture("namekeyed_vorg.VORG.txt"), t), 2);
    // GID 2's record is overwritten so that the computed origin, 800, must replace a differing
    // 799.
    t.arr_VORG[2] = "799"; // a record differing from the implied origin gives way to it
    // 880 is the em-box top passed in; GID 3's record 870 survives the computation.
    computeVerticalOrigins(t, "880");
    QCOMPARE(t.arr_VORG, (QStringList{"", "", "800", "870"}));

    // Boxes summing to 0 count as no outline.
    GlyphTable z = tableOf(2);
    // Glyph 0's box values sum to -100 - 50 + 100 + 50 = 0, so despite a bearing of 10 it counts
    // as having no outline and gets no origin.
    z.arr_xMin = {"-100", "0"};
    z.arr_yMin = {"-50", "0"};
    z.arr_xMax = {"100", "0"};
    z.arr_yMax = {"50", "0"};
    z.arr_vmtxTSB = {"10", "10"};
    computeVerticalOrigins(z, "880");
    QCOMPARE(z.arr_VORG, (QStringList{"", ""}));
}

// Runs the tests under a QCoreApplication with no GUI. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestGlyphParse)
#include "tst_glyphparse.moc"
