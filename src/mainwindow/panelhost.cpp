#include "mainwindow/panelhost.h"

#include "document/fontdocument.h"
#include "helpers/windowrect.h"
#include "mainwindow/slideshow.h"
#include "mainwindow/windowshell.h"
#include "menus/actionregistry.h"
#include "panels/fontinfopanel.h"
#include "panels/slideshowpanel.h"
#include "panels/viewsettingspanel.h"
#include "widgets/windowex.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <iterator>

namespace {

using Panel = PanelHost::Panel;

// A panel's row: the menu item that toggles it and the milestone each toggle
// traces (WindowShell::trace), so no panel is traced under another's name.
struct PanelItem
{
    Panel panel;
    const char *item;
    const char *trace;
};

// One row for each panel, in the order of PanelHost::Panel.
constexpr PanelItem kItems[] = {
    {Panel::FontInfo, "WindowMenuFontInfo", "panel:info"},
    {Panel::Slideshow, "WindowMenuSlideshow", "panel:slideshow"},
    {Panel::ViewSettings, "ViewMenuSetting", "panel:view-settings"},
};

constexpr bool rowsFollowThePanels()
{
    for (size_t i = 0; i < std::size(kItems); ++i) {
        if (kItems[i].panel != Panel(i))
            return false;
    }
    return true;
}

static_assert(std::size(kItems) == size_t(PanelHost::kPanelCount), "every panel has its row");
static_assert(rowsFollowThePanels(), "the rows stand in the order of PanelHost::Panel");

const PanelItem &itemOf(Panel panel)
{
    return kItems[int(panel)];
}

void setItemChecked(const QString &name, bool checked)
{
    if (QAction *item = ActionRegistry::instance().action(name)) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

} // namespace

PanelHost::PanelHost(QWidget *mainWindow, FontDocument *document, Slideshow *slideshow, QWidget *gearButton,
                     WindowShell *shell, std::function<bool()> faceOnShow)
    : QObject(mainWindow)
    , m_window(mainWindow)
    , m_document(document)
    , m_slideshow(slideshow)
    , m_gearButton(gearButton)
    , m_shell(shell)
    , m_faceOnShow(std::move(faceOnShow))
{
    ActionRegistry &actions = ActionRegistry::instance();
    // The items are checkable, so a click flips the mark before the handler
    // runs; the marks are set again from what is really open.
    for (const PanelItem &row : kItems)
        actions.setHandler(QLatin1String(row.item), [this, panel = row.panel] { toggle(panel); }, mainWindow);
    actions.addUpdateHook([this] { updateCheckMarks(); }, mainWindow);
    mainWindow->installEventFilter(this);
    updateCheckMarks();
}

PanelWindow *PanelHost::panel(Panel which) const
{
    return m_panels.at(index(which));
}

bool PanelHost::isOpen(Panel which) const
{
    PanelWindow *open = panel(which);
    if (which == Panel::ViewSettings)
        return open && open->isVisible();
    return open != nullptr;
}

void PanelHost::updateCheckMarks()
{
    for (const PanelItem &row : kItems)
        setItemChecked(QLatin1String(row.item), isOpen(row.panel));
}

void PanelHost::close(Panel which)
{
    if (PanelWindow *open = panel(which)) {
        m_panels[index(which)] = nullptr;
        // Its close stores its rectangle; the panel goes later, so a close
        // picture that asked for this is still there when its handler returns.
        open->close();
    }
    updateCheckMarks();
}

ViewSettingsPanel *PanelHost::viewSettingsPanel() const
{
    return qobject_cast<ViewSettingsPanel *>(panel(Panel::ViewSettings));
}

void PanelHost::toggle(Panel which, QWidget *anchor)
{
    if (m_shell)
        m_shell->trace(QLatin1String(itemOf(which).trace));
    if (isOpen(which)) {
        close(which);
        return;
    }
    // A popover hidden some other way is dropped; each opening builds a new
    // one from the preferences.
    close(which);

    PanelWindow *opened = make(which);
    m_panels[index(which)] = opened;
    // The panel closes by itself too (its close button, the quit): from then
    // on nothing may reach it through the host.
    connect(opened, &PanelWindow::closed, this, [this, which, opened] {
        if (panel(which) == opened)
            m_panels[index(which)] = nullptr;
        updateCheckMarks();
    });
    if (which == Panel::ViewSettings) {
        m_popoverAnchor = anchor ? anchor : m_gearButton;
        opened->installEventFilter(this);
        placePopover();
    } else {
        opened->restoreRectangle();
    }
    opened->show();
    if (which == Panel::ViewSettings)
        opened->raise();
    updateCheckMarks();
    if (which == Panel::FontInfo)
        WindowEx::AdjustWindow(opened);
}

PanelWindow *PanelHost::make(Panel which)
{
    switch (which) {
    case Panel::FontInfo: {
        auto *panel = new FontInfoPanel(m_document, m_window);
        if (m_faceOnShow() && m_document->record())
            panel->setFontInfo(m_document->record());
        else
            panel->ResetControls();
        return panel;
    }
    case Panel::Slideshow: {
        auto *panel = new SlideshowPanel(m_document, m_window);
        connect(panel, &SlideshowPanel::runRequested, m_slideshow, &Slideshow::armSlideshowWait);
        connect(panel, &SlideshowPanel::stopRequested, m_slideshow, &Slideshow::stop);
        return panel;
    }
    case Panel::ViewSettings:
        break;
    }
    return new ViewSettingsPanel(m_document, m_window);
}

void PanelHost::placePopover()
{
    PanelWindow *popover = panel(Panel::ViewSettings);
    if (!popover || !m_popoverAnchor)
        return;
    const QWidget *anchor = m_popoverAnchor;
    // Centred below the anchor, kept inside the usable area of its screen.
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    QRect rect(QPoint(below.x() - popover->width() / 2, below.y()), popover->size());
    QScreen *screen = QGuiApplication::screenAt(below);
    if (!screen)
        screen = anchor->screen();
    if (screen)
        rect = WindowEx::adjustRect(rect, screen->availableGeometry(), popover->minimumSize(), false);
    popover->setGeometry(rect);
}

bool PanelHost::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::Move || type == QEvent::Resize))
        placePopover();
    else if (watched == panel(Panel::ViewSettings) && (type == QEvent::Show || type == QEvent::Hide))
        updateCheckMarks();
    return false;
}
