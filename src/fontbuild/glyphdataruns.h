#pragma once

#include "fontbuild/cancellablerun.h"
#include "fontbuild/listingcost.h"
#include "fontbuild/mtxsplit.h"
#include "fontinfo/fontrecord.h"
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphbuild.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The glyph-data runs of a font record (tx -mtx, spot cmap, hmtx, vmtx and
// VORG) made through one pool of worker processes, with the listing split
// over glyph ranges. Only the runs the sequential build could make are made:
// vmtx only when the face has one, VORG only with vmtx and VORG. Their
// outputs are then fed to the glyph-table build in its own order, so the
// first failed run in that order decides the alert and what is left, exactly
// as when the runs follow one another.

struct GlyphDataOptions
{
    RunLimits limits;
    int parts = 1; // worker processes; 1: one at a time, the listing unsplit
    int minimumRange = MtxSplit::DefaultMinimumRange;
    // What an earlier build timed tx to cost on this face; unknown when none did.
    MtxSplit::ListingCost knownCost;
    // When 0 or more, every tx start on the face is taken to cost this many
    // milliseconds, whatever the build times (tests).
    double assumedStartMs = -1;
};

struct GlyphDataRun
{
    bool made = false;
    RawToolRun raw;          // for a split listing: the joined ranges; when one failed, what it said
};

struct GlyphDataOutputs
{
    std::array<GlyphDataRun, 5> runs; // indexed by GlyphRun
    QList<MtxSplit::GlyphRange> rangePlan; // the ranges the listing was split into; empty: one run
    bool splitRejected = false;       // the joined ranges failed the check; one run was made instead
    bool cancelled = false;
    int earlyRunsDropped = 0;         // runs started on the located face that the record did not confirm
    MtxSplit::ListingCost plannedCost; // the cost the listing was planned for; unknown: planned without one
    // What this build timed: a tx start on the face and a listed glyph.
    // Unknown when no run that read the face through was timed.
    MtxSplit::ListingCost timedCost;
    // Every run succeeded and every range listed exactly its glyphs: the
    // columns each run's output was parsed into as it ended. Null otherwise.
    std::shared_ptr<GlyphColumns> columns;

    const GlyphDataRun &run(GlyphRun r) const { return runs[size_t(r)]; }
};

// After each run ends: the first run, in the build's order, still under way
// (none when all have ended) and how many of all the build's runs (each
// listing range counts as one) have ended.
using GlyphDataProgress = std::function<void(std::optional<GlyphRun> running, int done, int total)>;

// The runs of one build. The listing and hmtx may start as soon as the face
// is located (faceLocated), while the rest of the record is read; finish()
// then keeps what the finished record confirms, ends and drops the rest, and
// starts whatever is still missing. The outcome is the same either way.
//
// The listing is planned for what a tx start costs on the face: as timed by
// this build (the record's run that read the face through), else by an
// earlier one (GlyphDataOptions::knownCost). A listing started before that
// is known is one unsplit run: where starts turn out dear it is the plan,
// and where they turn out cheap, ending it cost one cheap start.
class GlyphDataSession
{
public:
    GlyphDataSession(const GlyphDataOptions &options, ToolExecutor executor, const std::atomic<bool> &cancel);
    // Ends every run still going and waits for it: no child process outlives the session.
    ~GlyphDataSession();

    GlyphDataSession(const GlyphDataSession &) = delete;
    GlyphDataSession &operator=(const GlyphDataSession &) = delete;

    // Takes what is known of the located face: its start cost, and, with
    // `startRuns`, starts the listing and hmtx from it (nothing when its glyph
    // count is unknown), or replaces a listing started on what was known
    // before. Called on the building thread, as often as the face is told.
    void faceLocated(const FontRecordBuilder::FaceLocated &located, bool startRuns);
    // Makes the record's runs, reusing what startEarly started where it is
    // exactly what the record asks for, and returns when all have ended (or
    // were killed after `cancel` was set).
    GlyphDataOutputs finish(const FontRecord &record, const GlyphDataProgress &progress = {});
    // The record is not to be read further: ends every run.
    void abandon();

private:
    struct State;
    std::unique_ptr<State> d;
};

// One session without an early start.
GlyphDataOutputs runGlyphData(const FontRecord &record, const GlyphDataOptions &options,
                              const ToolExecutor &executor, const std::atomic<bool> &cancel,
                              const GlyphDataProgress &progress = {});

// The glyph-table build over outputs already made: from the columns when
// there are any and they fit, else the outputs read whole in the build's order.
GlyphBuildResult buildGlyphTableFrom(const GlyphBuildInput &input, const GlyphDataOutputs &outputs);
// The same, taking the columns over.
GlyphBuildResult buildGlyphTableFrom(const GlyphBuildInput &input, GlyphDataOutputs &&outputs);

// The record's stored command for a run.
const ToolCommand &glyphRunCommand(const FontRecord &record, GlyphRun run);
