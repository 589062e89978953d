// The glyph list model: cells read from the arrays by GID, check marks
// through the check-state role, headers, alignment and the row vector.

#include "glyphtable/glyphlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Three glyphs: checked with "0", unchecked, checked with another text.
GlyphTable threeGlyphs()
{
    // All arrays hold 3 entries. vmtxTSB is "777" everywhere so a cell showing that text would
    // reveal the top side bearing leaking into a column.
    GlyphTable t;
    t.arr_Name = {".notdef", "A", "a,b"};
    t.arr_xMin = {"10", "20", "-5"};
    t.arr_yMin = {"0", "-12", "1"};
    t.arr_xMax = {"590", "600", "7"};
    t.arr_yMax = {"700", "710", "8"};
    t.arr_advanceWidth = {"600", "620", "500"};
    t.arr_advanceHeight = {"1000", "1000", "1000"};
    t.arr_vmtxTSB = {"777", "777", "777"};
    t.arr_VORG = {"", "880", ""};
    t.arr_codepoint = {"", "U+0041,U+0061", "U+1F600"};
    t.arr_checkbox = {"0", "", "x"};
    return t;
}

QString cell(const GlyphListModel &m, int row, int column, int role = Qt::DisplayRole)
{
    // toString of an invalid QVariant is an empty string, so a cell with no data compares equal to
    // "".
    return m.data(m.index(row, column), role).toString();
}

} // namespace

class TestGlyphListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowContent();
    void headersAndAlignment_data();
    void headersAndAlignment();
    void checkMarks();
    void rows();
    void clearTable();
};

void TestGlyphListModel::rowContent()
{
    GlyphTable t = threeGlyphs();
    GlyphListModel m(&t);
    // Checks the model's invariants for as long as the tester lives and reports breaks as QtTest
    // failures.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // setRowsToAllGlyphs returns the number of rows it set: one per glyph.
    QCOMPARE(m.setRowsToAllGlyphs(), 3);
    QCOMPARE(m.columnCount(), 12);

    // Column order for GID 1: 0 check box (no display text), 1 GID, 2 name, 3–6 the bounds, 7
    // advanceWidth 620, 8 advanceHeight 1000, 9 VORG 880, 10 code points, 11 empty.
    const QStringList row1{"", "1", "A", "20", "-12", "600", "710", "620", "1000", "880", "U+0041,U+0061", ""};
    for (int c = 0; c < 12; ++c)
        QCOMPARE(cell(m, 1, c), row1[c]);
    QCOMPARE(cell(m, 2, GlyphListModel::ColName), QStringLiteral("a,b"));
    // The top side bearing is in the table but in no column.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c)
            QVERIFY(cell(m, r, c) != QStringLiteral("777"));

    // Glyph 2's mark "x" reads as checked just like "0". Only the empty mark is unchecked.
    const QList<int> states{Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(m.data(m.index(r, 0), Qt::CheckStateRole).toInt(), states[r]);
        // Only column 0 answers the check-state role.
        QVERIFY(!m.data(m.index(r, 1), Qt::CheckStateRole).isValid());
    }
    QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable));
    QVERIFY(!(m.flags(m.index(0, 2)) & Qt::ItemIsEditable));
}

void TestGlyphListModel::headersAndAlignment_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("right");
    const QStringList headers{" ", "GlD", "Name/CID", "xMin", "yMin", "xMax", "yMax", "", "", "", "", ""};
    const QList<int> rightAligned{1, 3, 4, 5, 6};
    for (int c = 0; c < 12; ++c)
        QTest::addRow("column %d", c) << c << headers[c] << rightAligned.contains(c);
}

void TestGlyphListModel::headersAndAlignment()
{
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(bool, right);
    GlyphTable t = threeGlyphs();
    GlyphListModel m(&t);
    m.setRowsToAllGlyphs();
    QCOMPARE(m.headerData(column, Qt::Horizontal).toString(), header);
    const auto align = m.data(m.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    QCOMPARE(bool(align & Qt::AlignRight), right);
}

void TestGlyphListModel::checkMarks()
{
    GlyphTable t = threeGlyphs();
    GlyphListModel m(&t);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // One GID twice (a search for "A,A"): both rows show the array.
    m.setRows({1, 0, 1});
    QSignalSpy toggled(&m, &GlyphListModel::checkToggled);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    // Row 0 shows GID 1, so checking it writes "0" into arr_checkbox[1]. Row 2 also shows GID 1
    // and now reads checked.
    QVERIFY(m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(t.arr_checkbox[1], QStringLiteral("0"));
    QCOMPARE(m.data(m.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(toggled.size(), 1);
    // The signal's first argument is 0 here, for a toggle on row 0 whose GID is 1.
    QCOMPARE(toggled.at(0).at(0).toInt(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2); // the whole column repaints

    // Unchecking through row 2 clears the shared entry to an empty string, so row 0 reads
    // unchecked too.
    QVERIFY(m.setData(m.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(t.arr_checkbox[1], QString());
    QCOMPARE(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Edits to a text column and check states on a column other than 0 are refused. Neither emits
    // checkToggled, so the count stays at 2.
    QVERIFY(!m.setData(m.index(0, 2), "x", Qt::EditRole));
    QVERIFY(!m.setData(m.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(toggled.size(), 2);
}

void TestGlyphListModel::rows()
{
    GlyphTable t = threeGlyphs();
    GlyphListModel m(&t);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // GIDs the table does not hold are never listed.
    m.setRows({2, 7, -1, 0});
    // 7 and -1 are dropped and the remaining GIDs keep their given order.
    QCOMPARE(m.rows(), (std::vector<int>{2, 0}));
    // Appends GID 1 after the existing rows, as row 2.
    m.AddRowWithGID(1);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(cell(m, 2, GlyphListModel::ColGID), QStringLiteral("1"));
    // A row past the end gives GID -1 and an invalid cell.
    QCOMPARE(m.gidAt(3), -1);
    QVERIFY(!m.data(m.index(3, 1)).isValid());
    m.clearRows();
    QCOMPARE(m.rowCount(), 0);

    GlyphTable empty;
    GlyphListModel e(&empty);
    QCOMPARE(e.setRowsToAllGlyphs(), 0);
}

void TestGlyphListModel::clearTable()
{
    // A new font record clears the previous face's table and rows together.
    GlyphTable t = threeGlyphs();
    GlyphListModel m(&t);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setRowsToAllGlyphs();
    // The generation number must grow when the table is cleared.
    const quint64 before = t.generation;
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    m.clearTable();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m.rowCount(), 0);
    QVERIFY(t.isEmpty());
    QVERIFY(t.arr_checkbox.isEmpty() && t.arr_codepoint.isEmpty() && t.arr_VORG.isEmpty());
    QVERIFY(t.generation > before);

    // Two tables never share a generation, so an index made for one is never
    // taken for the other.
    GlyphTable other;
    GlyphListModel second(&other);
    // second starts on an empty table and gets the three glyphs through installTable instead of a
    // filled table at construction.
    second.installTable(threeGlyphs());
    QCOMPARE(second.setRowsToAllGlyphs(), 3);
    QVERIFY(other.generation != t.generation);
    const quint64 gen = other.generation;
    second.clearTable();
    QVERIFY(other.isEmpty());
    QVERIFY(other.generation > gen);
}

QTEST_GUILESS_MAIN(TestGlyphListModel)
#include "tst_glyphlistmodel.moc"
