#pragma once

#include "menus/standardcommands.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;

// The menu bar's menus and items, each made once and found by its item name
// (its objectName), with its keys from one shortcut table. Windows show the
// menus (populate()); nobody else builds menus.
//
// How to wire an item
// -------------------
//   ActionRegistry &r = ActionRegistry::instance();
//   r.setHandler("FileExportPDF", [this] { exportPdf(); }, this);
//   r.setEnabler("FileExportPDF", [this] { return ft() != nullptr; }, this);
//
// - setHandler(name, run, context): what choosing the item does. Do not
//   connect QAction::triggered yourself: the registry runs the handler that
//   is reachable from the window in front, and an item without one stays
//   disabled.
// - setEnabler(name, rule, context): when the item may be chosen. Without a
//   rule an item is enabled whenever its handler is reachable (the "auto"
//   items); the items made with Enabling::ByRule need a rule as well, else
//   they stay disabled. Never call QAction::setEnabled on an item: every pass
//   sets every item's state anew.
// - addUpdateHook(hook, context): runs at the start of every pass, before the
//   rules are asked: the place to compute what several rules share once, and
//   to set check marks and changing texts (setItemText()).
// - context: the object the binding belongs to; the binding goes with it.
//   When it is a widget, the binding is reachable only while that widget's
//   window is in front, or a window whose parent chain leads to it (a tool
//   panel, a popover of the main window). Without a widget context the
//   binding belongs to the application and is reachable from every window,
//   after the front window's own. Window code passes the window (`this`).
//   A second call with the same name and context replaces the first.
// - Standard items (Undo, Redo, Cut, Copy, Paste, Delete, Select All, Close,
//   Minimize, Zoom, Bring All to Front) act on the focused widget or the
//   active window by themselves (StandardCommands); a handler bound to one of
//   them and reachable from the window in front takes their place (the
//   covered-character-set window's Close).
// - Submenu holders (FileOpenRecent, FileExportGlyphList) are enabled by their
//   rule when they have one, else exactly when one of their entries is, so an
//   enabled entry is always reachable. Entries that are not registry items
//   (the open-recent list) keep the state their owner gives them.
//
// When states are brought up to date: before every menu of the bar opens
// (aboutToShow) and before every Ctrl or Alt key is matched against the
// shortcuts (an application-wide filter on ShortcutOverride), so a shortcut
// always sees the same states as the menu would. updateStates() runs a pass
// by hand (tests; code that reads isEnabled()).
//
// Keys shared by several items (Ctrl+U: Uncheck All and Slideshow) are set on
// none of them: their texts show the key after a tab, and one shortcut per
// window runs a pass and chooses the first enabled item in menu order. Two
// actions with one key would make Qt fire neither.
//
// The registry belongs to no window and not to the application object: it
// is made on first use and lives until destroy(), which the application
// calls before it goes, since menus are widgets.
class ActionRegistry : public QObject
{
    Q_OBJECT
public:
    // How an item without a rule of its own is enabled.
    enum class Enabling {
        Auto,   // whenever a handler for it is reachable
        ByRule, // only when its rule (setEnabler) says so
    };

    static ActionRegistry &instance();
    // Deletes the registry with its menus and items; the next instance() starts anew.
    static void destroy();

    // The keys of an item from the shortcut table; empty for an item without.
    static QList<QKeySequence> shortcutsFor(const QString &name);
    // The groups of items that share one key, each in menu order.
    static QList<QStringList> sharedShortcutGroups();

    // A menu of the menu bar, made on first use and appended to the bar's order.
    QMenu *menu(const QString &name, const QString &title);
    // A submenu appended to `parent`, held by an item named `name`.
    QMenu *submenu(QMenu *parent, const QString &name, const QString &title,
                   Enabling enabling = Enabling::Auto);
    // An item appended to a menu, made on first use, with its keys.
    QAction *addItem(QMenu *menu, const QString &name, const QString &text, Enabling enabling = Enabling::Auto);
    // An item that runs a standard command unless the window in front binds a handler.
    QAction *addStandardItem(QMenu *menu, const QString &name, const QString &text, StandardCommand command);
    QAction *addSeparator(QMenu *menu, const QString &name);
    // Changes an item's text; an item of a shared key keeps showing its key.
    void setItemText(const QString &name, const QString &text);

    // An item or a menu's own action by name; null when there is none.
    QAction *action(const QString &name) const;
    // A menu or submenu by name; null when there is none.
    QMenu *menuNamed(const QString &name) const;
    // Every name made, menus and items, in the order they were made.
    QStringList names() const { return m_order; }
    QList<QMenu *> menus() const { return m_menus; }
    // Adds every menu, in order, to a window's menu bar, and gives that
    // window the shortcuts of the shared keys.
    void populate(QMenuBar *bar);

    void setHandler(const QString &name, std::function<void()> run, QObject *context = nullptr);
    void setEnabler(const QString &name, std::function<bool()> rule, QObject *context = nullptr);
    void addUpdateHook(std::function<void()> hook, QObject *context = nullptr);
    // True when choosing the item would run a handler bound to it (not a standard command).
    bool hasReachableHandler(const QString &name) const;

    // Brings every item's enabled state up to date for the window in front.
    void updateStates();
    // What choosing an item does now, whatever its enabled state says: its
    // reachable handler, else its standard command.
    void run(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding
    {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> run;
        std::function<bool()> rule;
    };
    struct Item
    {
        QPointer<QAction> action;
        Enabling enabling = Enabling::Auto;
        bool standard = false;
        StandardCommand command = StandardCommand::Undo;
        QPointer<QMenu> submenu;
        bool separator = false;
        bool menu = false;
    };

    ActionRegistry();
    ~ActionRegistry() override;

    QAction *registerAction(QAction *a, const QString &name, Item item);
    void runSharedKey(const QStringList &group);
    // The window in front and the windows its parent chain leads to.
    QList<QWidget *> frontChain() const;
    const Binding *reachable(const QList<Binding> &bindings, const QList<QWidget *> &chain) const;
    void bind(QList<Binding> &bindings, Binding binding);
    bool declinedByTextField(const QKeyEvent *event) const;

    QList<QMenu *> m_menus;
    QStringList m_order;
    QHash<QString, Item> m_items;
    QHash<QString, QList<Binding>> m_handlers;
    QHash<QString, QList<Binding>> m_rules;
    QList<Binding> m_hooks;
    // The shared-key shortcuts given to windows; they go with the registry.
    QList<QPointer<QObject>> m_sharedKeyShortcuts;
    QPointer<QWidget> m_lastBoundWindow;
};
