/*
 * Issues process-wide table generations and clears or resizes all eleven arrays together.
 */
#include "glyphtable/glyphtable.h"

#include <atomic>

quint64 GlyphTable::newGeneration()
{
    // Shared by all tables; starting from 0 and pre-incrementing, the first generation handed out
    // is 1, never the default 0.
    static std::atomic<quint64> last{0};
    return ++last;
}

void GlyphTable::clear()
{
    for (QStringList *a : {&arr_Name, &arr_xMin, &arr_yMin, &arr_xMax, &arr_yMax, &arr_advanceWidth,
                           &arr_advanceHeight, &arr_vmtxTSB, &arr_VORG, &arr_codepoint, &arr_checkbox})
        a->clear();
}

void GlyphTable::resizeAll(int n)
{
    for (QStringList *a : {&arr_Name, &arr_xMin, &arr_yMin, &arr_xMax, &arr_yMax, &arr_advanceWidth,
                           &arr_advanceHeight, &arr_vmtxTSB, &arr_VORG, &arr_codepoint, &arr_checkbox})
        a->resize(n);
}
