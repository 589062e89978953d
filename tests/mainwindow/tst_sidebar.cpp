// Hiding and showing the sidebar: the window's geometry and minimum width,
// the splitter position kept for the next show and the next start, the
// controls enabled as a group with their label colours, and the title-bar
// buttons' pictures and place. The primary screen is 1280x800 at 0,0.

#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/sidebar.h"
#include "mainwindow/slideshow.h"
#include "widgets/glyphviewwidget.h"

#include "document/fontdocument.h"
#include "glyphview/glyphscene.h"
#include "glyphview/glyphviewinputs.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/panelhost.h"
#include "menus/actionregistry.h"
#include "panels/viewsettingspanel.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/offscreenscreens.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"
#include "widgets/smallsplitter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Gives the windows services whose record builder returns an empty FontRecordPtr for every face
// and ignores the alert pointer, so no font record is ever built during these tests.
MainWindowServices noBuilds()
{
    MainWindowServices services;
    services.buildRecord = [](const FontFace &, FontRecordBuilder::BuildAlert *) { return FontRecordPtr(); };
    return services;
}

// A window shown at the rectangle, its first style choice settled.
std::unique_ptr<MainWindow> shownWindow(const QRect &rect, int splitter = 329)
{
    // The window has no parent, and the unique_ptr is its only owner, so it is destroyed when the
    // test function returns.
    auto w = std::make_unique<MainWindow>(nullptr, noBuilds());
    w->setGeometry(rect);
    w->layoutNow();
    // The splitter is positioned after a layout pass and before the window appears, so the first
    // shown layout already has the sidebar at the requested width (329 unless the caller passes
    // another).
    w->splitter()->SetPositionHorizontal(splitter);
    w->show();
    // Menu items reach the window in front.
    w->activateWindow();
    // On a timeout the helper returns nullptr rather than a half-ready window; every caller checks
    // the result with QVERIFY, so the test fails instead of dereferencing null.
    if (!QTest::qWaitForWindowExposed(w.get()) || !QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    // Waits up to 10 s for the loader to finish its first run, so no build is still changing the
    // controls while a test inspects them.
    if (!QTest::qWaitFor([&] { return !w->loader()->isBuilding(); }, 10000))
        return nullptr;
    return w;
}

// Looks the action up by name in the shared registry; the result is null for an unknown name,
// which is why callers verify it.
QAction *item(const char *name)
{
    return ActionRegistry::instance().action(QLatin1String(name));
}

// Finds a descendant by object name and type, searching recursively; yields null when no child
// matches both.
template <typename T>
T *child(const MainWindow &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// The ten controls the sidebar enables as a group, all in one state.
bool controlsEnabled(const MainWindow &w, bool enabled)
{
    // Stops at the first control in the wrong state and logs its name, so a failure points at one
    // control; a missing control also counts as a failure.
    for (const char *name : {"TextFieldEatFocus", "CocoaControlSearchFamilyName", "CocoaControlSearchGlyphName",
                             "PopupMenuFamily", "PopupMenuStyle", "ListboxGlyph", "LabelFamilyCount",
                             "LabelStyleCount", "LabelGlyphCount", "CanvasListSetting"}) {
        const QWidget *control = child<QWidget>(w, name);
        if (!control || control->isEnabled() != enabled) {
            qWarning("%s is not %s", name, enabled ? "enabled" : "disabled");
            return false;
        }
    }
    return true;
}

// Reads the colour group that matches the label's own enabled state, so the result is the text
// colour the label actually paints with, not just the active one.
QColor labelColour(const MainWindow &w, const char *name)
{
    const QLabel *label = child<QLabel>(w, name);
    return label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::WindowText);
}

qint64 restingKey(const MainWindow &w, const char *button)
{
    // Pixmaps that share data share a cache key, so comparing keys checks that the button holds
    // exactly that picture from Pictures, not one that merely looks alike.
    return child<PictureButton>(w, button)->restingPicture().cacheKey();
}

QPalette darkPalette()
{
    // Only the window and text roles are set (dark backgrounds, light text); every other role
    // keeps the default palette's value.
    QPalette p;
    p.setColor(QPalette::Window, QColor(40, 40, 40));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    return p;
}

} // namespace

// Qt Test runs these private slots in declaration order, calling init before and cleanup after
// each test function, and once per row for tests with a _data slot.
class TestSidebar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hideAndShowAtFullWidth();
    void showWidensANarrowWindow_data();
    void showWidensANarrowWindow();
    void quitWhileHiddenStoresTheLastShownPosition();
    void releaseOutsideTheButtonStillToggles();
    void slideshowKeepsControlsDisabled();
    void darkAppearanceWhileDisabled();
    void toolbarPicturesStandOut_data();
    void toolbarPicturesStandOut();
    void countLabelsShareOneLook();
    void titleBarButtonsKeepTheirPlace_data();
    void titleBarButtonsKeepTheirPlace();
};

void TestSidebar::init()
{
    // Each test starts from default preferences and colour mode 0, so no test inherits a mode or
    // preference another one changed.
    Preferences::SetDefault();
    Settings::instance().setColorMode(0);
}

void TestSidebar::cleanup()
{
    // Several tests install the dark palette; restoring the default here keeps it from leaking
    // into the next test.
    QApplication::setPalette(QPalette());
}

void TestSidebar::hideAndShowAtFullWidth()
{
    auto w = shownWindow(QRect(100, 50, 1000, 592));
    QVERIFY(w);
    QAction *sidebar = item("ViewMenuSidebar");
    QVERIFY(sidebar);
    QCOMPARE(sidebar->text(), QStringLiteral("Hide Sidebar"));
    QVERIFY(!sidebar->shortcuts().isEmpty());

    // Hiding: the splitter moves to -11, the glyph view fills the whole 1000-wide splitter, the
    // window keeps its width while its minimum drops to 624, and 329 is kept as the position for
    // the next show.
    sidebar->trigger();
    QVERIFY(w->sidebar()->isSidebarHidden());
    QCOMPARE(w->splitter()->leftEdge(), -11);
    QCOMPARE(w->glyphView()->width(), w->splitter()->width());
    QCOMPARE(w->splitter()->width(), 1000);
    QCOMPARE(w->minimumWidth(), 624);
    QCOMPARE(w->sidebar()->shownPosition(), 329);
    QCOMPARE(sidebar->text(), QStringLiteral("Show Sidebar"));
    QVERIFY(!w->picker()->familyPopup()->isVisible());
    QVERIFY(controlsEnabled(*w, false));
    QVERIFY(w->glyphView()->snapshot().sidebarHidden);

    // The window is 1000 wide, at least the 964 minimum of a shown sidebar, so showing neither
    // moves nor widens it; focus then goes to the glyph list.
    sidebar->trigger();
    QVERIFY(!w->sidebar()->isSidebarHidden());
    QCOMPARE(w->geometry(), QRect(100, 50, 1000, 592));
    QCOMPARE(w->splitter()->leftEdge(), 329);
    QCOMPARE(w->minimumWidth(), 964);
    QCOMPARE(sidebar->text(), QStringLiteral("Hide Sidebar"));
    QVERIFY(w->picker()->familyPopup()->isVisible() && w->picker()->stylePopup()->isVisible());
    QVERIFY(controlsEnabled(*w, true));
    QCOMPARE(w->focusWidget(), w->listPane()->list());
    QVERIFY(!w->glyphView()->snapshot().sidebarHidden);
}

void TestSidebar::showWidensANarrowWindow_data()
{
    QTest::addColumn<QRect>("hiddenAt");
    QTest::addColumn<QRect>("shownAt");
    QTest::addColumn<int>("splitter");
    // In every row the shown minimum exceeds the splitter position by 635 (953 - 318, 964 - 329).
    QTest::addColumn<int>("minimum");
    // 329 added to the minimum width (624), not to the width; the right
    // margin then holds the splitter at 953 - 625 - 10.
    QTest::newRow("moved 329 left") << QRect(400, 50, 800, 600) << QRect(71, 50, 953, 600) << 318 << 953;
    // 100 - 329 would give -229, which lies beyond the primary screen's left edge, so x is held at
    // 0 while the width still becomes 953.
    QTest::newRow("stopped at the screen's left edge") << QRect(100, 50, 800, 600) << QRect(0, 50, 953, 600) << 318
                                                      << 953;
    QTest::newRow("exactly wide enough: neither moved nor widened")
        << QRect(300, 50, 953, 600) << QRect(300, 50, 953, 600) << 318 << 953;
    // 1100 is above 964, so the splitter keeps its 329 and the minimum stays 964.
    QTest::newRow("wide: unchanged") << QRect(400, 50, 1100, 600) << QRect(400, 50, 1100, 600) << 329 << 964;
}

void TestSidebar::showWidensANarrowWindow()
{
    QFETCH(QRect, hiddenAt);
    QFETCH(QRect, shownAt);
    QFETCH(int, splitter);
    QFETCH(int, minimum);
    // Each row starts wide so the sidebar hides from the usual 329; the narrow geometry is only
    // set once it is hidden, when the minimum is 624.
    auto w = shownWindow(QRect(400, 50, 1100, 600));
    QVERIFY(w);
    w->sidebar()->setSidebarShowHide();
    w->setGeometry(hiddenAt);
    // Retries until the window reports the requested geometry, since the resize may not apply at
    // once.
    QTRY_COMPARE(w->geometry(), hiddenAt);

    w->sidebar()->setSidebarShowHide();
    QCOMPARE(w->geometry(), shownAt);
    QCOMPARE(w->splitter()->leftEdge(), splitter);
    QCOMPARE(w->sidebar()->shownPosition(), splitter);
    QCOMPARE(w->minimumWidth(), minimum);
    // The sidebar's layout follows the splitter.
    QCOMPARE(w->listPane()->list()->width(), splitter - 14 - 2);
}

void TestSidebar::quitWhileHiddenStoresTheLastShownPosition()
{
    auto w = shownWindow(QRect(100, 50, 1200, 700));
    QVERIFY(w);
    // A drag raises Moved like this.
    w->splitter()->SetPositionHorizontal(400);
    w->sidebar()->setSidebarShowHide();
    QCOMPARE(w->sidebar()->shownPosition(), 400);
    // Closing writes the settings; 400 is saved even though the splitter sat at the hidden
    // position when the window closed.
    w->close();
    QCOMPARE(Settings::instance().splitterPosition(), 400);
}

void TestSidebar::releaseOutsideTheButtonStillToggles()
{
    auto w = shownWindow(QRect(100, 50, 1000, 592));
    QVERIFY(w);
    auto *button = child<PictureButton>(*w, "CanvasButtonSidebar");
    // The press lands inside the button but the release at 300,200 lies outside it, yet the
    // sidebar still hides; the click that follows must show it again.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(button, QPoint(300, 200));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(w->sidebar()->isSidebarHidden());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!w->sidebar()->isSidebarHidden());
}

void TestSidebar::slideshowKeepsControlsDisabled()
{
    auto w = shownWindow(QRect(400, 50, 1000, 600));
    QVERIFY(w);
    GlyphTable table;
    // Three rows with row 2 selected puts the selection on the last row, which the one timer step
    // below relies on to end the show.
    table.resizeAll(3);
    w->document()->model()->installTable(std::move(table));
    w->document()->listAllGlyphs();
    w->document()->setSelectedRow(2);

    w->sidebar()->setSidebarShowHide();
    // The window is narrowed to 800 while the sidebar is hidden, below the 953 a shown sidebar
    // would need.
    w->setGeometry(QRect(400, 50, 800, 600));
    QTRY_COMPARE(w->width(), 800);
    // Remembered so the test can check that showing the sidebar during the slideshow leaves focus
    // where it was.
    QWidget *focused = w->focusWidget();
    w->slideshow()->runSlideshow(10);
    QVERIFY(w->slideshow()->isRunning());
    QVERIFY(controlsEnabled(*w, false));

    // Shown while the show runs: the layout comes back, nothing else.
    w->sidebar()->setSidebarShowHide();
    QVERIFY(!w->sidebar()->isSidebarHidden());
    // Unlike a show outside a slideshow, the 800-wide window is neither widened nor moved.
    QCOMPARE(w->geometry(), QRect(400, 50, 800, 600));
    QVERIFY(w->picker()->familyPopup()->isVisible());
    QCOMPARE(item("ViewMenuSidebar")->text(), QStringLiteral("Hide Sidebar"));
    QVERIFY(controlsEnabled(*w, false));
    QCOMPARE(w->focusWidget(), focused);

    // The step that shows the last row ends it; the sidebar is shown, so the
    // controls come back.
    w->slideshow()->SlideshowTimer_Action();
    QVERIFY(!w->slideshow()->isRunning());
    QVERIFY(!w->slideshow()->stepTimer()->isActive());
    QVERIFY(controlsEnabled(*w, true));
}

void TestSidebar::darkAppearanceWhileDisabled()
{
    auto w = shownWindow(QRect(100, 50, 1000, 592));
    QVERIFY(w);
    const QColor lightEnabled = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    QCOMPARE(labelColour(*w, "LabelGlyphCount"), lightEnabled);
    // Disabling the controls makes the labels paint with the palette's Disabled text colour.
    w->sidebar()->SetSidebarControlsEnabled(false);
    QCOMPARE(labelColour(*w, "LabelFamilyCount"),
             QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));

    // The appearance changes while the controls are disabled: they stay so,
    // and the labels take the dark appearance's disabled colour.
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    QVERIFY(controlsEnabled(*w, false));
    for (const char *label : {"LabelFamilyCount", "LabelStyleCount", "LabelGlyphCount"})
        QCOMPARE(labelColour(*w, label), QColor(60, 60, 60));
    QCOMPARE(child<PictureButton>(*w, "CanvasListSetting")->shownPicture().cacheKey(),
             Pictures::ButtonSettingDarkDisabled().cacheKey());
    QCOMPARE(restingKey(*w, "CanvasButtonSidebar"), Pictures::ButtonSidebarDark().cacheKey());

    w->sidebar()->SetSidebarControlsEnabled(true);
    // Once re-enabled under the dark palette, the labels are pure white, not the palette's 230
    // grey, and the gear shows its enabled dark picture.
    QCOMPARE(labelColour(*w, "LabelStyleCount"), QColor(255, 255, 255));
    QCOMPARE(child<PictureButton>(*w, "CanvasListSetting")->shownPicture().cacheKey(),
             Pictures::ButtonSettingDark().cacheKey());
}

void TestSidebar::toolbarPicturesStandOut_data()
{
    QTest::addColumn<int>("colourMode");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("hidden");
    // Resting and pointer-over pictures of the sidebar and gear buttons.
    QTest::addColumn<QList<qint64>>("pictures");
    const QList<qint64> light{Pictures::ButtonSidebar().cacheKey(), Pictures::ButtonSidebarOver().cacheKey(),
                              Pictures::ButtonGear().cacheKey(), Pictures::ButtonGearOver().cacheKey()};
    const QList<qint64> darkPictures{Pictures::ButtonSidebarDark().cacheKey(),
                                     Pictures::ButtonSidebarDarkOver().cacheKey(), Pictures::ButtonGearDark().cacheKey(),
                                     Pictures::ButtonGearDarkOver().cacheKey()};
    const QList<qint64> white{Pictures::ButtonSidebarWhite().cacheKey(), Pictures::ButtonSidebarWhiteOver().cacheKey(),
                              Pictures::ButtonGearWhite().cacheKey(), Pictures::ButtonGearWhiteOver().cacheKey()};
    // Index by colour mode: 0 picks the light set, 1 the dark set and 2 the white set.
    const QList<qint64> byMode[] = {light, darkPictures, white};
    for (int mode : {0, 1, 2}) {
        for (bool dark : {false, true}) {
            for (bool hidden : {false, true}) {
                // Twelve rows. With the sidebar hidden the colour mode picks the set; shown, only
                // the appearance does. For example, mode 2 in the light appearance expects the
                // white set when hidden but the light set when shown.
                QTest::addRow("mode %d, %s, sidebar %s", mode, dark ? "dark" : "light", hidden ? "hidden" : "shown")
                    << mode << dark << hidden << (hidden ? byMode[mode] : dark ? darkPictures : light);
            }
        }
    }
}

void TestSidebar::toolbarPicturesStandOut()
{
    QFETCH(int, colourMode);
    QFETCH(bool, dark);
    QFETCH(bool, hidden);
    QFETCH(QList<qint64>, pictures);
    // The palette is set before the window is made, so the window starts in the dark appearance.
    if (dark)
        QApplication::setPalette(darkPalette());
    auto w = shownWindow(QRect(100, 50, 1000, 592));
    QVERIFY(w);
    if (hidden)
        w->sidebar()->setSidebarShowHide();
    QCOMPARE(w->sidebar()->isSidebarHidden(), hidden);
    // A change of the colour mode reaches the buttons at once, hidden or shown.
    Settings::instance().setColorMode((colourMode + 1) % 3);
    Settings::instance().setColorMode(colourMode);

    QList<qint64> shown;
    for (const char *name : {"CanvasButtonSidebar", "CanvasButtonGear"}) {
        const auto *button = child<PictureButton>(*w, name);
        shown << button->restingPicture().cacheKey() << button->overPicture().cacheKey();
    }
    QCOMPARE(shown, pictures);

    // Each button stands out from what lies behind it: the toolbar's own
    // look over the sidebar, the view's background over the view.
    auto *toolbar = child<QWidget>(*w, "Toolbar1");
    // The pixel 4 px in from the right edge at half height is taken as the background behind the
    // buttons.
    const auto backgroundOf = [](const QImage &image) {
        return image.pixelColor(image.width() - 4, image.height() / 2);
    };
    if (hidden) {
        // The strip shows what the view shows below it (no font here: the
        // empty view's colours).
        const QColor view = backgroundOf(w->glyphView()->grab().toImage());
        // With no font loaded, the view shows its empty-state colours, which must equal
        // viewBackground for this mode.
        QCOMPARE(view, *viewBackground(colourMode, true));
        // Retried, because the strip may only take the view's colour on a later repaint.
        QTRY_COMPARE(backgroundOf(toolbar->grab().toImage()), view);
    }
    const QImage image = toolbar->grab().toImage();
    const QColor background = backgroundOf(image);
    // Relative luminance with the Rec. 709 weights, applied to the channel values as they are,
    // without linearising them.
    const auto luminance = [](QColor c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
    for (const char *name : {"CanvasButtonSidebar", "CanvasButtonGear"}) {
        const auto *button = child<PictureButton>(*w, name);
        // The button's rectangle in toolbar coordinates, so it indexes the toolbar's grabbed
        // image.
        const QRect area(button->mapTo(toolbar, QPoint(0, 0)), button->size());
        double contrast = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                contrast = std::max(contrast, std::abs(luminance(image.pixelColor(x, y)) - luminance(background)));
        }
        // At least one pixel of each button must differ from the background by 0.35 in luminance;
        // on failure the message gives the button name and the contrast found.
        QVERIFY2(contrast >= 0.35, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(contrast)));
    }
}

void TestSidebar::countLabelsShareOneLook()
{
    auto w = shownWindow(QRect(0, 0, 1000, 700));
    QVERIFY(w);
    const auto *glyphs = child<QLabel>(*w, "LabelGlyphCount");
    QVERIFY(glyphs);
    // The glyph count is the reference: right and vertically centred, in a font smaller than the
    // window's.
    QCOMPARE(glyphs->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(glyphs->font().pointSizeF() < w->font().pointSizeF());
    for (const char *name : {"LabelFamilyCount", "LabelStyleCount"}) {
        const auto *label = child<QLabel>(*w, name);
        QVERIFY(label);
        QCOMPARE(label->alignment(), glyphs->alignment());
        QCOMPARE(label->font(), glyphs->font());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The numbers end at the same edge as the glyph count's.
        const int right = label->mapTo(w.get(), label->rect().topRight()).x();
        // Right edges are compared in window coordinates with 2 px of slack.
        QVERIFY2(qAbs(right - glyphs->mapTo(w.get(), glyphs->rect().topRight()).x()) <= 2, name);
    }
}

void TestSidebar::titleBarButtonsKeepTheirPlace_data()
{
    QTest::addColumn<int>("colourMode");
    // One row per colour mode, so the window is built and laid out under each mode from the start.
    for (int mode : {0, 1, 2})
        QTest::addRow("mode %d", mode) << mode;
}

void TestSidebar::titleBarButtonsKeepTheirPlace()
{
    QFETCH(int, colourMode);
    Settings::instance().setColorMode(colourMode);
    auto w = shownWindow(QRect(100, 50, 1000, 592));
    QVERIFY(w);
    auto *sidebarButton = child<PictureButton>(*w, "CanvasButtonSidebar");
    auto *gear = child<PictureButton>(*w, "CanvasButtonGear");
    // Both buttons in the window, and the popover the gear opens, once any
    // layout pass a change asked for has run.
    const auto places = [&] {
        QCoreApplication::processEvents();
        QList<QRect> rects;
        for (const PictureButton *button : {sidebarButton, gear})
            rects << QRect(button->mapTo(w.get(), QPoint(0, 0)), button->size());
        QTest::mouseClick(gear, Qt::LeftButton);
        const QWidget *popover = w->panels()->viewSettingsPanel();
        rects << (popover ? popover->geometry() : QRect());
        QTest::mouseClick(gear, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return rects;
    };
    const QList<QRect> start = places();
    QCOMPARE(start.size(), 3);
    // The gear must really have opened a popover, otherwise every later comparison would match
    // empty rects.
    QVERIFY(start.last().isValid());

    // Three full hide-and-show rounds, each checked after hiding and again after showing.
    for (int cycle = 0; cycle < 3; ++cycle) {
        QTest::mouseClick(sidebarButton, Qt::LeftButton);
        QVERIFY(w->sidebar()->isSidebarHidden());
        QCOMPARE(places(), start);
        QTest::mouseClick(sidebarButton, Qt::LeftButton);
        QVERIFY(!w->sidebar()->isSidebarHidden());
        QCOMPARE(places(), start);
    }
    // Restyling the strip otherwise leaves them too: the colour mode over the
    // view, the appearance either way.
    QTest::mouseClick(sidebarButton, Qt::LeftButton);
    Settings::instance().setColorMode((colourMode + 1) % 3);
    QCOMPARE(places(), start);
    QApplication::setPalette(darkPalette());
    QCOMPARE(places(), start);
    // Showing the sidebar under the dark palette, then restoring the default palette, covers the
    // appearance change in both states.
    QTest::mouseClick(sidebarButton, Qt::LeftButton);
    QCOMPARE(places(), start);
    QApplication::setPalette(QPalette());
    QCOMPARE(places(), start);
}

int main(int argc, char *argv[])
{
    // The directory is declared before the application, so it is destroyed after it and the screen
    // file outlives the application.
    QTemporaryDir dir;
    // The platform is chosen when QApplication is constructed, so the variable naming the
    // offscreen screen file must be set first; it describes one 1280x800 screen at 0,0.
    qputenv("QT_QPA_PLATFORM", writeOffscreenScreens(dir, {QRect(0, 0, 1280, 800)}).toLocal8Bit());
    QApplication app(argc, argv);
    TestSidebar test;
    const int result = QTest::qExec(&test, argc, argv);
    // The shared action registry is torn down after all tests ran and before the application is
    // destroyed.
    ActionRegistry::destroy();
    return result;
}

#include "tst_sidebar.moc"
