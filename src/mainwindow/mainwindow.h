#pragma once

#include "mainwindow/mainwindowservices.h"
#include "platform/displayprofile.h"

#include <QMainWindow>
#include <QSet>

class FontDocument;
class FontFileSelection;
class FontLoader;
class FontPicker;
class GlyphListCommands;
class GlyphListPane;
class GlyphViewFeed;
class GlyphViewWidget;
class OpenRecentMenu;
class PanelHost;
class PdfExport;
class PictureButton;
class QLineEdit;
class QSlider;
class Sidebar;
class Slideshow;
class SmallSplitter;
class TitleStrip;

// The main window: the sidebar (family search, family and style pop-ups,
// glyph search, glyph list and count, zoom slider) and the glyph view,
// divided by the splitter, with the sidebar and view-settings buttons in a
// fixed toolbar. Every control carries its own name as objectName.
//
// A shell that lays its parts out and connects them, each with one job:
// FontPicker (the family and style pop-ups), FontLoader (the build of the
// face chosen), FontFileSelection (font files activated for the run),
// GlyphListPane (the list and its commands), GlyphListCommands (copying and
// the CSV export), GlyphViewFeed (what the view draws), Sidebar (hiding,
// showing and enabling the sidebar), Slideshow, PanelHost (the floating
// panels and their menu items), OpenRecentMenu and PdfExport. They share the
// font on display (document()) and the preferences (Settings) and follow
// their change notices; whoever needs a part asks the window for it. The
// window itself keeps the zoom commands and slider, the menu enabling pass,
// its geometry and the quit.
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

    // The font on display: record, glyph table, rows, selection, sort mode.
    FontDocument *document() const { return m_document; }

    // The window's parts.
    FontPicker *picker() const { return m_picker; }
    FontLoader *loader() const { return m_loader; }
    FontFileSelection *fontFiles() const { return m_fontFiles; }
    GlyphListPane *listPane() const { return m_listPane; }
    GlyphListCommands *listCommands() const { return m_listCommands; }
    GlyphViewWidget *glyphView() const { return m_view; }
    Sidebar *sidebar() const { return m_sidebar; }
    Slideshow *slideshow() const { return m_slideshow; }
    PanelHost *panels() const { return m_panels; }
    OpenRecentMenu *openRecentMenu() const { return m_recent; }
    PdfExport *pdfExport() const { return m_pdfExport; }
    // The splitter between the sidebar and the view.
    SmallSplitter *splitter() const { return m_splitter; }
    // The zoom slider; it follows Settings::zoom() and sets it.
    QSlider *zoomSlider() const { return m_zoomSlider; }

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

    // Zoom In (+10), Out (-10), In More (+100), Out More (-100).
    void zoomBy(int step);
    // The zoom after a step, kept within the slider's bounds.
    static int zoomStep(int zoom, int step, int minimum, int maximum);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolbar();
    void createParts();
    void connectParts();
    void Event_Open();
    void setMinWidth();
    void storeGeometry();
    // Binds this window's menu items and its enabling pass, which the
    // registry runs before menus and shortcuts.
    void AddMenuHandlers();
    void EnableMenuItems();
    // Binds the List menu's items and lets their keys through the search fields.
    void connectListMenuCommands();

    MainWindowServices m_services;
    FontDocument *m_document = nullptr;
    FontPicker *m_picker = nullptr;
    FontLoader *m_loader = nullptr;
    FontFileSelection *m_fontFiles = nullptr;
    GlyphListPane *m_listPane = nullptr;
    GlyphViewFeed *m_feed = nullptr;
    Sidebar *m_sidebar = nullptr;
    Slideshow *m_slideshow = nullptr;
    PanelHost *m_panels = nullptr;
    OpenRecentMenu *m_recent = nullptr;
    GlyphListCommands *m_listCommands = nullptr;
    PdfExport *m_pdfExport = nullptr;

    TitleStrip *m_toolbar = nullptr;
    PictureButton *m_sidebarButton = nullptr;
    PictureButton *m_gearButton = nullptr;
    SmallSplitter *m_splitter = nullptr;
    QSlider *m_zoomSlider = nullptr;
    // Never seen: takes the focus from the other controls.
    QLineEdit *m_focusSink = nullptr;
    GlyphViewWidget *m_view = nullptr;
    // The menu items the last enabling pass allowed.
    QSet<QString> m_menuEnabled;
};
