#pragma once

#include "fontbuild/cancellablerun.h"
#include "fontinfo/fontquill.h"
#include "glyphtable/glyphbuild.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// The glyph-data runs of a font record (tx -mtx, spot cmap, hmtx, vmtx and
// VORG) made concurrently, with the listing split over glyph ranges. Only the
// runs the sequential build could make are made: vmtx only when the face has
// one, VORG only with vmtx and VORG. Their outputs are then fed to the
// glyph-table build in its own order, so the first failed run in that order
// decides the alert and what is left, exactly as when the runs follow one
// another.

struct GlyphDataOptions
{
    RunLimits limits;
    int parts = 1; // tx processes for the listing; 1: one unsplit run
    int minimumRange = 2048;
};

struct GlyphDataRun
{
    bool made = false;
    RawToolRun raw;          // for a split listing: the joined ranges
};

struct GlyphDataOutputs
{
    std::array<GlyphDataRun, 5> runs; // indexed by GlyphRun
    int mtxRanges = 0;                // ranges the listing was split into; 0: one run
    bool splitRejected = false;       // the joined ranges failed the check; one run was made instead
    bool cancelled = false;

    const GlyphDataRun &run(GlyphRun r) const { return runs[size_t(r)]; }
};

// After each run ends: the first run, in the build's order, still under way
// (none when all have ended) and how many of all the build's runs (each
// listing range counts as one) have ended.
using GlyphDataProgress = std::function<void(std::optional<GlyphRun> running, int done, int total)>;

// Makes the runs on threads of its own and returns when all have ended (or
// were killed after `cancel` was set).
GlyphDataOutputs runGlyphData(const Fontquill &record, const GlyphDataOptions &options,
                              const ToolExecutor &executor, const std::atomic<bool> &cancel,
                              const GlyphDataProgress &progress = {});

// The glyph-table build over outputs already made.
GlyphBuildResult buildGlyphTableFrom(const GlyphBuildInput &input, const GlyphDataOutputs &outputs);

// The record's stored command for a run.
const ToolCommand &glyphRunCommand(const Fontquill &record, GlyphRun run);
