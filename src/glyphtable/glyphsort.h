#pragma once

#include "glyphtable/glyphtable.h"
#include "glyphtable/sortmode.h"

#include <QtGlobal>

#include <vector>

// Ordering the rows the glyph list shows. Pure: works on a copy of the shown
// GIDs (all glyphs, a search result, a detection or extraction result) and
// never on the whole table, so glyphs that are not shown stay out.
namespace GlyphSort {

// The key of a glyph for an order, read from the table (never from a cell
// text): the GID for CheckBox and GID, else the box value truncated toward
// zero. A GID outside the table has key 0.
qint64 sortKey(const GlyphTable &table, int gid, SortMode mode);

// The shown rows in the new order. Ties keep the order this exact Shell sort
// (Knuth's gaps 1, 4, 13, 40, ...) leaves; the descending orders reverse the
// ascending result, ties included. CheckBox puts the checked rows first, each
// group by ascending GID. Rows whose GID the table does not hold are dropped.
// An empty input gives an empty result: the caller then leaves the list as
// it is (no reset, no redraw), though it still records the new mode.
std::vector<int> sortRows(const GlyphTable &table, const std::vector<int> &rows, SortMode mode);

} // namespace GlyphSort
