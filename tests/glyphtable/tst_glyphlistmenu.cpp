// The list-settings pop-up as a pure function: its twelve items, their texts,
// tags and shortcut texts, the enabled states and item 10's title per state,
// and the command each tag stands for.

#include "glyphtable/glyphlistmenu.h"
#include "support/namelists.h"

#include <QtTest>

namespace {

// Enabled states of the non-separator items, in menu order, as a string of
// 0/1: detection, the six sorts, Extract VORG, Uncheck All.
QString enabledStates(const std::vector<ListMenuItem> &items)
{
    QString out;
    for (const ListMenuItem &i : items)
        if (!i.separator)
            out += i.enabled ? u'1' : u'0';
    return out;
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
    const std::vector<ListMenuItem> items = listMenuItems(ListMenuState{}, ListPlace::PopUp);
    QStringList texts;
    QList<int> tags;
    for (const ListMenuItem &item : items) {
        texts << item.menuText();
        tags << item.tag;
        QCOMPARE(item.separator, item.tag == -1);
    }
    const QStringList expected{"Detect FontBBox configuration glyphs\tCtrl+D",
                               "-",
                               "Check Box - ascending\tCtrl+Alt+B",
                               "GID - ascending\tCtrl+Alt+G",
                               "xMin - ascending\tCtrl+Alt+1",
                               "yMin - ascending\tCtrl+Alt+2",
                               "xMax - descending\tCtrl+Alt+3",
                               "yMax - descending\tCtrl+Alt+4",
                               "-",
                               "Extract VORG",
                               "-",
                               "Uncheck All\tCtrl+U"};
    QVERIFY2(texts == expected, nameListsDiffer(texts, expected).constData());
    QCOMPARE(tags, (QList<int>{6, -1, 0, 1, 2, 3, 4, 5, -1, 8, -1, 7}));
    QVERIFY(items[9].shortcutText.isEmpty());
}

void TestGlyphListMenu::states_data()
{
    QTest::addColumn<ListMenuState>("state");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("vorgTitle");

    //                    record vmtx  VORG  search empty, rows, checked
    const ListMenuState noFont{false, false, false, true, false, false};
    const ListMenuState emptyList{true, true, true, true, false, false};
    const ListMenuState rowsNoneChecked{true, true, true, true, true, false};
    const ListMenuState someChecked{true, true, true, true, true, true};
    const ListMenuState searchText{true, true, true, false, true, true};
    const ListMenuState noVmtx{true, false, false, true, true, false};
    const ListMenuState vmtxNoVORG{true, true, false, true, true, false};
    const ListMenuState noFontYetFlags{false, true, false, true, false, false};

    QTest::newRow("no font") << noFont << "000000000" << "Extract VORG";
    QTest::newRow("empty list: detection only") << emptyList << "100000010" << "Extract VORG";
    QTest::newRow("rows, none checked") << rowsNoneChecked << "101111110" << "Extract VORG";
    QTest::newRow("some checked") << someChecked << "111111111" << "Extract VORG";
    QTest::newRow("search text: no detection or VORG") << searchText << "011111101" << "Extract VORG";
    QTest::newRow("no vmtx") << noVmtx << "101111100" << "Extract VORG";
    QTest::newRow("vmtx without VORG: simulation") << vmtxNoVORG << "101111110" << "Extract VORG (simulation)";
    // A VORG table without entries (isEmptyVORG) is still a VORG table.
    QTest::newRow("vmtx with an empty VORG") << rowsNoneChecked << "101111110" << "Extract VORG";
    QTest::newRow("no record: never simulation") << noFontYetFlags << "000000000" << "Extract VORG";
}

void TestGlyphListMenu::states()
{
    QFETCH(ListMenuState, state);
    QFETCH(QString, enabled);
    QFETCH(QString, vorgTitle);
    const std::vector<ListMenuItem> items = listMenuItems(state, ListPlace::PopUp);
    const QString got = enabledStates(items);
    QStringList names;
    for (const ListMenuItem &i : items)
        if (!i.separator)
            names << i.name;
    QVERIFY2(got == enabled, qPrintable(QStringLiteral("%1, expected %2, for %3").arg(got, enabled, names.join(u' '))));
    QCOMPARE(items[9].text, vorgTitle);
}

void TestGlyphListMenu::tags()
{
    // Every tag up to the last command's stands for its command; no other number does.
    for (int tag = 0; tag < kListCommandCount; ++tag)
        QCOMPARE(listCommandForTag(tag).value_or(ListCommand(-1)), ListCommand(tag));
    QCOMPARE(listCommandForTag(6), std::optional<ListCommand>(ListCommand::AutoSelect));
    QCOMPARE(listCommandForTag(7), std::optional<ListCommand>(ListCommand::UncheckAll));
    QCOMPARE(listCommandForTag(8), std::optional<ListCommand>(ListCommand::ExtractVORG));
    QCOMPARE(listCommandForTag(-1), std::nullopt);
    QCOMPARE(listCommandForTag(kListCommandCount), std::nullopt);
    QCOMPARE(listCommandShortcut(ListCommand::UncheckAll), QKeySequence(QStringLiteral("Ctrl+U")));
    QVERIFY(listCommandShortcut(ListCommand::ExtractVORG).isEmpty());
}

QTEST_GUILESS_MAIN(TestGlyphListMenu)
#include "tst_glyphlistmenu.moc"
