// The glyph-list pane: the list view's set-up and the window's steps around
// a build (the count label, the rows, the selection and scroll position put
// back), and the list's selection kept equal to the document's.

#include "document/fontdocument.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistpane.h"
#include "support/glyphtables.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {

// Builds a document and its pane the way the window does, shown at a fixed size, with references
// into the pane's list, its count label and the document's model. `searched` records each text
// handed to the find-separator hook, and `alerts` records each build alert together with the label
// text at that moment.
struct Window
{
    // Declared before the pane, so it is constructed first and destroyed last; the pane is given
    // its address.
    FontDocument document;
    GlyphListPane pane{&document};
    // These references are bound only after the pane and document exist, because members
    // initialise in declaration order.
    QTableView &view = *pane.list();
    QLabel &label = *pane.countLabel();
    GlyphListModel &model = *document.model();
    QStringList searched;
    QStringList alerts;
    Window()
    {
        // A mode other than GID, so the tests can see that listing keeps it
        // (listAllGlyphsWithCount) while a complete build returns it to GID
        // (buildRestoresSelection).
        document.setSortMode(SortMode::XMax);
        // Whatever the text, the hook logs it and narrows the document to rows 3, 5 and 7, which
        // buildWithSearch then checks as a three-row list.
        pane.setFindSeparator([this](const QString &text) {
            searched << text;
            document.setRows({3, 5, 7});
        });
        // A fixed size keeps the visible rows and the scroll bar range the same on every run, so
        // the scroll values the tests set can be read back.
        pane.resize(314, 401);
        pane.show();
    }

    // The window's makeGlyphList around the core build.
    void makeGlyphList(const GlyphRunner &runner, const QString &searchText = QString())
    {
        // Set before beginBuild so the later steps see it: with text the find-separator hook is
        // called (buildWithSearch), with none it is not (buildRestoresSelection).
        pane.searchField()->setText(searchText);
        // Until the build returns, the label reads "making..." and the model is empty, as
        // makingShownDuringRuns observes from inside the runs.
        pane.beginBuild();
        // Stays empty when the build succeeds; failedBuild expects one alert after two builds,
        // only the failing one.
        FontRecordBuilder::BuildAlert alert;
        // applyBuild returns whether the table was built completely, and hands any failure text
        // back through the pointer.
        const bool complete = pane.applyBuild(buildGlyphTable(GlyphBuildInput(), runner), &alert);
        // The label is already empty when the alert shows.
        if (!alert.isEmpty())
            alerts << alert.explanation + "/" + label.text();
        // A complete build is finished, which lists the rows and puts back the selection and
        // scroll position. Otherwise it is abandoned, leaving an empty table, model and label but
        // the sort mode untouched (failedBuild).
        if (complete)
            pane.finishBuild();
        else
            pane.abandonBuild();
    }

    // Single selection means at most one row is selected; -1 stands for none.
    int selectedRow() const
    {
        const auto rows = view.selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
};

} // namespace

class TestGlyphListPane : public QObject
{
    Q_OBJECT

private slots:
    void setup();
    void listAllGlyphsWithCount();
    void buildRestoresSelection();
    void buildWithSearch();
    void buildPastRowCount();
    void failedBuild();
    void makingShownDuringRuns();
    void selectionFollowsDocument();
};

void TestGlyphListPane::setup()
{
    Window w;
    QCOMPARE(w.view.objectName(), QStringLiteral("ListboxGlyph"));
    for (const char *name : {"LabelGlyphCount", "CocoaControlSearchGlyphName", "CanvasListSetting"})
        QVERIFY2(w.pane.findChild<QWidget *>(QLatin1String(name)), name);
    // The model has twelve columns, but only the first seven are shown.
    QCOMPARE(w.model.columnCount(), 12);
    QVERIFY(!w.view.verticalHeader()->isVisible());
    QCOMPARE(w.view.verticalHeader()->defaultSectionSize(), 15);
    QCOMPARE(w.view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w.view.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!w.view.isSortingEnabled());
    QVERIFY(!w.view.showGrid());
    QCOMPARE(w.view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w.view.font().pixelSize(), 10);
    // -1 marks column 2, whose width comes from stretching, so the loop skips its width check.
    const QList<int> widths{25, 40, -1, 42, 42, 42, 42};
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(w.view.isColumnHidden(c), c >= 7);
        if (c < 7 && widths[c] > 0)
            QCOMPARE(w.view.columnWidth(c), widths[c]);
    }
    QCOMPARE(w.view.horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
    QVERIFY(!w.view.horizontalHeader()->sectionsMovable());
}

void TestGlyphListPane::listAllGlyphsWithCount()
{
    Window w;
    // Counts rowsChanged so the test can see that listing a filled table raises it exactly once.
    int refreshed = 0;
    auto refresh = [&] { ++refreshed; };
    QObject::connect(&w.document, &FontDocument::rowsChanged, refresh);
    w.label.setText("stale");
    // With no table installed, listing gives no rows and clears the stale label instead of writing
    // a zero count.
    w.pane.listAllGlyphsWithCount();
    QCOMPARE(w.model.rowCount(), 0);
    QCOMPARE(w.label.text(), QString());

    w.document.model()->installTable(GlyphTables::boxed(1));
    // Reset here so any signal from installing the table is not counted.
    refreshed = 0;
    w.pane.listAllGlyphsWithCount();
    QCOMPARE(w.model.rowCount(), 1);
    QCOMPARE(w.label.text(), QStringLiteral("1 glyphs"));
    QCOMPARE(refreshed, 1);
    // Listing alone keeps the mode set in the constructor.
    QCOMPARE(w.document.sortMode(), SortMode::XMax);
}

void TestGlyphListPane::buildRestoresSelection()
{
    Window w;
    w.makeGlyphList(GlyphTables::listingRunner(100));
    QCOMPARE(w.model.rowCount(), 100);
    QCOMPARE(w.label.text(), QStringLiteral("100 glyphs"));
    QCOMPARE(w.document.sortMode(), SortMode::GID);

    // Row 10 and scroll value 5 both stay within what a 50-row rebuild can show, so both are
    // expected back.
    w.view.selectRow(10);
    w.view.verticalScrollBar()->setValue(5);
    // The same row index is selected again, whatever glyph it now holds.
    w.makeGlyphList(GlyphTables::listingRunner(50));
    QCOMPARE(w.model.rowCount(), 50);
    QCOMPARE(w.selectedRow(), 10);
    QCOMPARE(w.view.verticalScrollBar()->value(), 5);
    // With no search text, the find-separator hook was never called.
    QVERIFY(w.searched.isEmpty());
}

void TestGlyphListPane::buildWithSearch()
{
    Window w;
    w.makeGlyphList(GlyphTables::listingRunner(100));
    // Selection at 40 is not carried over: the search narrows the list to three rows, and the
    // selection lands on row 0 with the list scrolled to the top.
    w.view.selectRow(40);
    w.makeGlyphList(GlyphTables::listingRunner(100), "3,5,7");
    QCOMPARE(w.searched, QStringList{"3,5,7"});
    QCOMPARE(w.model.rowCount(), 3);
    QCOMPARE(w.label.text(), QStringLiteral("3 glyphs"));
    QCOMPARE(w.selectedRow(), 0);
    QCOMPARE(w.view.verticalScrollBar()->value(), 0);
}

void TestGlyphListPane::buildPastRowCount()
{
    Window w;
    w.makeGlyphList(GlyphTables::listingRunner(100));
    // Row 80 lies past the 5 rows of the new table, so nothing is selected after the build.
    w.view.selectRow(80);
    w.makeGlyphList(GlyphTables::listingRunner(5));
    QCOMPARE(w.model.rowCount(), 5);
    QCOMPARE(w.selectedRow(), -1);
}

void TestGlyphListPane::failedBuild()
{
    Window w;
    w.makeGlyphList(GlyphTables::listingRunner(100));
    // A mode set between builds survives the failed build.
    w.document.setSortMode(SortMode::YMin);
    // With GlyphRun::Hmtx passed, the build fails and reports the advance-width error checked
    // below.
    w.makeGlyphList(GlyphTables::listingRunner(100, GlyphRun::Hmtx));
    // Exactly one alert, with nothing after the "/": the first build raised none, and the label
    // was empty when the alert was recorded.
    QCOMPARE(w.alerts, QStringList{"error 02\n\nThe advance widths could not be read./"});
    QCOMPARE(w.model.rowCount(), 0);
    QVERIFY(w.document.table().isEmpty());
    QCOMPARE(w.label.text(), QString());
    QCOMPARE(w.document.sortMode(), SortMode::YMin);
}

void TestGlyphListPane::makingShownDuringRuns()
{
    Window w;
    w.makeGlyphList(GlyphTables::listingRunner(100));
    QStringList seen;
    // The callback records the label and row count each time the runner calls it. The test expects
    // three calls, each seeing "making..." and 0 rows, so the old 100 rows are gone before the
    // first run.
    w.makeGlyphList(GlyphTables::listingRunner(10, {}, [&] { seen << w.label.text() + "/" + QString::number(w.model.rowCount()); }));
    QCOMPARE(seen, QStringList(3, "making.../0"));
}

void TestGlyphListPane::selectionFollowsDocument()
{
    Window w;
    w.makeGlyphList(GlyphTables::listingRunner(20));
    // Only changes from this point on are counted.
    QSignalSpy changed(&w.document, &FontDocument::selectionChanged);
    // The user's click reaches the document once; the document's choice
    // reaches the list without coming back.
    w.view.selectRow(4);
    QCOMPARE(w.document.selectedRow(), 4);
    // In this 20-row listing, row 4 holds glyph id 4.
    QCOMPARE(w.document.selectedGid(), 4);
    w.document.setSelectedRow(7);
    QCOMPARE(w.selectedRow(), 7);
    // Row 99 lies past the 20 rows, so the list shows no selection.
    w.document.setSelectedRow(99);
    QCOMPARE(w.selectedRow(), -1);
    // The three changes are the click on row 4 and the document's moves to 7 and to 99; the list
    // echoing them back would add more.
    QCOMPARE(changed.size(), 3);
    // New rows drop the selection on both sides.
    w.view.selectRow(2);
    w.document.setRows({1, 2});
    QCOMPARE(w.document.selectedRow(), -1);
    QCOMPARE(w.selectedRow(), -1);
}

QTEST_MAIN(TestGlyphListPane)
#include "tst_glyphlistpane.moc"
