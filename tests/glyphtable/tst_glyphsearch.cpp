// The glyph search: normalising, validation, the five modes' matchers over a
// small font made at test time and built with the real tools, the guards
// against unbounded and overflowing input, and whole ranges on Noto Sans CJK.

#include "glyphtable/glyphsearch.h"
#include "support/glyphtesttools.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <numeric>

using namespace GlyphTestTools;
using GlyphSearch::Result;
using Outcome = GlyphSearch::Result::Outcome;
using Gids = std::vector<int>;

// Registers std::vector<int> with Qt's meta-type system so it can be a QtTest data column.
Q_DECLARE_METATYPE(Gids)

namespace {

// The table a complete build with the real tools makes of a face.
GlyphTable builtTable(const FontFace &face)
{
    // A missing or unsupported record, or an incomplete build, yields an empty table. Callers then
    // fail on their glyph-count check rather than indexing missing rows.
    const FontRecordPtr ft = recordOf(face);
    if (!ft || !ft->isSupportedFont)
        return {};
    // Builds the table with the real tools for this record, using a default ToolRunner.
    GlyphBuildResult result = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    if (result.outcome != GlyphBuildResult::Outcome::Complete)
        return {};
    return std::move(result.table);
}

Gids range(int first, int last)
{
    // An inclusive run: range(8, 13) gives the six GIDs 8 to 13.
    Gids v(size_t(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Rows of the "cleared" outcome in the tables below.
const Gids cleared{-1};

} // namespace

// Search tests over two tables: a 21-glyph font generated in initTestCase, and Noto Sans CJK face
// 0.
class TestGlyphSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void nameMode_data();
    // Every mode slot shares check(), differing only in the mode passed.
    void nameMode() { check(GlyphSearch::ModeName); }
    void codepointMode_data();
    void codepointMode() { check(GlyphSearch::ModeCodepoint); }
    void characterMode_data();
    void characterMode() { check(GlyphSearch::ModeCharacter); }
    void gidMode_data();
    void gidMode() { check(GlyphSearch::ModeGID); }
    void cidMode_data();
    void cidMode() { check(GlyphSearch::ModeCID); }

    void emptyQueryShowsAll();
    void emptyTableAndBadMode();
    void newTableNewIndex();
    void notoWholeRanges();

private:
    void addColumns();
    void check(qint64 mode);

    // Holds the generated font for the whole test run. QTemporaryDir removes it when destroyed.
    QTemporaryDir m_dir;
    // GIDs: 0 .notdef, 1 space (U+0020, U+00A0), 2 A, 3 B, 4 C (U+0041-U+0043),
    // 5 a (U+0061), 6 b, 7 c, 8-13 CID+0 .. CID+5, 14 CID+122, 15 cid+123,
    // 16 smile (U+1F600, U+10FFFD), 17 a.b, 18 (, 19 [, 20 Cid+0007.
    GlyphTable m_small;
};

// Generates the small font with a Python script, then builds its table through the same path as
// real fonts.
void TestGlyphSearch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString font = m_dir.filePath("search.ttf");
    QProcess p;
    // The interpreter path comes from the GLYVORA_PYTHON build-time macro.
    p.start(QStringLiteral(GLYVORA_PYTHON), {fixture("make_searchfont.py"), font});
    // waitForFinished(-1) waits with no timeout. A crash or non-zero exit fails the test before
    // any table is built.
    QVERIFY(p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0);
    m_small = builtTable(fileFace(font, "GlyphSearch-Regular"));
    // 21 glyphs: GIDs 0 to 20, as listed above the m_small member.
    QCOMPARE(m_small.glyphCount(), 21);
    QCOMPARE(m_small.arr_Name.at(15), QStringLiteral("cid+123"));
    // One glyph with two code points keeps them comma-joined in the order of the cmap.
    QCOMPARE(m_small.arr_codepoint.at(1), QStringLiteral("U+0020,U+00A0"));
    QCOMPARE(m_small.arr_codepoint.at(16), QStringLiteral("U+1F600,U+10FFFD"));
}

void TestGlyphSearch::addColumns()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Gids>("rows"); // `cleared` for the Cleared outcome
}

// Runs the current data row through findSeparator in the given mode and checks its outcome, rows
// and first-row selection.
void TestGlyphSearch::check(qint64 mode)
{
    QFETCH(QString, query);
    QFETCH(Gids, rows);
    const Result r = GlyphSearch::findSeparator(m_small, mode, query);
    // The one-element sentinel {-1} stands for the Cleared outcome, since no real match list holds
    // GID -1.
    if (rows == cleared) {
        QCOMPARE(r.outcome, Outcome::Cleared);
        QVERIFY(r.gids.empty());
        // A cleared search selects no first row even when 5 rows are on offer.
        QVERIFY(!r.selectFirstRow(5));
        return;
    }
    QCOMPARE(r.outcome, Outcome::Matched);
    QCOMPARE(r.gids, rows);
    // Called with no row count, selectFirstRow is true exactly when the match found rows.
    QCOMPARE(r.selectFirstRow(), !rows.empty());
}

void TestGlyphSearch::nameMode_data()
{
    addColumns();
    // Blanks and commas both separate names, and empty terms are dropped.
    QTest::newRow("blanks and empty terms") << "a b,,c" << Gids{5, 6, 7};
    QTest::newRow("blanks around commas") << " a, b , c " << Gids{5, 6, 7};
    QTest::newRow("letter case counts") << "A" << Gids{2};
    // Repeated terms give repeated rows, in query order.
    QTest::newRow("repeated name") << "a,a" << Gids{5, 5};
    QTest::newRow("pattern characters") << "a.b,(,[" << Gids{17, 18, 19};
    // Names match as exact text, so '.', '(' and '[' are literal, not pattern characters.
    QTest::newRow("dot is no wildcard") << "aXb" << Gids{};
    QTest::newRow("hyphen means nothing") << "a-b" << Gids{};
    // Case counts: "cid+5" finds nothing, since GID 13 is named "CID+5".
    QTest::newRow("CID name as typed") << "CID+5,cid+5" << Gids{13};
    // A no-break space separates like a blank, while an ideographic space is only trimmed from the
    // ends.
    QTest::newRow("no-break space separates") << QString("a\u00A0b") << Gids{5, 6};
    QTest::newRow("ideographic space trimmed") << QString("\u3000a") << Gids{5};
    QTest::newRow("commas only") << "," << Gids{};
    QTest::newRow("emoji") << QString("\U0001F600") << Gids{};
    QTest::newRow("blanks only") << "   " << cleared;
}

void TestGlyphSearch::codepointMode_data()
{
    addColumns();
    // The "U+" prefix is optional and may be in either case.
    QTest::newRow("U+ any case") << "U+0041 u+0042" << Gids{2, 3};
    QTest::newRow("list") << "0041,0042" << Gids{2, 3};
    QTest::newRow("range") << "0041-0042" << Gids{2, 3};
    QTest::newRow("en dash") << QString("0041\u20130043") << Gids{2, 3, 4};
    QTest::newRow("em dash") << QString("U+0041\u2014U+0043") << Gids{2, 3, 4};
    // Keys are compared as at least four hex digits, so "41" finds nothing and neither does the
    // padded "01F600".
    QTest::newRow("not padded") << "41" << Gids{};
    // A reversed range lists only its two ends, upper first, rather than the span between them.
    QTest::newRow("reversed keeps order") << "0043-0041" << Gids{4, 2};
    QTest::newRow("equal ends twice") << "0041-0041" << Gids{2, 2};
    QTest::newRow("empty upper end") << "0041-" << Gids{2};
    // An empty lower end starts at 0: 0000 to 0041 matches GID 1 (U+0020) and GID 2.
    QTest::newRow("empty lower end") << "-0041" << Gids{1, 2};
    QTest::newRow("two hyphens") << "0041-0042-0043" << Gids{2, 3, 4};
    QTest::newRow("blanks around a dash") << QString("U+0041 \u2013 U+0043") << Gids{2, 3, 4};
    // Either of GID 1's two code points finds it.
    QTest::newRow("either code point") << "00a0,0020" << Gids{1, 1};
    QTest::newRow("outside the BMP") << "10FFFD,1F600" << Gids{16, 16};
    QTest::newRow("range past the BMP") << "01F5FF-10FFFD" << Gids{16, 16};
    QTest::newRow("key with extra zero") << "01F600" << Gids{};
    // The saturated upper end covers every mapped code point in code point order: 0020, 0041-0043,
    // 0061, 00A0 and so on, so GID 1 appears twice.
    QTest::newRow("past 64 bits") << "-FFFFFFFFFFFFFFFFFFFF" << Gids{1, 2, 3, 4, 5, 1, 16, 16};
    // An unreadable upper end leaves only the lower end.
    QTest::newRow("upper end unreadable") << "0041-ZZ" << Gids{2};
    // Full-width digits are not read as hex, yet the query still matches rather than clearing.
    QTest::newRow("full-width") << QString("\uFF10\uFF10\uFF14\uFF11") << Gids{};
    QTest::newRow("U+ only") << "U+" << cleared;
    QTest::newRow("blanks only") << QString(" \u3000 ") << cleared;
}

void TestGlyphSearch::characterMode_data()
{
    addColumns();
    // Each character is one key, and a blank is U+0020, found at GID 1.
    QTest::newRow("blank counts") << "Aa " << Gids{2, 5, 1};
    QTest::newRow("in order") << "BA" << Gids{3, 2};
    // 'x' has no glyph and is skipped. The emoji, a surrogate pair, is looked up as one code
    // point.
    QTest::newRow("emoji") << QString("x\U0001F600A") << Gids{16, 2};
    QTest::newRow("plane 16") << QString("\U0010FFFD") << Gids{16};
    QTest::newRow("blanks only") << "   " << Gids{1, 1, 1};
    QTest::newRow("ideographic space") << QString("\u3000") << Gids{};
    QTest::newRow("hyphen and comma") << "-," << Gids{};
    // A lone surrogate matches nothing and does not clear.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << Gids{};
}

void TestGlyphSearch::gidMode_data()
{
    addColumns();
    // Matches keep query order, not GID order.
    QTest::newRow("list in order") << "3,1,2" << Gids{3, 1, 2};
    QTest::newRow("range") << "0-2" << Gids{0, 1, 2};
    // An empty term reads as GID 0.
    QTest::newRow("trailing comma is GID 0") << "5," << Gids{5, 0};
    QTest::newRow("blanks around hyphen") << "12 - 14" << Gids{12, 13, 14};
    QTest::newRow("blanks around commas") << "3 , 1,  2" << Gids{3, 1, 2};
    // "18 -" reads like "18-". The open upper end reads as 0, and the reversed pair gives 18 and
    // 0.
    QTest::newRow("blank before an open end, as without") << "18 -" << Gids{18, 0};
    QTest::newRow("blanks still separate") << "3 4 - 5" << Gids{3, 4, 5};
    // Leading zeros are ignored, so "007" is GID 7.
    QTest::newRow("leading zeros") << "007" << Gids{7};
    QTest::newRow("reversed") << "12-10" << Gids{12, 10};
    QTest::newRow("equal ends") << "5-5" << Gids{5, 5};
    QTest::newRow("two hyphens") << "1-2-3" << Gids{1, 2, 3};
    QTest::newRow("empty lower end") << "-2" << Gids{0, 1, 2};
    // GIDs past the last row (20) are skipped, and ranges are cut there: 19-30 gives 19 and 20.
    QTest::newRow("past the last GID") << "21,3" << Gids{3};
    QTest::newRow("range past the end") << "19-30" << Gids{19, 20};
    QTest::newRow("huge key") << "99999999999999999999999,4" << Gids{4};
    // The value 2^64 + 1 is not reduced modulo 2^64 to GID 1; it matches nothing.
    QTest::newRow("wraps past 64 bits") << "18446744073709551617" << Gids{};
    QTest::newRow("huge upper end") << "18-99999999999999999999" << Gids{18, 19, 20};
    // A huge lower end leaves only the other end, 5.
    QTest::newRow("huge lower end") << "99999999999999999999-5" << Gids{5};
    QTest::newRow("long zeros") << "18-00000000000000000000000019" << Gids{18, 19};
    QTest::newRow("no-break space") << QString("3\u00A04") << Gids{3, 4};
    QTest::newRow("ideographic space") << QString("\u30003") << Gids{3};
    // Any character other than digits, hyphens, commas and blanks clears the search. This includes
    // full-width digits and a tab, though a no-break space separates.
    QTest::newRow("letter") << "x1" << cleared;
    QTest::newRow("full-width digits") << QString("\uFF11\uFF12") << cleared;
    QTest::newRow("bracket") << "(" << cleared;
    QTest::newRow("blanks only") << "   " << cleared;
    QTest::newRow("tab inside") << "1\t2" << cleared;
}

void TestGlyphSearch::cidMode_data()
{
    addColumns();
    QTest::newRow("CID+") << "CID+5" << Gids{13};
    QTest::newRow("cid+") << "cid+5" << Gids{13};
    // A bare number finds "CID+n", so 5 finds GID 13.
    QTest::newRow("number") << "5" << Gids{13};
    // "123" finds GID 15, whose name is written "cid+123".
    QTest::newRow("name in small letters") << "123" << Gids{15};
    // Single keys compare as text, so the padded "0123" finds nothing. Ranges read their ends as
    // numbers, so 0122-0123 gives 14 and 15.
    QTest::newRow("compared as text") << "0123" << Gids{};
    QTest::newRow("range ignores zeros") << "0122-0123" << Gids{14, 15};
    // "0007" matches the padded name "Cid+0007" at GID 20, while "7" finds nothing.
    QTest::newRow("leading zeros in a name") << "0007,7" << Gids{20};
    QTest::newRow("range") << "0-2" << Gids{8, 9, 10};
    QTest::newRow("blanks around hyphen") << "CID+0 - CID+2" << Gids{8, 9, 10};
    // Ranges skip names written with padding: 0-10 gives CID+0 to CID+5 (GIDs 8 to 13) but not GID
    // 20.
    QTest::newRow("range skips padded") << "0-10" << range(8, 13);
    QTest::newRow("reversed") << "5-3" << Gids{13, 11};
    // A saturated upper end takes every unpadded CID name, GIDs 8 to 15.
    QTest::newRow("past 64 bits") << "-999999999999999999999999" << range(8, 15);
    // An empty key finds nothing here, unlike GID mode, where it reads as 0.
    QTest::newRow("empty key") << "," << Gids{};
    QTest::newRow("CID+ only") << "CID+" << cleared;
    QTest::newRow("letter") << "x" << cleared;
}

void TestGlyphSearch::emptyQueryShowsAll()
{
    // An empty query shows every GID in any mode, including mode 7, which lies outside 0 to 4.
    for (qint64 mode : {0, 1, 2, 3, 4, 7}) {
        const Result r = GlyphSearch::findSeparator(m_small, mode, QString());
        QCOMPARE(r.outcome, Outcome::ShowAll);
        QCOMPARE(r.gids, range(0, 20));
        // ShowAll selects no first row even with 21 rows.
        QVERIFY(!r.selectFirstRow(21));
    }
}

void TestGlyphSearch::emptyTableAndBadMode()
{
    const GlyphTable empty;
    // On an empty table, an empty query still shows all, which here is no GIDs.
    QCOMPARE(GlyphSearch::findSeparator(empty, 0, "").outcome, Outcome::ShowAll);
    QVERIFY(GlyphSearch::findSeparator(empty, 0, "").gids.empty());
    for (qint64 mode : {0, 1, 2, 3, 4}) {
        // A usable query on an empty table leaves the list unchanged.
        const Result r = GlyphSearch::findSeparator(empty, mode, "0-65534");
        QCOMPARE(r.outcome, Outcome::Unchanged);
        QVERIFY(r.gids.empty());
        QVERIFY(!r.selectFirstRow(0));
    }
    // An unusable text still clears, table or not.
    QCOMPARE(GlyphSearch::findSeparator(empty, 3, "x").outcome, Outcome::Cleared);

    // A mode outside 0 to 4 runs no matcher; the list as it stands keeps
    // its rows and gets row 0 selected.
    for (qint64 mode : {-1, 5, 7}) {
        // Mode 7 shows all for an empty query, but with text it leaves the list unchanged.
        const Result r = GlyphSearch::findSeparator(m_small, mode, "a");
        QCOMPARE(r.outcome, Outcome::Unchanged);
        // Unchanged selects row 0 only when the list has at least one row.
        QVERIFY(r.selectFirstRow(3));
        QVERIFY(!r.selectFirstRow(0));
    }
}

void TestGlyphSearch::newTableNewIndex()
{
    GlyphTable t;
    t.resizeAll(2);
    t.arr_Name = {"a", "b"};
    t.arr_codepoint = {"U+0041", "U+0042"};
    // The first searches over this table, before it is replaced.
    QCOMPARE(GlyphSearch::findGlyphName(t, "b"), Gids{1});
    QCOMPARE(GlyphSearch::findCodepoint(t, "0041"), Gids{0});

    // Another table in the same place with the same generation.
    GlyphTable other;
    other.resizeAll(3);
    other.arr_Name = {"b", "c", "b"};
    other.arr_codepoint = {"U+0042", "U+0041,U+0041", ""};
    // The copy assignment replaces the whole table at the same address. The search must then
    // reflect the new contents.
    t = other;
    QCOMPARE(GlyphSearch::findGlyphName(t, "b"), (Gids{0, 2}));
    // GID 1 lists U+0041 twice, so it is found twice.
    QCOMPARE(GlyphSearch::findCodepoint(t, "0041"), (Gids{1, 1}));

    // Changed in place under a new generation.
    t.arr_Name[1] = QStringLiteral("b");
    // The in-place edit is followed by a generation bump before searching again.
    ++t.generation;
    QCOMPARE(GlyphSearch::findGlyphName(t, "b"), (Gids{0, 1, 2}));
}

void TestGlyphSearch::notoWholeRanges()
{
    const GlyphTable noto = builtTable(notoFace0());
    // Face 0 has 65535 glyphs, GIDs 0 to 65534.
    QCOMPARE(noto.glyphCount(), 65535);

    const Gids all = range(0, 65534);
    // A huge upper end is cut to the last GID, giving the same list as the exact range.
    QCOMPARE(GlyphSearch::findSeparator(noto, GlyphSearch::ModeGID, "0-65534").gids, all);
    QCOMPARE(GlyphSearch::findSeparator(noto, GlyphSearch::ModeGID, "0-99999999999999999999999").gids, all);

    // Expected CID rows: every "CID+n" by n, then by GID.
    std::multimap<qint64, int> byCid;
    // mid(4) drops "CID+" before reading the number. Equal keys keep insertion order in a
    // multimap, so equal CIDs stay in GID order.
    for (int gid = 0; gid < noto.glyphCount(); ++gid)
        byCid.emplace(noto.arr_Name.at(gid).mid(4).toLongLong(), gid);
    Gids cidRows;
    for (const auto &[cid, gid] : byCid)
        cidRows.push_back(gid);
    QCOMPARE(GlyphSearch::findSeparator(noto, GlyphSearch::ModeCID, "0-65534").gids, cidRows);

    // Expected code point rows: each occurrence of a code point in a GID's
    // list, by code point, then by GID.
    std::multimap<quint32, int> byCodepoint;
    for (int gid = 0; gid < noto.glyphCount(); ++gid) {
        // Each listed code point becomes one entry: "U+" is dropped and the rest read as hex.
        for (const QString &cp : noto.arr_codepoint.at(gid).split(u',', Qt::SkipEmptyParts))
            byCodepoint.emplace(cp.mid(2).toUInt(nullptr, 16), gid);
    }
    Gids bmp, everything;
    for (const auto &[cp, gid] : byCodepoint) {
        everything.push_back(gid);
        if (cp <= 0xFFFF)
            bmp.push_back(gid);
    }
    // A sanity check that both lists are large and that some code points lie past the BMP, so the
    // two ranges below differ.
    QVERIFY(bmp.size() > 40000 && everything.size() > bmp.size());
    QCOMPARE(GlyphSearch::findSeparator(noto, GlyphSearch::ModeCodepoint, "0000-FFFF").gids, bmp);
    QCOMPARE(GlyphSearch::findSeparator(noto, GlyphSearch::ModeCodepoint, "0000-10FFFF").gids, everything);

    // A character outside the BMP is one key (U+20B9F).
    const Result r = GlyphSearch::findSeparator(noto, GlyphSearch::ModeCharacter, QString("\U00020B9F"));
    // One supplementary character yields one GID.
    QCOMPARE(r.gids.size(), size_t(1));
    QVERIFY(noto.arr_codepoint.at(r.gids.front()).contains(QStringLiteral("U+20B9F")));
}

QTEST_GUILESS_MAIN(TestGlyphSearch)
#include "tst_glyphsearch.moc"
