/*
 * Makes the menu bar's menus and items in a given ActionRegistry, one helper per menu. Each helper
 * asks the registry for its menu and then appends items, submenus and separators, so the order of
 * the calls is the order shown and the order of names(). Items made with Enabling::ByRule stay
 * disabled until a rule from setEnabler allows them. Standard items act on the focused widget or
 * the active window unless a reachable handler takes their place. Texts come from the localized
 * tables, read at build time.
 */
#include "menus/menubar.h"

#include "glyphtable/glyphlistmenu.h"
#include "menus/actionregistry.h"
#include "settings/localized.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

using Enabling = ActionRegistry::Enabling;

bool isJapanese()
{
    // Compares the interface language code with "ja"; the Help texts below that have no table
    // entry choose between Japanese and English with it.
    return LocalizedMenu::kLocal() == QLatin1String("ja");
}

void buildFileMenu(ActionRegistry &r)
{
    QMenu *file = r.menu(QStringLiteral("FileMenu"), LocalizedMenu::kFile());
    // Filled by the open-recent list.
    r.submenu(file, QStringLiteral("FileOpenRecent"), Localized::kOpenRecent());
    // Each separator has a name of its own, because the registry finds every entry by its name.
    r.addSeparator(file, QStringLiteral("UntitledSeparator"));
    r.addItem(file, QStringLiteral("FileSelectFontFile"), Localized::kSelectFontFile());
    r.addSeparator(file, QStringLiteral("UntitledSeparator9"));
    r.addItem(file, QStringLiteral("FileUpdateFontMenu"), Localized::Update_Font_Menu());
    r.addSeparator(file, QStringLiteral("UntitledSeparator6"));
    // A standard item closes the active window unless the window in front binds a handler to
    // FileClose.
    r.addStandardItem(file, QStringLiteral("FileClose"), LocalizedMenu::kFileClose(), StandardCommand::Close);
    r.addItem(file, QStringLiteral("FileSave"), Localized::kSave());
    // Belongs to the application menu of other systems, which a Linux menu bar lacks.
    r.addSeparator(file, QStringLiteral("FileSeparator1"))->setVisible(false);
    r.addItem(file, QStringLiteral("FileExportPDF"), Localized::kExportPDF());
    // Both entries are ByRule as well. In MenuEnabling::pass, All needs a font record with glyphs,
    // and Cheked needs at least one shown row that is checked.
    QMenu *exportList = r.submenu(file, QStringLiteral("FileExportGlyphList"), Localized::kExportList(),
                                  Enabling::ByRule);
    r.addItem(exportList, QStringLiteral("ExportGlyphListCheked"), Localized::kMenuChekedGlyphs(), Enabling::ByRule);
    r.addItem(exportList, QStringLiteral("ExportGlyphListAll"), Localized::kMenuAllGlyphs(), Enabling::ByRule);
    r.addSeparator(file, QStringLiteral("UntitledSeparator7"));
    // QuitRole lets Qt move the item into an application menu where the platform has one; on Linux
    // it stays at the end of File.
    r.addItem(file, QStringLiteral("FileQuit"), QCoreApplication::translate("Glyvora", "Quit"))->setMenuRole(QAction::QuitRole);
}

void buildEditMenu(ActionRegistry &r)
{
    QMenu *edit = r.menu(QStringLiteral("EditMenu"), LocalizedMenu::kEdit());
    r.addStandardItem(edit, QStringLiteral("EditUndo"), QCoreApplication::translate("Glyvora", "&Undo"), StandardCommand::Undo);
    r.addStandardItem(edit, QStringLiteral("EditRedo"), QCoreApplication::translate("Glyvora", "Redo"), StandardCommand::Redo);
    r.addSeparator(edit, QStringLiteral("EditSeparator1"));
    r.addStandardItem(edit, QStringLiteral("EditCut"), LocalizedMenu::kCut(), StandardCommand::Cut);
    r.addStandardItem(edit, QStringLiteral("EditCopy"), LocalizedMenu::kCopy(), StandardCommand::Copy);
    // Enabled by the rules only while a row is selected (selectedRow >= 0), and not while a
    // running slideshow owns a list that has rows.
    r.addItem(edit, QStringLiteral("EditCopyGID"), Localized::Copy_GID(), Enabling::ByRule);
    r.addItem(edit, QStringLiteral("EditCopyNameCID"), Localized::Copy_Name_CID(), Enabling::ByRule);
    r.addStandardItem(edit, QStringLiteral("EditPaste"), LocalizedMenu::kPaste(), StandardCommand::Paste);
    r.addStandardItem(edit, QStringLiteral("EditClear"), LocalizedMenu::kDelete(), StandardCommand::Delete);
    r.addSeparator(edit, QStringLiteral("EditSeparator2"));
    r.addStandardItem(edit, QStringLiteral("EditSelectAll"), LocalizedMenu::kSelectAll(), StandardCommand::SelectAll);
    // Never shown and never bound: hidden items take no key either.
    r.addSeparator(edit, QStringLiteral("UntitledSeparator2"))->setVisible(false);
    r.addItem(edit, QStringLiteral("EditFind"), Localized::kFind())->setVisible(false);
}

void buildViewMenu(ActionRegistry &r)
{
    QMenu *view = r.menu(QStringLiteral("ViewMenu"), LocalizedMenu::kView());
    // The rules enable it only while there is a view to fit.
    r.addItem(view, QStringLiteral("ViewMenuZoomToFit"), Localized::kMenuZoomToFit(), Enabling::ByRule);
    r.addItem(view, QStringLiteral("ViewMenuZoomIn"), Localized::kMenuZoomIn());
    r.addItem(view, QStringLiteral("ViewZoomInMore"), Localized::kMenuZoomInMore());
    r.addItem(view, QStringLiteral("ViewMenuZoomOut"), Localized::kMenuZoomOut());
    r.addItem(view, QStringLiteral("ViewZoomOutMore"), Localized::kMenuZoomOutMore());
    r.addSeparator(view, QStringLiteral("UntitledSeparator5"));
    r.addItem(view, QStringLiteral("ViewMenuSidebar"), Localized::Hide_Sidebar());
    // Checkable: its check mark is set by an update hook, since every pass rewrites the enabled
    // states.
    r.addItem(view, QStringLiteral("ViewMenuSetting"), Localized::View_Setting())->setCheckable(true);
}

void buildListMenu(ActionRegistry &r)
{
    QMenu *list = r.menu(QStringLiteral("SortMenu"), Localized::kList());
    // The list commands' items, their order and the separators come from the
    // commands' table, which the list-settings pop-up is made from too (the
    // texts before a font is chosen).
    for (const ListMenuItem &item : listMenuItems(ListMenuState(), ListPlace::ListMenu)) {
        if (item.separator)
            r.addSeparator(list, item.name);
        else
            r.addItem(list, item.name, item.text, Enabling::ByRule);
    }
}

void buildWindowMenu(ActionRegistry &r)
{
    QMenu *window = r.menu(QStringLiteral("WindowMenu"), LocalizedMenu::kWindow());
    r.addStandardItem(window, QStringLiteral("WindowMinimize"), LocalizedMenu::kMinimize(), StandardCommand::Minimize);
    r.addStandardItem(window, QStringLiteral("WindowZoom"), LocalizedMenu::kZoom(), StandardCommand::Zoom);
    r.addSeparator(window, QStringLiteral("UntitledSeparator3"));
    r.addItem(window, QStringLiteral("WindowMenuFontInfo"), Localized::kFontInfo())->setCheckable(true);
    // Shares Ctrl+U with Uncheck All, so its text shows the key but the action itself carries
    // none.
    r.addItem(window, QStringLiteral("WindowMenuSlideshow"), Localized::kSlideshow())->setCheckable(true);
    r.addSeparator(window, QStringLiteral("WindowSeparator1"));
    r.addStandardItem(window, QStringLiteral("WindowBringAlltoFront"), LocalizedMenu::kBringAllToFront(),
                      StandardCommand::BringAllToFront);
}

void buildHelpMenu(ActionRegistry &r)
{
    QMenu *help = r.menu(QStringLiteral("HelpMenu"), LocalizedMenu::kHelp());
    const QString name = QStringLiteral("Glyvora");
    r.addItem(help, QStringLiteral("HelpWebsite"), isJapanese() ? QStringLiteral("ウェブサイト") : QStringLiteral("Website"));
    r.addItem(help, QStringLiteral("HelpChangeLog"), LocalizedMenu::kChangeLog());
    // A Linux menu bar has no application menu: About ends the Help menu.
    if (!r.action(QStringLiteral("AppAbout")))
        help->addSeparator();
    QAction *about = r.addItem(help, QStringLiteral("AppAbout"),
                               isJapanese() ? name + QStringLiteral("について") : QStringLiteral("About ") + name);
    about->setMenuRole(QAction::AboutRole);
}

} // namespace

// Each menu is appended to the bar's order the first time it is asked for, so this call order
// fixes the order of the bar.
void MenuBar::build(ActionRegistry &registry)
{
    buildFileMenu(registry);
    buildEditMenu(registry);
    buildViewMenu(registry);
    buildListMenu(registry);
    buildWindowMenu(registry);
    buildHelpMenu(registry);

    // Items of other parts of the program follow here, each block with its
    // keys in ActionRegistry::shortcutsFor.
}
