#pragma once

#include "fontinfo/toolrunner.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Splitting the glyph listing `tx -mtx` over glyph ranges (`-g first-last`)
// so several tx processes share the work, and joining their outputs back
// into exactly what one unsplit run prints. How big the ranges are made for
// what tx costs on a face is listingcost.h's.
//
// tx accepts every range without complaint and exits 0 even where the range
// is wrong: an end of 65535 makes it list GID 0 onwards again for ever, an end
// above 65535 wraps, a reversed range lists nothing, and on TrueType fonts an
// end past the last glyph is cut silently. So ranges are only ever planned
// from the face's own glyph count, and a joined output is accepted only when
// its glyph lines read glyph[0] to glyph[n-1] in order.
namespace MtxSplit {

struct GlyphRange
{
    int first = 0;
    int last = 0; // inclusive

    bool operator==(const GlyphRange &) const = default;
};

// Glyph ids are 16-bit; tx never ends a range at 65535.
constexpr int MaxGlyphCount = 65535;
// On most faces a tx start costs about as much as listing 400 to 500
// glyphs, on a CID-keyed font (about 30 ms) and on a TrueType one (about
// 5 ms) alike, so one minimum in glyphs keeps the starts a small share of
// every range. Some faces cost far more to start (a TrueType face whose
// glyph names tx makes up itself: about a second on a 52,000-glyph face),
// and their ranges are planned from what a start costs there.
constexpr int DefaultMinimumRange = 2048;

// The glyph count the record holds (its TotalGlyphs text), or nullopt when it
// is not a plain decimal number from 1 to 65,535.
std::optional<int> glyphCountFromText(const QString &totalGlyphs);

// Contiguous ranges covering GIDs 0 to n-1 (n from `totalGlyphs`) for
// `workers` processes taking the next range as they become free: each range
// holds the remaining glyphs divided by the workers, so the first are the
// biggest and they shrink toward the end, where a late start then costs
// little; none holds fewer than `minimumRange` glyphs (the last takes what is
// left, under twice the minimum). Glyphs cost tx very different times across
// a face, and small ranges at the end even that out. An empty list means:
// make one unsplit run (count unknown or out of range, a single worker, or
// fewer than twice the minimum).
QList<GlyphRange> planRanges(const QString &totalGlyphs, int workers, int minimumRange = DefaultMinimumRange);
QList<GlyphRange> planRanges(int glyphCount, int workers, int minimumRange = DefaultMinimumRange);

// The range's command: the stored tx -mtx command with "-g first-last" put
// in front of the font path, which is always the last argument.
ToolCommand rangeCommand(const ToolCommand &mtxCommand, const GlyphRange &range);

// Joins the standard outputs of the ranges (in range order) into the output
// of one run over all `glyphCount` glyphs: the first range's header line is
// kept and every other range's is dropped. Returns nullopt, so the caller
// makes one unsplit run instead, unless the headers agree and the joined
// lines are exactly glyph[0] to glyph[glyphCount-1], one per line, each
// ending in a line feed.
std::optional<QByteArray> join(const QList<QByteArray> &outputs, int glyphCount);

// The header line (with its line feed) of one range's output when the rest
// is exactly the lines glyph[first] to glyph[last], as join wants them;
// nullopt otherwise. Ranges that all pass with equal headers join.
std::optional<QByteArray> rangeHeader(const QByteArray &output, const GlyphRange &range);

} // namespace MtxSplit
