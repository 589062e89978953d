/*
 * Keeps the menu bar's menus in one registry for the whole process and hands out menus and items
 * by objectName, making each only on first request. menu(), addItem() and addSeparator() return
 * the existing object when the name is already known, so a repeated build does not add an item
 * twice. action() searches every registered menu's own action and then its items, in menu order.
 * The registry deletes the top-level menus it holds when it goes.
 */
#include "app/actionregistry.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace {

// Set by instance() and reset to null by destroy(), so a later instance() makes a fresh registry.
ActionRegistry *g_registry = nullptr;

} // namespace

ActionRegistry::ActionRegistry() = default;

ActionRegistry::~ActionRegistry()
{
    qDeleteAll(m_menus);
}

ActionRegistry &ActionRegistry::instance()
{
    if (!g_registry)
        g_registry = new ActionRegistry();
    return *g_registry;
}

void ActionRegistry::destroy()
{
    delete g_registry;
    g_registry = nullptr;
}

// FileQuit takes the platform's Quit bindings, with Ctrl+Q only when those are empty. Every other
// name except ViewMenuSidebar gets no keys.
QList<QKeySequence> ActionRegistry::shortcutsFor(const QString &name)
{
    if (name == QLatin1String("FileQuit")) {
        // Some platforms define no Quit key; Ctrl+Q is the desktop's usual one.
        QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
        if (keys.isEmpty())
            keys = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
        return keys;
    }
    // Ctrl+Alt+L locks the screen on these desktops.
    if (name == QLatin1String("ViewMenuSidebar"))
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)};
    return {};
}

QMenu *ActionRegistry::menu(const QString &name, const QString &title)
{
    for (QMenu *m : std::as_const(m_menus)) {
        if (m->objectName() == name)
            return m;
    }
    auto *m = new QMenu(title);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus.append(m);
    return m;
}

QAction *ActionRegistry::addItem(QMenu *menu, const QString &name, const QString &text)
{
    // The name is looked up across all menus. If another menu already uses it, that item is
    // returned and `menu` gets nothing.
    if (QAction *existing = action(name))
        return existing;
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    a->setShortcuts(shortcutsFor(name));
    return a;
}

QAction *ActionRegistry::addSeparator(QMenu *menu, const QString &name)
{
    if (QAction *existing = action(name))
        return existing;
    QAction *a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

QAction *ActionRegistry::action(const QString &name) const
{
    for (QMenu *m : m_menus) {
        if (m->menuAction()->objectName() == name)
            return m->menuAction();
        const QList<QAction *> actions = m->actions();
        for (QAction *a : actions) {
            if (a->objectName() == name)
                return a;
        }
    }
    return nullptr;
}

void ActionRegistry::populate(QMenuBar *bar) const
{
    for (QMenu *m : m_menus)
        bar->addMenu(m);
}
