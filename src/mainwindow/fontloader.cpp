#include "mainwindow/fontloader.h"

#include "document/fontdocument.h"
#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontrecordbuilder.h"
#include "helpers/alertsink.h"
#include "mainwindow/buildstatuspanel.h"
#include "mainwindow/glyphlistpane.h"
#include "mainwindow/windowshell.h"
#include "settings/localized.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {

// The build's own account of an unsupported record, for the user.
QString unsupportedText(const FontRecord &record)
{
    QString text = Localized::This_font_is_not_supported_All_information_is_not_acquired();
    const QString account = FontRecordBuilder::buildAccount(record);
    if (!account.isEmpty())
        text += u'\n' + account;
    return text;
}

} // namespace

FontLoader::FontLoader(const MainWindowServices &services, FontDocument *document, GlyphListPane *listPane,
                       QWidget *statusHost, QObject *parent)
    : QObject(parent)
    , m_shell(services.shell)
    , m_document(document)
    , m_listPane(listPane)
{
    // Why a face shows no glyphs, or how far its build has come, over the
    // empty view and in its colours.
    m_statusPanel = new BuildStatusPanel(statusHost);
    m_statusPanel->setColorMode(Settings::instance().colorMode());
    connect(&Settings::instance(), &Settings::changed, m_statusPanel, [this](Settings::Key key) {
        if (key == Settings::Key::ColorMode)
            m_statusPanel->setColorMode(Settings::instance().colorMode());
    });

    m_job = makeBuildJob(services, this);
    connectBuildJob();
}

FontLoader::~FontLoader() = default;

void FontLoader::connectBuildJob()
{
    connect(m_job, &FontBuildJob::started, this, &FontLoader::buildStarted);
    connect(m_job, &FontBuildJob::progress, this, &FontLoader::buildProgress);
    // A build that ended short is applied the same way: the result says what to show.
    connect(m_job, &FontBuildJob::finished, this, &FontLoader::applyBuild);
    connect(m_job, &FontBuildJob::failed, this, &FontLoader::applyBuild);
}

bool FontLoader::isBuilding() const
{
    return m_job && m_job->isBusy();
}

void FontLoader::cancel()
{
    if (!m_job || !m_job->isBusy())
        return;
    m_job->cancel();
    m_statusPanel->hideProgress();
    setBuildStatus(QString());
}

bool FontLoader::isStarting() const
{
    if (m_shell)
        return m_shell->isStarting();
    return m_opening;
}

void FontLoader::beginChoice(bool reload)
{
    if (!isBuilding())
        m_styleBeforeBuild = Settings::instance().lastUsedStyle();
    Settings::instance().setLastUsedStyle(QString());
    m_buildIsReload = reload;
    // Whatever was being built is no longer wanted.
    cancel();
    setBuildStatus(QString());
    emit choiceStarted(isStarting());
}

void FontLoader::loadNothing()
{
    m_listPane->clear();
    m_document->setRecord(nullptr);
}

void FontLoader::load(const FontFace &face, const QString &family, const QString &style)
{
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
    m_buildFamily = family;
    m_buildStyle = style;
    m_listPane->beginBuild();
    m_document->setRecord(nullptr);
    requestBuild(face);
}

void FontLoader::requestBuild(const FontFace &face)
{
    // Only the opening's choice can be the face the splash started on.
    StartedBuild handed;
    if (!std::exchange(m_startBuildAsked, true) && m_shell)
        handed = m_shell->takeStartBuild();
    if (handed.job) {
        // The loader's own job was never asked for anything: nothing of it
        // runs, so it goes at once. The one taken over keeps the build
        // numbers it gave, so a later choice supersedes it as usual.
        delete m_job;
        m_job = handed.job.release();
        m_job->setParent(this);
        connectBuildJob();
        if (handed.face == face && m_job->isBusy()) {
            // Its notices so far went out before anyone listened.
            if (handed.started)
                buildStarted();
            if (handed.progressed)
                buildProgress(handed.progressText, handed.progressDone, handed.progressTotal);
            if (m_shell)
                m_shell->trace(QStringLiteral("start-build-taken"));
            return;
        }
        // Another face, or a build that ended before the window was there
        // to show it: requested the usual way. A complete build of this
        // face comes back from the job's memory; anything else, an alert
        // included, is built again and shown once.
    }
    m_job->request(face);
}

void FontLoader::buildStarted()
{
    m_statusPanel->showBusy();
}

void FontLoader::buildProgress(const QString &text, int done, int total)
{
    setBuildStatus(text);
    m_statusPanel->showProgress(done, total);
}

void FontLoader::applyBuild(const FontBuildResultPtr &result)
{
    if (!result || result->buildNumber != m_job->currentBuild())
        return;
    m_statusPanel->hideProgress();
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
    if (m_shell)
        m_shell->addRecent(m_buildFamily + QStringLiteral(" - ") + m_buildStyle);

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
    m_listPane->makeGlyphList(std::move(result->glyphs), alert);
    if (!noGlyphs.isEmpty())
        setBuildStatus(noGlyphs);
    if (m_shell)
        m_shell->trace(QStringLiteral("glyphs-listed"));
}

QString FontLoader::buildStatusText() const
{
    return m_statusPanel->text();
}

void FontLoader::setBuildStatus(const QString &text)
{
    m_statusPanel->setText(text);
}

void FontLoader::keepChoiceUnderWay()
{
    Settings::instance().setLastUsedFamily(m_buildFamily);
    Settings::instance().setLastUsedStyle(m_buildStyle);
}

void FontLoader::keepStyleOnShowForQuit()
{
    if (isBuilding())
        Settings::instance().setLastUsedStyle(m_styleBeforeBuild);
}
