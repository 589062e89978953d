/*
 * Plans the glyph ranges that several tx -mtx runs share, builds each range's command, and checks
 * and joins what the runs print. planRanges cuts a glyph count into contiguous ranges, and
 * rangeCommand puts "-g first-last" into the stored command for each one. Their outputs are
 * checked one at a time by rangeHeader or all at once by join. Both rest on headerOf, which splits
 * off the header line, and on readGlyphLines, whose `next` counter must run without a gap from one
 * output into the next.
 */
#include "fontbuild/mtxsplit.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace MtxSplit {

std::optional<int> glyphCountFromText(const QString &totalGlyphs)
{
    const QString t = totalGlyphs.trimmed();
    // At most five characters after trimming, so toInt can never overflow: "100000" is refused
    // here, while "70000" is read and then fails the bound below.
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    // Only digits pass: no sign, inner space or other numeral reaches toInt, though leading zeros
    // do ("00042" reads as 42).
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int n = t.toInt();
    if (n < 1 || n > MaxGlyphCount)
        return std::nullopt;
    return n;
}

QList<GlyphRange> planRanges(const QString &totalGlyphs, int workers, int minimumRange)
{
    const std::optional<int> count = glyphCountFromText(totalGlyphs);
    return count ? planRanges(*count, workers, minimumRange) : QList<GlyphRange>{};
}

QList<GlyphRange> planRanges(int glyphCount, int workers, int minimumRange)
{
    const int n = glyphCount;
    const int minimum = std::max(1, minimumRange);
    // n / minimum < 2 means fewer than twice the minimum, for instance 4000 glyphs at 2048, which
    // is left as one run.
    if (n < 1 || n > MaxGlyphCount || workers < 2 || n / minimum < 2)
        return {};

    QList<GlyphRange> ranges;
    int first = 0;
    // Worked example, 10000 glyphs, 4 workers, minimum 2048: sizes 2500, 2048 and 2048, then 3404,
    // because 3404 - 2048 leaves under a minimum. So 0-2499, 2500-4547, 4548-6595 and 6596-9999.
    while (first < n) {
        const int remaining = n - first;
        int size = std::max(minimum, (remaining + workers - 1) / workers);
        // Folding a short remainder into the current range keeps every range at the minimum or
        // more.
        if (remaining - size < minimum)
            size = remaining;
        ranges.append(GlyphRange{first, first + size - 1});
        first += size;
    }
    // The last end is n - 1 <= 65534: never the end that makes tx loop.
    Q_ASSERT(first == n && ranges.last().last < MaxGlyphCount);
    return ranges;
}

ToolCommand rangeCommand(const ToolCommand &mtxCommand, const GlyphRange &range)
{
    ToolCommand c = mtxCommand;
    const QString rangeText = QString::number(range.first) + QLatin1Char('-') + QString::number(range.last);
    // Both inserts use the same index, so "-g" ends up before the range text and both sit just
    // before the last argument; with no arguments they are the only two.
    const qsizetype at = c.arguments.isEmpty() ? 0 : c.arguments.size() - 1;
    c.arguments.insert(at, rangeText);
    c.arguments.insert(at, QStringLiteral("-g"));
    return c;
}

namespace {

// Checks that `bytes`, from `from` on, holds only lines "glyph[k] ..." for
// k = next, next+1, ..., each ending in a line feed. Advances `next`.
bool readGlyphLines(const QByteArray &bytes, qsizetype from, int &next, int glyphCount)
{
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = from;
    static constexpr char prefix[] = "glyph[";
    constexpr qsizetype prefixLength = sizeof(prefix) - 1;
    while (i < n) {
        // A line beyond the expected count fails here rather than being accepted.
        if (next >= glyphCount)
            return false;
        if (n - i < prefixLength || std::memcmp(p + i, prefix, prefixLength) != 0)
            return false;
        i += prefixLength;
        int gid = -1;
        // from_chars reports an out-of-range number as an error, and end == p + n is a line cut
        // short before its ']'.
        const auto [end, ec] = std::from_chars(p + i, p + n, gid);
        if (ec != std::errc() || gid != next || end == p + n || *end != ']')
            return false;
        // A leading zero or sign would still read as the number; tx prints
        // neither, so the digits must be the number's own.
        if (end - (p + i) != qsizetype(QByteArray::number(gid).size()))
            return false;
        // Only the prefix and the number are checked; the rest of the line up to its line feed is
        // taken as printed.
        const char *lf = static_cast<const char *>(std::memchr(end, '\n', size_t(p + n - end)));
        if (!lf)
            return false; // every glyph line ends in a line feed
        i = lf - p + 1;
        ++next;
    }
    return true;
}

// The header line of `out` (with its line feed), or nullopt when there is
// none or it is itself a glyph line (the range printed no header).
std::optional<QByteArrayView> headerOf(const QByteArray &out)
{
    // Output with no line feed at all, including empty output, has no header.
    const qsizetype lf = out.indexOf('\n');
    if (lf < 0)
        return std::nullopt;
    const QByteArrayView line(out.constData(), lf + 1);
    if (line.startsWith("glyph["))
        return std::nullopt;
    return line;
}

} // namespace

std::optional<QByteArray> rangeHeader(const QByteArray &output, const GlyphRange &range)
{
    const std::optional<QByteArrayView> header = headerOf(output);
    if (!header || range.first < 0 || range.last < range.first)
        return std::nullopt;
    // The cap of range.last + 1 rejects lines past the range, and the check after the call rejects
    // output that stops short of it.
    int next = range.first;
    if (!readGlyphLines(output, header->size(), next, range.last + 1) || next != range.last + 1)
        return std::nullopt;
    return header->toByteArray();
}

std::optional<QByteArray> join(const QList<QByteArray> &outputs, int glyphCount)
{
    // Two passes: the first compares headers and sums body sizes, and the second reads the glyph
    // lines of all outputs with one counter, so each output must start at the glyph where the
    // previous one stopped.
    if (outputs.isEmpty() || glyphCount < 1)
        return std::nullopt;

    QByteArray header;
    qsizetype total = 0;
    QList<qsizetype> bodyStart;
    bodyStart.reserve(outputs.size());
    for (const QByteArray &out : outputs) {
        const std::optional<QByteArrayView> line = headerOf(out);
        if (!line)
            return std::nullopt;
        if (header.isEmpty())
            header = line->toByteArray();
        else if (*line != header)
            return std::nullopt;
        bodyStart.append(line->size());
        total += out.size() - line->size();
    }

    int next = 0;
    for (qsizetype r = 0; r < outputs.size(); ++r) {
        if (!readGlyphLines(outputs.at(r), bodyStart.at(r), next, glyphCount))
            return std::nullopt;
    }
    // Every glyph from 0 to glyphCount - 1 must have been seen, not just a prefix.
    if (next != glyphCount)
        return std::nullopt;

    QByteArray joined;
    // The sizes summed in the first pass make this reservation exact.
    joined.reserve(header.size() + total);
    joined.append(header);
    for (qsizetype r = 0; r < outputs.size(); ++r)
        joined.append(QByteArrayView(outputs.at(r)).sliced(bodyStart.at(r)));
    return joined;
}

} // namespace MtxSplit
