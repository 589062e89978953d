#include "mainwindow/fontfileselection.h"

#include "fontinfo/fontactivate.h"
#include "helpers/alertsink.h"
#include "menus/actionregistry.h"
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"
#include "settings/localized.h"
#include "widgets/filedialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include <dirent.h>

namespace {

// The delay between activating a file and listing it, per activated file.
constexpr int kActivationDelayMs = 500;

// Why the path the file dialog gave may name another file than the one
// chosen. The dialog hands names over as text: the bytes of a name that is
// no valid UTF-8 come back as U+FFFD, and that text names a file whose name
// holds a real U+FFFD, or no file at all. Any folder or file on the way
// whose own name decodes to the same text makes the path ambiguous.
enum class NameClash {
    None,
    OwnName,   // the file's own name is no valid UTF-8
    Neighbour, // the name is valid, but another file's, no UTF-8, reads the same
    Folder,    // a folder on the way clashes so
};

NameClash nameClashOf(const QString &path)
{
    static constexpr QChar kReplacement(0xFFFD);
    if (!path.contains(kReplacement))
        return NameClash::None;
    const QStringList parts = QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArray folder("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const bool last = i == parts.size() - 1;
        const QByteArray own = QFile::encodeName(part);
        if (part.contains(kReplacement)) {
            DIR *dir = ::opendir(folder.constData());
            if (!dir)
                return last ? NameClash::OwnName : NameClash::Folder;
            bool another = false;
            bool ownExists = false;
            while (const dirent *entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (name == own)
                    ownExists = true;
                else if (QFile::decodeName(name) == part)
                    another = true;
            }
            ::closedir(dir);
            if (another && !last)
                return NameClash::Folder;
            if (another)
                return ownExists ? NameClash::Neighbour : NameClash::OwnName;
        }
        if (!folder.endsWith('/'))
            folder += '/';
        folder += own;
    }
    return NameClash::None;
}

// The chosen files' names, each in quotes, for an alert's message.
QString quotedNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”");
    return names.join(QStringLiteral(", "));
}

QString nativePaths(const QStringList &paths)
{
    QStringList lines;
    for (const QString &path : paths)
        lines << QDir::toNativeSeparators(path);
    return lines.join(u'\n');
}

QString clashMessage(NameClash clash, const QStringList &paths)
{
    if (clash != NameClash::OwnName)
        return QCoreApplication::translate("Glyvora", "%1 cannot be told apart from another file.")
            .arg(quotedNames(paths));
    return QCoreApplication::translate("Glyvora", "The name of %1 cannot be read.").arg(quotedNames(paths));
}

QString clashExplanation(NameClash clash)
{
    switch (clash) {
    case NameClash::Neighbour:
        return QCoreApplication::translate("Glyvora",
                                           "Another file in this folder has a name that cannot be read (it is not "
                                           "valid UTF-8) and looks the same, so the file chosen cannot be told apart "
                                           "from it. Rename the other file, then select this one again.");
    case NameClash::Folder:
        return QCoreApplication::translate("Glyvora",
                                           "The name of a folder on the way to the file is not valid UTF-8, or looks "
                                           "the same as another folder's name that is not, so the file cannot be "
                                           "found for certain. Rename that folder, then select the file again.");
    case NameClash::OwnName:
    case NameClash::None:
        break;
    }
    return QCoreApplication::translate("Glyvora",
                                       "The file name is not valid UTF-8, so the file cannot be told apart from "
                                       "others whose names look the same. Rename the file, then select it again.");
}

QStringList chooseWithDialog(QWidget *parent)
{
    const std::unique_ptr<QFileDialog> dialog(FontFileSelection::makeFontFileDialog(parent));
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    if (!files.isEmpty())
        FileDialogs::rememberFolderOf(files.first());
    return files;
}

} // namespace

FontFileSelection::FontFileSelection(std::function<QStringList(QWidget *parent)> chooseFiles, QWidget *window)
    : QObject(window)
    , m_chooseFiles(std::move(chooseFiles))
    , m_window(window)
{
    ActionRegistry::instance().setHandler(
        QStringLiteral("FileSelectFontFile"), [this] { _FileSelectFontFile_Action(); }, window);
    m_settle = new QTimer(this);
    m_settle->setObjectName(QStringLiteral("ActivationRebuildTimer"));
    m_settle->setSingleShot(true);
    connect(m_settle, &QTimer::timeout, this, &FontFileSelection::fontsActivated);
}

QFileDialog *FontFileSelection::makeFontFileDialog(QWidget *parent)
{
    QString title = Localized::kSelectFontFile();
    if (title.endsWith(QLatin1String("...")))
        title.chop(3);
    auto *dialog = new QFileDialog(parent, title, FileDialogs::startFolder());
    dialog->setObjectName(QStringLiteral("SelectFontFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // The patterns match either letter case, so each suffix is named once
    // and the filter's text fits its box.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setNameFilter(QStringLiteral("OpenTypeFont (*.otf *.ttf *.ttc *.otc *.dfont)"));
    return dialog;
}

bool FontFileSelection::activateFontFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !FontCatalog::isSfntFileName(info.fileName()))
        return false;
    // Refuses a file active already, so it is not counted twice.
    return FontActivate::Activate(info.absoluteFilePath(), FontActivate::ScopeProcess, true);
}

bool FontFileSelection::_FileSelectFontFile_Action()
{
    const QStringList files = m_chooseFiles ? m_chooseFiles(m_window) : chooseWithDialog(m_window);

    // Refused, as the text may name another file, by why.
    std::map<NameClash, QStringList> clashes;
    QStringList refused; // no font that can be activated
    bool anyFile = false;
    int activated = 0;
    for (const QString &file : files) {
        if (const NameClash clash = nameClashOf(file); clash != NameClash::None) {
            clashes[clash] << file;
            continue;
        }
        // A file gone since the dialog closed is passed over.
        const QFileInfo info(file);
        if (file.isEmpty() || !info.isFile())
            continue;
        anyFile = true;
        // A file active already needs nothing and is no failure.
        if (FontRegistration::registeredFiles().contains(info.canonicalFilePath()))
            continue;
        if (activateFontFile(file))
            ++activated;
        else
            refused << file;
    }
    for (const auto &[clash, paths] : clashes)
        AlertSink::show(clashMessage(clash, paths),
                        clashExplanation(clash) + QStringLiteral("\n\n") + nativePaths(paths));
    if (!refused.isEmpty()) {
        AlertSink::show(QCoreApplication::translate("Glyvora", "%1 could not be activated.").arg(quotedNames(refused)),
                        QCoreApplication::translate("Glyvora",
                                                    "Only whole TrueType and OpenType font files can be activated; "
                                                    "a file that is empty, cut short or of another kind cannot.")
                            + QStringLiteral("\n\n") + nativePaths(refused));
    }
    if (!anyFile && clashes.empty())
        return false;

    // Files that were skipped or active already rebuild nothing. The wait
    // runs on a timer, so the window stays usable; a second selection
    // meanwhile pushes the one rebuild back.
    if (activated > 0) {
        const int wanted = kActivationDelayMs * activated;
        const int pending = m_settle->isActive() ? m_settle->remainingTime() : 0;
        m_settle->start(std::max(wanted, pending));
    }
    return true;
}

