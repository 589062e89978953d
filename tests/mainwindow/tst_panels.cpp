// The Window menu's panel items and the main window's reference to the
// font-information panel: toggle and close sequences, the rectangle between
// openings, what the panel shows, and style changes after the panel closed
// itself (run under ASan by the test command).

#include "mainwindow/fontpicker.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/panelhost.h"

#include "document/fontdocument.h"
#include "fontinfo/fontinfotext.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/windowshell.h"
#include "menus/actionregistry.h"
#include "panels/fontinfopanel.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/offscreenscreens.h"
#include "support/waitforbuild.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The program around the window, as far as the panels reach it: the
// milestones they trace.
class TraceRecorder : public WindowShell
{
public:
    bool isStarting() const override { return false; }
    void windowOpened() override {}
    void addRecent(const QString &) override {}
    void requestQuit() override {}
    void trace(const QString &event) const override
    {
        if (event.startsWith(QLatin1String("panel:")))
            panelEvents.append(event);
    }

    mutable QStringList panelEvents;
};

} // namespace

class TestPanels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toggleAndCloseSequences();
    void menuItemToggles();
    void rectangleComesBack_data();
    void rectangleComesBack();
    void storedRectangleKeptOnScreen();
    void showsTheRecordOrNothing();
    void styleChangeAfterThePanelClosedItself();
    void eachPanelTracesItsName_data();
    void eachPanelTracesItsName();

private:
    // A window whose records are made by hand, at once, and marked unsupported,
    // so no glyph tools run: the panel shows them all the same.
    std::unique_ptr<MainWindow> makeWindow(WindowShell *shell = nullptr)
    {
        MainWindowServices services;
        services.useBuildCache = false;
        services.shell = shell;
        services.buildRecord = [](const FontFace &face, FontRecordBuilder::BuildAlert *) {
            auto ft = std::make_shared<FontRecord>();
            ft->NSFont = face;
            ft->file = face.filePath;
            ft->NSNameDisplay = face.displayName;
            ft->NSNamePS = face.postScriptName;
            ft->isSupportedFont = false;
            return ft;
        };
        auto w = std::make_unique<MainWindow>(nullptr, services);
        if (!waitForBuild(*w))
            qWarning("the first build did not end");
        return w;
    }
    static QAction *item(const char *name) { return ActionRegistry::instance().action(QLatin1String(name)); }
    static FontInfoPanel *panelOf(const MainWindow &w) { return qobject_cast<FontInfoPanel *>(w.panels()->panel(PanelHost::Panel::FontInfo)); }
    static QString infoText(const MainWindow &w)
    {
        return panelOf(w)->findChild<QPlainTextEdit *>(QStringLiteral("TextAreaInfo"))->toPlainText();
    }
    // The invariant: reference set exactly while the panel is visible, item
    // checked exactly while the reference is set.
    static bool consistent(const MainWindow &w, bool open)
    {
        const bool set = w.panels()->isOpen(PanelHost::Panel::FontInfo);
        const bool visible = set && w.panels()->panel(PanelHost::Panel::FontInfo)->isVisible();
        return set == open && visible == open && item("WindowMenuFontInfo")->isChecked() == open;
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

void TestPanels::init()
{
    Preferences::SetDefault();
    // The values a first start reads.
    Settings::instance().setFontInfoPanelRect(QRect(700, 70, 300, 500));
}

void TestPanels::cleanup()
{
    settle();
}

void TestPanels::toggleAndCloseSequences()
{
    auto w = makeWindow();
    QVERIFY(item("WindowMenuFontInfo"));
    QVERIFY(item("WindowMenuFontInfo")->isCheckable());
    QVERIFY(consistent(*w, false));

    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(consistent(*w, true));
    QPointer<FontInfoPanel> first = panelOf(*w);
    QCOMPARE(first->geometry(), QRect(700, 70, 300, 500));
    QCOMPARE(first->parentWidget(), w.get());

    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(consistent(*w, false));
    settle();
    QVERIFY(first.isNull());

    // Twice more: as before, then the panel's own close button.
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(consistent(*w, true));
    QPointer<FontInfoPanel> second = panelOf(*w);
    second->close();
    QVERIFY(consistent(*w, false));
    settle();
    QVERIFY(second.isNull());

    // Toggled right after a close, before the closed panel is gone: a new one.
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QPointer<FontInfoPanel> third = panelOf(*w);
    third->close();
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(consistent(*w, true));
    QVERIFY(panelOf(*w) != third.data());
    settle();
    QVERIFY(third.isNull());
    QVERIFY(consistent(*w, true));
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(consistent(*w, false));
}

void TestPanels::menuItemToggles()
{
    auto w = makeWindow();
    item("WindowMenuFontInfo")->trigger();
    QVERIFY(consistent(*w, true));
    item("WindowMenuFontInfo")->trigger();
    QVERIFY(consistent(*w, false));

    // The slideshow item's mark follows its panel, which this build lacks.
    QVERIFY(item("WindowMenuSlideshow")->isCheckable());
    item("WindowMenuSlideshow")->trigger();
    QCOMPARE(item("WindowMenuSlideshow")->isChecked(), w->panels()->isOpen(PanelHost::Panel::Slideshow));
}

void TestPanels::rectangleComesBack_data()
{
    QTest::addColumn<bool>("byToggle");
    QTest::newRow("closed by the toggle") << true;
    QTest::newRow("closed by its close button") << false;
}

void TestPanels::rectangleComesBack()
{
    QFETCH(bool, byToggle);
    auto w = makeWindow();
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    panelOf(*w)->setGeometry(50, 60, 320, 400);
    if (byToggle)
        w->panels()->toggle(PanelHost::Panel::FontInfo);
    else
        panelOf(*w)->close();
    QCOMPARE(Settings::instance().fontInfoPanelRect(), QRect(50, 60, 320, 400));
    settle();
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QCOMPARE(panelOf(*w)->geometry(), QRect(50, 60, 320, 400));
}

void TestPanels::storedRectangleKeptOnScreen()
{
    // On a monitor no longer attached, and smaller than the panel allows.
    Settings::instance().setFontInfoPanelRect(QRect(-3000, 4000, 100, 100));
    auto w = makeWindow();
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    const QRect r = panelOf(*w)->geometry();
    QCOMPARE(r.size(), QSize(260, 300));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(r),
             qPrintable(QDebug::toString(r)));
}

void TestPanels::showsTheRecordOrNothing()
{
    auto w = makeWindow();
    QVERIFY(w->document()->record());
    QVERIFY(w->picker()->stylePopup()->currentIndex() >= 0);
    // An unsupported record is shown with whatever it holds.
    QVERIFY(!w->document()->record()->isSupportedFont);
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QCOMPARE(infoText(*w), fontInfoText(*w->document()->record()));
    QVERIFY(infoText(*w).startsWith(w->document()->record()->file + QLatin1Char('\n')));

    // Without a record (a choice that built none) it is cleared, and opened
    // again it stays so.
    w->document()->setRecord(nullptr);
    QVERIFY(infoText(*w).isEmpty());
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(infoText(*w).isEmpty());

    // The next style choice fills it.
    w->picker()->PopupMenuStyle_SelectionChanged(w->picker()->stylePopup()->currentIndex());
    QVERIFY(waitForBuild(*w));
    QVERIFY(w->document()->record());
    QCOMPARE(infoText(*w), fontInfoText(*w->document()->record()));
}

void TestPanels::styleChangeAfterThePanelClosedItself()
{
    auto w = makeWindow();
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QPointer<FontInfoPanel> panel = panelOf(*w);
    panel->close();
    QVERIFY(!w->panels()->isOpen(PanelHost::Panel::FontInfo));
    // A style change while the closed panel still waits for deletion, and
    // another once it is gone.
    const int row = w->picker()->stylePopup()->currentIndex();
    w->picker()->PopupMenuStyle_SelectionChanged(row);
    QVERIFY(waitForBuild(*w));
    settle();
    QVERIFY(panel.isNull());
    w->picker()->PopupMenuStyle_SelectionChanged(row);
    QVERIFY(waitForBuild(*w));
    w->document()->setRecord(nullptr);
    QVERIFY(!w->panels()->isOpen(PanelHost::Panel::FontInfo));
    QVERIFY(!item("WindowMenuFontInfo")->isChecked());
    // Toggling again opens a fresh panel.
    w->panels()->toggle(PanelHost::Panel::FontInfo);
    QVERIFY(consistent(*w, true));
}

void TestPanels::eachPanelTracesItsName_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("trace");
    QTest::newRow("font information") << int(PanelHost::Panel::FontInfo) << "WindowMenuFontInfo" << "panel:info";
    QTest::newRow("slideshow") << int(PanelHost::Panel::Slideshow) << "WindowMenuSlideshow" << "panel:slideshow";
    QTest::newRow("view settings") << int(PanelHost::Panel::ViewSettings) << "ViewMenuSetting"
                                   << "panel:view-settings";
}

void TestPanels::eachPanelTracesItsName()
{
    QFETCH(int, panel);
    QFETCH(QString, item);
    QFETCH(QString, trace);
    const auto which = PanelHost::Panel(panel);
    TraceRecorder shell;
    auto w = makeWindow(&shell);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // Opened by its menu item, closed by the host: each toggle says which panel.
    ActionRegistry::instance().action(item)->trigger();
    QVERIFY(w->panels()->isOpen(which));
    w->panels()->toggle(which);
    QVERIFY(!w->panels()->isOpen(which));
    QCOMPARE(shell.panelEvents, QStringList({trace, trace}));
}

int main(int argc, char *argv[])
{
    // Room for the panel's default rectangle (700,70 at 300x500).
    QTemporaryDir screens;
    qputenv("QT_QPA_PLATFORM", writeOffscreenScreens(screens, {QRect(0, 0, 1600, 1000)}).toLocal8Bit());
    QApplication app(argc, argv);
    TestPanels test;
    const int result = QTest::qExec(&test, argc, argv);
    ActionRegistry::destroy();
    return result;
}

#include "tst_panels.moc"
