/*
 * Reads and writes the table's checkbox column for the glyphs a list shows, where rows maps each
 * visible row to a GID. cellAction and uncheckAll change marks and report the visible rows that
 * changed as merged RowRanges for repainting. cellAction also returns the anchor row for the next
 * shift-click. autoSelect checks the glyphs whose box reaches the font's box and returns an order
 * with those first, and extractVORG lists the glyphs that have a VORG value.
 */
#include "glyphtable/glyphchecks.h"

#include "glyphtable/glyphnumbers.h"

#include <algorithm>

namespace {

// More runs than this are sent as one range: a view repaints its viewport per
// signal either way, and thousands of signals would cost more than the paint.
constexpr size_t kMaxRanges = 8;

// This is a bound on visible row indexes, not on GIDs.
bool rowExists(const std::vector<int> &rows, qint64 row)
{
    return row >= 0 && row < qint64(rows.size());
}

} // namespace

FontBBox FontBBox::fromTexts(const QString &xMin, const QString &yMin, const QString &xMax, const QString &yMax)
{
    return {GlyphNumbers::leadingInt64(xMin), GlyphNumbers::leadingInt64(yMin), GlyphNumbers::leadingInt64(xMax),
            GlyphNumbers::leadingInt64(yMax)};
}

void GlyphChecks::setChecboxArray(GlyphTable &table, int gid, bool checked)
{
    if (gid < 0 || gid >= table.arr_checkbox.size())
        return;
    table.arr_checkbox[gid] = checked ? QStringLiteral("0") : QString();
}

bool GlyphChecks::anyShownChecked(const GlyphTable &table, const std::vector<int> &rows)
{
    return std::any_of(rows.begin(), rows.end(), [&table](int gid) { return table.isChecked(gid); });
}

int GlyphChecks::recentCheckRowAfter(const GlyphTable &table, const std::vector<int> &rows, int row)
{
    // The anchor is kept only while some shown glyph is checked; -1 makes the next shift-click act
    // like a plain click.
    return anyShownChecked(table, rows) ? row : -1;
}

RowRanges GlyphChecks::rowRangesOf(const std::vector<int> &rows, const std::vector<char> &gidChanged)
{
    RowRanges ranges;
    const int n = int(rows.size());
    // Consecutive changed rows merge into one range. For example, rows [5,6,9,2] with GIDs 5, 6
    // and 2 changed give ranges {0,1} and {3,3}; GIDs outside gidChanged are skipped.
    for (int i = 0; i < n; ++i) {
        const int gid = rows[i];
        if (gid < 0 || size_t(gid) >= gidChanged.size() || !gidChanged[gid])
            continue;
        if (!ranges.empty() && ranges.back().last == i - 1)
            ranges.back().last = i;
        else
            ranges.push_back({i, i});
    }
    // Past eight ranges, one range from the first changed row to the last is sent, which repaints
    // the unchanged rows between them too.
    if (ranges.size() > kMaxRanges)
        ranges = {{ranges.front().first, ranges.back().last}};
    return ranges;
}

std::optional<GlyphChecks::CellActionResult> GlyphChecks::cellAction(GlyphTable &table,
                                                                     const std::vector<int> &rows,
                                                                     int recentCheckRow, int row, bool shift)
{
    // The event can name a row the list no longer has (rows replaced while it
    // was queued): there is no glyph to act on.
    if (!rowExists(rows, row) || !table.hasGID(rows[row]))
        return std::nullopt;

    CellActionResult result;
    const bool state = table.isChecked(rows[row]);
    // A plain click, or one without a valid anchor, writes only the clicked glyph and reports no
    // ranges. A shift-click gives every glyph from the anchor to the clicked row, inclusive, the
    // clicked glyph's state.
    if (!shift || !rowExists(rows, recentCheckRow)) {
        setChecboxArray(table, rows[row], state);
    } else {
        // The flags are indexed by GID, sized to the table, and set only for glyphs whose state
        // actually flips.
        std::vector<char> changed(size_t(table.glyphCount()), 0);
        const int from = std::min(recentCheckRow, row), to = std::max(recentCheckRow, row);
        for (int i = from; i <= to; ++i) {
            const int gid = rows[i];
            if (!table.hasGID(gid))
                continue;
            if (table.isChecked(gid) != state)
                changed[gid] = 1;
            setChecboxArray(table, gid, state);
        }
        result.changed = rowRangesOf(rows, changed);
    }
    result.recentCheckRow = recentCheckRowAfter(table, rows, row);
    return result;
}

RowRanges GlyphChecks::uncheckAll(GlyphTable &table, const std::vector<int> &rows)
{
    std::vector<char> changed(size_t(std::max(0, table.glyphCount())), 0);
    bool any = false;
    // Only a checked glyph is touched; isChecked implies a valid GID, so changed[gid] stays in
    // range.
    for (int gid : rows) {
        if (table.isChecked(gid)) {
            setChecboxArray(table, gid, false);
            changed[gid] = 1;
            any = true;
        }
    }
    return any ? rowRangesOf(rows, changed) : RowRanges{};
}

std::optional<std::vector<int>> GlyphChecks::autoSelect(GlyphTable &table, qint64 gidLastIndex,
                                                        const FontBBox &fontBox)
{
    if (gidLastIndex < 0)
        return std::nullopt;
    // The record's last GID and the table come from the same build; should
    // they ever disagree, only glyphs the table holds are read.
    qint64 last = std::min<qint64>(gidLastIndex, table.lastIndex());
    // Clipping to the shortest box and checkbox array keeps every at(g) below in range.
    for (const QStringList *a : {&table.arr_xMin, &table.arr_yMin, &table.arr_xMax, &table.arr_yMax,
                                 &table.arr_checkbox})
        last = std::min<qint64>(last, a->size() - 1);

    std::vector<int> hits, others;
    for (int g = 0; g <= last; ++g) {
        const qint64 x0 = GlyphNumbers::leadingInt64(table.arr_xMin.at(g));
        const qint64 y0 = GlyphNumbers::leadingInt64(table.arr_yMin.at(g));
        const qint64 x1 = GlyphNumbers::leadingInt64(table.arr_xMax.at(g));
        const qint64 y1 = GlyphNumbers::leadingInt64(table.arr_yMax.at(g));
        // A glyph whose box is all zeros keeps its mark and appears in neither list.
        if (x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0)
            continue;
        // Touching the font's box on any one edge is enough. With a font xMin of -50, a glyph
        // whose xMin is -50 is checked even if its other edges lie inside; every other glyph is
        // unchecked.
        if (x0 == fontBox.xMin || y0 == fontBox.yMin || x1 == fontBox.xMax || y1 == fontBox.yMax) {
            setChecboxArray(table, g, true);
            hits.push_back(g);
        } else {
            setChecboxArray(table, g, false);
            others.push_back(g);
        }
    }
    // Checked glyphs come first, then the rest, each part in GID order.
    hits.insert(hits.end(), others.begin(), others.end());
    return hits;
}

std::optional<std::vector<int>> GlyphChecks::extractVORG(const GlyphTable &table, bool hasFontRecord)
{
    // Gives nullopt without a record or VORG column, and an empty vector when no glyph has a VORG
    // value.
    if (!hasFontRecord || table.arr_VORG.isEmpty())
        return std::nullopt;
    const int n = std::min(int(table.arr_VORG.size()), table.glyphCount());
    std::vector<int> rows;
    for (int g = 0; g < n; ++g)
        if (!table.arr_VORG.at(g).isEmpty())
            rows.push_back(g);
    return rows;
}
