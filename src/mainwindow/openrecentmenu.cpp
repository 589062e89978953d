#include "mainwindow/openrecentmenu.h"

#include "helpers/alertsink.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/windowshell.h"
#include "menus/actionregistry.h"
#include "menus/openrecent.h"
#include "settings/localized.h"

#include <QAction>
#include <QMenu>

namespace {

QMenu *openRecentMenu()
{
    QAction *item = ActionRegistry::instance().action(QStringLiteral("FileOpenRecent"));
    return item ? item->menu() : nullptr;
}

} // namespace

OpenRecentMenu::OpenRecentMenu(FontPicker *picker, WindowShell *shell, QWidget *window)
    : QObject(window)
    , m_picker(picker)
    , m_shell(shell)
{
    // Filled when it opens, so it always shows the list as it is then.
    if (QMenu *recent = openRecentMenu())
        connect(recent, &QMenu::aboutToShow, this, &OpenRecentMenu::fillOpenRecentMenu);
    // The submenu is filled only as it opens, so its holder cannot wait for
    // entries to be enabled.
    ActionRegistry::instance().setEnabler(QStringLiteral("FileOpenRecent"), [] { return true; }, window);
}

void OpenRecentMenu::fillOpenRecentMenu()
{
    QMenu *menu = openRecentMenu();
    if (!menu)
        return;
    menu->clear();
    const QStringList entries = m_shell ? m_shell->recentEntries() : QStringList();
    if (entries.isEmpty()) {
        // Nothing to clear: shown, but it does nothing.
        QAction *clear = menu->addAction(Localized::kClearMenu());
        clear->setObjectName(QStringLiteral("OpenRecentClearMenu"));
        clear->setEnabled(false);
        return;
    }
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString entry = entries.at(i);
        // A single "&" would mark a mnemonic and vanish from the text; the
        // entry itself travels in data(), never read back from the text.
        QAction *item = menu->addAction(QString(entry).replace(u'&', QStringLiteral("&&")));
        item->setObjectName(QStringLiteral("OpenRecentMenuItem"));
        item->setData(entry);
        connect(item, &QAction::triggered, this, [this, entry] { openRecentEntry(entry); });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(Localized::kClearMenu());
    clear->setObjectName(QStringLiteral("OpenRecentClearMenu"));
    connect(clear, &QAction::triggered, this, [this] {
        if (m_shell)
            m_shell->clearRecent();
    });
}

void OpenRecentMenu::openRecentEntry(const QString &entry)
{
    const ChoiceComboBox *families = m_picker->familyPopup();
    QStringList familyRows;
    familyRows.reserve(families->count());
    for (int row = 0; row < families->count(); ++row)
        familyRows << families->itemText(row);
    const auto stylesOf = [this](int row) { return m_picker->stylesOfFamilyRow(row); };

    const std::optional<OpenRecent::EntryMatch> match = OpenRecent::matchEntry(entry, familyRows, stylesOf);
    if (!match) {
        const OpenRecent::NotFoundAlert alert = OpenRecent::notFoundAlert(entry);
        AlertSink::show(alert.message, alert.explanation);
        return;
    }
    m_picker->selectFamilyAndStyle(match->row, match->family, match->style);
}
