#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class FontDocument;
class PanelWindow;
class Slideshow;
class ViewSettingsPanel;
class WindowShell;
class QWidget;

// The panels, in the order of PanelHost::Panel. The enum and its count are
// made from these names, so the build's checks of the panels' rows
// (panelhost.cpp) hold against every value there is, not a number kept by hand.
#define GLYVORA_PANELS(X) X(FontInfo) X(Slideshow) X(ViewSettings)

// Opens, places and closes the main window's floating windows: the font
// information and slideshow panels of the Window menu and the view-settings
// popover below the gear button. It holds each while it is open and sets the
// check marks of their menu items from what is open, whichever road opened
// or closed it (the menu, a button, the panel's own close, the quit).
class PanelHost : public QObject
{
    Q_OBJECT
public:
    // A panel is a name in GLYVORA_PANELS (above), its row in kItems
    // (panelhost.cpp) and its making in make().
#define GLYVORA_PANEL_VALUE(name) name,
    enum class Panel { GLYVORA_PANELS(GLYVORA_PANEL_VALUE) };
#undef GLYVORA_PANEL_VALUE
#define GLYVORA_PANEL_ONE(name) +1
    static constexpr int kPanelCount = 0 GLYVORA_PANELS(GLYVORA_PANEL_ONE);
#undef GLYVORA_PANEL_ONE

    // `faceOnShow` tells whether a style is chosen, for the font information
    // a new panel starts with; `gearButton` is the popover's usual anchor.
    PanelHost(QWidget *mainWindow, FontDocument *document, Slideshow *slideshow, QWidget *gearButton,
              WindowShell *shell, std::function<bool()> faceOnShow);

    // Open: made and not yet closed; the popover only while it is shown.
    bool isOpen(Panel panel) const;
    PanelWindow *panel(Panel panel) const;
    // The view-settings popover while it is open, else null.
    ViewSettingsPanel *viewSettingsPanel() const;

    // Opens the panel, or closes it when it is open. The popover hangs below
    // `anchor`, the gear button when none is given.
    void toggle(Panel panel, QWidget *anchor = nullptr);
    // Closes the panel, if open; safe from inside the panel's own handlers.
    void close(Panel panel);

protected:
    // Follows the main window with the popover, and the popover's showing
    // and hiding with its check mark.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int index(Panel panel) { return int(panel); }
    PanelWindow *make(Panel panel);
    void placePopover();
    void updateCheckMarks();

    QWidget *m_window;
    FontDocument *m_document;
    Slideshow *m_slideshow;
    QWidget *m_gearButton;
    WindowShell *m_shell;
    std::function<bool()> m_faceOnShow;
    std::array<QPointer<PanelWindow>, kPanelCount> m_panels;
    QPointer<QWidget> m_popoverAnchor;
};
