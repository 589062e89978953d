#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The menu bar's menus and items, each made once and found by its item name
// (its objectName), with its keys from one shortcut table. Windows show the
// menus and connect the items they handle; nobody else builds menus.
//
// The registry belongs to no window and not to the application object: it
// is made on first use and lives until destroy(), which the application
// calls before it goes, since menus are widgets.
class ActionRegistry : public QObject
{
    Q_OBJECT
public:
    static ActionRegistry &instance();
    // Deletes the registry with its menus and items; the next instance() starts anew.
    static void destroy();

    // The keys of an item from the shortcut table; empty for an item without.
    static QList<QKeySequence> shortcutsFor(const QString &name);

    // A menu of the menu bar, made on first use and appended to the bar's order.
    QMenu *menu(const QString &name, const QString &title);
    // An item appended to a menu, made on first use, with its keys.
    QAction *addItem(QMenu *menu, const QString &name, const QString &text);
    QAction *addSeparator(QMenu *menu, const QString &name);
    // A submenu of a menu, made on first use and placed before `before` (at
    // the end when null); its menu action carries the name.
    QMenu *submenu(QMenu *menu, const QString &name, const QString &title, QAction *before = nullptr);

    // An item or a menu's own action by name, submenus included; null when there is none.
    QAction *action(const QString &name) const;
    QList<QMenu *> menus() const { return m_menus; }
    // Adds every menu, in order, to a window's menu bar.
    void populate(QMenuBar *bar) const;

private:
    ActionRegistry();
    ~ActionRegistry() override;

    QList<QMenu *> m_menus;
};
