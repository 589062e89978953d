// Check marks and the commands on them: the cell action with Shift ranges and
// its anchor across rebuilds and searches, Uncheck All, bounding-box detection
// and VORG extraction, on hand-made tables and on real fonts.

#include "glyphtable/glyphchecks.h"

#include "support/glyphtables.h"
#include "support/glyphtesttools.h"

#include <QTemporaryDir>
#include <QtTest>

#include <numeric>

using GlyphTestTools::fileFace;
using GlyphTestTools::recordOf;

namespace {

// GIDs whose mark shows checked.
QList<int> checkedGids(const GlyphTable &t)
{
    QList<int> out;
    for (int g = 0; g < t.glyphCount(); ++g)
        if (t.isChecked(g))
            out << g;
    return out;
}

// The list as a user drives it: the model writes the toggled row's mark, then
// the window runs the cell action with the Shift state.
struct ClickList
{
    GlyphTable table;
    std::vector<int> rows;
    int anchor = -1;
    RowRanges changed;

    bool click(int row, bool check, bool shift = false)
    {
        if (row >= 0 && size_t(row) < rows.size())
            GlyphChecks::setChecboxArray(table, rows[row], check);
        const auto r = GlyphChecks::cellAction(table, rows, anchor, row, shift);
        if (!r)
            return false;
        anchor = r->recentCheckRow;
        changed = r->changed;
        return true;
    }
    // Checked rows by row index.
    QList<int> checkedRows() const
    {
        QList<int> out;
        for (size_t i = 0; i < rows.size(); ++i)
            if (table.isChecked(rows[i]))
                out << int(i);
        return out;
    }
};

std::optional<std::vector<int>> some(std::vector<int> rows)
{
    return rows;
}

QList<int> span(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

} // namespace

class TestGlyphChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shiftRangesAndAnchor();
    void anchorAcrossRebuilds();
    void uncheckAll();
    void rowRanges();
    void autoSelect_data();
    void autoSelect();
    void extractVORG();
    void tinyFontDetectionAndExtraction();
    void notoDetectionAndExtraction();

private:
    QTemporaryDir m_dir;
};

void TestGlyphChecks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(GlyphTestTools::makeTinyFonts(m_dir.path()));
}

void TestGlyphChecks::shiftRangesAndAnchor()
{
    // Rows show GIDs in reverse, so a row taken for a GID shows up.
    ClickList l{GlyphTables::named(20), {}, -1, {}};
    for (int g = 19; g >= 0; --g)
        l.rows.push_back(g);

    QVERIFY(l.click(5, true));
    QCOMPARE(l.checkedRows(), QList<int>{5});
    QCOMPARE(checkedGids(l.table), QList<int>{14});
    QCOMPARE(l.anchor, 5);
    QVERIFY(l.changed.empty());

    QVERIFY(l.click(9, true, true));
    QCOMPARE(l.checkedRows(), span(5, 9));
    QCOMPARE(l.anchor, 9);
    QCOMPARE(l.changed, (RowRanges{{6, 8}}));

    QVERIFY(l.click(2, true, true));
    QCOMPARE(l.checkedRows(), span(2, 9));
    QCOMPARE(l.anchor, 2);

    QVERIFY(l.click(12, true, true));
    QCOMPARE(l.checkedRows(), span(2, 12));

    // Unchecking inside the range clears from the anchor (12) down to it.
    QVERIFY(l.click(7, false, true));
    QCOMPARE(l.checkedRows(), span(2, 6));
    QCOMPARE(l.anchor, 7);
    QCOMPARE(l.changed, (RowRanges{{8, 12}}));

    // Plain clicks unchecking the rest: the anchor is gone with the last mark.
    for (int r = 2; r <= 6; ++r)
        QVERIFY(l.click(r, false));
    QCOMPARE(l.checkedRows(), QList<int>{});
    QCOMPARE(l.anchor, -1);

    // Shift without an anchor acts like a plain click.
    QVERIFY(l.click(15, true, true));
    QCOMPARE(l.checkedRows(), QList<int>{15});
    QCOMPARE(l.anchor, 15);
    QVERIFY(l.changed.empty());

    // Shift on the anchor row itself changes that row alone.
    QVERIFY(l.click(17, true));
    QVERIFY(l.click(17, false, true));
    QCOMPARE(l.checkedRows(), QList<int>{15});
    QCOMPARE(l.anchor, 17);

    // Unchecking the last checked row with Shift leaves no anchor.
    QVERIFY(l.click(15, false, true));
    QCOMPARE(l.checkedRows(), QList<int>{});
    QCOMPARE(l.anchor, -1);

    // A cell action for a row the list does not have does nothing.
    l.anchor = 3;
    const QStringList marks = l.table.arr_checkbox;
    QVERIFY(!l.click(20, true, true));
    QVERIFY(!l.click(-1, true, true));
    QCOMPARE(l.table.arr_checkbox, marks);
    QCOMPARE(l.anchor, 3);
}

void TestGlyphChecks::anchorAcrossRebuilds()
{
    ClickList l{GlyphTables::named(20), {}, -1, {}};
    l.rows.resize(20);
    std::iota(l.rows.begin(), l.rows.end(), 0);
    QVERIFY(l.click(9, true));
    QCOMPARE(l.anchor, 9);

    // A sort keeps the anchor's row index, whatever glyph now stands there.
    l.rows = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QVERIFY(l.click(11, true, true));
    QCOMPARE(checkedGids(l.table), (QList<int>{8, 9, 10}));
    QCOMPARE(l.anchor, 11);

    // A search down to three rows: the anchor lies past them and counts as
    // none, so the click acts on its own row and no other glyph changes.
    l.rows = {4, 5, 6};
    QVERIFY(l.click(1, true, true));
    QCOMPARE(checkedGids(l.table), (QList<int>{5, 8, 9, 10}));
    QCOMPARE(l.anchor, 1);
    QVERIFY(l.changed.empty());

    // A glyph shown twice (a search for "a,a") changes in both rows.
    l.rows = {4, 7, 12, 7, 3};
    l.anchor = 0;
    QVERIFY(l.click(2, true, true));
    QCOMPARE(checkedGids(l.table), (QList<int>{4, 5, 7, 8, 9, 10, 12}));
    QCOMPARE(l.changed, (RowRanges{{0, 1}, {3, 3}}));
}

void TestGlyphChecks::uncheckAll()
{
    GlyphTable t = GlyphTables::named(6);
    for (int g : {0, 2, 3, 5})
        t.arr_checkbox[g] = QStringLiteral("0");
    t.arr_checkbox[4] = QStringLiteral("x"); // any other text is checked too

    // Only the rows a search shows are unchecked.
    std::vector<int> search{3, 1, 2};
    QCOMPARE(GlyphChecks::uncheckAll(t, search), (RowRanges{{0, 0}, {2, 2}}));
    QCOMPARE(checkedGids(t), (QList<int>{0, 4, 5}));
    QVERIFY(!GlyphChecks::anyShownChecked(t, search));
    // Clearing the search shows the others still checked.
    QVERIFY(GlyphChecks::anyShownChecked(t, {0, 1, 2, 3, 4, 5}));

    QCOMPARE(GlyphChecks::uncheckAll(t, {4, 4, 1}), (RowRanges{{0, 1}}));
    QCOMPARE(t.arr_checkbox[4], QString());

    const QStringList marks = t.arr_checkbox;
    QVERIFY(GlyphChecks::uncheckAll(t, {}).empty());
    QVERIFY(GlyphChecks::uncheckAll(t, {1, 2}).empty());
    QCOMPARE(t.arr_checkbox, marks);
}

void TestGlyphChecks::rowRanges()
{
    std::vector<int> rows(40);
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<char> changed(40, 0);
    changed[3] = changed[4] = changed[10] = 1;
    QCOMPARE(GlyphChecks::rowRangesOf(rows, changed), (RowRanges{{3, 4}, {10, 10}}));
    // Scattered rows become one range rather than one signal per run.
    for (int g = 0; g < 40; g += 2)
        changed[g] = 1;
    QCOMPARE(GlyphChecks::rowRangesOf(rows, changed), (RowRanges{{0, 38}}));
}

void TestGlyphChecks::autoSelect_data()
{
    QTest::addColumn<QStringList>("fontBox");   // xMin, yMin, xMax, yMax
    QTest::addColumn<QList<QStringList>>("boxes");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("gidLastIndex");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<std::vector<int>>("rows");
    QTest::addColumn<QStringList>("marksAfter");

    const QStringList box{"-100", "-200", "1000", "900"};
    QTest::newRow("hits first, hand marks overwritten, empty boxes left out")
        << box
        << QList<QStringList>{{"0", "0", "500", "700"}, {"-100", "0", "500", "700"}, {"0", "0", "0", "0"},
                              {"10", "20", "1000", "30"}, {"5", "-200", "6", "7"}, {"1", "2", "3", "900"}}
        << QStringList{"0", "", "0", "", "", "x"} << 5 << true << std::vector<int>{1, 3, 4, 5, 0}
        << QStringList{"", "0", "0", "0", "0", "0"};
    QTest::newRow("values truncated before comparing")
        << QStringList{"-100.7", "-200", "1000", "900.2"}
        << QList<QStringList>{{"-100", "1", "2", "3"}, {"-101", "1", "2", "3"}, {"1", "2", "3", "900.9"}}
        << QStringList{"", "", ""} << 2 << true << std::vector<int>{0, 2, 1} << QStringList{"0", "", "0"};
    QTest::newRow("all boxes zero: an empty list, marks kept")
        << box << QList<QStringList>{{"0", "0", "0", "0"}, {"0", "", "0.4", "-0.9"}} << QStringList{"0", ""} << 1
        << true << std::vector<int>{} << QStringList{"0", ""};
    QTest::newRow("no table") << box << QList<QStringList>{{"-100", "0", "0", "0"}} << QStringList{""} << -1
                              << false << std::vector<int>{} << QStringList{""};
    QTest::newRow("record's last GID past the table") << box << QList<QStringList>{{"-100", "0", "0", "0"}}
                                                      << QStringList{""} << 9 << true << std::vector<int>{0}
                                                      << QStringList{"0"};
}

void TestGlyphChecks::autoSelect()
{
    QFETCH(QStringList, fontBox);
    QFETCH(QList<QStringList>, boxes);
    QFETCH(QStringList, marks);
    QFETCH(int, gidLastIndex);
    QFETCH(bool, ran);
    QFETCH(std::vector<int>, rows);
    QFETCH(QStringList, marksAfter);

    GlyphTable t = GlyphTables::named(int(boxes.size()));
    for (int g = 0; g < boxes.size(); ++g) {
        t.arr_xMin[g] = boxes[g][0];
        t.arr_yMin[g] = boxes[g][1];
        t.arr_xMax[g] = boxes[g][2];
        t.arr_yMax[g] = boxes[g][3];
    }
    t.arr_checkbox = marks;
    const auto result = GlyphChecks::autoSelect(
        t, gidLastIndex, FontBBox::fromTexts(fontBox[0], fontBox[1], fontBox[2], fontBox[3]));
    QCOMPARE(result.has_value(), ran);
    if (result)
        QCOMPARE(*result, rows);
    QCOMPARE(t.arr_checkbox, marksAfter);
}

void TestGlyphChecks::extractVORG()
{
    GlyphTable t = GlyphTables::named(5);
    t.arr_VORG = {"", "880", "", "-5", ""};
    QCOMPARE(GlyphChecks::extractVORG(t, true), some({1, 3}));
    QCOMPARE(GlyphChecks::extractVORG(t, false), std::nullopt);
    t.arr_VORG = QStringList(5);
    QCOMPARE(GlyphChecks::extractVORG(t, true), some({}));
    QCOMPARE(GlyphChecks::extractVORG(GlyphTable(), true), std::nullopt);
}

void TestGlyphChecks::tinyFontDetectionAndExtraction()
{
    const FontRecordPtr ft = recordOf(fileFace(m_dir.filePath("namekeyed_vorg.otf"), "NameKeyedVorg"));
    QVERIFY(ft && ft->isSupportedFont);
    GlyphBuildResult built = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    QCOMPARE(built.outcome, GlyphBuildResult::Outcome::Complete);
    GlyphTable &t = built.table;

    // The head box is 50,-120,950,880: .notdef reaches yMin and yMax, uni4E01
    // xMin and xMax; uni4E00 lies inside; space has no box.
    const FontBBox box = FontBBox::fromTexts(ft->RealFontBBox_xMin, ft->RealFontBBox_yMin, ft->RealFontBBox_xMax,
                                             ft->RealFontBBox_yMax);
    QCOMPARE(GlyphChecks::autoSelect(t, *built.GID_LastIndex, box), some({0, 3, 2}));
    QCOMPARE(checkedGids(t), (QList<int>{0, 3}));
    QCOMPARE(GlyphChecks::extractVORG(t, true), some({2, 3}));
}

void TestGlyphChecks::notoDetectionAndExtraction()
{
    const FontRecordPtr ft = recordOf(GlyphTestTools::notoFace0());
    QVERIFY(ft && ft->isSupportedFont);
    GlyphBuildResult built = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    QCOMPARE(built.outcome, GlyphBuildResult::Outcome::Complete);
    GlyphTable &t = built.table;

    const FontBBox box = FontBBox::fromTexts(ft->RealFontBBox_xMin, ft->RealFontBBox_yMin, ft->RealFontBBox_xMax,
                                             ft->RealFontBBox_yMax);
    const auto rows = GlyphChecks::autoSelect(t, *built.GID_LastIndex, box);
    QVERIFY(rows);
    QCOMPARE(rows->size(), size_t(65535 - 11)); // eleven glyphs have no box
    QCOMPARE(std::vector<int>(rows->begin(), rows->begin() + 5), (std::vector<int>{1438, 1439, 63144, 65148, 0}));
    QCOMPARE(checkedGids(t), (QList<int>{1438, 1439, 63144, 65148}));

    const auto vorg = GlyphChecks::extractVORG(t, true);
    QVERIFY(vorg);
    QCOMPARE(vorg->size(), size_t(229));
    QVERIFY(std::is_sorted(vorg->begin(), vorg->end()));
    QCOMPARE(t.arr_VORG.at(736), QStringLiteral("867"));
    QVERIFY(std::binary_search(vorg->begin(), vorg->end(), 736));
}

QTEST_GUILESS_MAIN(TestGlyphChecks)
#include "tst_glyphchecks.moc"
