// The main window's glyph-list commands as the user reaches them: the menu
// items and their keys, Copy GID and Copy Name/CID, the code-point menu of a
// double-clicked row, and the CSV export through the save dialog, with the
// alert when the file cannot be written.

#include "glyphtable/sortmode.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/glyphlistcommands.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "menus/actionregistry.h"
#include "menus/menubar.h"
#include "widgets/filedialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A window whose style choices build no record, so the test's own font stays.
MainWindowServices noBuilds()
{
    MainWindowServices services;
    // Every style choice gets a null record, whatever the face, so no build replaces the table a
    // test installs.
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

// Rows given per GID as name, xMin, yMin, xMax, yMax, advance width, code
// points, check mark; the other cells stay empty.
GlyphTable tableOf(const QList<QStringList> &rows)
{
    GlyphTable t;
    t.resizeAll(int(rows.size()));
    for (int g = 0; g < rows.size(); ++g) {
        // Cell c of a row goes to columns[c]. Cells past the eighth are ignored, and a shorter row
        // leaves the later columns empty. For example, the seven cells of "a,b" leave its check
        // mark empty.
        QStringList *columns[] = {&t.arr_Name, &t.arr_xMin, &t.arr_yMin, &t.arr_xMax, &t.arr_yMax,
                                  &t.arr_advanceWidth, &t.arr_codepoint, &t.arr_checkbox};
        for (int c = 0; c < rows[g].size() && c < 8; ++c)
            (*columns[c])[g] = rows[g][c];
    }
    return t;
}

GlyphTable oddNames()
{
    // The names hold a comma and a double quote, and the code points hold a comma and a character
    // outside the BMP, so the export's quoting is exercised. oddNamesCsv is the expected file.
    return tableOf({{".notdef", "50", "-120", "450", "880", "500", ""},
                    {"a,b", "10", "0", "590", "700", "500", "U+0041,U+0061"},
                    {"q\"t", "-5", "0", "5", "700", "10", "U+1F600"},
                    {"space", "0", "0", "0", "0", "250", "U+0020"}});
}

GlyphTable cidGlyphs(int n)
{
    QList<QStringList> rows;
    // GID g is named "CID+g" and has no code point, so Copy Name/CID can be told apart from Copy
    // GID.
    for (int g = 0; g < n; ++g)
        rows.append({QStringLiteral("CID+%1").arg(g), "0", "0", "10", "10", "1000"});
    return tableOf(rows);
}

void show(MainWindow &w, const QString &postScriptName, GlyphTable table)
{
    // The record holds only a PostScript name, from which the export's suggested file name is
    // made. The table is installed after the record, then every glyph is listed.
    auto record = std::make_shared<FontRecord>();
    record->NSNamePS = postScriptName;
    w.document()->setRecord(record);
    w.document()->model()->installTable(std::move(table));
    w.document()->listAllGlyphs();
}

// advanceHeight, vmtx.tsb and VORG are empty in these tables, which gives the ",,," run in each
// row below.
const QByteArray header =
    "GID,Name/CID,xMin,yMin,xMax,yMax,advanceWidth,advanceHeight,vmtx.tsb,VORG (simulation),codepoint";
// A name is quoted only when it holds a comma or a quote, and a quote is doubled, so q"t becomes
// "q""t". The code point cell is always quoted, even when empty. Rows are in GID order, and the
// last has no trailing newline.
const QByteArray oddNamesCsv = header + "\n"
                                        "0,.notdef,50,-120,450,880,500,,,,\"\"\n"
                                        "1,\"a,b\",10,0,590,700,500,,,,\"U+0041,U+0061\"\n"
                                        "2,\"q\"\"t\",-5,0,5,700,10,,,,\"U+1F600\"\n"
                                        "3,space,0,0,0,0,250,,,,\"U+0020\"";

// Placed on the clipboard before each test; a command that copies nothing must leave it there.
const QString untouched = QStringLiteral("clipboard before");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so the comparison fails with a readable
    // value.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs `answer` on the next modal dialog or pop-up menu once it shows.
void whenShown(std::function<bool()> answer)
{
    // The timer polls every 10 ms, and its timeouts are also served inside the dialog's or menu's
    // own event loop. It deletes itself after the first call that returns true, so `answer` acts
    // once.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (answer())
            timer->deleteLater();
    });
    timer->start();
}

} // namespace

class TestListCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuItems();
    void copyCommands_data();
    void copyCommands();
    void codePointMenu_data();
    void codePointMenu();
    void exportThroughSaveDialog_data();
    void exportThroughSaveDialog();
    void suggestedNames_data();
    void suggestedNames();
    void checkedExport_data();
    void checkedExport();
    void exportHoldsTheFaceOfTheCommand();
    void nothingToExport();
    void writeFailures_data();
    void writeFailures();

private:
    std::unique_ptr<MainWindow> m_window;
    // Each alert is recorded as its message and explanation joined by " / ".
    QStringList m_alerts;
    AlertSink::Sink m_previousSink;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QDir m_dir;
};

void TestListCommands::init()
{
    m_alerts.clear();
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_dir = QDir(m_tmp->path());
    // install returns the sink it replaces, which cleanup puts back.
    m_previousSink = AlertSink::install([this](const QString &message, const QString &explanation) {
        m_alerts << message + " / " + explanation;
    });
    m_window = std::make_unique<MainWindow>(nullptr, noBuilds());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The first style choice's build has ended, so it replaces nothing below.
    QTRY_VERIFY(!m_window->loader()->isBuilding());
    // The modifier state is read through this hook. It reports no modifiers here, and
    // codePointMenu switches it to Ctrl while its menu is open.
    m_window->listCommands()->setKeyState([] { return Qt::KeyboardModifiers(); });
    QGuiApplication::clipboard()->setText(untouched);
}

void TestListCommands::cleanup()
{
    FileDialogs::setChooser({});
    // The window is destroyed while this test's sink is still installed, then the temporary folder
    // is removed last.
    m_window.reset();
    AlertSink::install(m_previousSink);
    m_tmp.reset();
}

void TestListCommands::menuItems()
{
    ActionRegistry &registry = ActionRegistry::instance();
    // Building again adds nothing.
    MenuBar::build(registry);
    struct Item
    {
        const char *name;
        QString text;
        QList<QKeySequence> keys;
    };
    // Export List and its two sub-items carry no keys, and both copy commands have a Ctrl-based
    // key of their own.
    const Item items[] = {
        {"EditCopyGID", "Copy GID", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
        {"EditCopyNameCID", "Copy Name/CID", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)}},
        {"FileExportGlyphList", "Export List (.csv)", {}},
        {"ExportGlyphListCheked", "Cheked Glyphs...", {}},
        {"ExportGlyphListAll", "All Glyphs...", {}},
    };
    for (const Item &item : items) {
        QAction *a = registry.action(QLatin1String(item.name));
        QVERIFY2(a, item.name);
        QCOMPARE(a->text(), item.text);
        QCOMPARE(a->shortcuts(), item.keys);
        // The registry's key table is checked against the action's own shortcuts.
        QCOMPARE(ActionRegistry::shortcutsFor(QLatin1String(item.name)), item.keys);
    }
    QMenu *file = qobject_cast<QMenu *>(registry.menus().first());
    QCOMPARE(file->objectName(), QStringLiteral("FileMenu"));
    QStringList fileItems;
    for (QAction *a : file->actions())
        fileItems << a->objectName();
    // Before the File menu's last separator.
    QVERIFY(fileItems.contains("FileExportGlyphList"));
    // The export item sits directly above the File menu's separator named UntitledSeparator7, and
    // only once, even after the second build above.
    QCOMPARE(fileItems.indexOf("FileExportGlyphList"), fileItems.indexOf("UntitledSeparator7") - 1);
    QCOMPARE(fileItems.count("FileExportGlyphList"), 1);
    QMenu *exportList = registry.action("FileExportGlyphList")->menu();
    QVERIFY(exportList);
    QCOMPARE(exportList->actions().size(), 2);
    QCOMPARE(exportList->actions().at(0)->objectName(), QStringLiteral("ExportGlyphListCheked"));
    QCOMPARE(registry.action("EditCopyGID")->parent()->objectName(), QStringLiteral("EditMenu"));
}

void TestListCommands::copyCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("expected");
    // Row 1 shows GID 34, because the rows are 12, 34, 2. The copy therefore gives "34" and
    // "CID+34", not the GID 1 of table row 1.
    QTest::newRow("GID") << "EditCopyGID" << true << "34";
    QTest::newRow("Name/CID") << "EditCopyNameCID" << true << "CID+34";
    QTest::newRow("GID, no selection") << "EditCopyGID" << false << untouched;
    QTest::newRow("Name/CID, no selection") << "EditCopyNameCID" << false << untouched;
}

void TestListCommands::copyCommands()
{
    QFETCH(QString, item);
    QFETCH(bool, selected);
    QFETCH(QString, expected);
    show(*m_window, "Cid-Font", cidGlyphs(40));
    // The row shown, not the table's row of that index.
    m_window->document()->setRows({12, 34, 2});
    if (selected)
        m_window->listPane()->list()->selectRow(1);
    ActionRegistry::instance().action(item)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TestListCommands::codePointMenu_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("copied");
    QTest::newRow("code points") << "U+0041,U+0061" << false << "U+0041,U+0061" << true << "U+0041,U+0061";
    // With Ctrl held, the characters are copied instead, separated by the same comma.
    QTest::newRow("with Ctrl, characters") << "U+0041,U+0061" << true << "U+0041,U+0061" << true << "A,a";
    QTest::newRow("outside the BMP") << "U+1F600" << true << "U+1F600" << true << QString::fromUtf8("😀");
    // U+D800 is a surrogate: the menu offers it, but the copy is empty rather than a lone UTF-16
    // unit.
    QTest::newRow("a surrogate gives no lone surrogate") << "U+D800" << true << "U+D800" << true << QString();
    // Without a code point the single item reads "Not have character code" and is disabled, so the
    // clipboard keeps its earlier text.
    QTest::newRow("no code point") << "" << false << "Not have character code" << false << untouched;
    QTest::newRow("no code point, Ctrl") << "" << true << "Not have character code" << false << untouched;
}

void TestListCommands::codePointMenu()
{
    QFETCH(QString, cell);
    QFETCH(bool, ctrl);
    QFETCH(QString, menuText);
    QFETCH(bool, enabled);
    QFETCH(QString, copied);
    GlyphTable table = cidGlyphs(10);
    table.arr_codepoint[3] = cell;
    show(*m_window, "Cid-Font", std::move(table));
    QTableView *list = m_window->listPane()->list();
    const QRect row = list->visualRect(list->model()->index(3, 1));

    QStringList texts;
    // Starts as the opposite of the expected value, so the check fails if the menu never shows.
    bool itemEnabled = !enabled;
    QPoint menuAt;
    whenShown([&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *a : menu->actions())
            texts << a->text();
        // value(0) returns null for an empty menu, so an empty menu counts as disabled rather than
        // crashing.
        itemEnabled = menu->actions().value(0) && menu->actions().first()->isEnabled();
        menuAt = menu->pos();
        // Ctrl is held as the item is chosen.
        if (ctrl)
            m_window->listCommands()->setKeyState([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
        // Down then Return chooses the first item. A disabled item does nothing and leaves the
        // menu open, which is why it is closed below.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        if (menu->isVisible())
            menu->close();
        return true;
    });
    // The single click selects row 3; the double click then opens the code-point menu.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(texts, QStringList{menuText});
    QCOMPARE(itemEnabled, enabled);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QVERIFY(copied.isValidUtf16());
    // Below the row, 25 pixels into the list; the row stays selected.
    QCOMPARE(menuAt, QPoint(list->mapToGlobal(QPoint(25, 0)).x(),
                            list->viewport()->mapToGlobal(QPoint(0, row.bottom() + 1)).y()));
    QCOMPARE(m_window->document()->selectedRow(), 3);
}

void TestListCommands::exportThroughSaveDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("bare name") << "x" << "x.csv";
    // ".csv" is appended even when the typed name already contains a dot: "Noto Sans 2.004"
    // becomes "Noto Sans 2.004.csv".
    QTest::newRow("a name with a dot of its own") << "Noto Sans 2.004" << "Noto Sans 2.004.csv";
}

void TestListCommands::exportThroughSaveDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    show(*m_window, ".Foo", oddNames());
    // A search and a sort change what the list shows, not what is exported.
    m_window->document()->setRows({3, 1});
    m_window->document()->setSortMode(SortMode::XMin);
    QString dialogName;
    QString suggested;
    QString filter;
    whenShown([&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return false;
        dialogName = dialog->objectName();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        suggested = name ? name->text() : QString();
        filter = dialog->selectedNameFilter();
        dialog->setDirectory(m_dir.path());
        if (name)
            name->setText(typed);
        // accept is called by name through the meta-object system, as a queued user action would
        // be.
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    ActionRegistry::instance().action("ExportGlyphListAll")->trigger();
    // Saving is waited for with QTRY, since the command is still saving after the trigger returns.
    QTRY_VERIFY(!m_window->listCommands()->isSavingGlyphList());
    QCOMPARE(dialogName, QStringLiteral("SaveGlyphListDialog"));
    // The PostScript name ".Foo" gives "_Foo_AllGlyphs": the leading dot becomes an underscore.
    QCOMPARE(suggested, QStringLiteral("_Foo_AllGlyphs"));
    QCOMPARE(filter, QStringLiteral("CSV (*.csv)"));
    QCOMPARE(readAll(m_dir.filePath(saved)), oddNamesCsv);
    // Only the saved file is in the folder, so nothing else is left beside it.
    QCOMPARE(m_dir.entryList(QDir::Files), QStringList{saved});
    QCOMPARE(m_alerts, QStringList());
}

void TestListCommands::suggestedNames_data()
{
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("leading dot, all") << ".Foo" << "ExportGlyphListAll" << "_Foo_AllGlyphs";
    QTest::newRow("leading dot, checked") << ".Foo" << "ExportGlyphListCheked" << "_Foo_CheckedGlyphs";
    // An inner dot is kept and only a leading one is replaced, while a slash anywhere becomes an
    // underscore.
    QTest::newRow("inner dot kept") << "A.B" << "ExportGlyphListAll" << "A.B_AllGlyphs";
    QTest::newRow("slash") << "A/B" << "ExportGlyphListAll" << "A_B_AllGlyphs";
}

void TestListCommands::suggestedNames()
{
    QFETCH(QString, postScriptName);
    QFETCH(QString, item);
    QFETCH(QString, suggested);
    show(*m_window, postScriptName, oddNames());
    QStringList asked;
    const FileType *type = nullptr;
    // Cancelled: nothing is written, nothing is said.
    FileDialogs::setChooser([&](QWidget *, const QString &name, const FileType &askedType) {
        asked << name;
        type = &askedType;
        return QString();
    });
    ActionRegistry::instance().action(item)->trigger();
    QCOMPARE(asked, QStringList{suggested});
    // The type is compared by address, so the command must ask with the very object
    // FileTypes::CSV() returns.
    QCOMPARE(type, &FileTypes::CSV());
    QVERIFY(!m_window->listCommands()->isSavingGlyphList());
    QCOMPARE(m_dir.entryList(QDir::Files), QStringList());
    QCOMPARE(m_alerts, QStringList());
}

void TestListCommands::checkedExport_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QByteArray>("expected");
    // With nothing checked the file is the header alone, with no newline after it.
    QTest::newRow("none checked: the header alone") << QList<int>{} << header;
    // The checks are made on rows 2 and then 0, but the file lists GIDs 0 and 2 in GID order.
    QTest::newRow("rows 2 and 0 checked") << QList<int>{2, 0}
                                          << header + "\n0,.notdef,50,-120,450,880,500,,,,\"\"\n"
                                                      "2,\"q\"\"t\",-5,0,5,700,10,,,,\"U+1F600\"";
}

void TestListCommands::checkedExport()
{
    QFETCH(QList<int>, checked);
    QFETCH(QByteArray, expected);
    show(*m_window, "Odd", oddNames());
    GlyphListModel *model = m_window->document()->model();
    for (int row : checked)
        QVERIFY(model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    const QString path = m_dir.filePath("checked.csv");
    FileDialogs::setChooser([&](QWidget *, const QString &, const FileType &) { return path; });
    ActionRegistry::instance().action("ExportGlyphListCheked")->trigger();
    QTRY_VERIFY(!m_window->listCommands()->isSavingGlyphList());
    QCOMPARE(readAll(path), expected);
}

void TestListCommands::exportHoldsTheFaceOfTheCommand()
{
    show(*m_window, "Odd", oddNames());
    const QString path = m_dir.filePath("odd.csv");
    // Another face arrives while the dialog is open (a build that ends then).
    FileDialogs::setChooser([&](QWidget *, const QString &, const FileType &) {
        show(*m_window, "Other", cidGlyphs(3));
        return path;
    });
    ActionRegistry::instance().action("ExportGlyphListAll")->trigger();
    QTRY_VERIFY(!m_window->listCommands()->isSavingGlyphList());
    QCOMPARE(readAll(path), oddNamesCsv);
}

void TestListCommands::nothingToExport()
{
    int asked = 0;
    FileDialogs::setChooser([&](QWidget *, const QString &, const FileType &) {
        ++asked;
        return m_dir.filePath("never.csv");
    });
    // No face, then a face without glyphs.
    m_window->document()->setRecord(nullptr);
    ActionRegistry::instance().action("ExportGlyphListAll")->trigger();
    show(*m_window, "Empty", GlyphTable());
    ActionRegistry::instance().action("ExportGlyphListAll")->trigger();
    ActionRegistry::instance().action("ExportGlyphListCheked")->trigger();
    QCOMPARE(asked, 0);
    QCOMPARE(m_alerts, QStringList());
}

void TestListCommands::writeFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // The reasons are the system's error texts for ENOENT, ENOTDIR, EFBIG and EACCES.
    QTest::newRow("missing folder") << "missing/list.csv" << "" << "No such file or directory";
    QTest::newRow("below a regular file") << "file/list.csv" << "" << "Not a directory";
    // The disk fills up halfway (a file-size limit, which binds root too).
    QTest::newRow("write fails, earlier file") << "list.csv" << "full" << "File too large";
    QTest::newRow("read-only folder, earlier file") << "locked/list.csv" << "locked" << "Permission denied";
}

void TestListCommands::writeFailures()
{
    QFETCH(QString, target);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // A regular file named "file", so "file/list.csv" asks for a folder below a file.
    QFile regular(m_dir.filePath("file"));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QString path = m_dir.filePath(target);
    const bool earlierFile = !kind.isEmpty();
    if (kind == "locked") {
        // Root can create files in a folder without write permission, so the locked case cannot
        // fail for root.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(m_dir.mkdir("locked"));
    }
    if (earlierFile) {
        // A file with the contents "earlier" already exists at the target, and a failed save must
        // leave it as it was.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
    }
    if (kind == "locked")
        QVERIFY(QFile::setPermissions(m_dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
    rlimit limit{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit before = limit;
    auto previousHandler = SIG_DFL;
    // SIGXFSZ is ignored, so a write past the 100-byte file-size limit fails with EFBIG instead of
    // ending the process. The export is longer than 100 bytes, so it fails partway.
    if (kind == "full") {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 100;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }

    show(*m_window, "Odd", oddNames());
    FileDialogs::setChooser([&](QWidget *, const QString &, const FileType &) { return path; });
    ActionRegistry::instance().action("ExportGlyphListAll")->trigger();
    QTRY_VERIFY(!m_window->listCommands()->isSavingGlyphList());

    // The limit, the signal handler and the folder's permissions are put back before the checks,
    // since a failed QCOMPARE returns at once. The restored write permission also lets the
    // temporary folder be removed.
    if (kind == "full") {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }
    if (kind == "locked")
        QFile::setPermissions(m_dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program's words, then the file and the system's reason.
    QCOMPARE(m_alerts, QStringList{"The file could not be saved. / "
                                   "Please check the permissions. You may not have write permission.\n\n"
                                   + path + ": " + reason});
    if (earlierFile)
        QCOMPARE(readAll(path), QByteArray("earlier"));
    else
        QVERIFY(!QFile::exists(path));
    // No temporary file is left behind.
    const QStringList left = kind == "full" ? QStringList{"file", "list.csv"} : QStringList{"file"};
    QCOMPARE(m_dir.entryList(QDir::Files), left);
}

QTEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"
