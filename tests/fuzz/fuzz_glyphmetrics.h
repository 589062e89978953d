#pragma once

// The spot dumps read into an existing glyph table (cmap, hmtx, vmtx, VORG):
// the table's size comes from the first byte, as a listing would have set it.

#include "fuzzinput.h"

#include "glyphtable/glyphparse.h"

template<typename Parse>
int fuzzGlyphMetrics(const uint8_t *data, size_t size, Parse parse)
{
    if (size < 1)
        return 0;
    GlyphTable table;
    table.resizeAll(data[0]);
    parse(toolText(data + 1, size - 1), table);
    // The parse fills the table it was given, it never grows or shrinks it.
    if (table.glyphCount() != data[0] || table.arr_codepoint.size() != data[0] || table.arr_VORG.size() != data[0]
        || table.arr_advanceWidth.size() != data[0] || table.arr_advanceHeight.size() != data[0])
        __builtin_trap();
    return 0;
}
