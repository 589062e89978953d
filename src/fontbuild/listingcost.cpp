#include "fontbuild/listingcost.h"

#include <algorithm>
#include <cmath>

namespace MtxSplit {

bool ListingCost::isKnown() const
{
    return std::isfinite(startMs) && startMs >= 0 && std::isfinite(glyphMs) && glyphMs > 0;
}

int minimumRangeFor(const ListingCost &cost, int minimumRange)
{
    const int minimum = std::max(1, minimumRange);
    if (!cost.isKnown())
        return minimum;
    // Worked out in double: a dear start over a cheap glyph is far beyond
    // any int, and then beyond any face.
    const double glyphs = std::ceil(StartsPerRange * cost.startMs / cost.glyphMs);
    return glyphs > MaxGlyphCount ? MaxGlyphCount + 1 : std::max(minimum, int(glyphs));
}

QList<GlyphRange> planRanges(int glyphCount, int workers, const ListingCost &cost, int minimumRange)
{
    return planRanges(glyphCount, workers, minimumRangeFor(cost, minimumRange));
}

ListingCost costToPlanFor(const ListingCost &known, double assumedStartMs, double timedStartMs, bool cffOutlines)
{
    const double glyphMs = known.isKnown() ? known.glyphMs : cffOutlines ? TypicalCffGlyphMs : TypicalTrueTypeGlyphMs;
    if (assumedStartMs >= 0)
        return {assumedStartMs, glyphMs};
    if (timedStartMs >= 0)
        return {timedStartMs, glyphMs};
    return known;
}

ListingCost costOfRuns(double timedStartMs, const QList<TimedListingRun> &runs)
{
    if (timedStartMs < 0 || runs.isEmpty())
        return {};
    // A run's time beyond the start is its glyphs'. The start was timed on
    // another run, under other load: a run is never taken to have spent more
    // than half its time starting, so a start timed long cannot make the
    // glyphs look free.
    double glyphs = 0, ms = 0;
    for (const TimedListingRun &run : runs) {
        if (!run.succeeded)
            return {};
        ms += std::max(run.ms - timedStartMs, run.ms / 2);
        glyphs += run.glyphs;
    }
    return {timedStartMs, ms / glyphs};
}

QList<GlyphRange> ListingPlan::runRanges() const
{
    if (!ranges.isEmpty())
        return ranges;
    return {GlyphRange{0, std::max(0, glyphCount - 1)}};
}

ListingPlan planListing(const ToolCommand &command, int count, qint64 outputCap, bool splittable, bool early,
                        const ListingCost &cost, int workers, int minimumRange)
{
    ListingPlan plan;
    plan.command = command;
    plan.outputCap = outputCap;
    plan.glyphCount = std::max(0, count);
    plan.cost = cost;
    if (count > 0 && splittable) {
        if (cost.isKnown())
            plan.ranges = planRanges(count, workers, cost, minimumRange);
        else if (!early)
            plan.ranges = planRanges(count, workers, minimumRange);
    }
    return plan;
}

bool listingServes(const ListingPlan &started, const ListingPlan &plan, bool splittable)
{
    if (started.command != plan.command || started.outputCap != plan.outputCap
        || started.glyphCount != plan.glyphCount)
        return false;
    if (started.ranges == plan.ranges)
        return true;
    return started.cost.isKnown() && plan.cost.isKnown() && (started.ranges.isEmpty() || splittable);
}

} // namespace MtxSplit
