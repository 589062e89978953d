#include "fuzz_glyphmetrics.h"

#include "glyphtable/glyphnumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzGlyphMetrics(data, size, [](const QString &t, GlyphTable &table) {
        GlyphParse::parseVerticalMetrics(t, table);
        // The origins are computed from what the parse stored.
        GlyphParse::computeVerticalOrigins(table, QStringLiteral("880"));
    });
}
