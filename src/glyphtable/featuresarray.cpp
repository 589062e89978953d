/*
 * Hands out table generations from one process-wide counter, and empties or resizes all eleven
 * parallel arrays together so they stay indexed alike by GID.
 */
#include "glyphtable/featuresarray.h"

#include <atomic>

quint64 FeaturesArray::newGeneration()
{
    // The atomic counter gives distinct, growing numbers to callers on any thread; the first call
    // returns 1, so the default generation 0 is never handed out.
    static std::atomic<quint64> last{0};
    return ++last;
}

void FeaturesArray::clear()
{
    for (QStringList *a : {&arr_Name, &arr_xMin, &arr_yMin, &arr_xMax, &arr_yMax, &arr_advanceWidth,
                           &arr_advanceHeight, &arr_vmtxTSB, &arr_VORG, &arr_codepoint, &arr_checkbox})
        a->clear();
}

void FeaturesArray::resizeAll(int n)
{
    for (QStringList *a : {&arr_Name, &arr_xMin, &arr_yMin, &arr_xMax, &arr_yMax, &arr_advanceWidth,
                           &arr_advanceHeight, &arr_vmtxTSB, &arr_VORG, &arr_codepoint, &arr_checkbox})
        a->resize(n);
}
