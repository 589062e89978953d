// The glyph search field of the list pane: when it searches (Return and its
// clear button, never typing or a mode change), its menu of modes, and what a
// search does to the list, the count label and the selection; once through a
// whole window on DejaVu Sans.

#include "document/fontdocument.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphsearch.h"
#include "glyphtable/sortmode.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/glyphtables.h"
#include "support/waitforbuild.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QtTest>

namespace {

// Six glyphs; GID 5 is mapped from a character outside the BMP.
GlyphTable smallTable()
{
    const QStringList names{".notdef", "space", "A", "B", "a", "smile"};
    const QStringList codepoints{"", "U+0020", "U+0041", "U+0042", "U+0061", "U+1F600"};
    GlyphTable t;
    t.resizeAll(int(names.size()));
    for (int g = 0; g < names.size(); ++g) {
        t.arr_Name[g] = names[g];
        t.arr_codepoint[g] = codepoints[g];
    }
    return t;
}

struct Pane
{
    FontDocument document;
    GlyphListPane pane{&document};
    QLineEdit &field = *pane.searchField();
    QLabel &label = *pane.countLabel();
    QAction &clear = *field.findChild<QAction *>(QStringLiteral("SearchGlyphClear"));
    Pane()
    {
        pane.resize(314, 401);
        pane.show();
    }
    std::vector<int> rows() const { return document.rows(); }
    int selectedRow() const
    {
        const auto rows = pane.list()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QAction *modeItem(const char *name) const { return pane.searchModeMenu()->findChild<QAction *>(QLatin1String(name)); }
};

QStringList titles(const QMenu *menu)
{
    QStringList t;
    for (const QAction *a : menu->actions())
        t << a->text();
    return t;
}

QStringList checkedItems(const QMenu *menu)
{
    QStringList t;
    for (const QAction *a : menu->actions())
        if (a->isChecked())
            t << a->objectName();
    return t;
}

} // namespace

class TestGlyphSearchField : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void searchesOnReturnAndClearOnly();
    void modeMenu_data();
    void modeMenu();
    void search_data();
    void search();
    void searchAfterRebuild();
    void wholeWindowOnDejaVu();
};

// Runs before each test function, so the search mode and the other preferences start from their
// defaults. The stored mode at start is Name, as modeMenu checks.
void TestGlyphSearchField::init()
{
    Preferences::SetDefault();
}

void TestGlyphSearchField::searchesOnReturnAndClearOnly()
{
    // The pane's own finder is replaced by a recorder, so `searched` holds one entry per search,
    // with the exact text passed.
    Pane p;
    QStringList searched;
    p.pane.setFindSeparator([&](const QString &text) { searched << text; });
    // The field's built-in clear button stays off. The pane's own SearchGlyphClear action stands
    // in for it, and that action shows only while the field holds text.
    QVERIFY(!p.field.isClearButtonEnabled());
    QVERIFY(!p.clear.isVisible());

    QTest::keyClicks(&p.field, QStringLiteral("12 - 14"));
    QVERIFY(p.clear.isVisible());
    // Seven backspaces remove the seven characters of "12 - 14". Once the field is empty again,
    // the clear action hides, and typing and deleting have searched nothing.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(&p.field, Qt::Key_Backspace);
    QVERIFY(p.field.text().isEmpty());
    QVERIFY(!p.clear.isVisible());
    QVERIFY(searched.isEmpty());

    QTest::keyClicks(&p.field, QStringLiteral(" a b "));
    QTest::keyClick(&p.field, Qt::Key_Return);
    // The text goes to the finder as typed, leading and trailing blanks included.
    QCOMPARE(searched, QStringList{" a b "});

    // A mode change keeps the text and searches nothing; Return searches the
    // same text again, in the new mode.
    p.modeItem("searchMenuItemGID")->trigger();
    QCOMPARE(searched.size(), 1);
    QCOMPARE(p.field.text(), QStringLiteral(" a b "));
    // The keypad's Enter searches just as Return does.
    QTest::keyClick(&p.field, Qt::Key_Enter);
    QCOMPARE(searched, (QStringList{" a b ", " a b "}));

    // The magnifier opens the mode menu, which searches nothing either.
    QAction *magnifier = p.field.findChild<QAction *>(QStringLiteral("SearchGlyphMagnifier"));
    QVERIFY(magnifier);
    magnifier->trigger();
    // QTRY_VERIFY retries until the menu shows, rather than checking once straight after the
    // trigger.
    QTRY_VERIFY(p.pane.searchModeMenu()->isVisible());
    p.pane.searchModeMenu()->hide();
    QCOMPARE(searched.size(), 2);

    p.clear.trigger();
    // The clear action empties the field and searches the empty string, which is the third entry.
    QCOMPARE(searched, (QStringList{" a b ", " a b ", ""}));
    QVERIFY(p.field.text().isEmpty());
    QVERIFY(!p.clear.isVisible());
}

void TestGlyphSearchField::modeMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("placeholder");
    // Rows are in menu order (GID, Name, CID, Code point, Character), while the stored numbers run
    // 3, 0, 4, 1, 2. The mode column is the number Settings holds, not the item's position.
    QTest::newRow("GID") << "searchMenuItemGID" << 3 << "GID";
    QTest::newRow("Name") << "searchMenuItemName" << 0 << "Name";
    QTest::newRow("CID") << "searchMenuItemCID" << 4 << "CID";
    QTest::newRow("Code point") << "searchMenuItemCodepoint" << 1 << "Code point";
    QTest::newRow("Character") << "searchMenuItemCharacter" << 2 << "Character";
}

void TestGlyphSearchField::modeMenu()
{
    QFETCH(QString, item);
    QFETCH(int, mode);
    QFETCH(QString, placeholder);
    Pane p;
    QMenu *menu = p.pane.searchModeMenu();
    QCOMPARE(titles(menu), (QStringList{"GID", "Name", "CID", "Code point", "Character"}));
    // The stored mode at start: Name.
    QCOMPARE(checkedItems(menu), QStringList{"searchMenuItemName"});
    QCOMPARE(p.field.placeholderText(), QStringLiteral("Name"));

    // Triggering the same item twice shows that choosing the checked item again keeps it checked
    // and stores the same number.
    for (int again = 0; again < 2; ++again) {
        p.pane.findChild<QAction *>(item)->trigger();
        QCOMPARE(checkedItems(menu), QStringList{item});
        QCOMPARE(p.field.placeholderText(), placeholder);
        QCOMPARE(Settings::instance().searchMode(), mode);
    }
    // A pane made later (the next start, another window) shows the stored mode.
    Pane later;
    QCOMPARE(checkedItems(later.pane.searchModeMenu()), QStringList{item});
    QCOMPARE(later.field.placeholderText(), placeholder);
    // One exclusive group: an out-of-range choice made elsewhere is held in range.
    Settings::instance().setSearchMode(9);
    // 9 lies above the stored range, and CID, whose number is 4 and the highest, is the item left
    // checked.
    QCOMPARE(checkedItems(menu), QStringList{"searchMenuItemCID"});
    QCOMPARE(p.field.placeholderText(), QStringLiteral("CID"));
}

void TestGlyphSearchField::search_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<int>>("rows");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("selected");
    using V = std::vector<int>;
    // In GID mode the rows follow the order typed, 3,1,2, not GID order, and row 0 is selected.
    QTest::newRow("GIDs in the order typed") << 3 << "3,1,2" << V{3, 1, 2} << "3 glyphs" << 0;
    QTest::newRow("names") << 0 << " A  B " << V{2, 3} << "2 glyphs" << 0;
    // The "u+" prefix is lower case, the separator is an en dash, and the second end has no
    // prefix. U+0041..U+0042 gives GIDs 2 and 3.
    QTest::newRow("code point range") << 1 << "u+0041–0042" << V{2, 3} << "2 glyphs" << 0;
    // The emoji is one character of two UTF-16 units and finds GID 5, between a (GID 4) and A (GID
    // 2), in the order typed.
    QTest::newRow("characters, one outside the BMP") << 2 << "a😀A" << V{4, 5, 2} << "3 glyphs" << 0;
    // An upper end too large for any integer still works: the range stops at the last GID, 5,
    // giving 4 and 5.
    QTest::newRow("range past the last GID") << 3 << "4-99999999999999999999999" << V{4, 5} << "2 glyphs" << 0;
    QTest::newRow("nothing found") << 0 << "zz" << V{} << "0 glyphs" << -1;
    // Text the mode cannot use, and blanks alone, clear the label to empty and leave no rows. Text
    // that finds nothing writes "0 glyphs" instead.
    QTest::newRow("unusable GID text clears") << 3 << "x1" << V{} << "" << -1;
    QTest::newRow("blanks only clear") << 1 << "   " << V{} << "" << -1;
    // An empty search lists all six glyphs and selects none, unlike a search that finds something,
    // which selects row 0.
    QTest::newRow("empty lists every glyph") << 3 << "" << V{0, 1, 2, 3, 4, 5} << "6 glyphs" << -1;
}

void TestGlyphSearchField::search()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(std::vector<int>, rows);
    QFETCH(QString, label);
    QFETCH(int, selected);
    Pane p;
    p.document.model()->installTable(smallTable());
    // The rows, the selection, the sort mode and the label are given stale values first, so each
    // check below shows what the search itself wrote.
    p.document.setRows({5, 4, 3, 2});
    p.document.setSelectedRow(3);
    p.document.setSortMode(SortMode::XMax);
    p.label.setText(QStringLiteral("4 glyphs"));
    Settings::instance().setSearchMode(mode);

    p.field.setText(text);
    QTest::keyClick(&p.field, Qt::Key_Return);
    QCOMPARE(p.rows(), rows);
    QCOMPARE(p.label.text(), label);
    QCOMPARE(p.document.selectedRow(), selected);
    QCOMPARE(p.selectedRow(), selected);
    // A search through the field keeps the sort mode. After a rebuild it becomes GID, as
    // searchAfterRebuild shows.
    QCOMPARE(p.document.sortMode(), SortMode::XMax);
    // Only the rows shown change; the table keeps all six glyphs.
    QCOMPARE(p.document.table().glyphCount(), 6);

    // The clear button lists every glyph again, none selected.
    if (!text.isEmpty()) {
        p.clear.trigger();
        QCOMPARE(p.rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(p.label.text(), QStringLiteral("6 glyphs"));
        QCOMPARE(p.selectedRow(), -1);
    }
}

void TestGlyphSearchField::searchAfterRebuild()
{
    Pane p;
    Settings::instance().setSearchMode(GlyphSearch::ModeGID);
    // A runner that lists 20 glyphs, GIDs 0 to 19, as the row count after the first rebuild shows.
    const GlyphRunner runner = GlyphTables::listingRunner(20);
    // No table yet: a search changes nothing.
    p.label.setText(QStringLiteral("stale"));
    p.field.setText(QStringLiteral("3"));
    QTest::keyClick(&p.field, Qt::Key_Return);
    QCOMPARE(p.label.text(), QStringLiteral("stale"));
    QCOMPARE(p.document.rowCount(), 0);

    // Each rebuild sets the field's text and a non-GID sort mode first, then calls beginBuild,
    // applyBuild and finishBuild in that order, as a build through the pane would.
    const auto rebuild = [&](const QString &text) {
        p.field.setText(text);
        p.document.setSortMode(SortMode::YMin);
        p.pane.beginBuild();
        QVERIFY(p.pane.applyBuild(buildGlyphTable(GlyphBuildInput(), runner), nullptr));
        p.pane.finishBuild();
    };

    rebuild(QString());
    QCOMPARE(p.document.rowCount(), 20);
    // A row is selected before the next rebuild, so the check below shows that the search replaces
    // this selection with row 0.
    p.pane.list()->selectRow(12);
    // The field's text is searched again in the new table, row 0 selected.
    rebuild(QStringLiteral("7, 19-30"));
    // "7, 19-30" gives GID 7, then the range cut off at the last GID, 19.
    QCOMPARE(p.rows(), (std::vector<int>{7, 19}));
    QCOMPARE(p.label.text(), QStringLiteral("2 glyphs"));
    QCOMPARE(p.selectedRow(), 0);
    QCOMPARE(p.document.sortMode(), SortMode::GID);
    // A text the mode cannot use leaves no rows; the build writes the count.
    rebuild(QStringLiteral("g7"));
    QCOMPARE(p.document.rowCount(), 0);
    QCOMPARE(p.label.text(), QStringLiteral("0 glyphs"));
    QCOMPARE(p.selectedRow(), -1);
}

void TestGlyphSearchField::wholeWindowOnDejaVu()
{
    Settings::instance().setLastUsedFamily(QStringLiteral("DejaVu Sans"));
    Settings::instance().setLastUsedStyle(QStringLiteral("Book"));
    MainWindow w;
    // waitForBuild returns once the window's first build ends, so the table is filled before the
    // checks below.
    QVERIFY(waitForBuild(w));
    FontDocument *doc = w.document();
    QVERIFY(doc->record());
    QCOMPARE(doc->record()->NSFont.family, QStringLiteral("DejaVu Sans"));
    const int glyphs = doc->table().glyphCount();
    // More than a thousand glyphs shows that a real face was loaded, not an empty table.
    QVERIFY(glyphs > 1000);

    GlyphListPane *pane = w.listPane();
    QLineEdit *field = pane->searchField();
    pane->searchModeMenu()->findChild<QAction *>(QStringLiteral("searchMenuItemCharacter"))->trigger();
    QTest::keyClicks(field, QStringLiteral("AB"));
    // Typing alone leaves every glyph listed until Return is pressed.
    QCOMPARE(doc->rowCount(), glyphs);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(doc->rowCount(), 2);
    QCOMPARE(doc->table().arr_Name.at(doc->gidAt(0)), QStringLiteral("A"));
    QCOMPARE(doc->table().arr_Name.at(doc->gidAt(1)), QStringLiteral("B"));
    // The document's selected GID is that of the first row, the glyph A.
    QCOMPARE(doc->selectedGid(), doc->gidAt(0));
    QCOMPARE(pane->countLabel()->text(), QStringLiteral("2 glyphs"));

    // Name mode, then the clear button: every glyph again.
    pane->searchModeMenu()->findChild<QAction *>(QStringLiteral("searchMenuItemName"))->trigger();
    field->clear();
    // Of the four words, only "zero" yields a row; the others, brackets included, add nothing and
    // do not stop the search.
    QTest::keyClicks(field, QStringLiteral("a.b ( [ zero"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(doc->rowCount(), 1);
    QCOMPARE(doc->table().arr_Name.at(doc->gidAt(0)), QStringLiteral("zero"));
    field->findChild<QAction *>(QStringLiteral("SearchGlyphClear"))->trigger();
    QCOMPARE(doc->rowCount(), glyphs);
    // After the clear action every glyph is listed and no row is selected.
    QCOMPARE(doc->selectedRow(), -1);
}

QTEST_MAIN(TestGlyphSearchField)
#include "tst_glyphsearchfield.moc"
