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

    // ---- Open Recent, Select Font File, Update Font Menu -------------------
    // The first six entries of the File menu. Made only where missing, so a
    // fuller menu bar that already holds them keeps its own.
    {
        QAction *before = file->actions().value(0);
        const auto moveToPlace = [file, before](QAction *item) {
            file->removeAction(item);
            file->insertAction(before, item);
        };
        if (!registry.action(QStringLiteral("FileOpenRecent"))) {
            // Filled by the main window each time it opens.
            auto *recent = new QMenu(Localized::kOpenRecent(), file);
            recent->setObjectName(QStringLiteral("FileOpenRecent"));
            recent->menuAction()->setObjectName(QStringLiteral("FileOpenRecent"));
            file->insertMenu(before, recent);
        }
        const struct {
            const char *name;
            QString text; // empty for a separator
        } items[] = {
            {"UntitledSeparator", {}},
            {"FileSelectFontFile", Localized::kSelectFontFile()},
            {"UntitledSeparator9", {}},
            {"FileUpdateFontMenu", Localized::Update_Font_Menu()},
            {"UntitledSeparator6", {}},
        };
        for (const auto &item : items) {
            const QString name = QLatin1String(item.name);
            if (registry.action(name))
                continue;
            moveToPlace(item.text.isEmpty() ? registry.addSeparator(file, name)
                                            : registry.addItem(file, name, item.text));
        }
    }
}
