#include "fontbuild/glyphdataruns.h"

#include "fontbuild/mtxsplit.h"

#include <QList>

#include <mutex>
#include <thread>
#include <vector>

const ToolCommand &glyphRunCommand(const Fontquill &record, GlyphRun run)
{
    switch (run) {
    case GlyphRun::AfmMtx: return record.command_afm_mtx;
    case GlyphRun::Cmap: return record.command_cmap;
    case GlyphRun::Hmtx: return record.command_hmtx;
    case GlyphRun::Vmtx: return record.command_vmtx;
    case GlyphRun::VORG: return record.command_VORG;
    }
    return record.command_afm_mtx;
}

namespace {

// Ranges with the suitcase face option are unverified: such faces get one run.
bool maySplit(const Fontquill &record)
{
    return !(record.isMultiple_dfont && !record.isTTC);
}

} // namespace

GlyphDataOutputs runGlyphData(const Fontquill &record, const GlyphDataOptions &options,
                              const ToolExecutor &executor, const std::atomic<bool> &cancel,
                              const GlyphDataProgress &progress)
{
    GlyphDataOutputs result;

    QList<GlyphRun> spotRuns{GlyphRun::Cmap, GlyphRun::Hmtx};
    if (record.has_vmtx) {
        spotRuns << GlyphRun::Vmtx;
        if (record.has_VORG)
            spotRuns << GlyphRun::VORG;
    }
    const QList<MtxSplit::GlyphRange> ranges =
        maySplit(record) ? MtxSplit::planRanges(record.TotalGlyphs, options.parts, options.minimumRange)
                         : QList<MtxSplit::GlyphRange>{};

    const int total = int(std::max<qsizetype>(1, ranges.size()) + spotRuns.size());
    std::mutex progressLock;
    int done = 0;
    // Runs of each kind still under way (the listing's ranges count apart).
    std::array<int, 5> left{};
    left[size_t(GlyphRun::AfmMtx)] = int(std::max<qsizetype>(1, ranges.size()));
    for (GlyphRun run : spotRuns)
        left[size_t(run)] = 1;
    auto report = [&](GlyphRun run) {
        std::lock_guard lock(progressLock);
        ++done;
        --left[size_t(run)];
        std::optional<GlyphRun> running;
        for (GlyphRun r : {GlyphRun::AfmMtx, GlyphRun::Cmap, GlyphRun::Hmtx, GlyphRun::Vmtx, GlyphRun::VORG}) {
            if (left[size_t(r)] > 0) {
                running = r;
                break;
            }
        }
        if (progress && !cancel.load())
            progress(running, done, total);
    };

    // Said before the runs start: the listing alone can take seconds, and
    // nothing else is reported until a run ends.
    if (progress && !cancel.load())
        progress(GlyphRun::AfmMtx, 0, total);

    std::vector<std::thread> threads;
    threads.reserve(size_t(ranges.size() + spotRuns.size()));

    // Each run is capped by what the face can honestly make it print.
    const int glyphCount = glyphBuildInputFromRecord(record).glyphCount;
    auto limitsFor = [&](GlyphRun run) {
        RunLimits limits = options.limits;
        limits.outputCap = std::min(limits.outputCap, glyphRunOutputCap(run, glyphCount));
        return limits;
    };

    for (GlyphRun run : spotRuns) {
        result.runs[size_t(run)].made = true;
        threads.emplace_back([&, run, limits = limitsFor(run)] {
            result.runs[size_t(run)].raw = executor(glyphRunCommand(record, run), limits, cancel);
            report(run);
        });
    }

    GlyphDataRun &mtx = result.runs[size_t(GlyphRun::AfmMtx)];
    mtx.made = true;
    std::atomic<qint64> mtxOutput{0};
    std::vector<RawToolRun> rangeRuns(size_t(ranges.size()));
    if (ranges.isEmpty()) {
        threads.emplace_back([&, limits = limitsFor(GlyphRun::AfmMtx)] {
            mtx.raw = executor(record.command_afm_mtx, limits, cancel);
            report(GlyphRun::AfmMtx);
        });
    } else {
        RunLimits shared = limitsFor(GlyphRun::AfmMtx);
        shared.sharedOutput = &mtxOutput;
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            const ToolCommand command = MtxSplit::rangeCommand(record.command_afm_mtx, ranges.at(i));
            threads.emplace_back([&, command, shared, i] {
                rangeRuns[size_t(i)] = executor(command, shared, cancel);
                report(GlyphRun::AfmMtx);
            });
        }
    }

    for (std::thread &t : threads)
        t.join();

    if (cancel.load()) {
        result.cancelled = true;
        return result;
    }

    if (!ranges.isEmpty()) {
        result.mtxRanges = int(ranges.size());
        // The standard error of every range is kept, in range order, for the
        // marker tests; the first range that did not succeed fails the listing.
        RawToolRun joined;
        joined.ending = ToolRunResult::Ending::Finished;
        joined.exitCode = 0;
        QList<QByteArray> outs;
        for (const RawToolRun &r : rangeRuns) {
            joined.stdErr += r.stdErr;
            if (!r.succeeded() && joined.succeeded()) {
                joined.ending = r.ending;
                joined.exitCode = r.exitCode;
                joined.cancelled = r.cancelled;
            }
            outs << r.stdOut;
        }
        if (joined.succeeded()) {
            const std::optional<int> n = MtxSplit::glyphCountFromText(record.TotalGlyphs);
            std::optional<QByteArray> bytes = n ? MtxSplit::join(outs, *n) : std::nullopt;
            if (bytes) {
                joined.stdOut = std::move(*bytes);
                mtx.raw = std::move(joined);
            } else {
                // The ranges did not add up to the face's glyphs: believe one run.
                result.splitRejected = true;
                outs.clear();
                rangeRuns.clear();
                mtx.raw = executor(record.command_afm_mtx, limitsFor(GlyphRun::AfmMtx), cancel);
                if (cancel.load()) {
                    result.cancelled = true;
                    return result;
                }
            }
        } else {
            mtx.raw = std::move(joined);
        }
    }
    return result;
}

GlyphBuildResult buildGlyphTableFrom(const GlyphBuildInput &input, const GlyphDataOutputs &outputs)
{
    return buildGlyphTable(input, [&outputs](GlyphRun run) {
        GlyphRunOutput out;
        const GlyphDataRun &r = outputs.run(run);
        // A run the concurrent build did not make cannot be asked for by the
        // build (both follow has_vmtx and has_VORG); should it be, it fails.
        if (!r.made || !r.raw.succeeded())
            return out;
        out.succeeded = true;
        out.standardOutput = ToolOutput::decodeDroppingInvalid(r.raw.stdOut);
        return out;
    });
}
