/*
 * Pure functions that decide how a glyph-list cell or header section is painted. They take plain
 * inputs (cell state, sort mode, appearance, size) and return plain structs for a painter to draw.
 * Colours come in pairs of 0xRRGGBB values, one for the light appearance and one for the dark. The
 * file also builds the code-point context-menu entry, with its characters made from the cell's
 * comma-separated U+ values.
 */
#include "glyphtable/glyphlistpaint.h"

#include "helpers/codepoint.h"
#include "settings/localized.h"

#include <QPalette>
#include <QStringList>

namespace GlyphListPaint {

namespace {

// Unpacks 0xRRGGBB; for example, 0xD8D8FF gives red 216, green 216, blue 255.
QColor rgb(quint32 value, int alpha = 255)
{
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), alpha);
}

QColor pick(Appearance appearance, quint32 light, quint32 dark)
{
    return rgb(appearance == Appearance::Dark ? dark : light);
}

} // namespace

Appearance appearanceOf(const QPalette &palette)
{
    // Dark when the window colour's lightness is below 128 on Qt's 0 to 255 scale.
    return palette.color(QPalette::Window).lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

// Maps a sort mode to the column index of its key in GlyphListModel::Column; XMin to YMax are 3 to
// 6. Any other value falls back to column 0.
int sortKeyColumn(SortMode mode)
{
    switch (mode) {
    case SortMode::CheckBox:
        return 0;
    case SortMode::GID:
        return 1;
    case SortMode::XMin:
        return 3;
    case SortMode::YMin:
        return 4;
    case SortMode::XMax:
        return 5;
    case SortMode::YMax:
        return 6;
    }
    return 0;
}

CellPaint cellPaint(const CellState &cell, SortMode mode, Appearance appearance, QSize size)
{
    CellPaint paint;
    // A selected cell returns paint with paints false.
    if (cell.selected)
        return paint;
    const int w = size.width();
    const int h = size.height();
    paint.paints = true;
    // The height is h - 1, so the bottom pixel row is left unfilled.
    paint.fillRect = QRect(0, 0, w, h - 1);
    // Alternating rows: odd rows are tinted, even rows white in the light appearance.
    paint.fill = cell.row % 2 == 1 ? pick(appearance, 0xF1F2F2, 0x171717) : pick(appearance, 0xFFFFFF, 0x1F1F1F);
    // The checked tint applies only to rows below rowCount.
    if (cell.row < cell.rowCount && cell.checked)
        paint.fill = pick(appearance, 0xD8D8FF, 0x4040FF);
    // An empty list gets no sort line.
    if (cell.rowCount <= 0)
        return paint;
    const int key = sortKeyColumn(mode);
    // A line at the right edge of both the key column and the one before it frames the key column.
    // Example: XMin (key 3) draws lines on columns 2 and 3; CheckBox (key 0) gets only its right
    // edge.
    if (cell.column == key || cell.column == key - 1) {
        paint.sortLine = true;
        paint.sortLineAt = QLine(w - 1, 0, w - 1, h);
        paint.sortLineColor = pick(appearance, 0xD5D5D5, 0x333333);
    }
    return paint;
}

HeaderPaint headerPaint(int column, int columnCount, Appearance appearance, QSize size, bool bordered)
{
    const int w = size.width();
    const int h = size.height();
    const bool dark = appearance == Appearance::Dark;
    HeaderPaint paint;
    // A bordered header starts its background one pixel down.
    paint.backgroundRect = QRect(0, bordered ? 1 : 0, w, h);
    paint.background = pick(appearance, 0xFFFFFF, 0x171717);
    paint.rule = QLine(0, h - 1, w, h - 1);
    paint.ruleColor = dark ? rgb(0x383838) : rgb(bordered ? 0xD5D5D5 : 0xDFDFDF);
    // The last column gets no separator; the line is inset 5 pixels at top and bottom, and one
    // pixel further in when bordered.
    if (column != columnCount - 1) {
        paint.separator = true;
        const int x = bordered ? w - 2 : w - 1;
        paint.separatorLine = QLine(x, 5, x, h - 5);
        // 40 % opaque in the light appearance.
        paint.separatorColor = dark ? rgb(0x303030) : rgb(0xC0C0C0, 102);
    }
    return paint;
}

QString codePointsAsCharacters(const QString &codePointCell)
{
    QStringList characters;
    // Each comma-separated part loses its "U+" before conversion. Example: "U+0041,U+0042" hands
    // "0041" and "0042" to CodePoint::CodepointToCharacter, and the results are joined with
    // commas.
    for (QString part : codePointCell.split(QLatin1Char(','))) {
        part.remove(QStringLiteral("U+"));
        characters.append(CodePoint::CodepointToCharacter(part));
    }
    return characters.join(QLatin1Char(','));
}

CodePointMenuEntry codePointMenuEntry(const QString &codePointCell)
{
    CodePointMenuEntry entry;
    // An empty cell gives a disabled entry with the localized text and no copy texts.
    if (codePointCell.isEmpty()) {
        entry.text = Localized::Not_have_character_code();
        return entry;
    }
    entry.text = codePointCell;
    entry.enabled = true;
    entry.copyText = codePointCell;
    entry.copyCharacters = codePointsAsCharacters(codePointCell);
    return entry;
}

} // namespace GlyphListPaint
