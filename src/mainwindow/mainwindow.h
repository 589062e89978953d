#pragma once

#include "fontbuild/fontbuildresult.h"
#include "fontinfo/fontrecord.h"
#include "glyphtable/glyphlistmenu.h"
#include "glyphtable/sortmode.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/displayprofile.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <functional>

class FontBuildJob;
class FontChooser;
class FontDocument;
class GlyphListCommands;
class GlyphListModel;
class GlyphListPane;
class GlyphViewFeed;
class GlyphViewWidget;
class OpenRecentMenu;
class PanelHost;
class PdfExport;
class PictureButton;
class PopupMenu;
class QLineEdit;
class QSlider;
class QTableView;
class QTimer;
class QToolBar;
class Sidebar;
class Slideshow;
class SmallSplitter;
class ViewSettingsPanel;

// The main window: the sidebar (family search, family and style pop-ups,
// glyph search, glyph list and count, zoom slider) and the glyph view,
// divided by the splitter, with the sidebar and view-settings buttons in a
// fixed toolbar. Every control carries its own name as objectName.
//
// A shell that lays its parts out and connects them, each with one job:
// FontChooser (the choice of a face and its build), GlyphListPane (the list
// and its commands), GlyphViewFeed (what the view draws from), Sidebar
// (hiding, showing and enabling the sidebar), Slideshow, PanelHost (the
// floating panels and their menu items), OpenRecentMenu, GlyphListCommands
// (copying and the CSV export) and PdfExport. They share the
// font on display (document()) and the preferences (Settings) and follow
// their change notices; the window itself keeps the menu commands, the zoom
// slider, its geometry and the quit.
//
// Built once by App::Start(). Building runs the window's opening (zoom from
// the preferences, minimum width, the family pop-up and the choice of the
// first face) but does not show it: App::Start() places it first (placeAt).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr, MainWindowServices services = {});
    ~MainWindow() override;

    // The record of the face shown; none before the first style choice and
    // after a choice that built none.
    const FontRecordConstPtr &ft() const;
    // The font on display: record, glyph table, rows, selection, sort mode.
    FontDocument *document() const { return m_document; }
    // The glyph list's order.
    SortMode sortMode() const;

    // The window's parts.
    FontChooser *fontChooser() const { return m_chooser; }
    GlyphListPane *glyphListPane() const { return m_listPane; }
    GlyphListModel *glyphListModel() const;
    GlyphViewWidget *glyphView() const { return GlyphViewer; }
    GlyphViewFeed *glyphViewFeed() const { return m_feed; }
    Sidebar *sidebar() const { return m_sidebar; }
    Slideshow *slideshow() const { return m_slideshow; }
    PanelHost *panels() const { return m_panels; }
    OpenRecentMenu *openRecentMenu() const { return m_recent; }
    GlyphListCommands *listCommands() const { return m_listCommands; }

    // Controls other parts of the program reach.
    SmallSplitter *SmallSplitter1 = nullptr;
    QTableView *ListboxGlyph = nullptr;
    // The zoom slider; it follows Settings::zoom() and sets it.
    QSlider *Slider1 = nullptr;
    QLineEdit *TextFieldEatFocus = nullptr;
    PopupMenu *PopupMenuFamily = nullptr;
    PopupMenu *PopupMenuStyle = nullptr;
    QTimer *SlideshowTimer = nullptr;
    QTimer *SlideshowWaitTimer = nullptr;

    // Places the window at a stored rectangle and splitter position before it
    // is first shown, kept on screen.
    void placeAt(qint64 left, qint64 top, qint64 width, qint64 height, int splitterPos);
    // Lays the window out at its current size before it is first shown, so that
    // the splitter can be placed against its real width.
    void layoutNow();
    // Takes the keyboard focus away from every visible control.
    void robFocus();
    // The minimum width rule for window width W, splitter left edge L, bar width
    // S and right margin M: W when the room right of the bar (W - L + S - 20)
    // equals M, L + S + M when it is larger, else `current` unchanged.
    static int minimumWidthFor(int W, int L, int S, int M, int current);
    // What the preferences keep of this window at quit: its rectangle and,
    // when a style is still being built, the style last shown.
    void storeStateForQuit();
    // The name of the colour profile of the display showing the rectangle;
    // `profile` receives the opened profile (null when it cannot be opened)
    // and is left alone when the display cannot be identified.
    QString GetWindowProfile(int, int left, int top, int width, int height,
                             DisplayProfile::ProfileHandle &profile) const;

    // Menu commands: binds this window's items and its enabling pass, which
    // the registry runs before menus and shortcuts.
    void AddMenuHandlers();
    void EnableMenuItems();
    // Zoom In (+10), Out (-10), In More (+100), Out More (-100).
    void zoomBy(int step);
    // The zoom after a step, kept within the slider's bounds.
    static int zoomStep(int zoom, int step, int minimum, int maximum);
    // A List menu command (sort, detection, Uncheck All, extraction); the
    // List menu's items and their keys run it.
    void runListCommand(ListCommand command);

    // The parts' commands under the names the rest of the program knows.
    void ShowCloseFontInfoPanel();
    void ShowCloseSlideshowPanel();
    bool isFontInfoPanelOpen() const;
    bool isSlideshowPanelOpen() const;
    // The view-settings popover, hanging below `anchor` (the gear button):
    // opens it, or closes it when it is shown.
    void PopoverGearShow(QWidget *anchor);
    void PopoverGearClose();
    bool isPopoverGearShown() const;
    ViewSettingsPanel *popoverGear() const;
    bool isSidebarHidden() const;
    void setSidebarShowHide();
    void SetSidebarControlsEnabled(bool enabled);
    bool isSlideshowRunning() const;
    void MakeFontFamilyMenu();
    void findFamilyName(const QString &text);
    void PopupMenuStyle_SelectionChanged(int row);
    bool _FileSelectFontFile_Action(int index = 0);
    bool _FileUpdateFontMenu_Action();
    void makeGlyphList(GlyphBuildResult &&built);
    bool isBuilding() const;
    FontBuildJob *buildJob() const;
    QString buildStatusText() const;

    bool _FileExportPDF_Action();
    bool isExportingPdf() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void Event_Open();
    void setMinWidth();
    void storeGeometry();
    // Binds the List menu's items and lets their keys through the search fields.
    void connectListMenuCommands();

    MainWindowServices m_services;
    FontDocument *m_document = nullptr;
    FontChooser *m_chooser = nullptr;
    GlyphListPane *m_listPane = nullptr;
    GlyphViewFeed *m_feed = nullptr;
    Sidebar *m_sidebar = nullptr;
    Slideshow *m_slideshow = nullptr;
    PanelHost *m_panels = nullptr;
    OpenRecentMenu *m_recent = nullptr;
    GlyphListCommands *m_listCommands = nullptr;
    PdfExport *m_pdfExport = nullptr;

    QToolBar *Toolbar1 = nullptr;
    PictureButton *CanvasButtonSidebar = nullptr;
    PictureButton *CanvasButtonGear = nullptr;
    GlyphViewWidget *GlyphViewer = nullptr;
    // The menu items the last enabling pass allowed.
    QSet<QString> m_menuEnabled;
};
