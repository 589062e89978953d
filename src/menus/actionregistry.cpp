#include "menus/actionregistry.h"

#include "glyphtable/glyphlistmenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <optional>

namespace {

ActionRegistry *g_registry = nullptr;

QList<QKeySequence> standardOr(QKeySequence::StandardKey key, const QKeySequence &fallback)
{
    // Some platforms define no key for a standard command (Quit on a bare
    // X11 session, Save As); the desktop's usual one stands in.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys = {fallback};
    return keys;
}

// The items whose keys a focused text field keeps for its own editing.
const QStringList &textEditingItems()
{
    static const QStringList names = {
        QStringLiteral("EditUndo"), QStringLiteral("EditRedo"),  QStringLiteral("EditCut"),
        QStringLiteral("EditCopy"), QStringLiteral("EditPaste"), QStringLiteral("EditSelectAll"),
    };
    return names;
}

const char *const kSharedKeyProperty = "glyvoraSharedKey";

} // namespace

ActionRegistry::ActionRegistry()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ActionRegistry::~ActionRegistry()
{
    // A window that outlives the registry must not keep a key that runs nothing.
    for (const QPointer<QObject> &shortcut : std::as_const(m_sharedKeyShortcuts))
        delete shortcut.data();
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

// The one shortcut table. Chords of other desktops become Ctrl (Command) and
// Alt (Option). Ctrl+Alt+L and Ctrl+Alt+arrows lock the screen and switch
// workspaces on Linux desktops, so the sidebar and the arrow sorts take
// Ctrl+Shift+L and Ctrl+Alt+1 to 4. "+" is typed with Shift on most layouts,
// which X11 delivers as Ctrl++, so Zoom In also takes Ctrl+= and Zoom In More
// takes Ctrl+Alt+= (Ctrl+Shift++ cannot be typed there); Zoom Out More takes
// the matching Ctrl+Alt+- first and keeps Ctrl+Shift+-. A menu shows an
// item's first key: Zoom In shows Ctrl+=, written as Zoom In More is. The
// List menu's keys are in the list commands' table (glyphlistmenu), which the
// list-settings pop-up shows too.
QList<QKeySequence> ActionRegistry::shortcutsFor(const QString &name)
{
    using K = QKeySequence;
    if (const std::optional<ListCommand> command = listCommandOfItem(name)) {
        const QKeySequence key = listCommandShortcut(*command);
        return key.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{key};
    }
    static const QHash<QString, QList<QKeySequence>> fixed = {
        {QStringLiteral("FileSelectFontFile"), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}},
        {QStringLiteral("FileUpdateFontMenu"), {K(Qt::CTRL | Qt::Key_R)}},
        {QStringLiteral("FileExportPDF"), {K(Qt::CTRL | Qt::Key_E)}},
        {QStringLiteral("EditCopyGID"), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
        {QStringLiteral("EditCopyNameCID"), {K(Qt::CTRL | Qt::ALT | Qt::Key_C)}},
        {QStringLiteral("ViewMenuZoomToFit"), {K(Qt::CTRL | Qt::Key_0)}},
        {QStringLiteral("ViewMenuZoomIn"), {K(Qt::CTRL | Qt::Key_Equal), K(Qt::CTRL | Qt::Key_Plus)}},
        {QStringLiteral("ViewZoomInMore"), {K(Qt::CTRL | Qt::ALT | Qt::Key_Equal)}},
        {QStringLiteral("ViewMenuZoomOut"), {K(Qt::CTRL | Qt::Key_Minus)}},
        {QStringLiteral("ViewZoomOutMore"), {K(Qt::CTRL | Qt::ALT | Qt::Key_Minus), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus)}},
        {QStringLiteral("ViewMenuSidebar"), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}},
        {QStringLiteral("ViewMenuSetting"), {K(Qt::CTRL | Qt::Key_K)}},
        {QStringLiteral("WindowMinimize"), {K(Qt::CTRL | Qt::Key_M)}},
        {QStringLiteral("WindowMenuFontInfo"), {K(Qt::CTRL | Qt::Key_I)}},
        {QStringLiteral("WindowMenuSlideshow"), {K(Qt::CTRL | Qt::Key_U)}},
    };
    if (const auto it = fixed.constFind(name); it != fixed.constEnd())
        return it.value();

    static const QHash<QString, std::pair<QKeySequence::StandardKey, QKeySequence>> standard = {
        {QStringLiteral("FileClose"), {QKeySequence::Close, K(Qt::CTRL | Qt::Key_W)}},
        {QStringLiteral("FileSave"), {QKeySequence::Save, K(Qt::CTRL | Qt::Key_S)}},
        {QStringLiteral("FileQuit"), {QKeySequence::Quit, K(Qt::CTRL | Qt::Key_Q)}},
        {QStringLiteral("EditUndo"), {QKeySequence::Undo, K(Qt::CTRL | Qt::Key_Z)}},
        {QStringLiteral("EditRedo"), {QKeySequence::Redo, K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {QStringLiteral("EditCut"), {QKeySequence::Cut, K(Qt::CTRL | Qt::Key_X)}},
        {QStringLiteral("EditCopy"), {QKeySequence::Copy, K(Qt::CTRL | Qt::Key_C)}},
        {QStringLiteral("EditPaste"), {QKeySequence::Paste, K(Qt::CTRL | Qt::Key_V)}},
        {QStringLiteral("EditSelectAll"), {QKeySequence::SelectAll, K(Qt::CTRL | Qt::Key_A)}},
        {QStringLiteral("EditFind"), {QKeySequence::Find, K(Qt::CTRL | Qt::Key_F)}},
    };
    if (const auto it = standard.constFind(name); it != standard.constEnd())
        return standardOr(it->first, it->second);
    return {};
}

QList<QStringList> ActionRegistry::sharedShortcutGroups()
{
    // In menu order: the first enabled item of a group takes the key.
    return {{QStringLiteral("ListUncheckedAll"), QStringLiteral("WindowMenuSlideshow")}};
}

namespace {

// The shared key of an item, or an empty sequence.
QKeySequence sharedKeyOf(const QString &name)
{
    const QList<QStringList> groups = ActionRegistry::sharedShortcutGroups();
    for (const QStringList &group : groups) {
        if (group.contains(name)) {
            const QList<QKeySequence> keys = ActionRegistry::shortcutsFor(group.first());
            return keys.isEmpty() ? QKeySequence() : keys.first();
        }
    }
    return QKeySequence();
}

} // namespace

QAction *ActionRegistry::registerAction(QAction *a, const QString &name, Item item)
{
    a->setObjectName(name);
    item.action = a;
    m_items.insert(name, item);
    m_order.append(name);
    if (item.separator || item.menu)
        return a;
    const QKeySequence shared = sharedKeyOf(name);
    if (shared.isEmpty()) {
        a->setShortcuts(shortcutsFor(name));
    } else {
        // Shown, not set: see sharedShortcutGroups().
        a->setProperty(kSharedKeyProperty, shared.toString(QKeySequence::NativeText));
        setItemText(name, a->text());
    }
    if (!item.submenu)
        connect(a, &QAction::triggered, this, [this, name] { run(name); });
    return a;
}

QMenu *ActionRegistry::menu(const QString &name, const QString &title)
{
    if (QMenu *existing = menuNamed(name))
        return existing;
    auto *m = new QMenu(title);
    m->setObjectName(name);
    m_menus.append(m);
    Item item;
    item.menu = true;
    item.submenu = m;
    registerAction(m->menuAction(), name, item);
    connect(m, &QMenu::aboutToShow, this, &ActionRegistry::updateStates);
    return m;
}

QMenu *ActionRegistry::submenu(QMenu *parent, const QString &name, const QString &title, Enabling enabling)
{
    if (QMenu *existing = menuNamed(name))
        return existing;
    auto *m = new QMenu(title, parent);
    m->setObjectName(name);
    parent->addMenu(m);
    Item item;
    item.enabling = enabling;
    item.submenu = m;
    registerAction(m->menuAction(), name, item);
    connect(m, &QMenu::aboutToShow, this, &ActionRegistry::updateStates);
    return m;
}

QAction *ActionRegistry::addItem(QMenu *menu, const QString &name, const QString &text, Enabling enabling)
{
    if (QAction *existing = action(name))
        return existing;
    Item item;
    item.enabling = enabling;
    return registerAction(menu->addAction(text), name, item);
}

QAction *ActionRegistry::addStandardItem(QMenu *menu, const QString &name, const QString &text,
                                         StandardCommand command)
{
    if (QAction *existing = action(name))
        return existing;
    Item item;
    item.standard = true;
    item.command = command;
    return registerAction(menu->addAction(text), name, item);
}

QAction *ActionRegistry::addSeparator(QMenu *menu, const QString &name)
{
    if (QAction *existing = action(name))
        return existing;
    Item item;
    item.separator = true;
    return registerAction(menu->addSeparator(), name, item);
}

void ActionRegistry::setItemText(const QString &name, const QString &text)
{
    QAction *a = action(name);
    if (!a)
        return;
    const QString key = a->property(kSharedKeyProperty).toString();
    QString shown = text.section(QLatin1Char('\t'), 0, 0);
    if (!key.isEmpty())
        shown += QLatin1Char('\t') + key;
    a->setText(shown);
}

QAction *ActionRegistry::action(const QString &name) const
{
    const auto it = m_items.constFind(name);
    return it == m_items.constEnd() ? nullptr : it->action.data();
}

QMenu *ActionRegistry::menuNamed(const QString &name) const
{
    const auto it = m_items.constFind(name);
    return it == m_items.constEnd() ? nullptr : it->submenu.data();
}

void ActionRegistry::populate(QMenuBar *bar)
{
    for (QMenu *m : std::as_const(m_menus))
        bar->addMenu(m);
    QWidget *window = bar->window();
    const QList<QStringList> groups = sharedShortcutGroups();
    for (const QStringList &group : groups) {
        const QKeySequence key = sharedKeyOf(group.first());
        const QString objectName = QStringLiteral("SharedKey ") + key.toString(QKeySequence::PortableText);
        if (key.isEmpty() || window->findChild<QShortcut *>(objectName, Qt::FindDirectChildrenOnly))
            continue;
        auto *shortcut = new QShortcut(key, window);
        shortcut->setObjectName(objectName);
        shortcut->setContext(Qt::WindowShortcut);
        m_sharedKeyShortcuts.append(shortcut);
        connect(shortcut, &QShortcut::activated, this, [this, group] { runSharedKey(group); });
    }
}

void ActionRegistry::runSharedKey(const QStringList &group)
{
    updateStates();
    for (const QString &name : group) {
        QAction *a = action(name);
        if (a && a->isEnabled() && a->isVisible()) {
            a->trigger();
            return;
        }
    }
}

void ActionRegistry::bind(QList<Binding> &bindings, Binding binding)
{
    // Bindings of objects that are gone are dropped here; a new binding of
    // the same context replaces its old one.
    bindings.removeIf([&](const Binding &b) {
        return (b.hasContext && !b.context) || (b.hasContext == binding.hasContext && b.context == binding.context);
    });
    if (auto *widget = qobject_cast<QWidget *>(binding.context.data()))
        m_lastBoundWindow = widget->window();
    bindings.append(std::move(binding));
}

void ActionRegistry::setHandler(const QString &name, std::function<void()> run, QObject *context)
{
    Binding b;
    b.context = context;
    b.hasContext = context != nullptr;
    b.run = std::move(run);
    bind(m_handlers[name], std::move(b));
}

void ActionRegistry::setEnabler(const QString &name, std::function<bool()> rule, QObject *context)
{
    Binding b;
    b.context = context;
    b.hasContext = context != nullptr;
    b.rule = std::move(rule);
    bind(m_rules[name], std::move(b));
}

void ActionRegistry::addUpdateHook(std::function<void()> hook, QObject *context)
{
    Binding b;
    b.context = context;
    b.hasContext = context != nullptr;
    b.run = std::move(hook);
    bind(m_hooks, std::move(b));
}

QList<QWidget *> ActionRegistry::frontChain() const
{
    QList<QWidget *> chain;
    QWidget *w = QApplication::activeWindow();
    // No window in front (the program is in the background, or a window is
    // driven from code before it was ever activated): the window that bound
    // last, while it exists, answers as the main window would.
    if (!w)
        w = m_lastBoundWindow.data();
    while (w && !chain.contains(w)) {
        chain.append(w);
        QWidget *parent = w->parentWidget();
        w = parent ? parent->window() : nullptr;
    }
    return chain;
}

const ActionRegistry::Binding *ActionRegistry::reachable(const QList<Binding> &bindings,
                                                         const QList<QWidget *> &chain) const
{
    // The window in front first, then the windows it belongs to, then the application.
    for (QWidget *window : chain) {
        for (const Binding &b : bindings) {
            auto *widget = qobject_cast<QWidget *>(b.context.data());
            if (widget && widget->window() == window)
                return &b;
        }
    }
    for (const Binding &b : bindings) {
        if (b.hasContext && !b.context)
            continue;
        if (!qobject_cast<QWidget *>(b.context.data()))
            return &b;
    }
    return nullptr;
}

bool ActionRegistry::hasReachableHandler(const QString &name) const
{
    return reachable(m_handlers.value(name), frontChain()) != nullptr;
}

namespace {

QWidget *focusTarget(QWidget *activeWindow)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || qobject_cast<QMenu *>(focus) || qobject_cast<QMenuBar *>(focus))
        focus = activeWindow ? activeWindow->focusWidget() : nullptr;
    return focus;
}

} // namespace

void ActionRegistry::updateStates()
{
    const QList<QWidget *> chain = frontChain();
    QWidget *active = chain.isEmpty() ? nullptr : chain.first();
    QWidget *focus = focusTarget(active);

    // Hooks of the windows in front, outermost first, then the application's.
    m_hooks.removeIf([](const Binding &b) { return b.hasContext && !b.context; });
    for (auto window = chain.crbegin(); window != chain.crend(); ++window) {
        for (const Binding &b : std::as_const(m_hooks)) {
            auto *widget = qobject_cast<QWidget *>(b.context.data());
            if (widget && widget->window() == *window)
                b.run();
        }
    }
    for (const Binding &b : std::as_const(m_hooks)) {
        if (!qobject_cast<QWidget *>(b.context.data()))
            b.run();
    }

    QStringList holders;
    for (const QString &name : std::as_const(m_order)) {
        const Item &item = m_items[name];
        if (!item.action || item.separator || item.menu)
            continue;
        if (item.submenu) {
            holders.prepend(name); // inner holders before the ones holding them
            continue;
        }
        const Binding *handler = reachable(m_handlers.value(name), chain);
        bool enabled = false;
        if (handler) {
            const Binding *rule = reachable(m_rules.value(name), chain);
            enabled = rule ? rule->rule() : item.enabling == Enabling::Auto;
        } else if (item.standard) {
            enabled = StandardCommands::canPerform(item.command, focus, active);
        }
        item.action->setEnabled(enabled);
    }
    for (const QString &name : std::as_const(holders)) {
        const Item &item = m_items[name];
        bool enabled = false;
        if (const Binding *rule = reachable(m_rules.value(name), chain)) {
            enabled = rule->rule();
        } else {
            const QList<QAction *> entries = item.submenu->actions();
            enabled = std::any_of(entries.cbegin(), entries.cend(), [](const QAction *a) {
                return !a->isSeparator() && a->isVisible() && a->isEnabled();
            });
        }
        item.action->setEnabled(enabled);
    }
}

void ActionRegistry::run(const QString &name)
{
    const QList<QWidget *> chain = frontChain();
    if (const Binding *handler = reachable(m_handlers.value(name), chain)) {
        // Copied: a handler may bind anew while it runs.
        const std::function<void()> run = handler->run;
        run();
        return;
    }
    const auto it = m_items.constFind(name);
    if (it != m_items.constEnd() && it->standard) {
        QWidget *active = chain.isEmpty() ? nullptr : chain.first();
        StandardCommands::perform(it->command, focusTarget(active), active);
    }
}

bool ActionRegistry::declinedByTextField(const QKeyEvent *event) const
{
    // A text field claims some chords of the table for its own editing on
    // X11 (Ctrl+U clears the line, Ctrl+E goes to its end), and the command
    // would then not run. It keeps the standard edit chords only.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const QKeySequence exact(QKeyCombination(mods, Qt::Key(event->key())));
    const QKeySequence unshifted(QKeyCombination(mods & ~Qt::ShiftModifier, Qt::Key(event->key())));
    for (const QString &name : m_order) {
        if (textEditingItems().contains(name))
            continue;
        // Only for a command that can run now; otherwise the field keeps its editing.
        const QAction *a = action(name);
        if (!a || !a->isVisible() || !a->isEnabled())
            continue;
        QList<QKeySequence> keys = shortcutsFor(name);
        for (const QKeySequence &key : std::as_const(keys)) {
            if (key == exact || key == unshifted)
                return true;
        }
    }
    return false;
}

bool ActionRegistry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The states a shortcut is matched against are those the menu would show now.
    updateStates();
    if (qobject_cast<QLineEdit *>(watched) && declinedByTextField(key)) {
        key->ignore();
        return true;
    }
    return false;
}
