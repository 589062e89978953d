// The list view's set-up and the window's steps around a build: the count
// label, the rows, the selection and scroll position put back.

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistview.h"
#include "helpers/alertsink.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {

FeaturesArray glyphs(int n)
{
    FeaturesArray t;
    t.resizeAll(n);
    for (int g = 0; g < n; ++g) {
        t.arr_Name[g] = QStringLiteral("g%1").arg(g);
        t.arr_xMin[g] = t.arr_yMin[g] = "0";
        t.arr_xMax[g] = t.arr_yMax[g] = "10";
    }
    return t;
}

// A runner that lists n glyphs, or fails the given run.
GlyphRunner cannedRunner(int n, std::optional<GlyphRun> failing = {}, std::function<void()> during = {})
{
    return [=](GlyphRun run) {
        if (during)
            during();
        if (failing && *failing == run)
            return GlyphRunOutput{};
        QString out;
        if (run == GlyphRun::AfmMtx) {
            out = "### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n";
            for (int g = 0; g < n; ++g)
                out += QStringLiteral("glyph[%1] {g%1,-,500,{0,0,10,10}}\n").arg(g);
        }
        return GlyphRunOutput{true, out};
    };
}

struct Window
{
    FeaturesArray table;
    GlyphListModel model{&table};
    QTableView view;
    QLabel label;
    int sortMode = 4;
    QStringList searched;
    Window()
    {
        GlyphListView::setupListboxGlyph(&view, &model);
        view.resize(314, 370);
        view.show();
    }

    // The window's makeGlyphList around the core build.
    void makeGlyphList(const GlyphRunner &runner, const QString &searchText = QString())
    {
        const auto remembered = GlyphListView::beginBuild(&view, &label, &model);
        if (!GlyphListView::applyBuild(&label, &model, buildGlyphTable(GlyphBuildInput(), runner)))
            return;
        auto findSeparator = [this](const QString &text) {
            searched << text;
            model.setRows({3, 5, 7});
        };
        GlyphListView::finishBuild(&view, &label, &model, remembered, searchText, findSeparator, sortMode);
    }

    int selectedRow() const
    {
        const auto rows = view.selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
};

} // namespace

class TestGlyphListView : public QObject
{
    Q_OBJECT

private slots:
    void setup();
    void setGlyphListAll();
    void buildRestoresSelection();
    void buildWithSearch();
    void buildPastRowCount();
    void failedBuild();
    void makingShownDuringRuns();
};

void TestGlyphListView::setup()
{
    Window w;
    QCOMPARE(w.view.objectName(), QStringLiteral("ListboxGlyph"));
    QCOMPARE(w.model.columnCount(), 12);
    QVERIFY(!w.view.verticalHeader()->isVisible());
    QCOMPARE(w.view.verticalHeader()->defaultSectionSize(), 15);
    QCOMPARE(w.view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w.view.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!w.view.isSortingEnabled());
    QVERIFY(!w.view.showGrid());
    QCOMPARE(w.view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w.view.font().pixelSize(), 10);
    const QList<int> widths{25, 40, -1, 42, 42, 42, 42};
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(w.view.isColumnHidden(c), c >= 7);
        if (c < 7 && widths[c] > 0)
            QCOMPARE(w.view.columnWidth(c), widths[c]);
    }
    QCOMPARE(w.view.horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
    QVERIFY(!w.view.horizontalHeader()->sectionsMovable());
}

void TestGlyphListView::setGlyphListAll()
{
    Window w;
    int refreshed = 0;
    auto refresh = [&] { ++refreshed; };
    w.label.setText("stale");
    GlyphListView::setGlyphListAll(&w.model, &w.label, refresh);
    QCOMPARE(w.model.rowCount(), 0);
    QCOMPARE(w.label.text(), QString());
    QCOMPARE(refreshed, 0);

    w.table = glyphs(1);
    GlyphListView::setGlyphListAll(&w.model, &w.label, refresh);
    QCOMPARE(w.model.rowCount(), 1);
    QCOMPARE(w.label.text(), QStringLiteral("1 glyphs"));
    QCOMPARE(refreshed, 1);
    QCOMPARE(w.sortMode, 4);
}

void TestGlyphListView::buildRestoresSelection()
{
    Window w;
    w.makeGlyphList(cannedRunner(100));
    QCOMPARE(w.model.rowCount(), 100);
    QCOMPARE(w.label.text(), QStringLiteral("100 glyphs"));
    QCOMPARE(w.sortMode, 1);

    w.view.selectRow(10);
    w.view.verticalScrollBar()->setValue(5);
    // The same row index is selected again, whatever glyph it now holds.
    w.makeGlyphList(cannedRunner(50));
    QCOMPARE(w.model.rowCount(), 50);
    QCOMPARE(w.selectedRow(), 10);
    QCOMPARE(w.view.verticalScrollBar()->value(), 5);
    QVERIFY(w.searched.isEmpty());
}

void TestGlyphListView::buildWithSearch()
{
    Window w;
    w.makeGlyphList(cannedRunner(100));
    w.view.selectRow(40);
    w.makeGlyphList(cannedRunner(100), "3,5,7");
    QCOMPARE(w.searched, QStringList{"3,5,7"});
    QCOMPARE(w.model.rowCount(), 3);
    QCOMPARE(w.label.text(), QStringLiteral("3 glyphs"));
    QCOMPARE(w.selectedRow(), 0);
    QCOMPARE(w.view.verticalScrollBar()->value(), 0);
}

void TestGlyphListView::buildPastRowCount()
{
    Window w;
    w.makeGlyphList(cannedRunner(100));
    w.view.selectRow(80);
    w.makeGlyphList(cannedRunner(5));
    QCOMPARE(w.model.rowCount(), 5);
    QCOMPARE(w.selectedRow(), -1);
}

void TestGlyphListView::failedBuild()
{
    QStringList alerts;
    Window w;
    // The label is already empty when the alert shows.
    auto previous = AlertSink::install([&](const QString &, const QString &e) { alerts << e + "/" + w.label.text(); });
    w.makeGlyphList(cannedRunner(100));
    w.sortMode = 3;
    w.makeGlyphList(cannedRunner(100, GlyphRun::Hmtx));
    AlertSink::install(previous);
    QCOMPARE(alerts, QStringList{"error 02/"});
    QCOMPARE(w.model.rowCount(), 0);
    QVERIFY(w.table.isEmpty());
    QCOMPARE(w.label.text(), QString());
    QCOMPARE(w.sortMode, 3);
}

void TestGlyphListView::makingShownDuringRuns()
{
    Window w;
    w.makeGlyphList(cannedRunner(100));
    QStringList seen;
    w.makeGlyphList(cannedRunner(10, {}, [&] { seen << w.label.text() + "/" + QString::number(w.model.rowCount()); }));
    QCOMPARE(seen, QStringList(3, "making.../0"));
}

QTEST_MAIN(TestGlyphListView)
#include "tst_glyphlistview.moc"
