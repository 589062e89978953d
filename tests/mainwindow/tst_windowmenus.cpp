// The main window's menu commands: its enabling pass on a real window and
// document, the shared Ctrl+U in both meanings, and the zoom commands, which
// take the zoom slider's way.

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/panelhost.h"
#include "menus/actionregistry.h"
#include "menus/menuenabling.h"
#include "panels/panelwindow.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include "support/glyphtables.h"
#include "support/waitforbuild.h"
#include "widgets/glyphviewwidget.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A window whose first face builds no record, so the test sets the document.
std::unique_ptr<MainWindow> makeWindow()
{
    // The window's first build gets no record, so each test sets the document itself through
    // showFont.
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    auto w = std::make_unique<MainWindow>(nullptr, services);
    waitForBuild(*w);
    return w;
}

// Makes a record marked as a supported font and lets the caller set flags such as has_vmtx or
// has_VORG on it. It then installs a named table of `glyphs` rows with the `checked` rows checked,
// and lists them all. The record is set before the table is installed.
void showFont(MainWindow &w, int glyphs, std::function<void(FontRecord &)> edit = {}, QList<int> checked = {})
{
    auto record = std::make_shared<FontRecord>();
    record->isSupportedFont = true;
    if (edit)
        edit(*record);
    w.document()->setRecord(record);
    w.document()->model()->installTable(GlyphTables::named(glyphs, checked));
    w.document()->listAllGlyphs();
}

// The enabling pass and key matching both follow the active window, so this waits until Qt reports
// `window` as active.
void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Reads the state that the last updateStates pass left on the named item.
bool enabled(const char *name)
{
    return ActionRegistry::instance().action(QLatin1String(name))->isEnabled();
}

} // namespace

class TestWindowMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enablingPass();
    void enablingPassWhileListDisabled();
    void ctrlUInBothMeanings();
    void zoomStep_data();
    void zoomStep();
    void zoomCommands();
    void zoomAfterFit();
    void storedZoomOutsideTheSlider_data();
    void storedZoomOutsideTheSlider();

private:
    // Number of handler runs for each item name. init clears it before every test.
    QHash<QString, int> m_runs;
    // Binds a counting handler, owned by the window, to each item that MenuEnabling rules. The
    // pass can then enable those items, and a trigger shows up in m_runs.
    void bindAll(MainWindow &w)
    {
        // Stand-ins for the handlers that the list, export, copy and font
        // commands bind; the window binds zoom to fit itself.
        for (const QString &name : MenuEnabling::ruledItems()) {
            if (name != QLatin1String("ViewMenuZoomToFit"))
                ActionRegistry::instance().setHandler(name, [this, name] { ++m_runs[name]; }, &w);
        }
    }
};

void TestWindowMenus::init()
{
    Preferences::SetDefault();
    m_runs.clear();
}

void TestWindowMenus::cleanup()
{
    // Destroying the registry after each test means the next window starts with no handlers bound
    // to a window that no longer exists.
    ActionRegistry::destroy();
}

void TestWindowMenus::enablingPass()
{
    auto w = makeWindow();
    bindAll(*w);
    activate(w.get());
    ActionRegistry &r = ActionRegistry::instance();

    // No font: only what needs none.
    r.updateStates();
    // With no font, zoom to fit, zoom in and the font update command are enabled.
    QVERIFY(enabled("ViewMenuZoomToFit"));
    QVERIFY(enabled("ViewMenuZoomIn"));
    QVERIFY(enabled("FileUpdateFontMenu"));
    for (const char *name : {"ListAutoSelect", "ExportGlyphListAll", "ListGID", "ListCheckBox", "EditCopyGID",
                             "FileExportGlyphList", "ListExtractVORG"})
        QVERIFY2(!enabled(name), name);

    // A large face with one checked glyph far down the list, none selected.
    showFont(*w, 65535, [](FontRecord &f) { f.has_vmtx = true; f.has_VORG = true; }, {60000});
    // The check items and the checked export are enabled even though the only checked row, 60000,
    // lies far down a 65535-row list. No row is selected yet, so the copy commands stay off.
    r.updateStates();
    for (const char *name : {"ListAutoSelect", "ExportGlyphListAll", "ListGID", "List_yMax", "ListCheckBox",
                             "ListUncheckedAll", "ExportGlyphListCheked", "FileExportGlyphList", "ListExtractVORG"})
        QVERIFY2(enabled(name), name);
    QVERIFY(!enabled("EditCopyGID"));
    // With VORG present the item reads "Extract VORG". Without it, the text gets a "(simulation)"
    // suffix, as enablingRules shows.
    QCOMPARE(r.action("ListExtractVORG")->text(), QStringLiteral("Extract VORG"));
    r.action(QStringLiteral("ExportGlyphListCheked"))->trigger();
    // Triggering runs the bound counting handler exactly once.
    QCOMPARE(m_runs.value(QStringLiteral("ExportGlyphListCheked")), 1);
    w->document()->setSelectedRow(7);
    r.updateStates();
    QVERIFY(enabled("EditCopyGID"));
    // Selecting row 7 is enough to enable both copy commands.
    QVERIFY(enabled("EditCopyNameCID"));

    // A search text: no detection, no extraction (its text stays), the export still.
    w->listPane()->searchField()->setText(QStringLiteral("g1"));
    r.updateStates();
    QVERIFY(!enabled("ListAutoSelect"));
    QVERIFY(!enabled("ListExtractVORG"));
    QVERIFY(enabled("ExportGlyphListAll"));
    // The disabled extraction item keeps the text it had.
    QCOMPARE(r.action("ListExtractVORG")->text(), QStringLiteral("Extract VORG"));
    w->listPane()->searchField()->clear();

    // The check box cleared: the check items go, the export holder keeps its other item.
    QAbstractItemModel *model = w->document()->model();
    // Unchecks the only checked row through the model, the same way a click on its check box
    // would.
    model->setData(model->index(60000, 0), Qt::Unchecked, Qt::CheckStateRole);
    r.updateStates();
    QVERIFY(!enabled("ListUncheckedAll"));
    QVERIFY(!enabled("ExportGlyphListCheked"));
    // The export holder stays enabled through ExportGlyphListAll, because the holder follows
    // either of its two items.
    QVERIFY(enabled("FileExportGlyphList"));

    // The check marks follow the panels.
    QVERIFY(!r.action("WindowMenuFontInfo")->isChecked());
    // The check mark changes only on the next pass, not when the panel is toggled.
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    r.updateStates();
    QVERIFY(r.action("WindowMenuFontInfo")->isChecked());
    w->panels()->panel(PanelHost::Panel::FontInfo)->close();
    r.updateStates();
    QVERIFY(!r.action("WindowMenuFontInfo")->isChecked());
}

// The list is disabled the way the slideshow disables it. Every list, copy, glyph-list export and
// font-update command then goes off, while zoom and a bound PDF export stay on.
void TestWindowMenus::enablingPassWhileListDisabled()
{
    auto w = makeWindow();
    bindAll(*w);
    ActionRegistry &r = ActionRegistry::instance();
    r.setHandler(QStringLiteral("FileExportPDF"), [] {}, w.get());
    activate(w.get());
    showFont(*w, 10, [](FontRecord &f) { f.has_vmtx = true; }, {2});
    w->document()->setSelectedRow(1);
    w->listPane()->list()->setEnabled(false); // as the slideshow does
    r.updateStates();
    for (const char *name : {"ListAutoSelect", "ListCheckBox", "ListExtractVORG", "ListGID", "ListUncheckedAll",
                             "List_xMax", "List_xMin", "List_yMax", "List_yMin", "ExportGlyphListAll",
                             "ExportGlyphListCheked", "EditCopyGID", "EditCopyNameCID", "FileUpdateFontMenu",
                             "FileExportGlyphList"})
        QVERIFY2(!enabled(name), name);
    for (const char *name : {"ViewMenuZoomIn", "ViewZoomOutMore", "ViewMenuZoomToFit", "FileExportPDF"})
        QVERIFY2(enabled(name), name);
}

void TestWindowMenus::ctrlUInBothMeanings()
{
    // Any "Ambiguous shortcut" warning fails the test. Qt prints that warning when one key is
    // bound to more than one enabled action.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    auto w = makeWindow();
    bindAll(*w);
    ActionRegistry &r = ActionRegistry::instance();
    int slideshows = 0;
    r.setHandler(QStringLiteral("WindowMenuSlideshow"), [&] { ++slideshows; }, w.get());
    // This handler really unchecks every row, so the third key press finds nothing checked and the
    // key means the slideshow again.
    r.setHandler(QStringLiteral("ListUncheckedAll"), [&] {
        QAbstractItemModel *model = w->document()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            model->setData(model->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    }, w.get());
    showFont(*w, 20, {}, {});
    activate(w.get());

    // No row checked: the slideshow.
    QTest::keyClick(w.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(slideshows, 1);
    // A row checked: Uncheck All, and no slideshow.
    QAbstractItemModel *model = w->document()->model();
    model->setData(model->index(12, 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(w->document()->table().isChecked(12));
    QTest::keyClick(w.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(slideshows, 1);
    QVERIFY(!w->document()->table().isChecked(12));
    // Nothing checked any more: the key means the slideshow again.
    QTest::keyClick(w.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(slideshows, 2);
}

void TestWindowMenus::zoomStep_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // zoomStep adds the step and then clamps to [50, 1000]. For example, 995+10=1005 becomes 1000,
    // 120-100=20 becomes 50, and 5000-10=4990 becomes 1000. That last case shows the clamp comes
    // after the step, since clamping first would give 990.
    QTest::newRow("in at 995") << 995 << 10 << 1000;
    QTest::newRow("in at the maximum") << 1000 << 10 << 1000;
    QTest::newRow("out more at 120") << 120 << -100 << 50;
    QTest::newRow("out at 55") << 55 << -10 << 50;
    QTest::newRow("out at the minimum") << 50 << -10 << 50;
    QTest::newRow("in more at 250") << 250 << 100 << 350;
    QTest::newRow("out from above the range") << 5000 << -10 << 1000;
}

void TestWindowMenus::zoomStep()
{
    QFETCH(int, zoom);
    QFETCH(int, step);
    QFETCH(int, expected);
    QCOMPARE(MainWindow::zoomStep(zoom, step, 50, 1000), expected);
}

void TestWindowMenus::zoomCommands()
{
    auto w = makeWindow();
    activate(w.get());
    ActionRegistry &r = ActionRegistry::instance();
    int redraws = 0;
    // The counter lives on this stack: so does the connection.
    QObject counting;
    // Counts each Settings change of the zoom, so a command that moves nothing (1000 stays 1000,
    // 55 ends at 50 only once) can be told from one that does.
    connect(&Settings::instance(), &Settings::changed, &counting, [&](Settings::Key key) {
        if (key == Settings::Key::Zoom)
            ++redraws;
    });
    // Each entry gives an item, the slider value to start from, and the expected value. The plain
    // steps are 10 and the "More" steps are 100: for example, 300 goes to 400 with zoom in more
    // and to 290 with zoom out.
    const QList<std::tuple<const char *, int, int>> steps = {
        {"ViewMenuZoomIn", 995, 1000},  {"ViewMenuZoomIn", 1000, 1000}, {"ViewZoomOutMore", 120, 50},
        {"ViewMenuZoomOut", 55, 50},    {"ViewZoomInMore", 300, 400},   {"ViewMenuZoomOut", 300, 290},
    };
    for (const auto &[name, from, to] : steps) {
        w->zoomSlider()->setValue(from);
        QCOMPARE(Settings::instance().zoom(), from);
        redraws = 0;
        r.updateStates();
        QVERIFY2(enabled(name), name);
        r.action(QLatin1String(name))->trigger();
        QCOMPARE(w->zoomSlider()->value(), to);
        QCOMPARE(Settings::instance().zoom(), to);
        QCOMPARE(redraws, from == to ? 0 : 1);
    }

    // The keys, as Qt matches them (the real keyboard's way is the X11 test's).
    w->zoomSlider()->setValue(400);
    // Each key steps from the result of the previous one, starting at 400. The sequence is +10 to
    // 410, +10 to 420, +100 to 520, -10 to 510, -100 to 410, then -100 to 310.
    const QList<std::tuple<QKeyCombination, int>> keys = {
        {Qt::CTRL | Qt::Key_Equal, 410},         {Qt::CTRL | Qt::Key_Plus, 420},
        {Qt::CTRL | Qt::ALT | Qt::Key_Equal, 520}, {Qt::CTRL | Qt::Key_Minus, 510},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Minus, 410}, {Qt::CTRL | Qt::ALT | Qt::Key_Minus, 310},
    };
    for (const auto &[key, expected] : keys) {
        QTest::keyClick(w.get(), key.key(), key.keyboardModifiers());
        QCOMPARE(Settings::instance().zoom(), expected);
    }
}

void TestWindowMenus::zoomAfterFit()
{
    auto w = makeWindow();
    // A 1000-unit square bounding box at 1000 units per em, so the fit gives a zoom of its own,
    // different from 250.
    showFont(*w, 3, [](FontRecord &r) {
        r.RealUPM = QStringLiteral("1000");
        r.RealFontBBox_xMin = QStringLiteral("-100");
        r.RealFontBBox_yMin = QStringLiteral("-200");
        r.RealFontBBox_xMax = QStringLiteral("900");
        r.RealFontBBox_yMax = QStringLiteral("800");
    });
    activate(w.get());
    w->zoomSlider()->setValue(250);
    GlyphViewWidget *view = w->glyphView();
    QSignalSpy fitted(view, &GlyphViewWidget::zoomFitted);
    ActionRegistry::instance().updateStates();
    ActionRegistry::instance().action(QStringLiteral("ViewMenuZoomToFit"))->trigger();
    // grab() forces a paint, and the fit happens inside that paint.
    view->grab();
    // The paint that fitted has returned and drew with the fitted zoom; the
    // slider and the stored zoom move only after it.
    const int zoom = view->snapshot().useSizeGlyphView;
    QVERIFY(zoom != 250);
    QCOMPARE(w->zoomSlider()->value(), 250);
    QCOMPARE(Settings::instance().zoom(), 250);
    // A change told before the fitted zoom reaches Settings does not take
    // the view back to the zoom before the fit.
    Settings::instance().setFlag(Settings::Key::Axes, !Settings::instance().flag(Settings::Key::Axes));
    QCOMPARE(view->snapshot().useSizeGlyphView, zoom);
    // The slider reaches the fitted zoom only after events are processed, so this waits for it.
    QTRY_COMPARE(w->zoomSlider()->value(), zoom);
    QCOMPARE(Settings::instance().zoom(), zoom);
    QCOMPARE(fitted.size(), 1);
    // The zoom commands step from the fitted zoom.
    w->zoomBy(10);
    QCOMPARE(w->zoomSlider()->value(), zoom + 10);
    QCOMPARE(Settings::instance().zoom(), zoom + 10);
}

void TestWindowMenus::storedZoomOutsideTheSlider_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("afterZoomOut");
    // A stored zoom outside [50, 1000] is read as 250, while 1000 is kept. A zoom out then gives
    // 240 or 990.
    QTest::newRow("5000") << 5000 << 250 << 240;
    QTest::newRow("10") << 10 << 250 << 240;
    QTest::newRow("1000") << 1000 << 1000 << 990;
}

void TestWindowMenus::storedZoomOutsideTheSlider()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    QFETCH(int, afterZoomOut);
    QTemporaryDir config;
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("glyvora"))));
    {
        QFile f(config.filePath(QStringLiteral("glyvora/glyvora.pref")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes a minimal preference file holding only the version and the stored slider value.
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("prefsVer"), 9},
                                          {QStringLiteral("view:SliderValue"), stored}})
                    .toJson());
    }
    QStringList recent;
    Preferences::ReadServices services;
    services.configRoot = config.path();
    services.modifiers = [] { return Qt::NoModifier; };
    Preferences::Read(recent, services);
    QCOMPARE(Settings::instance().zoom(), read);
    auto w = makeWindow();
    // Building the window afterwards keeps the zoom that Read set.
    QCOMPARE(Settings::instance().zoom(), read);
    w->zoomBy(-10);
    QCOMPARE(w->zoomSlider()->value(), afterZoomOut);
    QCOMPARE(Settings::instance().zoom(), afterZoomOut);
}

QTEST_MAIN(TestWindowMenus)
#include "tst_windowmenus.moc"
