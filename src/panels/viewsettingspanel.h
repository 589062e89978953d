#pragma once

#include "panels/panelwindow.h"
#include "settings/settings.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSlider;

// The close picture at the top right of the view settings: it takes the
// press and asks for the close on the release, wherever the pointer is by
// then (the press grabs the mouse, so the release comes here).
class ViewSettingsCloseButton : public QWidget
{
    Q_OBJECT
public:
    explicit ViewSettingsCloseButton(QWidget *parent = nullptr);

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// The parts of the view-settings popover a check box sits in, in the order
// they are built, which is the order the Tab key takes.
enum class ViewSettingsSection {
    Top,     // above the metrics
    Metrics, // the font-wide lines, in the metrics box
    Base,    // the BASE boxes, below their label in the metrics box
    Shape,   // the selected glyph's shape, below the colour mode
};

// The controls of the view-settings popover: which overlays the glyph view
// draws, the ascender/descender source, the direction, the colour mode and
// the outline with its transparency. Each control stores its one value
// through Settings the moment the user changes it; the main window redraws
// the view on Settings::viewChanged, so nothing here asks for a redraw.
//
// A new panel is built at each opening and loads its controls from the
// preferences (setControls), which neither stores nor redraws anything. The
// controls a font may lack data for follow the document's record. Its host
// places it below the gear button; its close picture closes it.
class ViewSettingsPanel : public PanelWindow
{
    Q_OBJECT
public:
    explicit ViewSettingsPanel(FontDocument *document = nullptr, QWidget *mainWindow = nullptr);

    // Writes every control from its preference, with the controls' signals
    // blocked, then applies the layout of the interface language.
    void setControls();

    // The check box of a view switch (kBoxes in viewsettingspanel.cpp);
    // null for a key without one (the direction has its two choices).
    QCheckBox *box(Settings::Key key) const;

    // The slider position that shows a stored transparency: whole percent,
    // rounded down without losing values such as 0.29 to binary fractions,
    // kept within the slider's 10 to 100.
    static int sliderValueFor(double transparency);

private:
    void createControls();
    void createMetrics();
    void createDirection();
    void createColorMode();
    // Builds the check boxes of one section, each storing its switch when
    // the user changes it.
    void addBoxes(ViewSettingsSection section, QWidget *parent, const QPoint &origin);
    void followDocument();
    void setGroupChecked(QButtonGroup *group, qint64 id);

    std::array<QCheckBox *, Settings::kKeyCount> m_boxes{};
    // Ids 0 OS/2 typographic, 1 OS/2 Windows, 2 hhea.
    QButtonGroup *m_ascenderSourceGroup = nullptr;
    QGroupBox *m_directionBox = nullptr;
    QRadioButton *m_horizontal = nullptr;
    QRadioButton *m_vertical = nullptr;
    // Ids 0 horizontal, 1 vertical.
    QButtonGroup *m_directionGroup = nullptr;
    // Ids 0 light, 1 dark, 2 blue.
    QButtonGroup *m_colorModeGroup = nullptr;
    QSlider *m_transparencySlider = nullptr;
};
