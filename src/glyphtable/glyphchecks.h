#pragma once

#include "glyphtable/glyphtable.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Check marks of the glyph list and the commands built on them: the cell
// action with its Shift range, Uncheck All, bounding-box detection and VORG
// extraction. Functions of the glyph table and the shown rows (one GID per
// row, in display order); the font on display (FontDocument) calls them and
// applies what they return to the list model, so menus, shortcuts and tests
// all run the same code.
//
// Marks are written straight into arr_checkbox; nothing here raises the cell
// action again.

// Rows first to last, both included.
struct RowRange
{
    int first = 0;
    int last = 0;
    bool operator==(const RowRange &) const = default;
};
using RowRanges = std::vector<RowRange>;

// The font's bounding box as the detection compares it: each record text
// read as its leading number and truncated toward zero.
struct FontBBox
{
    qint64 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    static FontBBox fromTexts(const QString &xMin, const QString &yMin, const QString &xMax, const QString &yMax);
};

namespace GlyphChecks {

// "0" for a checked glyph, "" for an unchecked one.
void setChecboxArray(GlyphTable &table, int gid, bool checked);

// Whether a shown row is checked, looking from the first row until one is.
bool anyShownChecked(const GlyphTable &table, const std::vector<int> &rows);

// The Shift-click anchor after a click on row: that row while some shown row
// is checked, else -1 (also for an empty list).
int recentCheckRowAfter(const GlyphTable &table, const std::vector<int> &rows, int row);

struct CellActionResult
{
    // Rows whose shown mark changed besides the clicked one, which the model
    // repainted when the user toggled it.
    RowRanges changed;
    int recentCheckRow = -1;
};

// A click on (or Space over) row's check box, after the model has written the
// row's new mark. With shift and an anchor, every row from the anchor to row
// takes that mark. An anchor outside the shown rows (the list was rebuilt
// with fewer rows since) counts as no anchor, so no missing row is touched
// and no glyph the user never saw changes. A row that does not exist does
// nothing and gives nullopt: the anchor stays as it was.
std::optional<CellActionResult> cellAction(GlyphTable &table, const std::vector<int> &rows, int recentCheckRow,
                                           int row, bool shift);

// Unchecks every checked shown row; glyphs that are not shown keep their
// marks. Returns the rows that changed (empty when none did: no repaint).
RowRanges uncheckAll(GlyphTable &table, const std::vector<int> &rows);

// Bounding-box detection over the whole table (whatever the list shows), GIDs
// 0 to gidLastIndex (the record's) and never past the table: a glyph whose
// box touches the font's box on one side or more is checked, any other glyph
// whose box is not all zero is unchecked, and an all-zero glyph keeps its mark
// and is left out. Returns the new rows, hits first, each group in GID order;
// nullopt when there is no table (gidLastIndex -1): nothing changed.
std::optional<std::vector<int>> autoSelect(GlyphTable &table, qint64 gidLastIndex, const FontBBox &fontBox);

// The GIDs with a VORG value, in GID order; nullopt when there is no font
// record or no VORG array (nothing to do).
std::optional<std::vector<int>> extractVORG(const GlyphTable &table, bool hasFontRecord);

// Rows whose GID is flagged, as runs of consecutive rows. A GID can stand in
// several rows (a search for "a,a"); each of them is included. Many scattered
// runs become one range from the first to the last, so a model never emits
// more than a handful of dataChanged signals.
RowRanges rowRangesOf(const std::vector<int> &rows, const std::vector<char> &gidChanged);

} // namespace GlyphChecks
