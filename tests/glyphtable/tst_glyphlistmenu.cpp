// The list-settings pop-up as a pure function: its items in order, their
// texts, names, tags and shortcut texts, the items each state enables and
// Extract VORG's title per state, and the command each tag stands for.

#include "glyphtable/glyphlistmenu.h"
#include "support/namelists.h"

#include <QtTest>

namespace {

// The names of the enabled items, sorted.
QStringList enabledNames(const std::vector<ListMenuItem> &items)
{
    // Separators are skipped. The names are sorted so the comparison ignores menu order, and
    // states() sorts the expected list to match.
    QStringList names;
    for (const ListMenuItem &item : items) {
        if (!item.separator && item.enabled)
            names << item.name;
    }
    names.sort();
    return names;
}

const ListMenuItem &itemOf(const std::vector<ListMenuItem> &items, ListCommand command)
{
    // Static, so the reference returned when no item carries the command's tag stays valid after
    // the call. Its default fields make a missing item fail the comparisons rather than crash.
    static const ListMenuItem none;
    for (const ListMenuItem &item : items) {
        if (item.tag == int(command))
            return item;
    }
    return none;
}

} // namespace

class TestGlyphListMenu : public QObject
{
    Q_OBJECT

private slots:
    void items();
    void states_data();
    void states();
    void tags();
};

void TestGlyphListMenu::items()
{
    // A default-constructed state, with the items as the pop-up lists them.
    const std::vector<ListMenuItem> items = listMenuItems(ListMenuState{}, ListPlace::PopUp);
    QStringList texts;
    QStringList names;
    for (const ListMenuItem &item : items) {
        texts << item.menuText();
        names << item.name;
        // Separators, and only separators, carry tag -1.
        QCOMPARE(item.separator, item.tag == -1);
        // The tag the pop-up dispatches on stands for the item's command.
        QCOMPARE(listCommandForTag(item.tag), listCommandOfItem(item.name));
    }
    const QStringList expected = listPopUpTexts();
    QVERIFY2(texts == expected, nameListsDiffer(texts, expected).constData());
    // The separator numbers 0, 4, 1 are not in list order. They are compared as they stand.
    const QStringList expectedNames{"ListAutoSelect", "UntitledSeparator0", "ListCheckBox", "ListGID",
                                    "List_xMin", "List_yMin", "List_xMax", "List_yMax", "UntitledSeparator4",
                                    "ListExtractVORG", "UntitledSeparator1", "ListUncheckedAll"};
    QVERIFY2(names == expectedNames, nameListsDiffer(names, expectedNames).constData());
    QVERIFY(itemOf(items, ListCommand::ExtractVORG).shortcutText.isEmpty());
}

void TestGlyphListMenu::states_data()
{
    QTest::addColumn<ListMenuState>("state");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("vorgTitle");

    // Each state below is copied from an earlier one with one flag changed, so neighbouring rows
    // differ by a single flag. Designated initializers leave the other flags at their defaults.
    const ListMenuState noFont{};
    const ListMenuState emptyList{.hasFontRecord = true, .has_vmtx = true, .has_VORG = true};
    ListMenuState rowsNoneChecked = emptyList;
    rowsNoneChecked.hasRows = true;
    ListMenuState someChecked = rowsNoneChecked;
    someChecked.anyShownChecked = true;
    ListMenuState searchText = someChecked;
    searchText.searchFieldEmpty = false;
    const ListMenuState noVmtx{.hasFontRecord = true, .hasRows = true};
    ListMenuState vmtxNoVORG = rowsNoneChecked;
    vmtxNoVORG.has_VORG = false;
    ListMenuState emptyVORG = rowsNoneChecked;
    emptyVORG.isEmptyVORG = true;
    const ListMenuState noFontYetFlags{.has_vmtx = true};

    const QStringList detection{"ListAutoSelect"};
    const QStringList sorts{"ListGID", "List_xMin", "List_yMin", "List_xMax", "List_yMax"};
    const QStringList checks{"ListCheckBox", "ListUncheckedAll"};
    const QStringList vorg{"ListExtractVORG"};
    QTest::newRow("no font") << noFont << QStringList() << "Extract VORG";
    QTest::newRow("empty list: detection only") << emptyList << detection + vorg << "Extract VORG";
    QTest::newRow("rows, none checked") << rowsNoneChecked << detection + sorts + vorg << "Extract VORG";
    QTest::newRow("some checked") << someChecked << detection + sorts + checks + vorg << "Extract VORG";
    // A non-empty search field disables detection and Extract VORG but keeps sorting and the check
    // commands.
    QTest::newRow("search text: no detection or VORG") << searchText << sorts + checks << "Extract VORG";
    QTest::newRow("no vmtx") << noVmtx << detection + sorts << "Extract VORG";
    QTest::newRow("vmtx without VORG: simulation")
        << vmtxNoVORG << detection + sorts + vorg << "Extract VORG (simulation)";
    // A VORG table without entries (isEmptyVORG) is still a VORG table.
    QTest::newRow("vmtx with an empty VORG") << emptyVORG << detection + sorts + vorg << "Extract VORG";
    // has_vmtx is set with no record and no VORG, yet nothing is enabled and the title has no
    // "(simulation)".
    QTest::newRow("no record: never simulation") << noFontYetFlags << QStringList() << "Extract VORG";
}

void TestGlyphListMenu::states()
{
    QFETCH(ListMenuState, state);
    QFETCH(QStringList, enabled);
    QFETCH(QString, vorgTitle);
    const std::vector<ListMenuItem> items = listMenuItems(state, ListPlace::PopUp);
    const QStringList got = enabledNames(items);
    enabled.sort();
    QVERIFY2(got == enabled, nameListsDiffer(got, enabled).constData());
    // Compares text, while items() checks menuText. The menu text can differ from the plain title.
    QCOMPARE(itemOf(items, ListCommand::ExtractVORG).text, vorgTitle);
}

void TestGlyphListMenu::tags()
{
    // Every tag up to the last command's stands for its command; no other number does.
    for (int tag = 0; tag < kListCommandCount; ++tag)
        QCOMPARE(listCommandForTag(tag).value_or(ListCommand(-1)), ListCommand(tag));
    // Spot checks of fixed numbers: tags 6, 7 and 8 stand for these three commands.
    QCOMPARE(listCommandForTag(6), std::optional<ListCommand>(ListCommand::AutoSelect));
    QCOMPARE(listCommandForTag(7), std::optional<ListCommand>(ListCommand::UncheckAll));
    QCOMPARE(listCommandForTag(8), std::optional<ListCommand>(ListCommand::ExtractVORG));
    QCOMPARE(listCommandForTag(-1), std::nullopt);
    // The count itself is one past the last tag, so it maps to no command.
    QCOMPARE(listCommandForTag(kListCommandCount), std::nullopt);
    QCOMPARE(listCommandShortcut(ListCommand::UncheckAll), QKeySequence(QStringLiteral("Ctrl+U")));
    QVERIFY(listCommandShortcut(ListCommand::ExtractVORG).isEmpty());
}

QTEST_GUILESS_MAIN(TestGlyphListMenu)
#include "tst_glyphlistmenu.moc"
