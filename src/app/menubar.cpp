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

    // Glyph list: copying the selected row (Edit) and exporting the list as
    // CSV (File > Export List), whose submenu stands before the File menu's
    // last separator.
    QMenu *edit = registry.menu(QStringLiteral("EditMenu"), LocalizedMenu::kEdit());
    registry.addItem(edit, QStringLiteral("EditCopyGID"), Localized::Copy_GID());
    registry.addItem(edit, QStringLiteral("EditCopyNameCID"), Localized::Copy_Name_CID());
    QMenu *exportList = registry.submenu(file, QStringLiteral("FileExportGlyphList"), Localized::kExportList(),
                                         registry.action(QStringLiteral("UntitledSeparator7")));
    registry.addItem(exportList, QStringLiteral("ExportGlyphListCheked"), Localized::kMenuChekedGlyphs());
    registry.addItem(exportList, QStringLiteral("ExportGlyphListAll"), Localized::kMenuAllGlyphs());
    // PDF export (File > Export PDF...). Until the full File menu is built
    // here, the item stands at the end of the File menu.
    registry.addItem(file, QStringLiteral("FileExportPDF"), Localized::kExportPDF());
}
