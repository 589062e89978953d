/*
 * Runs font builds on a thread pool and reports on the job's own thread through queued calls. Each
 * request() sets the previous build's cancel flag, numbers the new build, and then either serves a
 * copy from the cache or starts a worker. The worker builds the record, runs the glyph data tools
 * through a GlyphDataSession and assembles the glyph table. Every queued report compares its
 * number with m_current, so only the newest build emits started, progress, finished or failed.
 * deliver() caches clean, complete builds whose file did not change meanwhile.
 */
#include "fontbuild/fontbuildjob.h"

#include "fontbuild/glyphdataruns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QThread>

#include <utility>

namespace {

// Translated progress text for each glyph run; a value outside the switch gives an empty string.
QString runText(GlyphRun run)
{
    switch (run) {
    case GlyphRun::AfmMtx: return QCoreApplication::translate("Glyvora", "Reading glyph names and boxes");
    case GlyphRun::Cmap: return QCoreApplication::translate("Glyvora", "Reading code points");
    case GlyphRun::Hmtx: return QCoreApplication::translate("Glyvora", "Reading advance widths");
    case GlyphRun::Vmtx: return QCoreApplication::translate("Glyvora", "Reading vertical metrics");
    case GlyphRun::VORG: return QCoreApplication::translate("Glyvora", "Reading vertical origins");
    }
    return QString();
}

// The kind of file, for a record whose font dump named none. The content
// guess alone calls a suitcase a Windows icon (its resource header begins
// 00 00 01 00) and an .otf that is no CFF font an OpenDocument template, so
// a file read as a suitcase, or named as a font, is described by that.
QString fileKind(const FontRecord &record)
{
    // The suffix is lowercased, so "FACE.OTF" matches the same entries as "face.otf".
    const QString suffix = QFileInfo(record.file).suffix().toLower();
    if (record.isMultiple_dfont || suffix == QLatin1String("dfont"))
        return QCoreApplication::translate("Glyvora", "Macintosh font suitcase");
    static const std::pair<const char *, const char *> kFontSuffixes[] = {
        {"otf", "font/otf"},
        {"ttf", "font/ttf"},
        {"ttc", "font/collection"},
        {"otc", "font/collection"},
    };
    const QMimeDatabase db;
    for (const auto &[fontSuffix, mime] : kFontSuffixes) {
        // For a known font suffix, the description comes from the MIME type named in the table,
        // not from the content guess.
        if (suffix == QLatin1String(fontSuffix))
            return db.mimeTypeForName(QString::fromLatin1(mime)).comment();
    }
    return db.mimeTypeForFile(record.file).comment();
}

} // namespace

FontBuildJob::LocatingRecordBuilder FontBuildJob::standardRecordBuilder(const FontRecordBuilder::BuildOptions &options)
{
    // Each call gets its own copy of the options with the session's hook set; the captured options
    // stay unchanged.
    return [options](const FontFace &face, FontRecordBuilder::BuildAlert *alert, const FaceLocatedHook &located) {
        FontRecordBuilder::BuildOptions withHook = options;
        withHook.faceLocated = located;
        return FontRecordBuilder::makeRecord(face, withHook, alert);
    };
}

FontBuildJob::FontBuildJob(QObject *parent)
    : FontBuildJob(Options(), RecordBuilder(), ToolExecutor(), parent)
{
}

FontBuildJob::FontBuildJob(const Options &options, RecordBuilder recordBuilder, ToolExecutor executor,
                           QObject *parent)
    : QObject(parent),
      m_options(options),
      m_executor(std::move(executor))
{
    qRegisterMetaType<FontBuildResultPtr>();
    if (recordBuilder) {
        // A caller's builder takes no hook, so the located hook is dropped and session.faceLocated
        // is never called from it.
        m_recordBuilder = [recordBuilder = std::move(recordBuilder)](const FontFace &face,
                                                                    FontRecordBuilder::BuildAlert *alert,
                                                                    const FaceLocatedHook &) {
            return recordBuilder(face, alert);
        };
    } else {
        m_recordBuilder = standardRecordBuilder(m_options.record);
    }
    if (!m_executor)
        m_executor = runToolCancellable;
    // A part count of zero or less means one part per ideal thread, and at least one.
    if (m_options.parts <= 0)
        m_options.parts = std::max(1, QThread::idealThreadCount());
    // Each job gets its own cost memory unless the options share one.
    if (!m_options.listingCosts)
        m_options.listingCosts = std::make_shared<ListingCosts>();
    // Superseded builds may still be finishing their record build (its runs
    // are short and not interrupted) while the newest one starts.
    m_pool.setMaxThreadCount(8);
}

FontBuildJob::~FontBuildJob()
{
    // The flag is set first so polling runs end quickly; waitForDone then blocks until every
    // worker has returned, before the QObject goes away.
    if (m_cancel)
        m_cancel->store(true);
    m_pool.waitForDone();
}

void FontBuildJob::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    ++m_current; // whatever is still under way can no longer match
    // The job is idle at once, though a superseded worker may still be finishing on the pool.
    m_busy = false;
}

quint64 FontBuildJob::request(const FontFace &face)
{
    // The running worker holds its own copy of this flag, so setting it here reaches that worker
    // even after m_cancel is replaced.
    if (m_cancel)
        m_cancel->store(true);
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    // Requests A then B get 1 and 2; A's late delivery carries 1, which no longer equals
    // m_current, and is dropped.
    const quint64 number = ++m_current;
    m_busy = true;

    // Taken before the build, so deliver() can compare it with the key read afterwards.
    const std::optional<FontFileKey> key = FontFileKey::of(face);
    if (m_options.useCache && key) {
        if (FontBuildResultPtr hit = m_cache.find(face, *key)) {
            // find returned a copy of the stored build, so writing these fields leaves the stored
            // entry untouched.
            hit->buildNumber = number;
            hit->fromCache = true;
            // Emitted from the event loop like every other build, so the
            // caller sees the same order of signals either way.
            QMetaObject::invokeMethod(
                this,
                [this, hit] {
                    // A request made before the event loop reaches this call supersedes the hit,
                    // and the hit then emits nothing.
                    if (hit->buildNumber != m_current)
                        return;
                    emit started(hit->buildNumber);
                    // The busy flag is cleared before finished, so slots already see the job idle.
                    m_busy = false;
                    emit finished(hit);
                },
                Qt::QueuedConnection);
            return number;
        }
    }

    QMetaObject::invokeMethod(
        this,
        [this, number] {
            if (number == m_current)
                emit started(number);
        },
        Qt::QueuedConnection);

    std::shared_ptr<std::atomic<bool>> cancelFlag = m_cancel;
    // Copied so the worker never reads members that a later request could replace on the job's
    // thread.
    const Options options = m_options;
    const LocatingRecordBuilder recordBuilder = m_recordBuilder;
    const ToolExecutor executor = m_executor;
    m_pool.start([this, face, number, key, cancelFlag, options, recordBuilder, executor] {
        auto reportProgress = [this, number, cancelFlag](const QString &text, int done, int total) {
            // Progress of a cancelled build is not even queued; any that slips through is dropped
            // by the number check.
            if (cancelFlag->load())
                return;
            QMetaObject::invokeMethod(
                this,
                [this, number, text, done, total] {
                    if (number == m_current)
                        emit progress(text, done, total);
                },
                Qt::QueuedConnection);
        };
        FontBuildResultPtr result = build(face, options, recordBuilder, executor, *cancelFlag, reportProgress);
        // A cancelled build emits neither finished nor failed.
        if (!result || cancelFlag->load())
            return;
        result->buildNumber = number;
        QMetaObject::invokeMethod(
            this, [this, result, key] { deliver(result, key); }, Qt::QueuedConnection);
    });
    return number;
}

void FontBuildJob::deliver(const FontBuildResultPtr &result, const std::optional<FontFileKey> &keyBefore)
{
    // A stale result is neither cached nor reported.
    if (result->buildNumber != m_current)
        return;
    m_busy = false;
    m_cancel.reset();
    // Only a build that read everything is kept: a failed or timed-out run may
    // go the other way next time. And only when the file did not change while
    // the tools read it.
    if (m_options.useCache && keyBefore && result->isClean()
        && result->record->buildStatus == FontBuildStatus::Complete) {
        // A file rewritten during the build gives a different size or mtime here, so its result is
        // reported but not cached.
        const std::optional<FontFileKey> keyAfter = FontFileKey::of(result->face);
        if (keyAfter == keyBefore)
            m_cache.insert(result->face, *keyBefore, *result);
    }
    if (result->isClean())
        emit finished(result);
    else
        emit failed(result);
}

FontBuildResultPtr FontBuildJob::build(const FontFace &face, const Options &options,
                                       const RecordBuilder &recordBuilder, const ToolExecutor &executor,
                                       const std::atomic<bool> &cancel,
                                       const std::function<void(const QString &, int, int)> &progress)
{
    // Adapts a two-argument record builder to the locating form by ignoring the hook.
    return build(
        face, options,
        [&recordBuilder](const FontFace &f, FontRecordBuilder::BuildAlert *alert, const FaceLocatedHook &) {
            return recordBuilder(f, alert);
        },
        executor, cancel, progress);
}

FontBuildResultPtr FontBuildJob::build(const FontFace &face, const Options &options,
                                       const LocatingRecordBuilder &recordBuilder, const ToolExecutor &executor,
                                       const std::atomic<bool> &cancel,
                                       const std::function<void(const QString &, int, int)> &progress)
{
    // A build superseded while it waited for a thread does not start at all.
    if (cancel.load())
        return nullptr;
    auto result = std::make_shared<FontBuildResult>();
    result->face = face;

    GlyphDataOptions dataOptions;
    dataOptions.limits = options.limits;
    // The same fallback as the constructor, for options passed here directly.
    dataOptions.parts = options.parts > 0 ? options.parts : std::max(1, QThread::idealThreadCount());
    dataOptions.minimumRange = options.minimumRange;
    dataOptions.assumedStartMs = options.assumedStartMs;
    // A known cost, found under the file's current key, lets the session plan its listing before
    // any run has been timed.
    const std::optional<FontFileKey> fileKey = options.listingCosts ? FontFileKey::of(face) : std::nullopt;
    if (fileKey) {
        if (const std::optional<MtxSplit::ListingCost> known = options.listingCosts->find(*fileKey))
            dataOptions.knownCost = *known;
    }
    // Ends (and waits for) every run still going when the build returns early.
    GlyphDataSession session(dataOptions, executor, cancel);

    if (progress)
        progress(QCoreApplication::translate("Glyvora", "Reading the font"), 0, 1);
    QElapsedTimer clock;
    clock.start();
    // While the record is still being built, the session receives the located face together with
    // options.earlyStart.
    const FaceLocatedHook located = [&session, &options](const FontRecordBuilder::FaceLocated &face) {
        session.faceLocated(face, options.earlyStart);
    };
    const FontRecordPtr built = recordBuilder(face, &result->recordAlert, located);
    // Nanoseconds become fractional milliseconds; 1,500,000 ns gives 1.5.
    result->recordMs = clock.nsecsElapsed() / 1e6;
    if (cancel.load())
        return nullptr;
    if (built && !built->file.isEmpty() && built->FontType.isEmpty())
        built->FontType = fileKind(*built);
    result->record = built;
    // A missing or unsupported record still returns a result, which deliver() reports according to
    // isClean(); abandon() ends any runs started from the located face.
    if (!built || !built->isSupportedFont) {
        // Whatever started from the located face is of no use now.
        session.abandon();
        return result;
    }

    // Written here, on the worker, before the record is handed over: after
    // that nobody writes it.
    FontRecord &record = *built;
    GlyphDataOutputs outputs =
        session.finish(record, [&progress](std::optional<GlyphRun> running, int done, int total) {
            if (progress)
                progress(running ? runText(*running) : QCoreApplication::translate("Glyvora", "Making the glyph list"),
                         done, total);
        });
    // Cancellation is checked again after finish, because the session may have completed just as
    // the flag was set.
    if (outputs.cancelled || cancel.load())
        return nullptr;
    // Each phase subtracts the ones before it, so recordMs, runsMs and parseMs add up to the total
    // time since clock.start().
    result->runsMs = clock.nsecsElapsed() / 1e6 - result->recordMs;
    result->rangePlan = outputs.rangePlan;
    result->splitRejected = outputs.splitRejected;
    result->earlyRunsDropped = outputs.earlyRunsDropped;
    result->parsedAsRunsEnded = bool(outputs.columns);
    result->plannedCost = outputs.plannedCost;
    result->timedCost = outputs.timedCost;
    // A cost is stored only once it was actually timed, under the key read before the build.
    if (fileKey && outputs.timedCost.isKnown())
        options.listingCosts->store(*fileKey, outputs.timedCost);

    result->glyphBuildRan = true;
    // outputs is moved here, so every field read from it above must come before this line.
    result->glyphs = buildGlyphTableFrom(glyphBuildInputFromRecord(record), std::move(outputs));
    // This is the last write to the record before it is handed over.
    writeGlyphBuildToRecord(result->glyphs, record);
    result->parseMs = clock.nsecsElapsed() / 1e6 - result->recordMs - result->runsMs;
    return result;
}
