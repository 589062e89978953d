// The list commands' keys in the main window, whatever has the focus: the
// glyph search field included, which on X11 would take Ctrl+U for itself
// (delete the line); and every command of the table in the List menu and the
// pop-up. Runs offscreen and, for the X11 key bindings, under Xvfb.

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphsort.h"
#include "glyphtable/sortmode.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "menus/actionregistry.h"
#include "menus/menuenabling.h"
#include "settings/preferences.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Under Xvfb the window is shown, activated and focused through the X
// server, which a busy machine slows down; waiting costs nothing once done.
constexpr int kPatienceMs = 60000;

MainWindowServices noBuilds()
{
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

// Eight glyphs; GIDs 1, 3 and 6 touch the font box -100,-200,1000,900.
void installGlyphs(MainWindow &w)
{
    auto ft = std::make_shared<FontRecord>();
    ft->RealFontBBox_xMin = QStringLiteral("-100");
    ft->RealFontBBox_yMin = QStringLiteral("-200");
    ft->RealFontBBox_xMax = QStringLiteral("1000");
    ft->RealFontBBox_yMax = QStringLiteral("900");
    ft->GID_LastIndex = 7;
    ft->has_vmtx = true;
    GlyphTable t;
    t.resizeAll(8);
    const int boxes[8][4] = {{0, 0, 0, 0},  {-100, 0, 5, 7}, {1, 1, 9, 9},    {0, -200, 5, 7},
                             {3, 2, 8, 8},  {2, 3, 7, 9},    {4, 4, 1000, 5}, {5, 6, 6, 6}};
    for (int g = 0; g < 8; ++g) {
        t.arr_Name[g] = QStringLiteral("g%1").arg(g);
        t.arr_xMin[g] = QString::number(boxes[g][0]);
        t.arr_yMin[g] = QString::number(boxes[g][1]);
        t.arr_xMax[g] = QString::number(boxes[g][2]);
        t.arr_yMax[g] = QString::number(boxes[g][3]);
    }
    t.arr_VORG[4] = QStringLiteral("880");
    t.arr_checkbox[2] = QStringLiteral("0");
    t.arr_checkbox[5] = QStringLiteral("0");
    w.document()->setRecord(std::move(ft));
    w.document()->model()->installTable(std::move(t));
    w.document()->setSortMode(SortMode::GID);
    w.listPane()->listAllGlyphsWithCount();
}

QList<int> checkedGids(const FontDocument &doc)
{
    QList<int> out;
    for (int g = 0; g < doc.table().glyphCount(); ++g)
        if (doc.table().isChecked(g))
            out << g;
    return out;
}

} // namespace

class TestListCommandKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keysWhateverHasFocus_data();
    void keysWhateverHasFocus();
    void menuItemsRunTheSameCommands();
    void everyCommandInItsPlaces();
};

void TestListCommandKeys::init()
{
    Preferences::SetDefault();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
}

void TestListCommandKeys::keysWhateverHasFocus_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("focus");         // a control's objectName
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("sortMode");

    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7};
    const QList<int> marks{2, 5};
    const QString search = QStringLiteral("CocoaControlSearchGlyphName");
    const QString family = QStringLiteral("CocoaControlSearchFamilyName");
    const QString list = QStringLiteral("ListboxGlyph");
    QTest::newRow("Ctrl+U, glyph search") << (Qt::CTRL | Qt::Key_U) << search << all << QList<int>{} << 1;
    QTest::newRow("Ctrl+U, family search") << (Qt::CTRL | Qt::Key_U) << family << all << QList<int>{} << 1;
    QTest::newRow("Ctrl+U, list") << (Qt::CTRL | Qt::Key_U) << list << all << QList<int>{} << 1;
    QTest::newRow("Ctrl+D, glyph search")
        << (Qt::CTRL | Qt::Key_D) << search << QList<int>{1, 3, 6, 2, 4, 5, 7} << QList<int>{1, 3, 6} << 0;
    QTest::newRow("Ctrl+Alt+B, glyph search")
        << (Qt::CTRL | Qt::ALT | Qt::Key_B) << search << QList<int>{2, 5, 0, 1, 3, 4, 6, 7} << marks << 0;
    QTest::newRow("Ctrl+Alt+3, glyph search") << (Qt::CTRL | Qt::ALT | Qt::Key_3) << search << QList<int>{} << marks << 4;
    QTest::newRow("Ctrl+Alt+1, list") << (Qt::CTRL | Qt::ALT | Qt::Key_1) << list << QList<int>{} << marks << 2;
    QTest::newRow("Ctrl+Alt+2, family search") << (Qt::CTRL | Qt::ALT | Qt::Key_2) << family << QList<int>{} << marks << 3;
    QTest::newRow("Ctrl+Alt+4, list") << (Qt::CTRL | Qt::ALT | Qt::Key_4) << list << QList<int>{} << marks << 5;
    QTest::newRow("Ctrl+Alt+G, list") << (Qt::CTRL | Qt::ALT | Qt::Key_G) << list << all << marks << 1;
}

void TestListCommandKeys::keysWhateverHasFocus()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, focus);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, checked);
    QFETCH(int, sortMode);

    MainWindow w(nullptr, noBuilds());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kPatienceMs));
    QTRY_VERIFY(!w.loader()->isBuilding());
    installGlyphs(w);
    FontDocument *doc = w.document();
    const std::vector<int> before = doc->rows();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, kPatienceMs));

    QWidget *target = w.findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(target->hasFocus(), kPatienceMs);
    // A field with text in it keeps it: the key was the window's, not the field's.
    auto *field = qobject_cast<QLineEdit *>(target);
    // Text in the glyph search field turns detection off (the list menu's
    // rule); that field is tried empty, the family search field with text.
    const QString text = focus == QLatin1String("CocoaControlSearchGlyphName") ? QString() : QStringLiteral("12");
    if (field) {
        field->setText(text);
        field->setCursorPosition(1);
    }
    QTest::keyClick(target, key.key(), key.keyboardModifiers());

    std::vector<int> expected(rows.begin(), rows.end());
    if (rows.isEmpty())
        expected = GlyphSort::sortRows(doc->table(), before, SortMode(sortMode));
    QCOMPARE(doc->rows(), expected);
    QCOMPARE(checkedGids(*doc), checked);
    QCOMPARE(int(doc->sortMode()), sortMode);
    if (field)
        QCOMPARE(field->text(), text);
}

void TestListCommandKeys::menuItemsRunTheSameCommands()
{
    // Each List menu item, however it is triggered, gives what the list
    // pop-up's item of the same command gives.
    MainWindow w(nullptr, noBuilds());
    QTRY_VERIFY(!w.loader()->isBuilding());
    for (const ListCommand command : listCommandsInOrder()) {
        installGlyphs(w);
        FontDocument *doc = w.document();
        QAction *item = ActionRegistry::instance().action(listCommandItemName(command));
        QVERIFY2(item, qPrintable(listCommandItemName(command)));
        // The menu bar's key table agrees with the list's (a key two items
        // share is set on neither item, so the table is what is compared).
        QCOMPARE(ActionRegistry::shortcutsFor(listCommandItemName(command)).value(0), listCommandShortcut(command));
        // The menu's rules may turn an item off where the pane would still
        // run its command (no record here): only items that can run compare.
        ActionRegistry::instance().updateStates();
        if (!item->isEnabled())
            continue;
        item->trigger();
        const std::vector<int> byMenu = doc->rows();
        const QList<int> marksByMenu = checkedGids(*doc);
        const SortMode modeByMenu = doc->sortMode();
        const QString labelByMenu = w.listPane()->countLabel()->text();

        installGlyphs(w);
        w.listPane()->runListCommand(command);
        QCOMPARE(doc->rows(), byMenu);
        QCOMPARE(checkedGids(*doc), marksByMenu);
        QCOMPARE(doc->sortMode(), modeByMenu);
        QCOMPARE(w.listPane()->countLabel()->text(), labelByMenu);
    }
}

void TestListCommandKeys::everyCommandInItsPlaces()
{
    // Each row of the list commands' table, as the window offers it in both
    // places: an item of the List menu with its key, a handler and a rule
    // bound, and an item of the pop-up whose tag stands for the command.
    MainWindow w(nullptr, noBuilds());
    QTRY_VERIFY(!w.loader()->isBuilding());
    ActionRegistry &r = ActionRegistry::instance();
    const QList<QAction *> listMenu = r.menuNamed(QStringLiteral("SortMenu"))->actions();
    const std::unique_ptr<QMenu> popUp(w.listPane()->makeListMenu(nullptr));
    for (int tag = 0; tag < kListCommandCount; ++tag) {
        const ListCommand command = ListCommand(tag);
        const QString name = listCommandItemName(command);
        const auto why = [&](const char *what) {
            return QStringLiteral("%1 (tag %2): %3").arg(name).arg(tag).arg(QLatin1String(what)).toUtf8();
        };
        QAction *item = r.action(name);
        QVERIFY2(item && listMenu.contains(item), why("not in the List menu").constData());
        QVERIFY2(r.hasReachableHandler(name), why("no handler bound to the List menu's item").constData());
        QVERIFY2(MenuEnabling::ruledItems().contains(name), why("the List menu's item has no rule").constData());
        QVERIFY2(ActionRegistry::shortcutsFor(name).value(0) == listCommandShortcut(command),
                 why("the List menu's item lacks its key").constData());
        const QList<QAction *> actions = popUp->actions();
        QVERIFY2(std::any_of(actions.cbegin(), actions.cend(),
                             [tag](const QAction *a) { return !a->isSeparator() && a->data().toInt() == tag; }),
                 why("not in the pop-up").constData());
        QVERIFY2(listCommandForTag(tag) == command, why("the pop-up's tag runs nothing").constData());
    }
}

QTEST_MAIN(TestListCommandKeys)
#include "tst_listcommandkeys.moc"
