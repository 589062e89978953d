#pragma once

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphtable.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Glyph tables for the tests that need rows to show, select and check rather
// than a real face, and a runner whose tool output builds the same table.
namespace GlyphTables {

// n glyphs named g0, g1, ..., with the GIDs in `checked` checked and every
// other value empty.
inline GlyphTable named(int n, const QList<int> &checked = {})
{
    GlyphTable t;
    t.resizeAll(n);
    for (int g = 0; g < n; ++g)
        t.arr_Name[g] = QStringLiteral("g%1").arg(g);
    for (int g : checked)
        t.arr_checkbox[g] = QStringLiteral("0");
    return t;
}

// The same glyphs, each with the box 0,0 to 10,10 that listingRunner gives them.
inline GlyphTable boxed(int n)
{
    GlyphTable t = named(n);
    for (int g = 0; g < n; ++g) {
        t.arr_xMin[g] = t.arr_yMin[g] = QStringLiteral("0");
        t.arr_xMax[g] = t.arr_yMax[g] = QStringLiteral("10");
    }
    return t;
}

// A stand-in for the tools: the outline listing names n glyphs g0, g1, ...
// with a box 0,0 to 10,10 each, and the other runs print nothing. The run
// `failing` fails with no output; `during`, called as each run starts, looks
// at what shows while the tools run.
inline GlyphRunner listingRunner(int n, std::optional<GlyphRun> failing = {}, std::function<void()> during = {})
{
    return [=](GlyphRun run) {
        if (during)
            during();
        if (failing && *failing == run)
            return GlyphRunOutput{};
        QString out;
        if (run == GlyphRun::AfmMtx) {
            out = QStringLiteral("### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n");
            for (int g = 0; g < n; ++g)
                out += QStringLiteral("glyph[%1] {g%1,-,500,{0,0,10,10}}\n").arg(g);
        }
        return GlyphRunOutput{true, out, {}};
    };
}

} // namespace GlyphTables
