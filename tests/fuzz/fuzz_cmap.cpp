/*
 * Feeds fuzz input to the code-point parse through the shared glyph-table harness.
 */
#include "fuzz_glyphmetrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzGlyphMetrics(data, size, [](const QString &t, GlyphTable &table) { GlyphParse::parseCodepoints(t, table); });
}
