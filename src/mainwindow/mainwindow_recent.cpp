// The main window's File > Open Recent submenu, and font files opened from
// disk: File > Select Font File... and File > Update Font Menu.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "menus/openrecent.h"
#include "fontinfo/fontactivate.h"
#include "helpers/alertsink.h"
#include "mainwindow/popupmenu.h"
#include "mainwindow/windowshell.h"
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"
#include "settings/localized.h"
#include "settings/preferences.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// The delay between activating a file and listing it, per activated file.
constexpr int kActivationDelayMs = 500;

QMenu *openRecentMenu()
{
    QAction *item = ActionRegistry::instance().action(QStringLiteral("FileOpenRecent"));
    return item ? item->menu() : nullptr;
}

QStringList chooseWithDialog(QWidget *parent)
{
    // Both letter cases: the dialog's patterns are case-sensitive here.
    QString title = Localized::kSelectFontFile();
    if (title.endsWith(QLatin1String("...")))
        title.chop(3);
    return QFileDialog::getOpenFileNames(
        parent, title, QString(),
        QStringLiteral("OpenTypeFont (*.otf *.ttf *.ttc *.otc *.dfont *.OTF *.TTF *.TTC *.OTC *.DFONT)"));
}

} // namespace

void MainWindow::createRecentAndFontFiles()
{
    ActionRegistry &actions = ActionRegistry::instance();
    // Filled when it opens, so it always shows the list as it is then.
    if (QMenu *recent = openRecentMenu())
        connect(recent, &QMenu::aboutToShow, this, &MainWindow::fillOpenRecentMenu);
    // The submenu is filled only as it opens, so its holder cannot wait for
    // entries to be enabled.
    actions.setEnabler(QStringLiteral("FileOpenRecent"), [] { return true; }, this);
    actions.setHandler(QStringLiteral("FileSelectFontFile"), [this] { _FileSelectFontFile_Action(0); }, this);
    actions.setHandler(QStringLiteral("FileUpdateFontMenu"), [this] { _FileUpdateFontMenu_Action(); }, this);

    m_activationRebuild = new QTimer(this);
    m_activationRebuild->setObjectName(QStringLiteral("ActivationRebuildTimer"));
    m_activationRebuild->setSingleShot(true);
    connect(m_activationRebuild, &QTimer::timeout, this, &MainWindow::rebuildFontMenuKeepingFace);
}

void MainWindow::fillOpenRecentMenu()
{
    QMenu *menu = openRecentMenu();
    if (!menu)
        return;
    menu->clear();
    const QStringList entries = m_services.shell ? m_services.shell->recentEntries() : QStringList();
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
        if (m_services.shell)
            m_services.shell->clearRecent();
    });
}

void MainWindow::openRecentEntry(const QString &entry)
{
    QStringList familyRows;
    familyRows.reserve(PopupMenuFamily->count());
    for (int row = 0; row < PopupMenuFamily->count(); ++row)
        familyRows << PopupMenuFamily->itemText(row);
    // The style texts as the style pop-up would show them for the row.
    const auto stylesOf = [this](int row) {
        QStringList styles;
        if (!m_catalog)
            return styles;
        const QString family = PopupMenuFamily->rowTag(row).toString();
        for (const FontFace &face : m_catalog->members(family)) {
            const QString localized = m_catalog->localizedStyleName(family, face.style);
            styles << (localized.isEmpty() ? face.style : localized);
        }
        return styles;
    };

    const std::optional<OpenRecent::EntryMatch> match = OpenRecent::matchEntry(entry, familyRows, stylesOf);
    if (!match) {
        const OpenRecent::NotFoundAlert alert = OpenRecent::notFoundAlert(entry);
        AlertSink::show(alert.message, alert.explanation);
        return;
    }
    Preferences::pLastUsedFamily = match->family;
    Preferences::pLastUsedStyle = match->style;
    IsNeedStyleSelect = true;
    // Through no row, so that the family on show loads again too; the family
    // change then selects the style, which loads the face once.
    PopupMenuFamily->selectNoRow();
    PopupMenuFamily->selectRow(match->row);
}

bool MainWindow::activateFontFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !FontCatalog::isSfntFileName(info.fileName()))
        return false;
    // Refuses a file active already, so it is not counted twice.
    return FontActivate::Activate(info.absoluteFilePath(), FontActivate::ScopeProcess, true);
}

bool MainWindow::_FileSelectFontFile_Action(int)
{
    const QStringList files = m_services.chooseFontFiles ? m_services.chooseFontFiles(this) : chooseWithDialog(this);
    const auto exists = [](const QString &file) { return !file.isEmpty() && QFileInfo(file).isFile(); };
    if (files.isEmpty() || std::none_of(files.cbegin(), files.cend(), exists))
        return false;

    int activated = 0;
    for (const QString &file : files) {
        if (activateFontFile(file))
            ++activated;
    }
    // Files that were skipped or active already rebuild nothing. The wait
    // runs on a timer, so the window stays usable; a second selection
    // meanwhile pushes the one rebuild back.
    if (activated > 0) {
        const int wanted = kActivationDelayMs * activated;
        const int pending = m_activationRebuild->isActive() ? m_activationRebuild->remainingTime() : 0;
        m_activationRebuild->start(std::max(wanted, pending));
    }
    return true;
}

bool MainWindow::_FileUpdateFontMenu_Action()
{
    // The user asks for the fonts as they are now: rebuild fontconfig's list
    // even where its own check of the folder times sees no change.
    FontRegistration::refreshConfiguration(true);
    rebuildFontMenuKeepingFace();
    return true;
}

void MainWindow::rebuildFontMenuKeepingFace()
{
    // A choice whose build is still running has cleared the last-used style
    // and not yet stored its own; the rebuild would otherwise come back to
    // the family's first style.
    if (isBuilding()) {
        Preferences::pLastUsedFamily = m_buildFamily;
        Preferences::pLastUsedStyle = m_buildStyle;
    }
    MakeFontFamilyMenu();
}
