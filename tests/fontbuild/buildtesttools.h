/*
 * Each differenceBetween overload compares two results field by field and returns the name of the
 * first part that differs, or an empty string when the two are equal. A test can therefore write
 * QCOMPARE(differenceBetween(...), QString()), and on failure the message names the part that
 * differs. The glyph overload checks the outcome, alerts and record flags before the table arrays,
 * so a failed build is reported as "outcome" and not as some array.
 */
#pragma once

// Shared by the build-job tests and the benchmark: the Debian faces, and a
// comparison of two glyph builds down to every array and record write-back.

#include "fontbuild/fontbuildresult.h"

#include <QtTest>

namespace BuildTestTools {

// The faces point at fixed system paths, so any test using them needs those font files installed
// there.
inline FontFace dejavuFace()
{
    return FontFace{"DejaVu Sans", "Book", "DejaVuSans", "DejaVu Sans",
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};
}

inline FontFace notoFace()
{
    return FontFace{"Noto Sans CJK JP", "Regular", "NotoSansCJKjp-Regular", "Noto Sans CJK JP Regular",
                    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};
}

// Empty when equal, else what differs first.
inline QString differenceBetween(const GlyphBuildResult &a, const GlyphBuildResult &b)
{
    if (a.outcome != b.outcome)
        return QStringLiteral("outcome");
    if (a.failedRun != b.failedRun)
        return QStringLiteral("failed run");
    // The alerts are compared through alertExplanation(), so two alerts with the same explanation
    // count as equal.
    if (a.alertExplanation() != b.alertExplanation())
        return QStringLiteral("alert");
    if (a.detail != b.detail)
        return QStringLiteral("detail");
    if (a.GID_LastIndex != b.GID_LastIndex)
        return QStringLiteral("GID_LastIndex");
    if (a.markUnsupported != b.markUnsupported || a.isEmptyVORG != b.isEmptyVORG)
        return QStringLiteral("record flags");
    if (a.EmboxTop != b.EmboxTop || a.EmboxTop_reason != b.EmboxTop_reason)
        return QStringLiteral("EmboxTop");
    const GlyphTable &x = a.table;
    const GlyphTable &y = b.table;
    // Pairing each array's name with both tables' arrays lets one loop check all eleven in a fixed
    // order; an array not listed here is never compared.
    const std::pair<const char *, std::pair<const QStringList *, const QStringList *>> arrays[] = {
        {"arr_Name", {&x.arr_Name, &y.arr_Name}},
        {"arr_xMin", {&x.arr_xMin, &y.arr_xMin}},
        {"arr_yMin", {&x.arr_yMin, &y.arr_yMin}},
        {"arr_xMax", {&x.arr_xMax, &y.arr_xMax}},
        {"arr_yMax", {&x.arr_yMax, &y.arr_yMax}},
        {"arr_advanceWidth", {&x.arr_advanceWidth, &y.arr_advanceWidth}},
        {"arr_advanceHeight", {&x.arr_advanceHeight, &y.arr_advanceHeight}},
        {"arr_vmtxTSB", {&x.arr_vmtxTSB, &y.arr_vmtxTSB}},
        {"arr_VORG", {&x.arr_VORG, &y.arr_VORG}},
        {"arr_codepoint", {&x.arr_codepoint, &y.arr_codepoint}},
        {"arr_checkbox", {&x.arr_checkbox, &y.arr_checkbox}},
    };
    for (const auto &[name, pair] : arrays) {
        if (*pair.first != *pair.second)
            return QString::fromLatin1(name);
    }
    return QString();
}

// Only these record fields are compared, so two records that differ in any other field still give
// an empty string.
inline QString differenceBetween(const FontRecord &a, const FontRecord &b)
{
    if (a.GID_LastIndex != b.GID_LastIndex)
        return QStringLiteral("record GID_LastIndex");
    if (a.isSupportedFont != b.isSupportedFont)
        return QStringLiteral("record isSupportedFont");
    if (a.isEmptyVORG != b.isEmptyVORG)
        return QStringLiteral("record isEmptyVORG");
    if (a.EmboxTop != b.EmboxTop || a.EmboxTop_reason != b.EmboxTop_reason)
        return QStringLiteral("record EmboxTop");
    // Both of these fields report the same plain "record" label.
    if (a.TotalGlyphs != b.TotalGlyphs || a.command_afm_mtx != b.command_afm_mtx)
        return QStringLiteral("record");
    return QString();
}

} // namespace BuildTestTools
