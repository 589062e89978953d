#pragma once

#include "glyphtable/glyphtable.h"

#include <QByteArray>
#include <QString>

// The glyph list as a CSV file: every glyph of the table (or only the checked
// ones) in GID order, read from the table itself, so neither the search nor
// the sort of the list changes what is written.
//
// Format: UTF-8 without a byte-order mark; a header line, then one line per
// glyph; LF between lines and none after the last. The code-point field is
// always quoted ("" when the glyph has none). Any other field is written as
// the tools printed it, except that a field holding a comma, a double quote
// or a line end is quoted with its quotes doubled, so odd glyph names keep
// their column.
namespace GlyphCsv {

enum class Rows { AllGlyphs, CheckedGlyphs };

// The header line (no line end). The "VORG" column is a real one only when
// the face has a VORG table that lists at least one record.
QByteArray headerLine(bool has_VORG, bool isEmptyVORG);

// The whole file. An empty table, or CheckedGlyphs with nothing checked,
// gives the header line alone.
QByteArray glyphListCsv(const GlyphTable &table, bool has_VORG, bool isEmptyVORG, Rows rows);

// What the save dialog suggests after the PostScript name: "_AllGlyphs" or
// "_CheckedGlyphs" (see SaveFile::suggestedFileName).
QString fileNameSuffix(Rows rows);

} // namespace GlyphCsv
