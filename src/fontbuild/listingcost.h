#pragma once

#include "fontbuild/mtxsplit.h"
#include "fontinfo/toolrunner.h"

#include <QList>
#include <QtGlobal>

// What the glyph listing (tx -mtx) costs on one face, how that cost comes to
// be known, and the listing it plans. A cost is timed by the build under
// way, else by an earlier build of the face, else its glyph part is taken
// as typical of the face's outlines; the ranges (mtxsplit.h) are then made
// no smaller than a few starts' worth of glyphs.
namespace MtxSplit {

// What tx takes on one face, in milliseconds: to start (read the font
// through before its first glyph line) and to list one glyph.
struct ListingCost
{
    double startMs = 0;
    double glyphMs = 0;

    // Both known: a start of 0 or more and a glyph cost above 0.
    bool isKnown() const;
    bool operator==(const ListingCost &) const = default;
};

// The glyph cost taken for a face that has not been timed yet: about what a
// glyph of the outline kind costs on the Noto CJK faces (CFF) and on
// DejaVu Sans or WenQuanYi Zen Hei (TrueType). A face that is faster per
// glyph makes its starts look cheaper than they are, so its first plan may
// split where its later ones, with the glyph cost timed, do not.
constexpr double TypicalCffGlyphMs = 0.065;
constexpr double TypicalTrueTypeGlyphMs = 0.010;

// Every range lists at least this many starts' worth of glyphs, so a start
// stays within a fifth of the range it begins.
constexpr int StartsPerRange = 4;

// The smallest range worth a start of its own on a face of this cost: four
// starts' worth of glyphs, never below `minimumRange`.
int minimumRangeFor(const ListingCost &cost, int minimumRange = DefaultMinimumRange);

// planRanges with the smallest range raised to what a start costs on the
// face (minimumRangeFor): where starts are cheap this is the count's own
// plan, where they cost more the ranges are fewer and bigger, and where one
// start costs more than an eighth of the whole listing there is one unsplit
// run. An unknown cost plans as for the count alone.
QList<GlyphRange> planRanges(int glyphCount, int workers, const ListingCost &cost,
                             int minimumRange = DefaultMinimumRange);

// The cost a listing is planned for: the start as assumed (0 or more: tests
// fix it so), else as timed by this build (`timedStartMs`, 0 or more), else
// as an earlier build timed it (`known`); the glyph as timed before, else as
// typical of the outlines. Unknown while no start is.
ListingCost costToPlanFor(const ListingCost &known, double assumedStartMs, double timedStartMs, bool cffOutlines);

// One run of a listing as it ended.
struct TimedListingRun
{
    int glyphs = 0; // how many it listed
    double ms = 0;  // how long it took
    bool succeeded = false;
};

// What the runs of one listing timed tx to cost, given a start timed on
// another run of the same face (`timedStartMs`). Unknown when no start was
// timed, there are no runs, or one of them failed.
ListingCost costOfRuns(double timedStartMs, const QList<TimedListingRun> &runs);

// The listing as planned: its command, its ranges (none: one unsplit run)
// and its output cap.
struct ListingPlan
{
    ToolCommand command;
    QList<GlyphRange> ranges;
    qint64 outputCap = 0;
    int glyphCount = 0; // the face's count the runs list (0: not known, and not read as they end)
    ListingCost cost;   // what the ranges were chosen for (unknown: chosen without it)

    // The glyphs each run lists: the ranges, or all of them in one.
    QList<GlyphRange> runRanges() const;
};

// The listing of `count` glyphs (0: not known) with `command`, for `workers`
// processes at `cost`. Before its cost is known a listing started `early` is
// one run, and one that was started so stays one run when the cost never
// comes; a build that started nothing early plans as for cheap starts.
ListingPlan planListing(const ToolCommand &command, int count, qint64 outputCap, bool splittable, bool early,
                        const ListingCost &cost, int workers, int minimumRange);

// Whether a listing started on `started` serves for `plan`: the same runs,
// or the same listing with other ranges chosen on a known cost. A start
// timed again comes out a little different each time (more so on a loaded
// machine), and ranges already running are worth more than slightly better
// ones started over.
bool listingServes(const ListingPlan &started, const ListingPlan &plan, bool splittable);

} // namespace MtxSplit
