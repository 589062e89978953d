/*
 * Looks up the face the window would pick for stored family and style names, comparing against
 * each row's shown name (localized, else raw), and starts building it on a job of its own. Until
 * take(), the job's started and progress signals are recorded in m_reported. take() passes the job
 * and those reports to the caller and disconnects them. cancel() sets a flag, so take() hands over
 * nothing, and tells the job to stop.
 */
#include "app/startbuild.h"

#include "fontbuild/fontbuildjob.h"
#include "platform/fontcatalog.h"

#include <QFileInfo>

std::optional<FontFace> StartBuild::lastUsedFace(const FontCatalog &catalog, const QString &family,
                                                 const QString &style)
{
    if (family.isEmpty() || style.isEmpty())
        return std::nullopt;
    // The same comparisons as the pop-ups' rebuild, on the names they show,
    // where the later of two equal rows wins.
    QString key;
    // Every family is compared and a later match overwrites key, so if two families both show
    // "Sans", the second one in familyNames() is chosen.
    for (const QString &name : catalog.familyNames()) {
        const QString shown = catalog.localizedFamilyName(name);
        if ((shown.isEmpty() ? name : shown) == family)
            key = name;
    }
    if (key.isEmpty())
        return std::nullopt;
    std::optional<FontFace> chosen;
    for (const FontFace &face : catalog.members(key)) {
        const QString shown = catalog.localizedStyleName(key, face.style);
        if ((shown.isEmpty() ? face.style : shown) == style)
            chosen = face;
    }
    // A chosen face whose file path is empty, missing or not a regular file gives nullopt rather
    // than a face that cannot be built.
    if (!chosen || chosen->filePath.isEmpty() || !QFileInfo(chosen->filePath).isFile())
        return std::nullopt;
    return chosen;
}

StartBuild::StartBuild(const FontFace &face, const MainWindowServices &services)
    : m_job(makeBuildJob(services, nullptr))
{
    m_reported.face = face;
    // Reports arriving before take() are stored so the taker learns whether the build already
    // started and how far it got.
    connect(m_job.get(), &FontBuildJob::started, this, [this] { m_reported.started = true; });
    connect(m_job.get(), &FontBuildJob::progress, this, [this](const QString &text, int done, int total) {
        m_reported.progressed = true;
        m_reported.progressText = text;
        m_reported.progressDone = done;
        m_reported.progressTotal = total;
    });
    m_job->request(face);
}

// The job's own destructor ends a build still running and waits for its threads.
StartBuild::~StartBuild() = default;

StartedBuild StartBuild::take()
{
    if (m_cancelled)
        return StartedBuild();
    StartedBuild handed = std::move(m_reported);
    // Reset after the move so this object is left with an empty report, as take() promises.
    m_reported = StartedBuild();
    if (m_job) {
        // Disconnected first, so later reports from the job no longer write into m_reported once
        // the job belongs to the taker.
        m_job->disconnect(this);
        handed.job = std::move(m_job);
    }
    return handed;
}

void StartBuild::cancel()
{
    m_cancelled = true;
    if (m_job)
        m_job->cancel();
}
