// The glyph list's commands as the list pane offers them: check boxes clicked
// and toggled with Space (Shift ranges across a rebuild and a search), the
// list-settings pop-up (its items as the pane fills them, each tag run,
// dismissing), and the count label where the rows are replaced.

#include "document/fontdocument.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphsort.h"
#include "mainwindow/glyphlistpane.h"
#include "support/glyphtables.h"
#include "support/namelists.h"
#include "widgets/picturebutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

// Six glyphs against the font box -100,-200,1000,900: GID 0 all zero (and
// checked), 1, 3 and 4 touch the font box, 2 and 5 do not; 2 and 5 have a
// VORG value; 0 and 2 are checked.
GlyphTable sixGlyphs()
{
    GlyphTable t;
    t.resizeAll(6);
    const int boxes[6][4] = {{0, 0, 0, 0}, {-100, 0, 500, 700}, {0, 0, 500, 700},
                             {10, -200, 20, 30}, {5, 5, 1000, 50}, {1, 2, 3, 4}};
    for (int g = 0; g < 6; ++g) {
        t.arr_Name[g] = QStringLiteral("g%1").arg(g);
        t.arr_xMin[g] = QString::number(boxes[g][0]);
        t.arr_yMin[g] = QString::number(boxes[g][1]);
        t.arr_xMax[g] = QString::number(boxes[g][2]);
        t.arr_yMax[g] = QString::number(boxes[g][3]);
    }
    t.arr_VORG[2] = QStringLiteral("880");
    t.arr_VORG[5] = QStringLiteral("870");
    t.arr_checkbox[0] = QStringLiteral("0");
    t.arr_checkbox[2] = QStringLiteral("0");
    return t;
}

FontRecordPtr sixGlyphRecord()
{
    auto ft = std::make_shared<FontRecord>();
    ft->RealFontBBox_xMin = QStringLiteral("-100");
    ft->RealFontBBox_yMin = QStringLiteral("-200");
    ft->RealFontBBox_xMax = QStringLiteral("1000");
    ft->RealFontBBox_yMax = QStringLiteral("900");
    ft->GID_LastIndex = 5;
    ft->has_vmtx = true;
    ft->has_VORG = true;
    return ft;
}

struct Pane
{
    FontDocument document;
    GlyphListPane pane{&document};
    QTableView &view = *pane.list();
    GlyphListModel &model = *document.model();
    QLabel &label = *pane.countLabel();

    Pane()
    {
        // A search lists the GIDs written in the field, in that order.
        pane.setFindSeparator([this](const QString &text) {
            std::vector<int> gids;
            for (const QString &part : text.split(u','))
                gids.push_back(part.toInt());
            document.setRows(gids);
        });
        pane.resize(314, 401);
        pane.show();
    }

    void install(GlyphTable table, FontRecordPtr record = {})
    {
        document.setRecord(std::move(record));
        document.model()->installTable(std::move(table));
        pane.listAllGlyphsWithCount();
    }

    void rebuild(int glyphs)
    {
        pane.beginBuild();
        QVERIFY(pane.applyBuild(buildGlyphTable(GlyphBuildInput(), GlyphTables::listingRunner(glyphs)), nullptr));
        pane.finishBuild();
    }

    // Checked GIDs of the whole table, shown or not.
    QList<int> checked() const
    {
        QList<int> out;
        for (int g = 0; g < document.table().glyphCount(); ++g)
            if (document.table().isChecked(g))
                out << g;
        return out;
    }

    // A click on row's check box, as a user makes it.
    void clickBox(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = model.index(row, GlyphListModel::ColCheck);
        view.scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, box.center());
    }

    void spaceOn(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // The current cell is not the box: Space still toggles the row's box.
        view.setCurrentIndex(model.index(row, GlyphListModel::ColName));
        QTest::keyClick(&view, Qt::Key_Space, modifiers);
    }
};

// Presses the list-settings button and hands the open pop-up to act, which
// chooses an item or closes the menu.
void withListMenu(Pane &p, const std::function<void(QMenu *)> &act)
{
    bool seen = false;
    QTimer::singleShot(0, &p.pane, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen = true;
        act(menu);
        if (menu->isVisible())
            menu->close();
    });
    QTest::mouseClick(p.pane.settingsButton(), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(!p.pane.settingsButton()->isDown());
}

void choose(QMenu *menu, int tag)
{
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator() && a->data().toInt() == tag) {
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    QFAIL("no item with that tag");
}

} // namespace

class TestListPaneCommands : public QObject
{
    Q_OBJECT

private slots:
    void shiftRangesAcrossRebuildAndSearch();
    void writesFromCodeRaiseOneNoticePerRange();
    void popupItems_data();
    void popupItems();
    void popupDispatch_data();
    void popupDispatch();
    void popupDismissedRunsNothing();
};

void TestListPaneCommands::shiftRangesAcrossRebuildAndSearch()
{
    Pane p;
    p.install(GlyphTables::named(20));

    p.clickBox(5);
    QCOMPARE(p.checked(), (QList<int>{5}));
    QCOMPARE(p.document.recentCheckRow(), 5);
    p.clickBox(9, Qt::ShiftModifier);
    QCOMPARE(p.checked(), (QList<int>{5, 6, 7, 8, 9}));
    QCOMPARE(p.document.recentCheckRow(), 9);
    // Shift+Space over a row whose current cell is not the box.
    p.spaceOn(11, Qt::ShiftModifier);
    QCOMPARE(p.checked(), (QList<int>{5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(p.document.recentCheckRow(), 11);
    p.spaceOn(7);
    QCOMPARE(p.checked(), (QList<int>{5, 6, 8, 9, 10, 11}));
    QCOMPARE(p.document.recentCheckRow(), 7);

    // A search down to three rows: the anchor (row 7) lies past the last
    // row, so the Shift-click acts on its own row and touches no other glyph.
    p.pane.searchField()->setText(QStringLiteral("5,6,8"));
    p.document.setRows({5, 6, 8});
    QCOMPARE(p.document.recentCheckRow(), 7);
    p.clickBox(1, Qt::ShiftModifier);
    QCOMPARE(p.checked(), (QList<int>{5, 8, 9, 10, 11}));
    QCOMPARE(p.document.recentCheckRow(), 1);

    // A rebuild with as many rows keeps the anchor as a row index: the range
    // runs from it in the new list (whose glyphs start unchecked).
    p.pane.searchField()->clear();
    p.rebuild(20);
    QCOMPARE(p.model.rowCount(), 20);
    QCOMPARE(p.document.recentCheckRow(), 1);
    p.clickBox(4, Qt::ShiftModifier);
    QCOMPARE(p.checked(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(p.document.recentCheckRow(), 4);

    // A rebuild with fewer rows than the anchor: no missing row is touched.
    p.spaceOn(15);
    QCOMPARE(p.document.recentCheckRow(), 15);
    p.rebuild(6);
    QCOMPARE(p.model.rowCount(), 6);
    p.clickBox(2, Qt::ShiftModifier);
    QCOMPARE(p.checked(), (QList<int>{2}));
    QCOMPARE(p.document.recentCheckRow(), 2);

    // Unchecking the last checked row leaves no anchor; Shift then acts alone.
    p.clickBox(2);
    QVERIFY(p.checked().isEmpty());
    QCOMPARE(p.document.recentCheckRow(), -1);
    p.clickBox(4, Qt::ShiftModifier);
    QCOMPARE(p.checked(), (QList<int>{4}));
}

void TestListPaneCommands::writesFromCodeRaiseOneNoticePerRange()
{
    Pane p;
    p.install(GlyphTables::named(65535));
    p.clickBox(0);
    QSignalSpy data(&p.model, &QAbstractItemModel::dataChanged);
    QSignalSpy checks(&p.document, &FontDocument::checksChanged);
    p.view.scrollToBottom();
    p.clickBox(65534, Qt::ShiftModifier);
    QCOMPARE(p.checked().size(), 65535);
    // The user's own box, then the rest of the range as one.
    QCOMPARE(data.size(), 2);
    QCOMPARE(checks.size(), 2);
    data.clear();
    p.pane.runListCommand(ListCommand::UncheckAll);
    QVERIFY(p.checked().isEmpty());
    QCOMPARE(data.size(), 1);
    // Nothing left to uncheck: no notice, no redraw.
    data.clear();
    p.pane.runListCommand(ListCommand::UncheckAll);
    QCOMPARE(data.size(), 0);
}

void TestListPaneCommands::popupItems_data()
{
    QTest::addColumn<int>("state");            // 0 as made, 1 search text, 2 no rows, 3 no VORG table, 4 no record
    QTest::addColumn<QStringList>("enabled");  // the List menu's names of the enabled items
    QTest::addColumn<QString>("vorgText");

    const QStringList detection{"ListAutoSelect"};
    const QStringList sorts{"ListCheckBox", "ListGID", "List_xMin", "List_yMin", "List_xMax", "List_yMax"};
    const QStringList vorg{"ListExtractVORG"};
    const QStringList uncheck{"ListUncheckedAll"};
    QTest::newRow("rows, some checked") << 0 << detection + sorts + vorg + uncheck << "Extract VORG";
    QTest::newRow("search text") << 1 << sorts + uncheck << "Extract VORG";
    QTest::newRow("no rows") << 2 << detection + vorg << "Extract VORG";
    QTest::newRow("vmtx without VORG") << 3 << detection + sorts + vorg + uncheck << "Extract VORG (simulation)";
    QTest::newRow("no font") << 4 << QStringList() << "Extract VORG";
}

void TestListPaneCommands::popupItems()
{
    QFETCH(int, state);
    QFETCH(QStringList, enabled);
    QFETCH(QString, vorgText);
    Pane p;
    FontRecordPtr record = sixGlyphRecord();
    record->has_VORG = state != 3;
    if (state != 4)
        p.install(sixGlyphs(), record);
    if (state == 1)
        p.pane.searchField()->setText(QStringLiteral("1,2"));
    if (state == 2)
        p.document.clearRows();

    QStringList texts;
    QStringList enabledNames;
    bool anyKey = false;
    withListMenu(p, [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (!a->isSeparator() && a->isEnabled())
                enabledNames << listCommandItemName(ListCommand(a->data().toInt()));
            anyKey = anyKey || !a->shortcut().isEmpty();
        }
    });
    const QStringList expected = listPopUpTexts(vorgText);
    QVERIFY2(texts == expected, nameListsDiffer(texts, expected).constData());
    enabledNames.sort();
    enabled.sort();
    QVERIFY2(enabledNames == enabled, nameListsDiffer(enabledNames, enabled).constData());
    // The keys are shown only: the menu bar's items hold them.
    QVERIFY(!anyKey);
}

void TestListPaneCommands::popupDispatch_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QList<int>>("rows");     // empty: the sort of the rows before
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("sortMode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("selectedRow");     // row 3 was selected before

    const QList<int> marks{0, 2};
    // The sorts' tags are SortMode's numbers.
    for (int tag = 0; tag <= 5; ++tag)
        QTest::addRow("sort %d", tag) << tag << QList<int>{} << marks << tag << "6 glyphs" << -1;
    QTest::newRow("detection") << int(ListCommand::AutoSelect) << QList<int>{1, 3, 4, 2, 5} << QList<int>{0, 1, 3, 4}
                               << 0 << "5 glyphs" << -1;
    // The rows stay, and so does the selection.
    QTest::newRow("uncheck all") << int(ListCommand::UncheckAll) << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{} << 3
                                 << "6 glyphs" << 3;
    // Extraction leaves the sort order as it was.
    QTest::newRow("VORG extraction") << int(ListCommand::ExtractVORG) << QList<int>{2, 5} << marks << 3 << "2 glyphs"
                                     << -1;
}

void TestListPaneCommands::popupDispatch()
{
    QFETCH(int, tag);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, checked);
    QFETCH(int, sortMode);
    QFETCH(QString, label);
    QFETCH(int, selectedRow);
    Pane p;
    p.install(sixGlyphs(), sixGlyphRecord());
    p.document.setSortMode(SortMode::YMin);
    p.view.selectRow(3);
    QCOMPARE(p.document.selectedRow(), 3);
    const std::vector<int> before = p.document.rows();

    withListMenu(p, [&](QMenu *menu) { choose(menu, tag); });

    std::vector<int> expected(rows.begin(), rows.end());
    if (rows.isEmpty())
        expected = GlyphSort::sortRows(p.document.table(), before, SortMode(tag));
    QCOMPARE(p.document.rows(), expected);
    QCOMPARE(p.checked(), checked);
    QCOMPARE(int(p.document.sortMode()), sortMode);
    QCOMPARE(p.label.text(), label);
    // A command that replaced the rows left no row selected.
    QCOMPARE(p.document.selectedRow(), selectedRow);
}

void TestListPaneCommands::popupDismissedRunsNothing()
{
    Pane p;
    p.install(sixGlyphs(), sixGlyphRecord());
    p.document.setSortMode(SortMode::XMax);
    p.view.selectRow(2);
    QSignalSpy rows(&p.document, &FontDocument::rowsChanged);
    QSignalSpy checks(&p.document, &FontDocument::checksChanged);
    withListMenu(p, [](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QCOMPARE(rows.size(), 0);
    QCOMPARE(checks.size(), 0);
    QCOMPARE(p.document.sortMode(), SortMode::XMax);
    QCOMPARE(p.document.selectedRow(), 2);
    QCOMPARE(p.checked(), (QList<int>{0, 2}));
}

QTEST_MAIN(TestListPaneCommands)
#include "tst_listpanecommands.moc"
