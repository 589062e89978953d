/*
 * Registers the File, Help, View and Window menus in that order, with their named items, in the
 * registry. The registry's order becomes the menu bar's order when the bar is populated.
 */
#include "app/menubar.h"

#include "app/actionregistry.h"
#include "settings/localized.h"

#include <QAction>
#include <QMenu>

void MenuBar::build(ActionRegistry &registry)
{
    QMenu *file = registry.menu(QStringLiteral("FileMenu"), LocalizedMenu::kFile());
    registry.addSeparator(file, QStringLiteral("UntitledSeparator7"));
    QAction *quit = registry.addItem(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"));
    // The Qt menu role lets a platform move Quit, and About below, into its own application menu.
    quit->setMenuRole(QAction::QuitRole);

    QMenu *help = registry.menu(QStringLiteral("HelpMenu"), LocalizedMenu::kHelp());
    help->addSeparator();
    QAction *about = registry.addItem(help, QStringLiteral("AppAbout"), QStringLiteral("About"));
    about->setMenuRole(QAction::AboutRole);
    const QString name = QStringLiteral("Glyvora");
    // setText replaces the placeholder text given to addItem. A Japanese locale puts the name
    // before the Japanese wording, and every other locale gets "About Glyvora".
    if (LocalizedMenu::kLocal() == QLatin1String("ja"))
        about->setText(name + QStringLiteral("について"));
    else
        about->setText(QStringLiteral("About ") + name);

    // ---- Sidebar and slideshow items (until the full menu bar has them) ----
    QMenu *view = registry.menu(QStringLiteral("ViewMenu"), LocalizedMenu::kView());
    // Its keys come from shortcutsFor: Ctrl+Shift+L.
    registry.addItem(view, QStringLiteral("ViewMenuSidebar"), Localized::Hide_Sidebar());
    QMenu *window = registry.menu(QStringLiteral("WindowMenu"), LocalizedMenu::kWindow());
    // Its Ctrl+U is shared with Uncheck All and dispatched elsewhere.
    registry.addItem(window, QStringLiteral("WindowMenuSlideshow"), Localized::kSlideshow())->setCheckable(true);
}
