// The main window's menu commands: what its items do, when they may be
// chosen, and the zoom commands, which go the zoom slider's way.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "document/fontdocument.h"
#include "mainwindow/glyphlistpane.h"
#include "menus/menuenabling.h"
#include "panels/viewsettingspanel.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QTableView>

#include <algorithm>

void MainWindow::AddMenuHandlers()
{
    ActionRegistry &r = ActionRegistry::instance();
    r.setHandler(QStringLiteral("ViewMenuZoomIn"), [this] { zoomBy(10); }, this);
    r.setHandler(QStringLiteral("ViewMenuZoomOut"), [this] { zoomBy(-10); }, this);
    r.setHandler(QStringLiteral("ViewZoomInMore"), [this] { zoomBy(100); }, this);
    r.setHandler(QStringLiteral("ViewZoomOutMore"), [this] { zoomBy(-100); }, this);
    r.setHandler(QStringLiteral("ViewMenuZoomToFit"), [this] { GlyphViewer->setZoomFit(); }, this);

    // One pass over the window's state per update; the rules only read it.
    r.addUpdateHook([this] { EnableMenuItems(); }, this);
    for (const QString &name : MenuEnabling::ruledItems())
        r.setEnabler(name, [this, name] { return m_menuEnabled.contains(name); }, this);
}

void MainWindow::EnableMenuItems()
{
    MenuEnabling::Inputs in;
    in.hasView = GlyphViewer != nullptr;
    in.rowCount = m_document->rowCount();
    in.selectedRow = m_document->selectedRow();
    const FontRecordConstPtr &record = ft();
    in.hasRecord = record != nullptr;
    in.glyphCount = m_document->table().glyphCount();
    in.searchEmpty = m_listPane->searchField()->text().isEmpty();
    if (record) {
        in.has_vmtx = record->has_vmtx;
        in.has_VORG = record->has_VORG;
        in.isEmptyVORG = record->isEmptyVORG;
    }
    in.anyRowChecked = [this] {
        const GlyphTable &table = m_document->table();
        const std::vector<int> &rows = m_document->rows();
        return std::any_of(rows.cbegin(), rows.cend(), [&table](int gid) { return table.isChecked(gid); });
    };
    in.listEnabled = ListboxGlyph->isEnabled();
    in.viewSettingShown = pw && pw->isVisible();
    in.fontInfoOpen = isFontInfoPanelOpen();

    const MenuEnabling::Result result = MenuEnabling::pass(in);
    m_menuEnabled = result.enabled;
    ActionRegistry &r = ActionRegistry::instance();
    if (result.extractVORGText)
        r.setItemText(QStringLiteral("ListExtractVORG"), *result.extractVORGText);
    if (QAction *setting = r.action(QStringLiteral("ViewMenuSetting")))
        setting->setChecked(result.viewSettingChecked);
    if (QAction *info = r.action(QStringLiteral("WindowMenuFontInfo")))
        info->setChecked(result.fontInfoChecked);
}

int MainWindow::zoomStep(int zoom, int step, int minimum, int maximum)
{
    // The bounds are reached exactly; a zoom that was ever outside them
    // comes back inside with the first step.
    return std::clamp(zoom + step, minimum, maximum);
}

void MainWindow::zoomBy(int step)
{
    const int zoom = zoomStep(useSizeGlyphView, step, Slider1->minimum(), Slider1->maximum());
    // A change of the slider stores and draws the new zoom (Slider1_ValueChanged).
    Slider1->setValue(zoom);
    if (useSizeGlyphView != Slider1->value())
        setViewMenuSize(Slider1->value());
    RefreshGlyphViewer();
}
