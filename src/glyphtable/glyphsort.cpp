/*
 * Orders a list of shown GIDs: reads each glyph's key from the table, Shell-sorts the keys,
 * reverses for the maximum orders, and for CheckBox splits checked rows ahead of the rest.
 */
#include "glyphtable/glyphsort.h"

#include "glyphtable/glyphnumbers.h"

#include <algorithm>

namespace {

struct SortEntry
{
    int gid;
    bool checked;
    qint64 key;
};

// Shell sort on 1, 4, 13, 40, ... exactly as the list has always ordered its
// rows. A library sort (stable or not) leaves equal keys in another order, and
// users see that order, so ties must come out as this procedure leaves them.
void shellSort(std::vector<SortEntry> &entries)
{
    const qsizetype n = qsizetype(entries.size());
    qsizetype h = 1;
    // Largest gap of the 3h+1 series below (n-1)/3. Example n = 100: 33 > 1 gives 4, 33 > 4 gives
    // 13, 33 > 13 gives 40, then stops at 40.
    while (double(n - 1) / 3.0 > double(h))
        h = 3 * h + 1;
    while (h >= 1) {
        for (qsizetype i = h; i < n; ++i) {
            // The strict comparison never swaps equal keys within a gap pass.
            for (qsizetype j = i; j >= h && entries[j].key < entries[j - h].key; j -= h)
                std::swap(entries[j], entries[j - h]);
        }
        // From gap 1 this gives 0 and ends the sort.
        h = (h - 1) / 3;
    }
}

} // namespace

qint64 GlyphSort::sortKey(const GlyphTable &table, int gid, SortMode mode)
{
    if (!table.hasGID(gid))
        return 0;
    switch (mode) {
    case SortMode::CheckBox:
    case SortMode::GID: return gid;
    case SortMode::XMin: return GlyphNumbers::leadingInt64(table.arr_xMin.at(gid));
    case SortMode::YMin: return GlyphNumbers::leadingInt64(table.arr_yMin.at(gid));
    case SortMode::XMax: return GlyphNumbers::leadingInt64(table.arr_xMax.at(gid));
    case SortMode::YMax: return GlyphNumbers::leadingInt64(table.arr_yMax.at(gid));
    }
    return 0;
}

std::vector<int> GlyphSort::sortRows(const GlyphTable &table, const std::vector<int> &rows, SortMode mode)
{
    std::vector<SortEntry> entries;
    entries.reserve(rows.size());
    for (int gid : rows) {
        if (table.hasGID(gid))
            entries.push_back({gid, table.isChecked(gid), sortKey(table, gid, mode)});
    }
    shellSort(entries);
    // Reversing after the sort turns the ascending order into descending and also reverses the
    // order of tied rows.
    if (mode == SortMode::XMax || mode == SortMode::YMax)
        std::reverse(entries.begin(), entries.end());

    std::vector<int> sorted;
    sorted.reserve(entries.size());
    // The CheckBox key is the GID, so each group comes out in ascending GID.
    if (mode == SortMode::CheckBox) {
        for (const SortEntry &e : entries)
            if (e.checked)
                sorted.push_back(e.gid);
        for (const SortEntry &e : entries)
            if (!e.checked)
                sorted.push_back(e.gid);
    } else {
        for (const SortEntry &e : entries)
            sorted.push_back(e.gid);
    }
    return sorted;
}
