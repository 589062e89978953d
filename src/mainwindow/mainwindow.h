#pragma once

#include "fontbuild/fontbuildresult.h"
#include "fontinfo/fontrecord.h"
#include "glyphtable/glyphlistmenu.h"
#include "glyphtable/sortmode.h"
#include "mainwindow/popupmenu.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/displayprofile.h"
#include "widgets/glyphviewwidget.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class FontBuildJob;
class FontCatalog;
class BuildStatusPanel;
class FontDocument;
class GlyphListModel;
class GlyphListPane;
class PdfExportJob;
class PictureButton;
class QAction;
class QLabel;
class QLineEdit;
class QSlider;
class QTableView;
class QTimer;
class QToolBar;
class SmallSplitter;
struct GlyphPdfResult;
class ViewSettingsPanel;

// The main window: the sidebar (family search, family and style pop-ups, glyph
// search, glyph list and count, zoom slider) and the glyph view, divided by the
// splitter, with the sidebar and view-settings buttons in a fixed toolbar. Every
// control carries its own name as objectName.
//
// Built once by App::Start(). Building runs the window's opening (zoom from the
// preferences, minimum width, the family pop-up and the choice of the first
// face) but does not show it: App::Start() places it first (placeAt).
//
// What it shows follows the font on display (document()): the list and the
// view redraw on its change notices and on those of the settings.
//
// A style choice builds the face's record and glyph table on worker threads
// (FontBuildJob); the window stays usable meanwhile and shows which run is
// under way over the view. A newer choice supersedes a running build, whose
// result never shows.
class MainWindow : public QMainWindow, public GlyphViewHost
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

    // Controls other parts of the program reach.
    SmallSplitter *SmallSplitter1 = nullptr;
    QTableView *ListboxGlyph = nullptr;
    QSlider *Slider1 = nullptr;
    QLineEdit *TextFieldEatFocus = nullptr;
    QTimer *SlideshowTimer = nullptr;
    QTimer *SlideshowWaitTimer = nullptr;
    PopupMenu *PopupMenuFamily = nullptr;
    PopupMenu *PopupMenuStyle = nullptr;

    // Family row to preselect while the family pop-up is rebuilt; -1 while none is known.
    int firstSelectIndex = 0;
    // The next filling of the style pop-up selects the row named pLastUsedStyle.
    bool IsNeedStyleSelect = false;
    // The glyph list's order.
    SortMode sortMode() const;

    // Zoom: the glyph view's em size in pixels, mirrored in Slider1.
    int useSizeGlyphView = 0;
    // Where the splitter returns when the sidebar is shown again.
    int SidebarLeftPos = 0;
    QPointer<QWidget> myInfoPanel;
    QPointer<QWidget> mySlideshowPanel;

    // Open or close the two panels; App::Start() reopens those open at the last quit.
    void ShowCloseFontInfoPanel();
    void ShowCloseSlideshowPanel();
    bool isFontInfoPanelOpen() const { return !myInfoPanel.isNull(); }
    bool isSlideshowPanelOpen() const { return !mySlideshowPanel.isNull(); }

    // Places the window at a stored rectangle and splitter position before it
    // is first shown, kept on screen.
    void placeAt(qint64 left, qint64 top, qint64 width, qint64 height, int splitterPos);

    // The zoom slider's change: the value becomes the zoom (setViewMenuSize).
    void Slider1_ValueChanged(int value);
    // Stores the zoom for the next start and in useSizeGlyphView, then redraws.
    void setViewMenuSize(int value);

    // Menu commands (mainwindow_menus.cpp): binds this window's items and its
    // enabling pass, which the registry runs before menus and shortcuts.
    void AddMenuHandlers();
    void EnableMenuItems();
    // Zoom In (+10), Out (-10), In More (+100), Out More (-100), through the slider.
    void zoomBy(int step);
    // The zoom after a step, kept within the slider's bounds.
    static int zoomStep(int zoom, int step, int minimum, int maximum);

    // Takes the keyboard focus away from every visible control.
    void robFocus();

    // Lays the window out at its current size before it is first shown, so that
    // the splitter can be placed against its real width.
    void layoutNow();

    // The sidebar: hidden exactly while the splitter's left edge is below 0.
    bool isSidebarHidden() const;
    // Hides a shown sidebar, shows a hidden one (the sidebar button, View >
    // Hide/Show Sidebar). Showing widens a window too narrow for it, moving it
    // left as far as the screen allows, and enables the sidebar's controls,
    // unless a slideshow runs.
    void setSidebarShowHide();
    // The sidebar's controls as a group, with the colour of the count labels.
    void SetSidebarControlsEnabled(bool enabled);
    // The title-bar and list-settings pictures: over the sidebar they follow
    // the light or dark appearance, over the view (sidebar hidden) its colour mode.
    void RefreshButtonSidebar();
    void RefreshButtonGear();
    void RefreshButtonSetting();

    // The slideshow steps through the rows shown, from the selected one.
    // False exactly while a slideshow runs; Stop sets it, and the next step ends it.
    bool stopSlideshow = true;
    int slideshowListindex = 0;
    int slideshowWaitCount = 0;
    bool isSlideshowRunning() const { return !stopSlideshow; }
    // Run on the slideshow panel: the first tick of the start wait, `seconds`
    // from now, starts the slideshow. Arming again restarts the wait.
    void armSlideshowWait(double seconds);
    // Starts the steps, one every `delay` seconds; the first comes one delay from now.
    void runSlideshow(double delay);
    void SlideshowWaitTimer_Action();
    // One step: selects row slideshowListindex (none when it lies outside the
    // rows) and ends the slideshow after the last row or when asked to stop.
    void SlideshowTimer_Action();

    // The view-settings popover, hanging below `anchor` (the gear button):
    // opens it, or closes it when it is shown.
    void PopoverGearShow(QWidget *anchor);
    // Closes the popover, if any; safe from inside its own close picture.
    void PopoverGearClose();
    bool isPopoverGearShown() const;
    ViewSettingsPanel *popoverGear() const;

    // Family and style selection. Rebuilding the family pop-up selects the
    // last-used family (else "Helvetica", else the first), which fills the
    // style pop-up and selects a style, which loads that face.
    void MakeFontFamilyMenu();
    // The families whose name or localized name contains `text`, ignoring case.
    void findFamilyName(const QString &text);
    void PopupMenuFamily_SelectionChanged(int row);
    void PopupMenuStyle_SelectionChanged(int row);

    // Open Recent: fills the File menu's submenu from the shell's list,
    // newest first (rebuilt each time it opens), and reopens an entry by
    // selecting its family and style in the pop-ups (one style change). An
    // entry whose family is not listed gets an alert and changes nothing.
    void fillOpenRecentMenu();
    void openRecentEntry(const QString &entry);
    // File > Select Font File...: activates the chosen font files for this
    // process and, after them, rebuilds the family pop-up once, keeping the
    // face on show. False when nothing was chosen or nothing chosen exists.
    bool _FileSelectFontFile_Action(int index = 0);
    // File > Update Font Menu: lists the installed fonts anew, at once.
    bool _FileUpdateFontMenu_Action();
    // Activates one font file (.otf .ttf .ttc .otc .dfont in any letter
    // case) for this process; false for a missing file, another kind of
    // file, or one activated already.
    static bool activateFontFile(const QString &path);

    // The list's side of a build: before it (remember the selection and
    // scroll position, "making...", no rows) and after it (install the table,
    // alert on a failed run, make the rows, sort by GID, count, selection).
    void beginGlyphList();
    void makeGlyphList(GlyphBuildResult &&built);
    GlyphListPane *glyphListPane() const { return m_listPane; }
    // A List menu command (sort, detection, Uncheck All, extraction); the
    // List menu's items and their keys run it.
    void runListCommand(ListCommand command);
    // A style choice's build is still under way.
    bool isBuilding() const;
    FontBuildJob *buildJob() const { return m_job; }
    // A build job as the window makes its own, from its services.
    static FontBuildJob *makeBuildJob(const MainWindowServices &services, QObject *parent);
    // What the preferences keep of this window at quit: its rectangle and,
    // when a style is still being built, the style last shown.
    void storeStateForQuit();
    // The name of the colour profile of the display showing the rectangle;
    // `profile` receives the opened profile (null when it cannot be opened)
    // and is left alone when the display cannot be identified.
    QString GetWindowProfile(int, int left, int top, int width, int height,
                             DisplayProfile::ProfileHandle &profile) const;
    // The glyph view draws anew from the selected row, ft and the view
    // preferences; the title-bar pictures are picked again with it.
    void RefreshGlyphViewer() override;

    // The catalogue the pop-ups list; null before the first family rebuild.
    const FontCatalog *fontCatalog() const { return m_catalog.get(); }
    GlyphListModel *glyphListModel() const;
    GlyphViewWidget *glyphView() const { return GlyphViewer; }
    // Why the last style choice shows no glyphs, or what its build is doing
    // now; empty when its glyphs are listed.
    QString buildStatusText() const;

    // File > Export PDF: asks for a file (the proposed name from the PostScript
    // name and the selected GID) and writes the drawing on a worker thread.
    // A font whose page has no size gets an alert before the dialog. False
    // only when the dialog is cancelled.
    bool _FileExportPDF_Action();
    // An export is being written; a second one waits for it to end.
    bool isExportingPdf() const;

    // GlyphViewHost
    void fillGlyphViewInputs(GlyphViewInputs &inputs) override;
    void glyphViewZoomFitted(int zoom) override;
    void glyphViewStorePan(int x, int y) override;

    // The glyph list's commands (mainwindow_listcommands.cpp). While a slideshow
    // runs (isSlideshowRunning()) a Ctrl-click in the list keeps the selection.
    // The modifier keys held now (Ctrl copies code points as characters);
    // tests hold keys through it.
    std::function<Qt::KeyboardModifiers()> keyState;
    // A double click on a row: a menu of the row's code points, copied when chosen.
    void ListboxGlyph_DoublePressed();
    bool _EditCopyGID_Action();
    bool _EditCopyNameCID_Action();
    bool _ExportGlyphListAll_Action();
    bool _ExportGlyphListCheked_Action();
    // An exported list is being written (off the interface thread).
    bool isSavingGlyphList() const { return m_glyphListSaves > 0; }

    // The minimum width rule for window width W, splitter left edge L, bar width
    // S and right margin M: W when the room right of the bar (W - L + S - 20)
    // equals M, L + S + M when it is larger, else `current` unchanged.
    static int minimumWidthFor(int W, int L, int S, int M, int current);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    // The gear button, View > View Setting and the font's notices for the popover.
    void connectViewSettings();
    void placePopoverGear();
    void enablePopoverGearControls();
    void connectSidebar();
    void connectSlideshow();
    void CanvasButtonSidebar_MouseUp();
    void Event_Open();
    void ResetControls();
    void setMinWidth();
    void SmallSplitter1_Moved();
    void layoutSidebar();
    // The Window menu's panel items (mainwindow_panels.cpp).
    void createPanelToggles();
    void storeGeometry();
    void createFontSelection();
    void createRecentAndFontFiles();
    // Rebuilds the family pop-up, coming back to the face chosen last, also
    // when that choice is still being built.
    void rebuildFontMenuKeepingFace();
    // Binds the List menu's items and lets their keys through the search fields.
    void connectListMenuCommands();
    // Empties the pop-ups, the list and the counts before a family rebuild.
    void emptyFontSelection();
    // A family's name in the interface language, else its own name.
    QString shownFamilyName(const QString &family) const;
    void familySearchAction();
    // Replaces ft; the glyph table of the previous face goes with it.
    void setRecord(FontRecordConstPtr record);
    void setBuildStatus(const QString &text);
    // Ends the running build, if any; nothing of it shows.
    void cancelBuild();
    void connectBuildJob();
    // Builds the face chosen, or waits for the build the application started
    // on it during the splash (mainwindow_startbuild.cpp).
    void requestBuild(const FontFace &face);
    void buildStarted(quint64 build);
    void buildProgress(const QString &text, int done, int total);
    // The rest of the style choice, with what the worker built.
    void applyBuild(const FontBuildResultPtr &result);
    bool isStarting() const;
    void connectListCommands();
    void copyListCell(int column);
    void saveGlyphList(bool checkedOnly);
    void createPdfExport();
    void pdfExportFinished(const GlyphPdfResult &result);

    MainWindowServices m_services;
    FontDocument *m_document = nullptr;
    std::unique_ptr<FontCatalog> m_catalog;
    // The faces of the style pop-up's rows, row by row.
    QList<FontFace> m_styleFaces;
    QAction *m_familySearchClear = nullptr;
    BuildStatusPanel *m_buildPanel = nullptr;
    PdfExportJob *m_pdfExport = nullptr;
    FontBuildJob *m_job = nullptr;
    // Of the running build: the pop-up texts of its choice, and the list's
    // selection and scroll position when it was requested.
    QString m_buildFamily;
    QString m_buildStyle;
    // pLastUsedStyle as it was before the running build's choice cleared it.
    QString m_styleBeforeBuild;
    // True while the window is being built (its opening runs then).
    bool m_opening = true;
    // Runs the family rebuild after font files were activated.
    QTimer *m_activationRebuild = nullptr;

    QToolBar *Toolbar1 = nullptr;
    PictureButton *CanvasButtonSidebar = nullptr;
    PictureButton *CanvasButtonGear = nullptr;
    QWidget *m_sidebar = nullptr;
    GlyphViewWidget *GlyphViewer = nullptr;
    QLineEdit *CocoaControlSearchFamilyName = nullptr;
    QLabel *LabelFamilyCount = nullptr;
    QLabel *LabelStyleCount = nullptr;
    GlyphListPane *m_listPane = nullptr;
    int m_glyphListSaves = 0;
    // The menu items the last enabling pass allowed.
    QSet<QString> m_menuEnabled;
    QPointer<ViewSettingsPanel> pw;
    QPointer<QWidget> m_popoverAnchor;
};
