#include "glyphtable/featuresarray.h"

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

FeaturesArray &FeaturesArray::current()
{
    static FeaturesArray table;
    return table;
}

void FeaturesArray::replaceCurrent(FeaturesArray &&table)
{
    FeaturesArray &cur = current();
    const quint64 next = cur.generation + 1;
    cur = std::move(table);
    cur.generation = next;
}

void FeaturesArray::clearCurrent()
{
    FeaturesArray &cur = current();
    cur.clear();
    ++cur.generation;
}
