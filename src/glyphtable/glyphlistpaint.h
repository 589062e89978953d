#pragma once

#include "glyphtable/sortmode.h"

#include <QColor>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>

class QPalette;

// What the glyph list paints of its own, as pure functions the list's
// delegate and header call per cell: the zebra rows, the tint of checked
// rows, the two lines that frame the column of the current sort key, and the
// header's background, rule and column separators. Geometry is in the cell's
// own coordinates (origin at its top left). The colours follow the system's
// light or dark appearance, never the glyph view's colour mode, and are the
// hex values taken as device RGB.
namespace GlyphListPaint {

enum class Appearance { Light, Dark };

// Dark when the palette's window colour is dark (Qt 6.4 has no colour-scheme
// query). Ask again when the application palette or theme changes.
Appearance appearanceOf(const QPalette &palette);

// The column whose edges are marked for a sort mode: the check boxes 0,
// GID 1, xMin 3, yMin 4, xMax 5, yMax 6 (column 2, the name, is never a sort
// key). Any other value marks column 0.
int sortKeyColumn(SortMode mode);

struct CellState
{
    int row = 0;          // may lie past the last glyph: the empty area is painted too
    int column = 0;
    int rowCount = 0;     // rows the list shows
    bool selected = false;
    bool checked = false; // the row's check box; ignored past the last row
};

struct CellPaint
{
    // False for a selected row: it shows the list's selection colour alone.
    bool paints = false;
    // Filled first. The cell's last pixel row stays unpainted, so rows are
    // parted by a hairline of the list's own background.
    QRect fillRect;
    QColor fill; // the zebra colour, or the checked tint that covers it
    // A line at the cell's right edge, full height, when this column is the
    // sort-key column or the one left of it (so the key column is framed).
    // Never while the list has no rows.
    bool sortLine = false;
    QLine sortLineAt;
    QColor sortLineColor;
};

CellPaint cellPaint(const CellState &cell, SortMode mode, Appearance appearance, QSize size);

struct HeaderPaint
{
    QRect backgroundRect;
    QColor background;
    QLine rule; // along the bottom
    QColor ruleColor;
    // Every column but the last by column count gets a separator at its
    // right edge.
    bool separator = false;
    QLine separatorLine;
    QColor separatorColor;
};

// bordered: the list draws a frame (the glyph list does).
HeaderPaint headerPaint(int column, int columnCount, Appearance appearance, QSize size, bool bordered = true);

// The one item of the pop-up menu that a double click on a row opens.
struct CodePointMenuEntry
{
    // The code-point cell as it stands ("U+0041,U+0061"), or "Not have
    // character code" when the cell is empty.
    QString text;
    // False for a glyph without code points: nothing can be copied.
    bool enabled = false;
    // The clipboard text when chosen: the cell unchanged, or with Ctrl held
    // the characters themselves joined by "," ("A,a").
    QString copyText;
    QString copyCharacters;
};

CodePointMenuEntry codePointMenuEntry(const QString &codePointCell);

// "U+0041,U+0061" as "A,a". A part that names no Unicode scalar value (a
// surrogate, a value past U+10FFFF, more than six digits, anything not hex)
// gives the empty text, so only valid text reaches the clipboard.
QString codePointsAsCharacters(const QString &codePointCell);

} // namespace GlyphListPaint
