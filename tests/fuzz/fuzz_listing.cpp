// The glyph listing (tx -mtx -x), with the face's glyph count taken from the
// first two bytes (0xFFFF: not known).

#include "fuzzinput.h"

#include "glyphtable/glyphparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int raw = (data[0] << 8) | data[1];
    const int count = raw == 0xFFFF ? -1 : raw;
    const QString text = toolText(data + 2, size - 2);
    for (const bool isCID : {false, true}) {
        GlyphTable table;
        QString problem;
        const int last = GlyphParse::parseNamesAndBoxes(text, isCID, count, table, &problem);
        // Either the whole face or nothing, never a short table.
        if (last == GlyphParse::InvalidListing) {
            if (table.glyphCount() != 0 || problem.isEmpty())
                __builtin_trap();
        } else if (table.glyphCount() != last + 1 || (count >= 0 && last + 1 != count)) {
            __builtin_trap();
        }
    }
    return 0;
}
