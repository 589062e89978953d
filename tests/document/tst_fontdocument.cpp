// The font on display: what replacing the record, the table and the rows does
// to the selection, and which notices each change gives.

#include "document/fontdocument.h"
#include "support/glyphtables.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

FontRecordConstPtr record()
{
    return std::make_shared<const FontRecord>();
}

} // namespace

class TestFontDocument : public QObject
{
    Q_OBJECT
private slots:
    void recordTakesTheTableWithIt();
    void selection();
    void rebuildKeepsTheFirstSelection_data();
    void rebuildKeepsTheFirstSelection();
    void checkMarks();
    void sortMode();
};

void TestFontDocument::recordTakesTheTableWithIt()
{
    FontDocument d;
    QSignalSpy recordChanged(&d, &FontDocument::recordChanged);
    QSignalSpy rowsChanged(&d, &FontDocument::rowsChanged);
    const FontRecordConstPtr first = record();
    d.setRecord(first);
    d.model()->installTable(GlyphTables::named(5));
    QCOMPARE(d.listAllGlyphs(), 5);
    d.setSelectedRow(2);
    QCOMPARE(recordChanged.size(), 1);

    // Another record: nothing of the first face stays listed or selected.
    d.setRecord(record());
    QCOMPARE(recordChanged.size(), 2);
    QVERIFY(d.table().isEmpty());
    QCOMPARE(d.rowCount(), 0);
    QCOMPARE(d.selectedRow(), -1);
    QVERIFY(d.record() != first);

    // The same record again gives no record notice; the table still goes.
    d.model()->installTable(GlyphTables::named(3));
    d.setRecord(d.record());
    QCOMPARE(recordChanged.size(), 2);
    QVERIFY(d.table().isEmpty());
    QVERIFY(rowsChanged.size() >= 4);
}

void TestFontDocument::selection()
{
    FontDocument d;
    d.model()->installTable(GlyphTables::named(10));
    d.setRows({9, 3, 4});
    QSignalSpy changed(&d, &FontDocument::selectionChanged);
    d.setSelectedRow(1);
    QCOMPARE(d.selectedGid(), 3);
    d.setSelectedRow(1);
    QCOMPARE(changed.size(), 1);
    // A row that does not exist selects nothing.
    d.setSelectedRow(3);
    QCOMPARE(d.selectedRow(), -1);
    QCOMPARE(d.selectedGid(), -1);
    d.setSelectedRow(-7);
    QCOMPARE(changed.size(), 2);
    // New rows drop the selection, with a notice.
    d.setSelectedRow(0);
    d.setRows({1});
    QCOMPARE(d.selectedRow(), -1);
    QCOMPARE(changed.size(), 4);
    // GIDs the table lacks are never listed.
    d.setRows({-1, 10, 2, 99});
    QCOMPARE(d.rows(), std::vector<int>{2});
}

void TestFontDocument::rebuildKeepsTheFirstSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("expected");
    QTest::newRow("same row index") << 6 << 10 << 6;
    QTest::newRow("past the new rows") << 6 << 4 << -1;
    QTest::newRow("none") << -1 << 10 << -1;
}

void TestFontDocument::rebuildKeepsTheFirstSelection()
{
    QFETCH(int, selected);
    QFETCH(int, rowsAfter);
    QFETCH(int, expected);
    FontDocument d;
    d.model()->installTable(GlyphTables::named(10));
    d.listAllGlyphs();
    d.setSelectedRow(selected);
    d.rememberSelection();
    d.clearRows();
    // A second choice before the first one's rows came keeps the first's.
    d.setSelectedRow(0);
    d.rememberSelection();
    QVERIFY(d.isRebuilding());
    d.model()->installTable(GlyphTables::named(rowsAfter));
    d.listAllGlyphs();
    d.restoreSelection();
    QVERIFY(!d.isRebuilding());
    QCOMPARE(d.selectedRow(), expected);
}

void TestFontDocument::checkMarks()
{
    FontDocument d;
    d.model()->installTable(GlyphTables::named(4));
    d.setRows({3, 1});
    QSignalSpy checks(&d, &FontDocument::checksChanged);
    QSignalSpy toggled(&d, &FontDocument::checkToggled);
    QVERIFY(d.model()->setData(d.model()->index(0, GlyphListModel::ColCheck), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(d.table().isChecked(3));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.first().first().toInt(), 0);
    // Other cells are not check marks.
    QVERIFY(!d.model()->setData(d.model()->index(0, GlyphListModel::ColName), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(checks.size(), 1);
}

void TestFontDocument::sortMode()
{
    FontDocument d;
    QCOMPARE(d.sortMode(), SortMode::GID);
    QSignalSpy changed(&d, &FontDocument::sortModeChanged);
    d.setSortMode(SortMode::YMax);
    d.setSortMode(SortMode::YMax);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(d.sortMode(), SortMode::YMax);
}

QTEST_GUILESS_MAIN(TestFontDocument)
#include "tst_fontdocument.moc"
