/*
 * Tests fontInfoText, which turns a FontRecord into the multi-line information text. builtRecords
 * runs the real record builder and glyph-table build on installed fonts and on fonts that Python
 * scripts write in initTestCase. It compares each result with a full expected text in which @FILE
 * is replaced by the path. filledRecords starts from a record whose text fields all hold
 * recognisable values, and each row changes only the flags or fields it is about. Both tests
 * compare the texts as lists of lines, so a mismatch is reported by the index of the first
 * differing line.
 */
#include "fakefonttools.h"

#include "fontinfo/fontinfotext.h"
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphbuild.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The information text, from records the real builder made of installed fonts
// and of fonts written at test time, and from records filled in here for the
// combinations no single font has. Expected texts are written out in full.
Q_DECLARE_METATYPE(FontRecord)

class TestFontInfoText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builtRecords_data();
    void builtRecords();
    void filledRecords_data();
    void filledRecords();

private:
    // Holds the made fonts for the whole run: the tiny fonts at its top level and the suitcase
    // fonts in its dfont subfolder.
    QTemporaryDir m_dir;
};

namespace {

// The separator that the expected texts put between blocks. It must match the one fontInfoText
// prints, character for character.
const QString kSep = QStringLiteral("------------------------------");

// A record as the window sees it after a style choice: the builder's record
// with the glyph table's fields written back.
FontRecordPtr buildRecord(const QString &path, const QString &ps, int index)
{
    // Only the face is given, so the build runs with the default options. The family, style and
    // display name are fixed, and the expected texts show the display name as the PostScript name
    // plus " display".
    const FontRecordPtr ft = FontRecordBuilder::makeRecord(
        FontFace{QStringLiteral("Family"), QStringLiteral("Regular"), ps, ps + QStringLiteral(" display"), path, index});
    // A failed build or an unsupported font gives null, and the test function's QVERIFY stops that
    // row before any dereference.
    if (!ft || !ft->isSupportedFont)
        return nullptr;
    // The glyph table is built from the record, and its results are written into the object ft
    // points to. The returned record therefore carries the glyph table's fields as well as the
    // builder's.
    const GlyphBuildResult glyphs = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    writeGlyphBuildToRecord(glyphs, *ft);
    return ft;
}

// A complete record for the hand-filled cases: each field holds a text that
// names it, so a line showing the wrong field stands out.
FontRecord filledRecord()
{
    // Only text fields are set. No flag, TTC_Index, EmboxTop or EmboxTop_reason is set here, so
    // each row sets those it needs.
    FontRecord ft;
    ft.file = QStringLiteral("/fonts/Fill.otf");
    ft.NSNameDisplay = QStringLiteral("Fill Display");
    ft.NSNamePS = QStringLiteral("Fill-PS");
    ft.FontVersion = QStringLiteral("Version 9.9");
    ft.FontType = QStringLiteral("CFF (cid-keyed)");
    ft.ROS = QStringLiteral("Adobe-Japan1-7");
    ft.TotalGlyphs = QStringLiteral("23");
    ft.RealUPM = QStringLiteral("1000");
    ft.RealTypoAscender = QStringLiteral("880");
    ft.RealTypoDescender = QStringLiteral("-120");
    ft.RealCapHeight = QStringLiteral("733");
    ft.RealxHeight = QStringLiteral("543");
    ft.RealWinAscent = QStringLiteral("1160");
    ft.RealWinDescent = QStringLiteral("288");
    ft.RealAscender = QStringLiteral("1160");
    ft.RealDescender = QStringLiteral("-288");
    ft.RealFontBBox_xMin = QStringLiteral("-1");
    ft.RealFontBBox_yMin = QStringLiteral("-2");
    ft.RealFontBBox_xMax = QStringLiteral("3");
    ft.RealFontBBox_yMax = QStringLiteral("4");
    // The ten BASE values hold their own axis and tag names. In the combined row this shows that
    // each value is printed on its own line.
    ft.horizAxis_icfb = QStringLiteral("h.icfb");
    ft.horizAxis_icft = QStringLiteral("h.icft");
    ft.vertAxis_icfb = QStringLiteral("v.icfb");
    ft.vertAxis_icft = QStringLiteral("v.icft");
    ft.horizAxis_ideo = QStringLiteral("h.ideo");
    ft.horizAxis_idtp = QStringLiteral("h.idtp");
    ft.vertAxis_ideo = QStringLiteral("v.ideo");
    ft.vertAxis_idtp = QStringLiteral("v.idtp");
    ft.horizAxis_romn = QStringLiteral("h.romn");
    ft.vertAxis_romn = QStringLiteral("v.romn");
    // Offset and sfnt Id are filled, but they print only when a row sets isTTC or
    // isMultiple_dfont.
    ft.TTC_Offset = QStringLiteral("0x1c");
    ft.sfnt_Id = QStringLiteral("257");
    return ft;
}

QString lines(std::initializer_list<QString> l)
{
    // Joins without a trailing line feed, so pieces such as head and metrics nest into longer
    // expected texts with no doubled or missing breaks.
    return QStringList(l).join('\n');
}

} // namespace

void TestFontInfoText::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Tiny fonts go straight into the folder. The suitcase script gets the dfont subfolder as its
    // output folder, and a non-zero exit fails the whole test case.
    QVERIFY(makeTestFonts(m_dir.path()));
    QCOMPARE(QProcess::execute(GLYVORA_PYTHON, {GLYVORA_FIXTURES "/make_suitcase_fonts.py", m_dir.filePath("dfont")}), 0);
}

void TestFontInfoText::builtRecords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("ps");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected"); // "@FILE" stands for the path

    // A plain font without vmtx: no em-box top was worked out.
    QTest::newRow("DejaVu Sans") << "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" << "DejaVuSans" << 0 << QStringLiteral(
R"(@FILE

Display Name: DejaVuSans display
PostScript Name: DejaVuSans
------------------------------
Version: Version 2.37
------------------------------
FontType: TrueType
Total Glyphs: 6253
------------------------------
head.unitsPerEm: 2048
OS/2.TypoAscender: 1556
OS/2.TypoDescender: -492
OS/2.capHeight: 
OS/2.xHeight: 
OS/2.WinAscent: 1901
OS/2.WinDescent: 483
hhea.ascender: 1901
hhea.descender: -483
head.FontBBox.xMin: -2090
head.FontBBox.yMin: -948
head.FontBBox.xMax: 3673
head.FontBBox.yMax: 2524
------------------------------
Existing BASE: False
Existing vmtx: False
Existing VORG: False
Embox Top: )");

    // vmtx without BASE: the em-box top is the typographic ascender.
    QTest::newRow("IPAGothic") << "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" << "IPAGothic" << 0 << QStringLiteral(
R"(@FILE

Display Name: IPAGothic display
PostScript Name: IPAGothic
------------------------------
Version: Version 003.03
------------------------------
FontType: TrueType
Total Glyphs: 12728
------------------------------
head.unitsPerEm: 2048
OS/2.TypoAscender: 1802
OS/2.TypoDescender: -246
OS/2.capHeight: 1538
OS/2.xHeight: 1077
OS/2.WinAscent: 1802
OS/2.WinDescent: 401
hhea.ascender: 1802
hhea.descender: -246
head.FontBBox.xMin: -932
head.FontBBox.yMin: -571
head.FontBBox.xMax: 2048
head.FontBBox.yMax: 1905
------------------------------
Existing BASE: False
Existing vmtx: True
Existing VORG: False
Embox Top: 1802 (OS/2.TypoAscender))");

    // CID-keyed collection member with BASE but no idtp: ideo + UPM.
    QTest::newRow("Noto Sans CJK TC") << "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
                                      << "NotoSansCJKtc-Regular" << 3 << QStringLiteral(
R"(@FILE

Display Name: NotoSansCJKtc-Regular display
PostScript Name: NotoSansCJKtc-Regular
------------------------------
Version: Version 2.004;hotconv 1.0.118;makeotfexe 2.5.65603
------------------------------
FontType: CFF (cid-keyed)
CFF.ROS: Adobe-Identity-0
Total Glyphs: 65535
------------------------------
head.unitsPerEm: 1000
OS/2.TypoAscender: 880
OS/2.TypoDescender: -120
OS/2.capHeight: 733
OS/2.xHeight: 543
OS/2.WinAscent: 1160
OS/2.WinDescent: 288
hhea.ascender: 1160
hhea.descender: -288
head.FontBBox.xMin: -1002
head.FontBBox.yMin: -1048
head.FontBBox.xMax: 2928
head.FontBBox.yMax: 1808
------------------------------
BASE.horizAxis.icfb: -74
BASE.horizAxis.icft: 834
BASE.vertAxis.icfb: 46
BASE.vertAxis.icft: 954
BASE.horizAxis.ideo: -120
BASE.HorizAxis.idtp: 
BASE.vertAxis.ideo: 0
BASE.vertAxis.idtp: 
BASE.horizAxis.romn: 0
BASE.vertAxis.romn: 120
Existing vmtx: True
Existing VORG: True
Embox Top: 880 (BASE.horizAxis.ideo + UPM)
------------------------------
TCC: True
TCC Index: 3
TCC Offset: 0x358)");

    // Name-keyed CFF whose BASE has idtp.
    QTest::newRow("CFF with BASE idtp") << m_dir.filePath("cffbase.otf") << "FixCFF-Regular" << 0 << QStringLiteral(
R"(@FILE

Display Name: FixCFF-Regular display
PostScript Name: FixCFF-Regular
------------------------------
Version: Version 1.000
------------------------------
FontType: CFF (name-keyed)
Total Glyphs: 4
------------------------------
head.unitsPerEm: 1000
OS/2.TypoAscender: 880
OS/2.TypoDescender: -120
OS/2.capHeight: 700
OS/2.xHeight: 500
OS/2.WinAscent: 1000
OS/2.WinDescent: 200
hhea.ascender: 880
hhea.descender: -120
head.FontBBox.xMin: 100
head.FontBBox.yMin: -120
head.FontBBox.xMax: 900
head.FontBBox.yMax: 880
------------------------------
BASE.horizAxis.icfb: 
BASE.horizAxis.icft: 
BASE.vertAxis.icfb: 
BASE.vertAxis.icft: 
BASE.horizAxis.ideo: -120
BASE.HorizAxis.idtp: 880
BASE.vertAxis.ideo: 0
BASE.vertAxis.idtp: 1000
BASE.horizAxis.romn: 0
BASE.vertAxis.romn: 120
Existing vmtx: True
Existing VORG: True
Embox Top: 880 (BASE.horizAxis.idtp))");

    // A variable face inside a collection: the warning block, then the
    // collection block at the end.
    QTest::newRow("variable collection member") << m_dir.filePath("mixed.ttc") << "FixVar-Regular" << 1 << QStringLiteral(
R"(------------------------------
[WARNING]: Variable fonts are not supported. The information is incorrect.
------------------------------
@FILE

Display Name: FixVar-Regular display
PostScript Name: FixVar-Regular
------------------------------
Version: Version 1.000
------------------------------
FontType: TrueType
Total Glyphs: 2
------------------------------
head.unitsPerEm: 1000
OS/2.TypoAscender: 800
OS/2.TypoDescender: -200
OS/2.capHeight: 700
OS/2.xHeight: 500
OS/2.WinAscent: 900
OS/2.WinDescent: 250
hhea.ascender: 800
hhea.descender: -200
head.FontBBox.xMin: 100
head.FontBBox.yMin: 0
head.FontBBox.xMax: 500
head.FontBBox.yMax: 700
------------------------------
Existing BASE: False
Existing vmtx: False
Existing VORG: False
Embox Top: 
------------------------------
TCC: True
TCC Index: 1
TCC Offset: 0x330)");

    // A suitcase member at index 1. Its last block is the Multiple dfont block with the sfnt Id
    // instead of a collection block, and capHeight and xHeight print as 0 rather than blank.
    QTest::newRow("suitcase") << m_dir.filePath("dfont/two.dfont") << "FixTTCTwo-Regular" << 1 << QStringLiteral(
R"(@FILE

Display Name: FixTTCTwo-Regular display
PostScript Name: FixTTCTwo-Regular
------------------------------
Version: Version 1.000
------------------------------
FontType: TrueType
Total Glyphs: 2
------------------------------
head.unitsPerEm: 1000
OS/2.TypoAscender: 800
OS/2.TypoDescender: -200
OS/2.capHeight: 0
OS/2.xHeight: 0
OS/2.WinAscent: 800
OS/2.WinDescent: 200
hhea.ascender: 800
hhea.descender: -200
head.FontBBox.xMin: 100
head.FontBBox.yMin: 0
head.FontBBox.xMax: 500
head.FontBBox.yMax: 700
------------------------------
Existing BASE: False
Existing vmtx: False
Existing VORG: False
Embox Top: 
------------------------------
Multiple dfont: True
sfnt Id: 257)");
}

void TestFontInfoText::builtRecords()
{
    QFETCH(QString, path);
    QFETCH(QString, ps);
    QFETCH(int, index);
    QFETCH(QString, expected);

    // buildRecord returns null for a failed or unsupported build, so QVERIFY ends the row before
    // fontInfoText dereferences the record.
    const FontRecordPtr ft = buildRecord(path, ps, index);
    QVERIFY(ft);
    // replace changes `expected` in place before the split. Splitting both texts on line feeds
    // makes a mismatch report the first line that differs.
    QCOMPARE(fontInfoText(*ft).split('\n'), expected.replace(QStringLiteral("@FILE"), path).split('\n'));
}

// Each row: the record's changes from the filled record (no flags set), and
// the lines expected in place of the middle of the text, which the plain row
// shows in full.
void TestFontInfoText::filledRecords_data()
{
    // Records travel through the data table by value, which the FontRecord metatype declaration
    // above makes possible.
    QTest::addColumn<FontRecord>("record");
    QTest::addColumn<QString>("expected");

    // The thirteen metric lines that every filled row shares, in print order. In the records,
    // hhea.descender is expected to show RealDescender (-288), while OS/2.WinDescent shows
    // RealWinDescent (288).
    const QString metrics = lines({
        "head.unitsPerEm: 1000",
        "OS/2.TypoAscender: 880",
        "OS/2.TypoDescender: -120",
        "OS/2.capHeight: 733",
        "OS/2.xHeight: 543",
        "OS/2.WinAscent: 1160",
        "OS/2.WinDescent: 288",
        "hhea.ascender: 1160",
        "hhea.descender: -288",
        "head.FontBBox.xMin: -1",
        "head.FontBBox.yMin: -2",
        "head.FontBBox.xMax: 3",
        "head.FontBBox.yMax: 4",
    });
    // Ends at FontType because the CFF.ROS line, when shown, comes between FontType and Total
    // Glyphs.
    const QString head = lines({"/fonts/Fill.otf", "", "Display Name: Fill Display", "PostScript Name: Fill-PS", kSep,
                                "Version: Version 9.9", kSep, "FontType: CFF (cid-keyed)"});

    // Flags all off; the reason is there but the value is not, so the bare
    // label stands; ROS is filled but not shown without isCID.
    FontRecord plain = filledRecord();
    plain.EmboxTop_reason = QStringLiteral("OS/2.TypoAscender");
    QTest::newRow("plain") << plain
                           << lines({head, "Total Glyphs: 23", kSep, metrics, kSep, "Existing BASE: False",
                                     "Existing vmtx: False", "Existing VORG: False", "Embox Top: "});

    // Everything at once: the warning first, the ROS line, the ten BASE
    // lines, a collection member whose index was not found, and the
    // suitcase block after the collection block.
    FontRecord all = filledRecord();
    // has_BASE replaces the Existing BASE line with the ten BASE lines, while the vmtx and VORG
    // lines stay and now say True.
    all.isVF = all.isCID = all.has_BASE = all.has_vmtx = all.has_VORG = all.isTTC = all.isMultiple_dfont = true;
    // An index of -1 prints as nothing after "TCC Index: ", not as a number.
    all.TTC_Index = -1;
    // With both value and reason set, the line is the value followed by the reason in parentheses.
    all.EmboxTop = QStringLiteral("880");
    all.EmboxTop_reason = QStringLiteral("BASE.horizAxis.idtp");
    QTest::newRow("variable, CID, BASE, collection, suitcase")
        << all
        << lines({kSep, "[WARNING]: Variable fonts are not supported. The information is incorrect.", kSep, head,
                  "CFF.ROS: Adobe-Japan1-7", "Total Glyphs: 23", kSep, metrics, kSep,
                  "BASE.horizAxis.icfb: h.icfb", "BASE.horizAxis.icft: h.icft", "BASE.vertAxis.icfb: v.icfb",
                  "BASE.vertAxis.icft: v.icft", "BASE.horizAxis.ideo: h.ideo", "BASE.HorizAxis.idtp: h.idtp",
                  "BASE.vertAxis.ideo: v.ideo", "BASE.vertAxis.idtp: v.idtp", "BASE.horizAxis.romn: h.romn",
                  "BASE.vertAxis.romn: v.romn", "Existing vmtx: True", "Existing VORG: True",
                  "Embox Top: 880 (BASE.horizAxis.idtp)", kSep, "TCC: True", "TCC Index: ", "TCC Offset: 0x1c", kSep,
                  "Multiple dfont: True", "sfnt Id: 257"});

    // Everything up to the Embox Top line with no flag set, shared by the rows that differ only
    // from there on.
    const QString upToEmbox = lines({head, "Total Glyphs: 23", kSep, metrics, kSep, "Existing BASE: False",
                                     "Existing vmtx: False", "Existing VORG: False"});
    FontRecord reasonless = filledRecord();
    // A value with no reason still prints the parentheses, empty: "Embox Top: 1000 ()".
    reasonless.EmboxTop = QStringLiteral("1000");
    QTest::newRow("em-box top without a reason") << reasonless << lines({upToEmbox, "Embox Top: 1000 ()"});

    FontRecord ideo = filledRecord();
    ideo.EmboxTop = QStringLiteral("880");
    // The reason text is printed as given, spaces and plus sign included.
    ideo.EmboxTop_reason = QStringLiteral("BASE.horizAxis.ideo + UPM");
    QTest::newRow("em-box top from ideo") << ideo << lines({upToEmbox, "Embox Top: 880 (BASE.horizAxis.ideo + UPM)"});

    FontRecord first = filledRecord();
    // Index 0 must print as "0", unlike -1, which prints nothing. isTTC adds the collection block
    // after Embox Top, with the filled offset 0x1c.
    first.isTTC = true;
    first.TTC_Index = 0;
    QTest::newRow("first collection member")
        << first << lines({upToEmbox, "Embox Top: ", kSep, "TCC: True", "TCC Index: 0", "TCC Offset: 0x1c"});

    // Nothing filled in at all: bare labels, and still no trailing line feed.
    QTest::newRow("empty record")
        << FontRecord()
        << lines({"", "", "Display Name: ", "PostScript Name: ", kSep, "Version: ", kSep, "FontType: ",
                  "Total Glyphs: ", kSep, "head.unitsPerEm: ", "OS/2.TypoAscender: ", "OS/2.TypoDescender: ",
                  "OS/2.capHeight: ", "OS/2.xHeight: ", "OS/2.WinAscent: ", "OS/2.WinDescent: ", "hhea.ascender: ",
                  "hhea.descender: ", "head.FontBBox.xMin: ", "head.FontBBox.yMin: ", "head.FontBBox.xMax: ",
                  "head.FontBBox.yMax: ", kSep, "Existing BASE: False", "Existing vmtx: False",
                  "Existing VORG: False", "Embox Top: "});
}

void TestFontInfoText::filledRecords()
{
    QFETCH(FontRecord, record);
    QFETCH(QString, expected);
    const QString text = fontInfoText(record);
    // The expected texts never end in a line feed, so a trailing one would show up as an extra
    // empty line here.
    QCOMPARE(text.split('\n'), expected.split('\n'));
    // Checks the text's end directly, so a trailing line feed fails with its own message rather
    // than as a line-count difference.
    QVERIFY(!text.endsWith('\n'));
}

// Runs without a GUI application object; the test only builds records and compares text.
QTEST_GUILESS_MAIN(TestFontInfoText)
#include "tst_fontinfotext.moc"
