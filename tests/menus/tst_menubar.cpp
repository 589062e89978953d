// The menu bar as built: its items in order, the one shortcut table, the
// rules that decide which items may be chosen, the bindings that follow the
// window in front, the shared Ctrl+U, and the standard edit and window
// commands on the focused widget.

#include "menus/actionregistry.h"
#include "menus/menubar.h"
#include "menus/menuenabling.h"
#include "settings/localized.h"
#include "support/namelists.h"

#include <QAction>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTranslator>
#include <QtTest>
#include <QVBoxLayout>

#include <memory>

// Registers the type so Inputs can be a QTest data column.
Q_DECLARE_METATYPE(MenuEnabling::Inputs)

namespace {

// Every object name in the order of the bar: each menu's name, then its items. A submenu's items
// come right after its holder, so ExportGlyphListCheked and ExportGlyphListAll follow
// FileExportGlyphList. Each name appears once, 64 in all.
const QStringList kMenuOrder = {
    "FileMenu", "FileOpenRecent", "UntitledSeparator", "FileSelectFontFile", "UntitledSeparator9",
    "FileUpdateFontMenu", "UntitledSeparator6", "FileClose", "FileSave", "FileSeparator1", "FileExportPDF",
    "FileExportGlyphList", "ExportGlyphListCheked", "ExportGlyphListAll", "UntitledSeparator7", "FileQuit",
    "EditMenu", "EditUndo", "EditRedo", "EditSeparator1", "EditCut", "EditCopy", "EditCopyGID", "EditCopyNameCID",
    "EditPaste", "EditClear", "EditSeparator2", "EditSelectAll", "UntitledSeparator2", "EditFind",
    "ViewMenu", "ViewMenuZoomToFit", "ViewMenuZoomIn", "ViewZoomInMore", "ViewMenuZoomOut", "ViewZoomOutMore",
    "UntitledSeparator5", "ViewMenuSidebar", "ViewMenuSetting",
    "SortMenu", "ListAutoSelect", "UntitledSeparator0", "ListCheckBox", "ListGID", "List_xMin", "List_yMin",
    "List_xMax", "List_yMax", "UntitledSeparator4", "ListExtractVORG", "UntitledSeparator1", "ListUncheckedAll",
    "WindowMenu", "WindowMinimize", "WindowZoom", "UntitledSeparator3", "WindowMenuFontInfo",
    "WindowMenuSlideshow", "WindowSeparator1", "WindowBringAlltoFront",
    "HelpMenu", "HelpWebsite", "HelpChangeLog", "AppAbout",
};

// The names a menu shows, submenus entered, in order.
QStringList namesIn(const QMenu *menu)
{
    // Recurses into a submenu just after naming its holder, so the order matches kMenuOrder.
    // Actions with no object name are skipped.
    QStringList names;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *a : actions) {
        if (!a->objectName().isEmpty())
            names << a->objectName();
        if (a->menu())
            names << namesIn(a->menu());
    }
    return names;
}

// Joins the table keys of an item in portable text, separated by ", ". An item with no keys gives
// an empty string, as keys_data expects for EditClear.
QString keysText(const QString &name)
{
    QStringList texts;
    const QList<QKeySequence> keys = ActionRegistry::shortcutsFor(name);
    for (const QKeySequence &k : keys)
        texts << k.toString(QKeySequence::PortableText);
    return texts.join(QStringLiteral(", "));
}

bool enabled(const QString &name)
{
    return ActionRegistry::instance().action(name)->isEnabled();
}

// A window in front, for the bindings that follow it.
void activate(QWidget *window)
{
    // Bindings and the enabling pass follow the window in front, so tests wait until this window
    // is the active one.
    window->show();
    window->activateWindow();
    // A tool window counts as active with its parent, so ask for the window itself.
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemsInOrder();
    void keys_data();
    void keys();
    void zoomKeysShownAlike_data();
    void zoomKeysShownAlike();
    void keyTable();
    void enablingRules_data();
    void enablingRules();
    void bindingsFollowTheFrontWindow();
    void exportListHolderFollowsItsItems();
    void sharedCtrlU();
    void hiddenFindDoesNothing();
    void undoRedoFollowFocusedLineEdit();
    void windowCommands();
    void japaneseTexts();
};

void TestMenuBar::init()
{
    // Builds the bar before each test. cleanup destroys it afterwards, so each test starts from
    // fresh items with no handlers or enablers.
    MenuBar::build(ActionRegistry::instance());
}

void TestMenuBar::cleanup()
{
    ActionRegistry::destroy();
}

void TestMenuBar::itemsInOrder()
{
    ActionRegistry &r = ActionRegistry::instance();
    // 64 names, each made once, in the order of the bar; building again adds nothing.
    MenuBar::build(r);
    // On a mismatch, nameListsDiffer supplies the differing names as the failure message.
    QVERIFY2(r.names() == kMenuOrder, nameListsDiffer(r.names(), kMenuOrder).constData());
    QCOMPARE(QSet<QString>(kMenuOrder.cbegin(), kMenuOrder.cend()).size(), 64);
    QStringList shown;
    // Walking the menus must give the same order as the registry's own list of names.
    for (const QMenu *m : r.menus())
        shown << m->objectName() << namesIn(m);
    QCOMPARE(shown, kMenuOrder);
    for (const QString &name : kMenuOrder)
        QVERIFY2(r.action(name) && r.action(name)->objectName() == name, qPrintable(name));

    // Never shown: Find and its separator, and the separator of another system's application menu.
    for (const QString &name : kMenuOrder) {
        // Only these three items are hidden; every other item must be visible.
        const bool hidden = name == "EditFind" || name == "UntitledSeparator2" || name == "FileSeparator1";
        QCOMPARE(r.action(name)->isVisible(), !hidden);
    }
    QCOMPARE(r.menuNamed("SortMenu")->title(), QStringLiteral("List"));
    QCOMPARE(r.action("EditClear")->text(), QStringLiteral("Delete"));
    // The Delete item carries no shortcut at all.
    QVERIFY(r.action("EditClear")->shortcuts().isEmpty());
    QCOMPARE(r.action("EditUndo")->text(), QStringLiteral("&Undo"));
    QCOMPARE(r.action("ExportGlyphListCheked")->text(), QStringLiteral("Cheked Glyphs..."));
    QCOMPARE(r.action("FileExportGlyphList")->menu(), r.menuNamed("FileExportGlyphList"));
    QCOMPARE(r.action("AppAbout")->text(), QStringLiteral("About Glyvora"));
}

void TestMenuBar::keys_data()
{
    // The final keys of the items whose chords the program chooses.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    // Each pair gives an item and its keys in table order. An item with two keys lists both, and
    // an empty string means the item has none. Ctrl+U appears twice, once for ListUncheckedAll and
    // once for WindowMenuSlideshow.
    const QList<std::pair<const char *, const char *>> rows = {
        {"FileSelectFontFile", "Ctrl+Shift+O"}, {"FileUpdateFontMenu", "Ctrl+R"}, {"FileExportPDF", "Ctrl+E"},
        {"EditCopyGID", "Ctrl+Shift+C"}, {"EditCopyNameCID", "Ctrl+Alt+C"}, {"ViewMenuZoomToFit", "Ctrl+0"},
        {"ViewMenuZoomIn", "Ctrl+=, Ctrl++"}, {"ViewZoomInMore", "Ctrl+Alt+="}, {"ViewMenuZoomOut", "Ctrl+-"},
        {"ViewZoomOutMore", "Ctrl+Alt+-, Ctrl+Shift+-"}, {"ViewMenuSidebar", "Ctrl+Shift+L"}, {"ViewMenuSetting", "Ctrl+K"},
        {"ListAutoSelect", "Ctrl+D"}, {"ListCheckBox", "Ctrl+Alt+B"}, {"ListGID", "Ctrl+Alt+G"},
        {"List_xMin", "Ctrl+Alt+1"}, {"List_yMin", "Ctrl+Alt+2"}, {"List_xMax", "Ctrl+Alt+3"},
        {"List_yMax", "Ctrl+Alt+4"}, {"ListUncheckedAll", "Ctrl+U"}, {"WindowMinimize", "Ctrl+M"},
        {"WindowMenuFontInfo", "Ctrl+I"}, {"WindowMenuSlideshow", "Ctrl+U"}, {"EditClear", ""},
        {"ListExtractVORG", ""}, {"WindowZoom", ""}, {"HelpWebsite", ""}, {"FileOpenRecent", ""},
    };
    for (const auto &[name, keys] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(keys);
}

void TestMenuBar::keys()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QCOMPARE(keysText(name), keys);
}

void TestMenuBar::zoomKeysShownAlike_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

void TestMenuBar::zoomKeysShownAlike()
{
    // The menu writes a key with the desktop's own names (Qt's catalogue).
    QFETCH(bool, japanese);
    // Qt's own catalogue is loaded only for the Japanese row, from Qt's translations path. It
    // supplies the names of the modifier keys.
    QTranslator qtTexts;
    if (japanese) {
        QVERIFY(qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&qtTexts);
    }
    const auto shown = [](const char *name) {
        return ActionRegistry::instance().action(QLatin1String(name))->shortcut().toString(QKeySequence::NativeText);
    };
    // Each step and its larger step end in the same key; only Alt tells them apart.
    const QString in = shown("ViewMenuZoomIn"), inMore = shown("ViewZoomInMore");
    const QString out = shown("ViewMenuZoomOut"), outMore = shown("ViewZoomOutMore");
    // The translator is removed as soon as the texts are read, so a failed check below cannot
    // leave it installed for later tests.
    QCoreApplication::removeTranslator(&qtTexts);
    // Only the final character is compared, because the modifier names differ between languages
    // while the last key does not.
    QVERIFY2(in.endsWith(u'=') && inMore.endsWith(u'='), qPrintable(in + u' ' + inMore));
    QVERIFY2(out.endsWith(u'-') && outMore.endsWith(u'-'), qPrintable(out + u' ' + outMore));
}

void TestMenuBar::keyTable()
{
    ActionRegistry &r = ActionRegistry::instance();
    // The standard items carry the desktop's keys, which hold the usual chord.
    const QList<std::pair<const char *, const char *>> standard = {
        {"FileClose", "Ctrl+W"}, {"FileSave", "Ctrl+S"}, {"FileQuit", "Ctrl+Q"}, {"EditUndo", "Ctrl+Z"},
        {"EditRedo", "Ctrl+Shift+Z"}, {"EditCut", "Ctrl+X"}, {"EditCopy", "Ctrl+C"}, {"EditPaste", "Ctrl+V"},
        {"EditSelectAll", "Ctrl+A"}, {"EditFind", "Ctrl+F"},
    };
    for (const auto &[name, key] : standard)
        QVERIFY2(ActionRegistry::shortcutsFor(name).contains(QKeySequence(QString::fromLatin1(key))), name);

    // No key twice, except within a declared group; no chord a Linux desktop keeps for itself.
    QHash<QKeySequence, QStringList> owners;
    // Maps each key to every item whose table entry holds it.
    for (const QString &name : r.names()) {
        for (const QKeySequence &key : ActionRegistry::shortcutsFor(name))
            owners[key] << name;
    }
    QList<QStringList> shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.value();
    }
    // The keys owned by more than one item must form exactly the declared shared groups, and no
    // other group.
    QCOMPARE(shared, ActionRegistry::sharedShortcutGroups());
    QStringList desktopChords = {"Ctrl+Alt+L", "Ctrl+Alt+Left", "Ctrl+Alt+Right", "Ctrl+Alt+Up", "Ctrl+Alt+Down",
                                 "Ctrl+Alt+T", "Ctrl+Alt+D", "Ctrl+Alt+Del", "Ctrl+Alt+Backspace"};
    // Ctrl+Alt+F1 to F12 are added, the chords Linux uses to switch virtual consoles.
    for (int f = 1; f <= 12; ++f)
        desktopChords << QStringLiteral("Ctrl+Alt+F%1").arg(f);
    for (const QString &chord : std::as_const(desktopChords))
        QVERIFY2(!owners.contains(QKeySequence(chord)), qPrintable(chord));

    // A shared key is set on none of its items (Qt would fire neither) and shown on all.
    for (const QStringList &group : ActionRegistry::sharedShortcutGroups()) {
        for (const QString &name : group) {
            QVERIFY(r.action(name)->shortcuts().isEmpty());
            QVERIFY2(r.action(name)->text().endsWith(QStringLiteral("\tCtrl+U")), qPrintable(r.action(name)->text()));
        }
    }
    // Setting the item's text keeps the shared key appended after a tab.
    r.setItemText("WindowMenuSlideshow", "Slideshow");
    QCOMPARE(r.action("WindowMenuSlideshow")->text(), QStringLiteral("Slideshow\tCtrl+U"));
    // Every other item carries exactly its keys from the table.
    for (const QString &name : r.names()) {
        const QAction *a = r.action(name);
        // Skips separators, submenu holders and items that show a shared key in their text. Each
        // item left must carry exactly its table keys.
        if (a->isSeparator() || a->menu() || r.action(name)->text().contains(QLatin1Char('\t')))
            continue;
        QCOMPARE(a->shortcuts(), ActionRegistry::shortcutsFor(name));
    }
}

void TestMenuBar::enablingRules_data()
{
    QTest::addColumn<MenuEnabling::Inputs>("in");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("vorgText");

    // The base case: a font with a glyph table, rows listed and row 3 selected. The other rows
    // change one or two fields of it.
    MenuEnabling::Inputs font;
    font.list.hasFontRecord = true;
    font.list.hasGlyphs = true;
    font.list.hasRows = true;
    font.selectedRow = 3;
    const QStringList sorts = {"ListGID", "List_xMin", "List_yMin", "List_xMax", "List_yMax"};
    const QStringList checks = {"ListCheckBox", "ListUncheckedAll", "ExportGlyphListCheked"};
    const QStringList base = {"FileUpdateFontMenu", "ViewMenuZoomToFit"};
    const QStringList copies = {"EditCopyGID", "EditCopyNameCID"};

    MenuEnabling::Inputs none;
    QTest::newRow("no font, nothing listed") << none << base << QString();
    MenuEnabling::Inputs emptyTable = font;
    emptyTable.list.hasGlyphs = false; // rows of no table: only copies and sorts follow them
    QTest::newRow("no glyph table") << emptyTable << base + copies + sorts << QString();
    // No checked row, so the three check items stay off.
    QTest::newRow("font, no row checked") << font << base + copies + QStringList{"ListAutoSelect", "ExportGlyphListAll"} + sorts
                                          << QString();
    MenuEnabling::Inputs checked = font;
    checked.list.anyShownChecked = true;
    // A checked row enables the check items. No selection (-1) turns both copy commands off.
    checked.selectedRow = -1;
    QTest::newRow("a row checked, none selected")
        << checked << base + QStringList{"ListAutoSelect", "ExportGlyphListAll"} + sorts + checks << QString();
    MenuEnabling::Inputs search = font;
    // Search text turns off ListAutoSelect and ListExtractVORG, even with vmtx present.
    search.list.searchFieldEmpty = false;
    search.list.has_vmtx = true;
    QTest::newRow("search text") << search << base + copies + QStringList{"ExportGlyphListAll"} + sorts << QString();
    MenuEnabling::Inputs nothingFound = search;
    // A search that lists no rows turns off the sorts and the copies. The export of all glyphs
    // stays on.
    nothingFound.list.hasRows = false;
    nothingFound.selectedRow = -1;
    QTest::newRow("search finds nothing") << nothingFound << base + QStringList{"ExportGlyphListAll"} << QString();
    MenuEnabling::Inputs emptyVorg = font;
    emptyVorg.list.has_vmtx = true;
    emptyVorg.list.has_VORG = true;
    // The text loses its "(simulation)" suffix only when VORG is present and has entries. An empty
    // VORG and a missing VORG both keep the suffix.
    emptyVorg.list.isEmptyVORG = true;
    QTest::newRow("vmtx, VORG without entries")
        << emptyVorg << base + copies + QStringList{"ListAutoSelect", "ExportGlyphListAll", "ListExtractVORG"} + sorts
        << QStringLiteral("Extract VORG (simulation)");
    MenuEnabling::Inputs vorg = emptyVorg;
    vorg.list.isEmptyVORG = false;
    QTest::newRow("vmtx, VORG with entries")
        << vorg << base + copies + QStringList{"ListAutoSelect", "ExportGlyphListAll", "ListExtractVORG"} + sorts
        << QStringLiteral("Extract VORG");
    MenuEnabling::Inputs noVorg = emptyVorg;
    noVorg.list.has_VORG = false;
    noVorg.list.isEmptyVORG = false;
    QTest::newRow("vmtx, no VORG") << noVorg
                                   << base + copies + QStringList{"ListAutoSelect", "ExportGlyphListAll", "ListExtractVORG"} + sorts
                                   << QStringLiteral("Extract VORG (simulation)");
    MenuEnabling::Inputs slideshow = checked;
    // A disabled list that still has rows leaves only zoom to fit enabled.
    slideshow.listEnabled = false;
    slideshow.list.has_vmtx = true;
    slideshow.selectedRow = 5;
    QTest::newRow("slideshow running") << slideshow << QStringList{"ViewMenuZoomToFit"}
                                       << QStringLiteral("Extract VORG (simulation)");
    MenuEnabling::Inputs slideshowNoRows = slideshow;
    slideshowNoRows.list.hasRows = false;
    slideshowNoRows.list.anyShownChecked = false;
    // Without rows, the disabled list does not cut the set down. The result keeps the copies,
    // ListAutoSelect, ExportGlyphListAll and ListExtractVORG, but has no sorts.
    QTest::newRow("list disabled without rows: the last step does not run")
        << slideshowNoRows << base + copies + QStringList{"ListAutoSelect", "ExportGlyphListAll", "ListExtractVORG"}
        << QStringLiteral("Extract VORG (simulation)");
}

void TestMenuBar::enablingRules()
{
    QFETCH(MenuEnabling::Inputs, in);
    QFETCH(QStringList, expected);
    QFETCH(QString, vorgText);
    const MenuEnabling::Result r = MenuEnabling::pass(in);
    // The enabled names come as a set, so both sides are sorted before the comparison.
    QStringList got = r.enabled.values();
    got.sort();
    expected.sort();
    QVERIFY2(got == expected, nameListsDiffer(got, expected).constData());
    QCOMPARE(r.listTexts.value(QStringLiteral("ListExtractVORG")), vorgText);
    // The pass may enable only items that MenuEnabling declares as ruled.
    for (const QString &name : std::as_const(got))
        QVERIFY(MenuEnabling::ruledItems().contains(name));
}

void TestMenuBar::bindingsFollowTheFrontWindow()
{
    ActionRegistry &r = ActionRegistry::instance();
    auto main = std::make_unique<QMainWindow>();
    r.populate(main->menuBar());
    // A tool window that is a child of the main window, so it counts as one of that window's
    // panels.
    auto *panel = new QWidget(main.get(), Qt::Tool);
    QWidget other;
    int runs = 0;
    r.setHandler("FileExportPDF", [&] { ++runs; }, main.get());
    // A handler given no window is bound for the whole application and stays enabled whichever
    // window is in front.
    r.setHandler("HelpChangeLog", [] {});

    // Nothing is reachable before a pass decides; unbound items stay off.
    activate(main.get());
    r.updateStates();
    QVERIFY(enabled("FileExportPDF"));
    QVERIFY(enabled("HelpChangeLog"));
    // Items with no handler stay off: nothing binds FileSelectFontFile or FileSave here.
    QVERIFY(!enabled("FileSelectFontFile"));
    QVERIFY(!enabled("FileSave"));
    // The main window's panel in front: its bindings still count.
    panel->resize(200, 100);
    activate(panel);
    r.updateStates();
    QVERIFY(enabled("FileExportPDF"));
    r.action("FileExportPDF")->trigger();
    QCOMPARE(runs, 1);
    // Another window in front: only the application's bindings.
    activate(&other);
    r.updateStates();
    QVERIFY(!enabled("FileExportPDF"));
    QVERIFY(enabled("HelpChangeLog"));
    // Running an item whose handler belongs to a window not in front does nothing, so `runs` stays
    // 1.
    r.run("FileExportPDF");
    QCOMPARE(runs, 1);

    // A rule decides for an item with a handler; a binding goes with its window.
    bool allowed = false;
    // The enabler decides for an item that has a handler; the handler alone no longer enables it.
    r.setEnabler("FileExportPDF", [&] { return allowed; }, main.get());
    activate(main.get());
    r.updateStates();
    QVERIFY(!enabled("FileExportPDF"));
    allowed = true;
    r.updateStates();
    QVERIFY(enabled("FileExportPDF"));
    // Destroying the main window drops every binding it owned, so no handler for the item can be
    // reached any more.
    main.reset();
    activate(&other);
    r.updateStates();
    QVERIFY(!enabled("FileExportPDF"));
    QVERIFY(!r.hasReachableHandler("FileExportPDF"));
}

void TestMenuBar::exportListHolderFollowsItsItems()
{
    ActionRegistry &r = ActionRegistry::instance();
    QMainWindow main;
    r.populate(main.menuBar());
    activate(&main);
    r.updateStates();
    QVERIFY(!enabled("FileExportGlyphList"));

    bool all = false;
    bool checked = false;
    r.setHandler("ExportGlyphListAll", [] {}, &main);
    r.setHandler("ExportGlyphListCheked", [] {}, &main);
    r.updateStates();
    // Items without a rule of their own are never enabled by a handler alone.
    QVERIFY(!enabled("ExportGlyphListAll"));
    QVERIFY(!enabled("FileExportGlyphList"));
    r.setEnabler("ExportGlyphListAll", [&] { return all; }, &main);
    r.setEnabler("ExportGlyphListCheked", [&] { return checked; }, &main);
    // All four combinations: the holder is enabled exactly when at least one of its two items is.
    for (const auto &[a, c] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        all = a;
        checked = c;
        r.updateStates();
        QCOMPARE(enabled("ExportGlyphListAll"), a);
        QCOMPARE(enabled("ExportGlyphListCheked"), c);
        QCOMPARE(enabled("FileExportGlyphList"), a || c);
    }
    // Opening the File menu runs the pass, so the holder is right when shown.
    all = checked = false;
    // Emitting aboutToShow stands for opening the File menu, and it runs a pass without an
    // explicit updateStates.
    emit r.menuNamed("FileMenu")->aboutToShow();
    QVERIFY(!enabled("FileExportGlyphList"));
}

void TestMenuBar::sharedCtrlU()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    ActionRegistry &r = ActionRegistry::instance();
    QMainWindow main;
    r.populate(main.menuBar());
    auto *field = new QLineEdit(&main);
    main.setCentralWidget(field);
    int unchecks = 0;
    int slideshows = 0;
    bool anyChecked = false;
    // Unchecking also clears `anyChecked`, so the key's meaning depends only on the enabler below.
    r.setHandler("ListUncheckedAll", [&] { ++unchecks; anyChecked = false; }, &main);
    r.setEnabler("ListUncheckedAll", [&] { return anyChecked; }, &main);
    r.setHandler("WindowMenuSlideshow", [&] { ++slideshows; }, &main);
    activate(&main);
    main.setFocus();

    // No row checked: the first enabled item in menu order is Slideshow.
    QTest::keyClick(&main, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(unchecks, 0);
    QCOMPARE(slideshows, 1);
    // A row checked: Uncheck All comes first and takes the key alone.
    anyChecked = true;
    QTest::keyClick(&main, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(unchecks, 1);
    QCOMPARE(slideshows, 1);
    // A window shown twice gets one shortcut per shared key.
    r.populate(main.menuBar());
    QCOMPARE(main.findChildren<QShortcut *>().size(), 1);
}

void TestMenuBar::hiddenFindDoesNothing()
{
    ActionRegistry &r = ActionRegistry::instance();
    QMainWindow main;
    r.populate(main.menuBar());
    int triggered = 0;
    connect(r.action("EditFind"), &QAction::triggered, this, [&] { ++triggered; });
    activate(&main);
    // Ctrl+F reaches the hidden Find item neither through the key nor through the pass.
    QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
    r.updateStates();
    QVERIFY(!enabled("EditFind"));
    QCOMPARE(triggered, 0);
}

void TestMenuBar::undoRedoFollowFocusedLineEdit()
{
    ActionRegistry &r = ActionRegistry::instance();
    QMainWindow main;
    r.populate(main.menuBar());
    auto *box = new QWidget(&main);
    auto *field = new QLineEdit(box);
    auto *list = new QListWidget(box);
    list->addItems({"a", "b"});
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(field);
    layout->addWidget(list);
    main.setCentralWidget(box);
    activate(&main);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // An empty, focused field has nothing to undo, redo or copy, but Select All is still enabled.
    r.updateStates();
    QVERIFY(!enabled("EditUndo"));
    QVERIFY(!enabled("EditRedo"));
    QVERIFY(!enabled("EditCopy"));
    QVERIFY(enabled("EditSelectAll"));
    QTest::keyClicks(field, "abc");
    r.updateStates();
    QVERIFY(enabled("EditUndo"));
    QVERIFY(!enabled("EditRedo"));
    // Undo and redo act on the focused line edit's own history: the three typed characters go and
    // come back.
    r.action("EditUndo")->trigger();
    QCOMPARE(field->text(), QString());
    r.updateStates();
    QVERIFY(enabled("EditRedo"));
    r.action("EditRedo")->trigger();
    QCOMPARE(field->text(), QStringLiteral("abc"));
    r.updateStates();
    r.action("EditSelectAll")->trigger();
    QCOMPARE(field->selectedText(), QStringLiteral("abc"));
    r.updateStates();
    QVERIFY(enabled("EditCopy"));
    QVERIFY(enabled("EditCut"));
    QVERIFY(enabled("EditClear"));
    // With all the text selected, Delete removes it.
    r.action("EditClear")->trigger();
    QCOMPARE(field->text(), QString());

    // The list is no text: the edit items are off; one-row lists take no Select All.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    r.updateStates();
    for (const char *name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        QVERIFY2(!enabled(name), name);
    // Extended selection lets the list take Select All.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    r.updateStates();
    QVERIFY(enabled("EditSelectAll"));
}

void TestMenuBar::windowCommands()
{
    ActionRegistry &r = ActionRegistry::instance();
    QMainWindow main;
    r.populate(main.menuBar());
    main.resize(400, 300);
    auto *panel = new QWidget(&main, Qt::Tool);
    panel->resize(200, 100);
    activate(&main);
    activate(panel);

    // A panel in front: Close closes it alone; a panel cannot be minimised.
    r.updateStates();
    QVERIFY(enabled("FileClose"));
    QVERIFY(!enabled("WindowMinimize"));
    QVERIFY(enabled("WindowBringAlltoFront"));
    // With the panel in front, Close hides only the panel; the main window stays visible.
    r.action("FileClose")->trigger();
    QVERIFY(!panel->isVisible());
    QVERIFY(main.isVisible());

    activate(&main);
    r.updateStates();
    QVERIFY(enabled("WindowMinimize"));
    QVERIFY(enabled("WindowZoom"));
    // WindowZoom toggles between maximised and normal. Each trigger is preceded by a pass, so the
    // item is enabled.
    r.action("WindowZoom")->trigger();
    QTRY_VERIFY(main.isMaximized());
    r.updateStates();
    r.action("WindowZoom")->trigger();
    QTRY_VERIFY(!main.isMaximized());
    // A window of fixed size has nothing to zoom.
    main.setFixedSize(main.size());
    r.updateStates();
    QVERIFY(!enabled("WindowZoom"));
}

void TestMenuBar::japaneseTexts()
{
    // Last: the catalogue stays installed for the rest of the process.
    ActionRegistry &r = ActionRegistry::instance();
    // Keeps the English text of every item, so each translated text can be checked against it.
    QHash<QString, QString> english;
    for (const QString &name : r.names())
        english.insert(name, r.action(name)->text());
    // The registry is destroyed so that the build below makes its texts under the Japanese
    // catalogue.
    ActionRegistry::destroy();

    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY(Localization::installTranslators());
    MenuBar::build(ActionRegistry::instance());
    QStringList english_left;
    // Every visible item that is not a separator must differ from its English text.
    for (const QString &name : ActionRegistry::instance().names()) {
        const QAction *a = ActionRegistry::instance().action(name);
        if (!a->isSeparator() && a->isVisible() && a->text() == english.value(name))
            english_left << name;
    }
    QCOMPARE(english_left, QStringList());
    QCOMPARE(ActionRegistry::instance().action("FileQuit")->text(), QStringLiteral("終了"));
    QCOMPARE(ActionRegistry::instance().action("HelpWebsite")->text(), QStringLiteral("ウェブサイト"));
    // The translated slideshow text still ends with the shared key after a tab.
    QCOMPARE(ActionRegistry::instance().action("WindowMenuSlideshow")->text(), QStringLiteral("スライドショー\tCtrl+U"));
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
