// The main window's side of the font-information panel: the Window menu item
// that opens and closes it, its rectangle between openings, and the reference
// the application reads at quit.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "mainwindow/windowshell.h"
#include "panels/fontinfopanel.h"
#include "settings/preferences.h"
#include "widgets/windowex.h"

#include <QAction>

namespace {

const QString kFontInfoItem = QStringLiteral("WindowMenuFontInfo");
const QString kSlideshowItem = QStringLiteral("WindowMenuSlideshow");

void setItemChecked(const QString &name, bool checked)
{
    if (QAction *item = ActionRegistry::instance().action(name))
        item->setChecked(checked);
}

} // namespace

void MainWindow::createPanelToggles()
{
    ActionRegistry &actions = ActionRegistry::instance();
    // The items are checkable, so a click flips the mark before the handler
    // runs; each handler sets it again from what is really open.
    actions.setHandler(kFontInfoItem, [this] { ShowCloseFontInfoPanel(); }, this);
    actions.setHandler(kSlideshowItem, [this] {
        ShowCloseSlideshowPanel();
        setItemChecked(kSlideshowItem, isSlideshowPanelOpen());
    }, this);
    // The marks follow what is open in every enabling pass as well.
    actions.addUpdateHook([this] { setItemChecked(kSlideshowItem, isSlideshowPanelOpen()); }, this);
    setItemChecked(kFontInfoItem, isFontInfoPanelOpen());
    setItemChecked(kSlideshowItem, isSlideshowPanelOpen());
}

void MainWindow::ShowCloseFontInfoPanel()
{
    if (m_services.shell)
        m_services.shell->trace(QStringLiteral("panel:info"));

    if (auto *open = qobject_cast<FontInfoPanel *>(myInfoPanel.data())) {
        open->storeRectangle();
        // The close deletes the panel later; its close handler has already
        // cleared the reference and the mark by then. Both again here, in
        // case the close was refused.
        open->close();
        myInfoPanel = nullptr;
        setItemChecked(kFontInfoItem, false);
        return;
    }

    auto *panel = new FontInfoPanel(m_document, this);
    // The panel closes by itself too (its close button, the quit): from then
    // on nothing may reach it through the reference.
    connect(panel, &FontInfoPanel::closed, this, [this, panel] {
        if (myInfoPanel.data() != panel)
            return;
        myInfoPanel = nullptr;
        setItemChecked(kFontInfoItem, false);
    });
    myInfoPanel = panel;
    WindowEx::SetWindowBounds(panel, Preferences::pInfoPanelLeft, Preferences::pInfoPanelTop,
                              Preferences::pInfoPanelWidth, Preferences::pInfoPanelHeight);
    WindowEx::AdjustWindow(panel);
    if (PopupMenuStyle->currentIndex() >= 0 && ft())
        panel->setFontInfo(ft());
    else
        panel->ResetControls();
    panel->show();
    setItemChecked(kFontInfoItem, true);
    WindowEx::AdjustWindow(panel);
}
