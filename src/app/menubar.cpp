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
    quit->setMenuRole(QAction::QuitRole);

    QMenu *help = registry.menu(QStringLiteral("HelpMenu"), LocalizedMenu::kHelp());
    help->addSeparator();
    QAction *about = registry.addItem(help, QStringLiteral("AppAbout"), QStringLiteral("About"));
    about->setMenuRole(QAction::AboutRole);
    const QString name = QStringLiteral("Glyvora");
    if (LocalizedMenu::kLocal() == QLatin1String("ja"))
        about->setText(name + QStringLiteral("について"));
    else
        about->setText(QStringLiteral("About ") + name);

    // --- List menu (glyph list commands) ---------------------------------
    // The window binds these items by name; their keys come from the
    // shortcut table. Items made earlier in this build are kept as they are.
    QMenu *list = registry.menu(QStringLiteral("SortMenu"), Localized::kList());
    registry.addItem(list, QStringLiteral("ListAutoSelect"), Localized::Auto_Detection());
    registry.addSeparator(list, QStringLiteral("UntitledSeparator0"));
    registry.addItem(list, QStringLiteral("ListCheckBox"), Localized::kMenu_Check_Box_ascending());
    registry.addItem(list, QStringLiteral("ListGID"), Localized::kMenu_GID_ascending());
    registry.addItem(list, QStringLiteral("List_xMin"), Localized::kMenu_xMin_ascending());
    registry.addItem(list, QStringLiteral("List_yMin"), Localized::kMenu_yMin_ascending());
    registry.addItem(list, QStringLiteral("List_xMax"), Localized::kMenu_xMax_descending());
    registry.addItem(list, QStringLiteral("List_yMax"), Localized::kMenu_yMax_descending());
    registry.addSeparator(list, QStringLiteral("UntitledSeparator4"));
    registry.addItem(list, QStringLiteral("ListExtractVORG"), Localized::Extract_VORG());
    registry.addSeparator(list, QStringLiteral("UntitledSeparator1"));
    registry.addItem(list, QStringLiteral("ListUncheckedAll"), Localized::kUncheckedAll());
}
