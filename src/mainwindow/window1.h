#pragma once

#include "fontinfo/fontquill.h"
#include "glyphview/customnsview.h"

#include <QMainWindow>
#include <QPointer>

class GlyphListModel;
class PictureButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTableView;
class QTimer;
class QToolBar;
class SmallSplitter;

// The main window: the sidebar (family search, family and style pop-ups, glyph
// search, glyph list and count, zoom slider) and the glyph view, divided by the
// splitter, with the sidebar and view-settings buttons in a fixed toolbar. Every
// control carries its own name as objectName.
//
// Built once by App::Start(). Building runs the window's opening (zoom from the
// preferences, minimum width) but does not show it: App::Start() places it first.
class Window1 : public QMainWindow, public GlyphViewHost
{
    Q_OBJECT
public:
    explicit Window1(QWidget *parent = nullptr);
    ~Window1() override;

    // Controls other parts of the program reach.
    SmallSplitter *SmallSplitter1 = nullptr;
    QTableView *ListboxGlyph = nullptr;
    QSlider *Slider1 = nullptr;
    QLineEdit *TextFieldEatFocus = nullptr;
    QTimer *SlideshowTimer = nullptr;
    QTimer *SlideshowWaitTimer = nullptr;
    QComboBox *PopupMenuFamily = nullptr;
    QComboBox *PopupMenuStyle = nullptr;

    // The current font record; none before the first font.
    FontquillPtr ft;

    // Zoom: the glyph view's em size in pixels, mirrored in Slider1.
    int useSizeGlyphView = 0;
    // Where the splitter returns when the sidebar is shown again.
    int SidebarLeftPos = 0;
    bool stopSlideshow = true;
    QPointer<QWidget> myInfoPanel;
    QPointer<QWidget> mySlideshowPanel;

    // Open or close the two panels; App::Start() reopens those open at the last quit.
    void ShowCloseFontInfoPanel();
    void ShowCloseSlideshowPanel();

    // Takes the keyboard focus away from every visible control.
    void robFocus();

    // Lays the window out at its current size before it is first shown, so that
    // the splitter can be placed against its real width.
    void layoutNow();

    void RefreshButtonSidebar();
    void RefreshButtonGear();

    // The glyph view draws anew from the selected row, ft and the view
    // preferences; the title-bar pictures are picked again with it.
    void RefreshGlyphViewer() override;
    void fillGlyphViewInputs(GlyphViewInputs &inputs) override;
    void glyphViewZoomFitted(int zoom) override;
    void glyphViewStorePan(int x, int y) override;

    GlyphListModel *glyphListModel() const { return m_glyphModel; }

    // The minimum width rule for window width W, splitter left edge L, bar width
    // S and right margin M: W when the room right of the bar (W - L + S - 20)
    // equals M, L + S + M when it is larger, else `current` unchanged.
    static int minimumWidthFor(int W, int L, int S, int M, int current);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void Event_Open();
    void ResetControls();
    void setMinWidth();
    void SmallSplitter1_Moved();
    void layoutSidebar();
    void storeGeometry();

    QToolBar *Toolbar1 = nullptr;
    PictureButton *CanvasButtonSidebar = nullptr;
    PictureButton *CanvasButtonGear = nullptr;
    QWidget *m_sidebar = nullptr;
    CustomNSView *GlyphViewer = nullptr;
    GlyphListModel *m_glyphModel = nullptr;
    QLineEdit *CocoaControlSearchFamilyName = nullptr;
    QLineEdit *CocoaControlSearchGlyphName = nullptr;
    QLabel *LabelFamilyCount = nullptr;
    QLabel *LabelStyleCount = nullptr;
    QLabel *LabelGlyphCount = nullptr;
    PictureButton *CanvasListSetting = nullptr;
};
