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

    // Panel toggling: the Window menu's two panel items, checked while their
    // panel is open (the main window keeps the marks).
    QMenu *window = registry.menu(QStringLiteral("WindowMenu"), LocalizedMenu::kWindow());
    registry.addSeparator(window, QStringLiteral("UntitledSeparator3"));
    QAction *fontInfo = registry.addItem(window, QStringLiteral("WindowMenuFontInfo"), Localized::kFontInfo());
    fontInfo->setCheckable(true);
    QAction *slideshow = registry.addItem(window, QStringLiteral("WindowMenuSlideshow"), Localized::kSlideshow());
    slideshow->setCheckable(true);
}
