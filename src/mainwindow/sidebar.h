#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class GlyphListPane;
class PictureButton;
class ChoiceComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class SmallSplitter;
class TitleStrip;

// The sidebar left of the splitter: the family search, the family and style
// pop-ups with their counts, the glyph list pane and the zoom slider, placed
// as in the window's design; their parts are made by whoever owns them and
// laid out here. The sidebar hides and shows as a whole (the sidebar button,
// View > Hide/Show Sidebar), enables its controls as a group, and picks the
// toolbar buttons' pictures.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    struct Controls
    {
        QLineEdit *familySearch = nullptr;
        QLabel *familyCount = nullptr;
        QLabel *styleCount = nullptr;
        ChoiceComboBox *family = nullptr;
        ChoiceComboBox *style = nullptr;
        GlyphListPane *listPane = nullptr;
        QSlider *zoom = nullptr;
        // Never seen: takes the focus from the other controls.
        QLineEdit *focusSink = nullptr;
    };

    // Placed in `splitter`, left of the view; `slideshowRunning` keeps the
    // controls disabled while a slideshow runs.
    Sidebar(SmallSplitter *splitter, std::function<bool()> slideshowRunning);

    void setControls(const Controls &controls);
    // The toolbar strip standing for the title bar and its sidebar and gear
    // buttons, whose looks follow the sidebar.
    void setButtons(TitleStrip *strip, PictureButton *sidebarButton, PictureButton *gearButton);

    // Where the splitter returns when the sidebar is shown again.
    int shownPosition() const { return m_shownPosition; }
    void setShownPosition(int position) { m_shownPosition = position; }

    // Hidden exactly while the splitter's left edge is below 0.
    bool isSidebarHidden() const;
    // Hides a shown sidebar, shows a hidden one. Showing widens a window too
    // narrow for it, moving it left as far as the screen allows, and enables
    // the controls, unless a slideshow runs.
    void setSidebarShowHide();
    // The controls as a group, with the colour of the count labels.
    void SetSidebarControlsEnabled(bool enabled);
    // The toolbar pictures: over the sidebar they follow the light or dark
    // appearance, over the view (sidebar hidden) its colour mode.
    void RefreshButtonSidebar();
    void RefreshButtonGear();
    // The list-settings button's pictures, for the appearance.
    void RefreshButtonSetting();
    // What the glyph view filled itself with last: the strip standing for the
    // title bar shows it while the sidebar is hidden.
    void setViewBackground(const QColor &background);
    // Lays the controls out now, also while the window is hidden (a hidden
    // widget gets its resize event only when shown).
    void layoutControls();

signals:
    // The sidebar was hidden (true) or shown again (false).
    void hiddenChanged(bool hidden);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void splitterMoved();
    // The strip's background and both buttons' pictures, for the sidebar's
    // state, the colour mode and the appearance.
    void refreshTitleBar();

    SmallSplitter *m_splitter;
    std::function<bool()> m_slideshowRunning;
    Controls m_controls;
    TitleStrip *m_strip = nullptr;
    QColor m_viewBackground;
    PictureButton *m_sidebarButton = nullptr;
    PictureButton *m_gearButton = nullptr;
    int m_shownPosition = 0;
    // The splitter's left margin while the sidebar shows, kept while it is hidden.
    int m_shownMargin = 0;
};
