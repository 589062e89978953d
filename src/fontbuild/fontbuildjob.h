#pragma once

#include "fontbuild/cancellablerun.h"
#include "fontbuild/fontbuildcache.h"
#include "fontbuild/fontbuildresult.h"
#include "fontbuild/mtxsplit.h"
#include "fontinfo/fontrecordbuilder.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// Builds the font record and the glyph table of a chosen style away from the
// interface thread.
//
// request() returns at once. The record build runs on a worker thread; the
// glyph-data runs go through a pool of one process per core (the tx listing
// split over glyph ranges), the listing and hmtx starting as soon as the face
// is located; each run's output is parsed on the worker that ran it. The signals are emitted on
// the thread that owns the job (the interface thread), in this order:
//   started(build) -> progress(...)* -> finished(result) or failed(result).
// A newer request() supersedes the running build: its tool processes are
// killed and nothing of it is ever emitted again. cancel() does the same
// without a new build.
//
// A face requested again whose file is unchanged (path, size, modification
// time, face index) comes from memory without running the tools; the result
// shares the finished record and holds a table of its own (its check marks
// can be written), so applying it leaves the same state as the fresh build.
// Only builds without any alert are kept.
class FontBuildJob : public QObject
{
    Q_OBJECT

public:
    // Builds the record; runs on a worker thread. The real one calls
    // FontRecordBuilder::makeRecord with `alert` set, so the alert
    // reaches the interface thread with the result.
    using RecordBuilder = std::function<FontRecordPtr(const FontFace &, FontRecordBuilder::BuildAlert *)>;
    // The same, told where to report the located face
    // (FontRecordBuilder::BuildOptions::faceLocated): the glyph listing starts
    // from it while the rest of the record is read.
    using FaceLocatedHook = std::function<void(const FontRecordBuilder::FaceLocated &)>;
    using LocatingRecordBuilder =
        std::function<FontRecordPtr(const FontFace &, FontRecordBuilder::BuildAlert *, const FaceLocatedHook &)>;

    struct Options
    {
        FontRecordBuilder::BuildOptions record;
        RunLimits limits;   // of each glyph-data run (the listing's ranges share one output cap)
        int parts = 0;      // tool processes at a time; 0: one per available core
        int minimumRange = MtxSplit::DefaultMinimumRange;
        bool useCache = true;
        // Start the listing and hmtx once the face is located, before the
        // record is finished (the record builder must report it).
        bool earlyStart = true;
        // Where what tx costs on each face is kept from build to build (a
        // job that is given none keeps its own; the plain build() keeps
        // nothing unless given one).
        std::shared_ptr<ListingCosts> listingCosts;
        // When 0 or more, every tx start is taken to cost this many
        // milliseconds, whatever the build times (tests).
        double assumedStartMs = -1;
    };

    explicit FontBuildJob(QObject *parent = nullptr);
    // An empty builder or executor takes the program's own. A builder given
    // here is never told where to report the located face, so no run of its
    // builds starts early.
    FontBuildJob(const Options &options, RecordBuilder recordBuilder, ToolExecutor executor,
                 QObject *parent = nullptr);
    ~FontBuildJob() override; // cancels the running build and waits for its threads

    // Starts building `face`, superseding any running build. Returns the build
    // number the result will carry.
    quint64 request(const FontFace &face);
    // Ends the running build; it emits nothing more.
    void cancel();

    bool isBusy() const { return m_busy; }
    quint64 currentBuild() const { return m_current; }
    // Forget every stored build (e.g. after the font menu was rebuilt).
    void clearCache() { m_cache.clear(); }
    int cachedBuilds() const { return m_cache.size(); }

    // The one build as a plain function, for callers that have a worker thread
    // of their own and for tests.
    static FontBuildResultPtr build(const FontFace &face, const Options &options,
                                    const LocatingRecordBuilder &recordBuilder, const ToolExecutor &executor,
                                    const std::atomic<bool> &cancel,
                                    const std::function<void(const QString &, int, int)> &progress = {});
    static FontBuildResultPtr build(const FontFace &face, const Options &options, const RecordBuilder &recordBuilder,
                                    const ToolExecutor &executor, const std::atomic<bool> &cancel,
                                    const std::function<void(const QString &, int, int)> &progress = {});
    // The program's own record builder.
    static LocatingRecordBuilder standardRecordBuilder(const FontRecordBuilder::BuildOptions &options);

signals:
    void started(quint64 build);
    // What the build is doing now (a translated text: the record build, the
    // first glyph-data run still under way, or making the list) and how many
    // of its runs have ended out of how many.
    void progress(const QString &text, int done, int total);
    // The build ended; the result is the window's to apply (see FontBuildResult).
    void finished(FontBuildResultPtr result);
    // The build ended short of a complete table: no record, an unsupported
    // record, or a failed run. The result holds what the window must show
    // (the alerts included) and is applied exactly like a finished one.
    void failed(FontBuildResultPtr result);

private:
    void deliver(const FontBuildResultPtr &result, const std::optional<FontFileKey> &keyBefore);

    Options m_options;
    LocatingRecordBuilder m_recordBuilder;
    ToolExecutor m_executor;
    QThreadPool m_pool;
    FontBuildCache m_cache;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    quint64 m_current = 0;
    bool m_busy = false;
};
