// Sorting the shown rows: the exact tie order of the list's Shell sort, the
// reversed descending orders, keys read from the table, and sorting only the
// rows a search shows.

#include "glyphtable/glyphsort.h"

#include <QtTest>

#include <numeric>

// Checks GlyphSort::sortRows against table-driven cases. Each row builds a GlyphTable whose sorted
// column holds the given keys and marks some glyphs checked. It then sorts a list of GIDs in one
// mode and compares the exact order, ties included. A second test checks that a GID listed twice
// sorts by its one key, and what sortKey returns for a box column, for GID mode and for a GID past
// the table.
Q_DECLARE_METATYPE(SortMode)

namespace {

// n glyphs with boxes 0; keys go into the column the order reads.
GlyphTable tableWithKeys(int n, SortMode mode, const QStringList &keys)
{
    GlyphTable t;
    // The loop indexes every column by g, so it relies on resizeAll having sized each one to n.
    t.resizeAll(n);
    for (int g = 0; g < n; ++g) {
        t.arr_Name[g] = QStringLiteral("g%1").arg(g);
        t.arr_xMin[g] = t.arr_yMin[g] = t.arr_xMax[g] = t.arr_yMax[g] = QStringLiteral("0");
    }
    // Modes without a box column, such as GID and CheckBox, leave column null, so the loop below
    // writes nothing and keys is ignored.
    QStringList *column = nullptr;
    switch (mode) {
    case SortMode::XMin: column = &t.arr_xMin; break;
    case SortMode::YMin: column = &t.arr_yMin; break;
    case SortMode::XMax: column = &t.arr_xMax; break;
    case SortMode::YMax: column = &t.arr_yMax; break;
    default: break;
    }
    // keys may be shorter than n; GIDs past its end keep the key "0".
    for (int g = 0; column && g < keys.size(); ++g)
        (*column)[g] = keys[g];
    return t;
}

std::vector<int> iota(int n)
{
    // std::max keeps a negative n from converting to a huge size_t.
    std::vector<int> v(size_t(std::max(0, n)));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

} // namespace

class TestGlyphSort : public QObject
{
    Q_OBJECT

private slots:
    void sortRows_data();
    void sortRows();
    void sortKeysComeFromTheTable();
};

void TestGlyphSort::sortRows_data()
{
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<QStringList>("keys");   // by GID, in the sorted column
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<std::vector<int>>("rows");
    QTest::addColumn<SortMode>("mode");
    QTest::addColumn<std::vector<int>>("expected");

    // Gap 4 then 1: a stable sort would give 2,3,4,0,1.
    QTest::newRow("ties after a gap of 4") << 5 << QStringList{"1", "1", "0", "0", "0"} << QList<int>{} << iota(5)
                                           << SortMode::XMin << std::vector<int>{4, 2, 3, 1, 0};
    // Same keys as the row above; the expected order is the ascending result 4,2,3,1,0 read
    // backwards, so tied rows are reversed too.
    QTest::newRow("descending reverses the ties too")
        << 5 << QStringList{"1", "1", "0", "0", "0"} << QList<int>{} << iota(5) << SortMode::XMax
        << std::vector<int>{0, 1, 3, 2, 4};
    // 14 rows start with gap 13: GID 13 jumps to the front in one swap and
    // GID 0 lands last, where a first gap of 4 would leave it second.
    QTest::newRow("14 rows start with gap 13")
        << 14 << QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "0"} << QList<int>{}
        << iota(14) << SortMode::YMin << std::vector<int>{13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
    // Rows 7,2,5 all hold 10, so the ascending pass leaves them in place and reversing gives
    // 5,2,7.
    QTest::newRow("three equal xMax: only gap 1, then reversed")
        << 8 << QStringList(8, "10") << QList<int>{} << std::vector<int>{7, 2, 5} << SortMode::XMax
        << std::vector<int>{5, 2, 7};
    // Keys read as whole numbers: "12.7" reads 12, equal to "12", so the input order stays.
    QTest::newRow("12.7 and 12 are equal keys") << 2 << QStringList{"12.7", "12"} << QList<int>{}
                                                << std::vector<int>{0, 1} << SortMode::XMin << std::vector<int>{0, 1};
    QTest::newRow("negative keys below zero") << 3 << QStringList{"-250", "0", "-12"} << QList<int>{} << iota(3)
                                              << SortMode::YMin << std::vector<int>{0, 2, 1};
    // Reading the keys gives 0, -3, -4 and 1, so ascending is GID 2 (-4), 1 (-3), 0 (0), 3 (1).
    QTest::newRow("text without a number reads 0, -3.5 reads -3")
        << 4 << QStringList{"abc", "-3.5", "-4", "1"} << QList<int>{} << iota(4) << SortMode::XMin
        << std::vector<int>{2, 1, 0, 3};
    // Ascending would be 1 (-5), 0, 3 (both 700), 2 (880); descending reverses all of it, the tied
    // pair included.
    QTest::newRow("yMax descending") << 4 << QStringList{"700", "-5", "880", "700"} << QList<int>{} << iota(4)
                                     << SortMode::YMax << std::vector<int>{2, 3, 0, 1};
    // Checked GIDs 2 and 9 come first, then the unchecked ones, each group by GID whatever the
    // input order.
    QTest::newRow("check box: checked first, each by GID")
        << 10 << QStringList{} << QList<int>{9, 2} << std::vector<int>{5, 9, 0, 7, 2, 1, 3, 4, 6, 8}
        << SortMode::CheckBox << std::vector<int>{2, 9, 0, 1, 3, 4, 5, 6, 7, 8};
    QTest::newRow("check box, none checked: by GID") << 6 << QStringList{} << QList<int>{}
                                                     << std::vector<int>{3, 5, 1, 0, 4, 2} << SortMode::CheckBox
                                                     << iota(6);
    QTest::newRow("check box, all checked: by GID") << 6 << QStringList{} << QList<int>{0, 1, 2, 3, 4, 5}
                                                    << std::vector<int>{3, 5, 1, 0, 4, 2} << SortMode::CheckBox
                                                    << iota(6);
    // Only GIDs 8, 1 and 6 are shown; their keys 7, 4 and 9 give 1, 8, 6.
    QTest::newRow("a search result sorts only its rows")
        << 10 << QStringList{"5", "4", "3", "2", "1", "0", "9", "8", "7", "6"} << QList<int>{}
        << std::vector<int>{8, 1, 6} << SortMode::XMin << std::vector<int>{1, 8, 6};
    QTest::newRow("by GID after a yMax order") << 6 << QStringList{} << QList<int>{}
                                               << std::vector<int>{4, 0, 5, 2, 3, 1} << SortMode::GID << iota(6);
    QTest::newRow("one row") << 3 << QStringList{} << QList<int>{} << std::vector<int>{2} << SortMode::XMax
                             << std::vector<int>{2};
    QTest::newRow("empty list") << 3 << QStringList{} << QList<int>{} << std::vector<int>{} << SortMode::GID
                                << std::vector<int>{};
    // 7 and -1 fall outside GIDs 0 to 2, so the result holds only 0 and 2.
    QTest::newRow("rows the table does not hold are dropped")
        << 3 << QStringList{} << QList<int>{} << std::vector<int>{2, 7, -1, 0} << SortMode::GID
        << std::vector<int>{0, 2};
}

void TestGlyphSort::sortRows()
{
    QFETCH(int, glyphs);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, checked);
    QFETCH(std::vector<int>, rows);
    QFETCH(SortMode, mode);
    QFETCH(std::vector<int>, expected);

    GlyphTable t = tableWithKeys(glyphs, mode, keys);
    // A glyph counts as checked here when its arr_checkbox entry holds "0".
    for (int g : checked)
        t.arr_checkbox[g] = QStringLiteral("0");
    // A copy made before sorting, compared afterwards to show the table is unchanged.
    const GlyphTable before = t;
    QCOMPARE(GlyphSort::sortRows(t, rows, mode), expected);
    // Sorting reads the table and writes nothing.
    QCOMPARE(t.arr_checkbox, before.arr_checkbox);
}

void TestGlyphSort::sortKeysComeFromTheTable()
{
    // A search result may show one glyph twice; both rows sort by its key.
    GlyphTable t = tableWithKeys(3, SortMode::XMin, {"30", "-1", "2"});
    // Keys 30, -1 and 2 give GID 1, then 2, then both rows of GID 0.
    QCOMPARE(GlyphSort::sortRows(t, {0, 1, 0, 2}, SortMode::XMin), (std::vector<int>{1, 2, 0, 0}));
    QCOMPARE(GlyphSort::sortKey(t, 0, SortMode::XMin), 30);
    // In GID mode the key is the GID itself.
    QCOMPARE(GlyphSort::sortKey(t, 1, SortMode::GID), 1);
    // GID 5 lies past the three-glyph table and reads as key 0.
    QCOMPARE(GlyphSort::sortKey(t, 5, SortMode::XMin), 0);
}

QTEST_GUILESS_MAIN(TestGlyphSort)
#include "tst_glyphsort.moc"
