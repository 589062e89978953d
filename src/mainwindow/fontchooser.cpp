#include "mainwindow/fontchooser.h"

#include "document/fontdocument.h"
#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontactivate.h"
#include "fontinfo/fontrecordbuilder.h"
#include "helpers/alertsink.h"
#include "mainwindow/buildstatuspanel.h"
#include "mainwindow/countlabel.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/popupmenu.h"
#include "mainwindow/windowshell.h"
#include "menus/actionregistry.h"
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"
#include "settings/localized.h"
#include "settings/settings.h"
#include "widgets/savedialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

#include <dirent.h>

namespace {

// The delay between activating a file and listing it, per activated file.
constexpr int kActivationDelayMs = 500;

// The build's own account of an unsupported record, for the user.
QString unsupportedText(const FontRecord &record)
{
    QString text = Localized::This_font_is_not_supported_All_information_is_not_acquired();
    const QString account = FontRecordBuilder::buildAccount(record);
    if (!account.isEmpty())
        text += u'\n' + account;
    return text;
}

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
        return QCoreApplication::translate("Glyvora", "%1 cannot be told apart from another file.").arg(quotedNames(paths));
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
    const std::unique_ptr<QFileDialog> dialog(FontChooser::makeFontFileDialog(parent));
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    if (!files.isEmpty())
        SaveDialog::rememberFolderOf(files.first());
    return files;
}

} // namespace

FontChooser::FontChooser(MainWindowServices services, FontDocument *document, GlyphListPane *listPane,
                         QWidget *sidebar, QWidget *statusHost, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_document(document)
    , m_listPane(listPane)
    , m_sidebar(sidebar)
{
    createControls(sidebar, statusHost);

    ActionRegistry &actions = ActionRegistry::instance();
    actions.setHandler(QStringLiteral("FileSelectFontFile"), [this] { _FileSelectFontFile_Action(0); }, sidebar);
    actions.setHandler(QStringLiteral("FileUpdateFontMenu"), [this] { _FileUpdateFontMenu_Action(); }, sidebar);
    m_activationRebuild = new QTimer(this);
    m_activationRebuild->setObjectName(QStringLiteral("ActivationRebuildTimer"));
    m_activationRebuild->setSingleShot(true);
    connect(m_activationRebuild, &QTimer::timeout, this, &FontChooser::rebuildFontMenuKeepingFace);

    m_job = makeBuildJob(m_services, this);
    connectBuildJob();
}

FontChooser::~FontChooser() = default;

QFileDialog *FontChooser::makeFontFileDialog(QWidget *parent)
{
    QString title = Localized::kSelectFontFile();
    if (title.endsWith(QLatin1String("...")))
        title.chop(3);
    auto *dialog = new QFileDialog(parent, title, SaveDialog::startFolder());
    dialog->setObjectName(QStringLiteral("SelectFontFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // The patterns match either letter case, so each suffix is named once
    // and the filter's text fits its box.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setNameFilter(QStringLiteral("OpenTypeFont (*.otf *.ttf *.ttc *.otc *.dfont)"));
    return dialog;
}

void FontChooser::createControls(QWidget *sidebar, QWidget *statusHost)
{
    CocoaControlSearchFamilyName = new QLineEdit(sidebar);
    CocoaControlSearchFamilyName->setObjectName(QStringLiteral("CocoaControlSearchFamilyName"));
    CocoaControlSearchFamilyName->setPlaceholderText(Localized::Family_Name());
    LabelFamilyCount = CountLabel::create(QStringLiteral("LabelFamilyCount"), QStringLiteral("0000 fonts"), sidebar);
    PopupMenuFamily = new PopupMenu(sidebar);
    PopupMenuFamily->setObjectName(QStringLiteral("PopupMenuFamily"));
    PopupMenuStyle = new PopupMenu(sidebar);
    PopupMenuStyle->setObjectName(QStringLiteral("PopupMenuStyle"));
    LabelStyleCount = CountLabel::create(QStringLiteral("LabelStyleCount"), QStringLiteral("0000 styles"), sidebar);

    connect(PopupMenuFamily, &PopupMenu::SelectionChanged, this, &FontChooser::PopupMenuFamily_SelectionChanged);
    connect(PopupMenuStyle, &PopupMenu::SelectionChanged, this, &FontChooser::PopupMenuStyle_SelectionChanged);

    // The search runs when Return is pressed, with the text as typed, not
    // while typing. The clear button is our own, since clearing must also
    // list every family again; Qt's built-in one only empties the text.
    m_familySearchClear = CocoaControlSearchFamilyName->addAction(
        sidebar->style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_familySearchClear->setObjectName(QStringLiteral("FamilySearchClear"));
    m_familySearchClear->setToolTip(QCoreApplication::translate("Glyvora", "Clear the search"));
    m_familySearchClear->setVisible(false);
    connect(CocoaControlSearchFamilyName, &QLineEdit::textChanged, m_familySearchClear,
            [this](const QString &text) { m_familySearchClear->setVisible(!text.isEmpty()); });
    connect(m_familySearchClear, &QAction::triggered, this, [this] {
        CocoaControlSearchFamilyName->clear();
        reloadEveryFamily();
    });
    connect(CocoaControlSearchFamilyName, &QLineEdit::returnPressed, this, &FontChooser::familySearchAction);

    // Why a face shows no glyphs, or how far its build has come, over the
    // empty view and in its colours.
    m_buildPanel = new BuildStatusPanel(statusHost);
    m_buildPanel->setColorMode(Settings::instance().colorMode());
    connect(&Settings::instance(), &Settings::changed, m_buildPanel, [this](Settings::Key key) {
        if (key == Settings::Key::ColorMode)
            m_buildPanel->setColorMode(Settings::instance().colorMode());
    });
}

FontBuildJob *FontChooser::makeBuildJob(const MainWindowServices &services, QObject *parent)
{
    FontBuildJob::Options options;
    options.useCache = services.useBuildCache;
    return new FontBuildJob(options, services.buildRecord, services.runTool, parent);
}

void FontChooser::connectBuildJob()
{
    connect(m_job, &FontBuildJob::started, this, &FontChooser::buildStarted);
    connect(m_job, &FontBuildJob::progress, this, &FontChooser::buildProgress);
    // A build that ended short is applied the same way: the result says what to show.
    connect(m_job, &FontBuildJob::finished, this, &FontChooser::applyBuild);
    connect(m_job, &FontBuildJob::failed, this, &FontChooser::applyBuild);
}

bool FontChooser::isBuilding() const
{
    return m_job && m_job->isBusy();
}

void FontChooser::cancelBuild()
{
    if (!m_job || !m_job->isBusy())
        return;
    m_job->cancel();
    m_buildPanel->hideProgress();
    setBuildStatus(QString());
}

bool FontChooser::isStarting() const
{
    if (m_services.shell)
        return m_services.shell->isStarting();
    return m_opening;
}

void FontChooser::repaintWindow()
{
    m_sidebar->window()->repaint();
}

void FontChooser::familySearchAction()
{
    const QString text = CocoaControlSearchFamilyName->text();
    if (text.isEmpty())
        reloadEveryFamily();
    else
        findFamilyName(text);
}

void FontChooser::emptyFontSelection()
{
    // The face being built leaves the pop-ups with the rows. The styles go
    // too: left behind, they would belong to no family row, and choosing one
    // would store an empty family and a recent entry " - Style".
    if (m_reloading)
        m_listPane->rememberPlace();
    cancelBuild();
    firstSelectIndex = -1;
    PopupMenuFamily->removeAllRows();
    PopupMenuStyle->removeAllRows();
    m_styleFaces.clear();
    m_listPane->clear();
    LabelFamilyCount->setText(QString());
    LabelStyleCount->setText(QString());
    // Shown emptied while the fonts are listed.
    repaintWindow();
}

QString FontChooser::shownFamilyName(const QString &family) const
{
    const QString localized = m_catalog->localizedFamilyName(family);
    return localized.isEmpty() ? family : localized;
}

void FontChooser::MakeFontFamilyMenu()
{
    emptyFontSelection();

    if (m_catalog) {
        m_catalog->reload();
    } else {
        if (const auto take = std::exchange(m_services.takeStartCatalog, {}))
            m_catalog = take();
        if (!m_catalog)
            m_catalog = std::make_unique<FontCatalog>();
    }

    Settings &settings = Settings::instance();
    int helveticaRow = 0;
    const QStringList families = m_catalog->familyNames();
    for (int i = 0; i < families.size(); ++i) {
        const QString &family = families.at(i);
        const QString localized = shownFamilyName(family);
        PopupMenuFamily->addRow(localized, family);
        if (!settings.lastUsedFamily().isEmpty() && localized == settings.lastUsedFamily()) {
            firstSelectIndex = i;
            IsNeedStyleSelect = true;
        }
        if (localized == QLatin1String("Helvetica"))
            helveticaRow = i;
    }
    LabelFamilyCount->setText(QString::number(PopupMenuFamily->count()) + u' ' + Localized::kLabel_families());
    repaintWindow();

    if (settings.lastUsedFamily().isEmpty()) {
        firstSelectIndex = helveticaRow;
        settings.setLastUsedStyle(QString());
    }
    if (firstSelectIndex == -1) {
        // The last-used family is no longer installed.
        firstSelectIndex = 0;
        settings.setLastUsedStyle(QString());
    }
    if (PopupMenuFamily->count() > 0)
        PopupMenuFamily->selectRow(firstSelectIndex);
}

void FontChooser::findFamilyName(const QString &text)
{
    emptyFontSelection();

    if (text.isEmpty())
        return;
    if (!m_catalog)
        m_catalog = std::make_unique<FontCatalog>();

    // Plain text, not a pattern; the family name first, then the name shown.
    const QStringList families = m_catalog->familyNames();
    for (const QString &family : families) {
        const QString localized = shownFamilyName(family);
        if (family.contains(text, Qt::CaseInsensitive) || localized.contains(text, Qt::CaseInsensitive))
            PopupMenuFamily->addRow(localized, family);
    }
    LabelFamilyCount->setText(QString::number(PopupMenuFamily->count()) + u' ' + Localized::kLabel_families());
    repaintWindow();

    if (PopupMenuFamily->count() > 0)
        PopupMenuFamily->selectRow(0);
}

void FontChooser::PopupMenuFamily_SelectionChanged(int row)
{
    cancelBuild();
    PopupMenuStyle->removeAllRows();
    m_styleFaces.clear();
    if (!m_catalog)
        return;
    const QString family = PopupMenuFamily->rowTag(row).toString();

    int chosen = -1;
    const QList<FontFace> members = m_catalog->members(family);
    for (int i = 0; i < members.size(); ++i) {
        const FontFace &face = members.at(i);
        QString localized = m_catalog->localizedStyleName(family, face.style);
        if (localized.isEmpty())
            localized = face.style;
        PopupMenuStyle->addRow(localized, i);
        m_styleFaces.append(face);
        // Of two equal rows (a copy of an installed face activated from
        // elsewhere) the later one is taken.
        const QString lastStyle = Settings::instance().lastUsedStyle();
        if (IsNeedStyleSelect && !lastStyle.isEmpty() && localized == lastStyle)
            chosen = i;
    }
    LabelStyleCount->setText(QString::number(PopupMenuStyle->count()) + u' ' + Localized::kLabel_Styles());

    if (PopupMenuStyle->count() == 0) {
        // A family without faces shows nothing, as a style pop-up with no row selected.
        PopupMenuStyle_SelectionChanged(-1);
        return;
    }
    PopupMenuStyle->selectRow(chosen >= 0 ? chosen : 0);
}

void FontChooser::PopupMenuStyle_SelectionChanged(int row)
{
    if (!isBuilding())
        m_styleBeforeBuild = Settings::instance().lastUsedStyle();
    Settings::instance().setLastUsedStyle(QString());
    IsNeedStyleSelect = false;
    m_buildIsReload = m_reloading;
    // Whatever was being built is no longer wanted.
    cancelBuild();
    setBuildStatus(QString());
    emit styleChosen(isStarting());

    if (row < 0 || row >= m_styleFaces.size() || PopupMenuStyle->currentIndex() < 0) {
        m_listPane->clear();
        m_document->setRecord(nullptr);
        return;
    }
    const FontFace face = m_styleFaces.at(row);

    // A face whose file went away since the fonts were listed: nothing of the
    // previous face may stay on show as if it were this one.
    if (face.filePath.isEmpty() || !QFileInfo(face.filePath).isFile()) {
        m_document->setRecord(nullptr);
        m_listPane->clear();
        setBuildStatus(QCoreApplication::translate("Glyvora", "The font file was not found."));
        return;
    }

    // The record and the glyph table are built on worker threads; applyBuild
    // carries on once they are there. Meanwhile no record is held and the
    // table is empty, so nothing describes or acts on the previous face, and
    // list commands find no rows.
    m_buildFamily = PopupMenuFamily->currentText();
    m_buildStyle = PopupMenuStyle->currentText();
    beginGlyphList();
    m_document->setRecord(nullptr);
    requestBuild(face);
}

void FontChooser::selectFamilyAndStyle(int familyRow, const QString &family, const QString &style)
{
    Settings::instance().setLastUsedFamily(family);
    Settings::instance().setLastUsedStyle(style);
    IsNeedStyleSelect = true;
    // Through no row, so that the family on show loads again too; the family
    // change then selects the style, which loads the face once.
    PopupMenuFamily->selectNoRow();
    PopupMenuFamily->selectRow(familyRow);
}

QStringList FontChooser::stylesOfFamilyRow(int row) const
{
    QStringList styles;
    if (!m_catalog)
        return styles;
    const QString family = PopupMenuFamily->rowTag(row).toString();
    for (const FontFace &face : m_catalog->members(family)) {
        const QString localized = m_catalog->localizedStyleName(family, face.style);
        styles << (localized.isEmpty() ? face.style : localized);
    }
    return styles;
}

void FontChooser::requestBuild(const FontFace &face)
{
    // Only the opening's choice can be the face the splash started on.
    if (const std::function<StartedBuild()> take = std::exchange(m_services.takeStartBuild, {})) {
        StartedBuild handed = take();
        if (handed.job) {
            // The chooser's own job was never asked for anything: nothing of
            // it runs, so it goes at once. The one taken over keeps the build
            // numbers it gave, so a later choice supersedes it as usual.
            delete m_job;
            m_job = handed.job.release();
            m_job->setParent(this);
            connectBuildJob();
            if (handed.face == face && m_job->isBusy()) {
                // Its notices so far went out before anyone listened.
                if (handed.started)
                    buildStarted(m_job->currentBuild());
                if (handed.progressed)
                    buildProgress(handed.progressText, handed.progressDone, handed.progressTotal);
                if (m_services.shell)
                    m_services.shell->trace(QStringLiteral("start-build-taken"));
                return;
            }
            // Another face, or a build that ended before the window was there
            // to show it: requested the usual way. A complete build of this
            // face comes back from the job's memory; anything else, an alert
            // included, is built again and shown once.
        }
    }
    m_job->request(face);
}

void FontChooser::buildStarted(quint64)
{
    m_buildPanel->showBusy();
}

void FontChooser::buildProgress(const QString &text, int done, int total)
{
    setBuildStatus(text);
    m_buildPanel->showProgress(done, total);
}

void FontChooser::applyBuild(const FontBuildResultPtr &result)
{
    if (!result || result->buildNumber != m_job->currentBuild())
        return;
    m_buildPanel->hideProgress();
    setBuildStatus(QString());

    // A reload of the face on show does not repeat the alerts of its choice.
    const bool quiet = m_buildIsReload && m_alertedFace == result->face;
    m_alertedFace.reset();
    const auto alert = [this, &result, quiet](const QString &message, const QString &explanation) {
        if (!quiet)
            AlertSink::show(message, explanation);
        m_alertedFace = result->face;
    };
    // What the record builder would have shown while it ran.
    if (!result->recordAlert.isEmpty())
        alert(result->recordAlert.message, result->recordAlert.explanation);
    // The table goes with the record even when the record is the same: a
    // build that is now under way will install its own.
    m_document->setRecord(result->record);
    if (!m_document->record()) {
        m_listPane->abandonBuild();
        m_listPane->clear();
        return;
    }

    // The pop-ups still show this choice: any change of them since ended
    // the build. The texts are the ones at the choice all the same.
    Settings::instance().setLastUsedFamily(m_buildFamily);
    Settings::instance().setLastUsedStyle(m_buildStyle);
    if (m_services.shell)
        m_services.shell->addRecent(m_buildFamily + QStringLiteral(" - ") + m_buildStyle);

    // Decided on whether the glyph runs were made, not on isSupportedFont:
    // a failed vmtx run has cleared that already, and its alert is still due.
    if (!result->glyphBuildRan) {
        m_listPane->abandonBuild();
        m_listPane->clear();
        setBuildStatus(unsupportedText(*m_document->record()));
        return;
    }
    // A face that lists no glyph (its count reads 0) says so over the view.
    const QString noGlyphs = result->glyphs.outcome == GlyphBuildResult::Outcome::NoGlyphs
                                 ? result->glyphs.statusText()
                                 : QString();
    makeGlyphList(std::move(result->glyphs), alert);
    if (!noGlyphs.isEmpty())
        setBuildStatus(noGlyphs);
    if (m_services.shell)
        m_services.shell->trace(QStringLiteral("glyphs-listed"));
}

void FontChooser::beginGlyphList()
{
    m_listPane->beginBuild();
}

void FontChooser::makeGlyphList(GlyphBuildResult &&built, const AlertShower &showAlert)
{
    if (!m_document->record()) {
        m_listPane->abandonBuild();
        return;
    }
    FontRecordBuilder::BuildAlert alert;
    const bool complete = m_listPane->applyBuild(std::move(built), &alert);
    if (!alert.isEmpty())
        showAlert ? showAlert(alert.message, alert.explanation) : AlertSink::show(alert.message, alert.explanation);
    if (complete)
        m_listPane->finishBuild();
    else
        m_listPane->abandonBuild();
}

QString FontChooser::buildStatusText() const
{
    return m_buildPanel->text();
}

void FontChooser::setBuildStatus(const QString &text)
{
    m_buildPanel->setText(text);
}

void FontChooser::keepStyleOnShowForQuit()
{
    if (isBuilding())
        Settings::instance().setLastUsedStyle(m_styleBeforeBuild);
}

bool FontChooser::activateFontFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !FontCatalog::isSfntFileName(info.fileName()))
        return false;
    // Refuses a file active already, so it is not counted twice.
    return FontActivate::Activate(info.absoluteFilePath(), FontActivate::ScopeProcess, true);
}

bool FontChooser::_FileSelectFontFile_Action(int)
{
    QWidget *window = m_sidebar->window();
    const QStringList files =
        m_services.chooseFontFiles ? m_services.chooseFontFiles(window) : chooseWithDialog(window);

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
        AlertSink::show(clashMessage(clash, paths), clashExplanation(clash) + QStringLiteral("\n\n") + nativePaths(paths));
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
        const int pending = m_activationRebuild->isActive() ? m_activationRebuild->remainingTime() : 0;
        m_activationRebuild->start(std::max(wanted, pending));
    }
    return true;
}

bool FontChooser::_FileUpdateFontMenu_Action()
{
    // The user asks for the fonts as they are now: rebuild fontconfig's list
    // even where its own check of the folder times sees no change.
    FontRegistration::refreshConfiguration(true);
    // Every family is listed again, so a search that narrowed them is over.
    CocoaControlSearchFamilyName->clear();
    rebuildFontMenuKeepingFace();
    return true;
}

void FontChooser::rebuildFontMenuKeepingFace()
{
    // A choice whose build is still running has cleared the last-used style
    // and not yet stored its own; the rebuild would otherwise come back to
    // the family's first style.
    if (isBuilding()) {
        Settings::instance().setLastUsedFamily(m_buildFamily);
        Settings::instance().setLastUsedStyle(m_buildStyle);
    }
    reloadEveryFamily();
}

void FontChooser::reloadEveryFamily()
{
    m_reloading = true;
    MakeFontFamilyMenu();
    m_reloading = false;
    // No face came back to be built: no rows will take the remembered place.
    if (!isBuilding())
        m_listPane->abandonBuild();
}
