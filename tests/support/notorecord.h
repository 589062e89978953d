#pragma once

#include "glyphview/glyphscene.h"

// Shared by the glyph-view tests and the view benchmarks.

// Noto Sans CJK JP (face 0 of the Debian collection) as its record holds it,
// with the values read from the font.
inline GlyphViewRecord notoRecord()
{
    GlyphViewRecord r;
    r.NSNamePS = QStringLiteral("NotoSansCJKjp-Regular");
    r.RealUPM = QStringLiteral("1000");
    r.RealFontBBox_xMin = QStringLiteral("-1002");
    r.RealFontBBox_yMin = QStringLiteral("-1048");
    r.RealFontBBox_xMax = QStringLiteral("2928");
    r.RealFontBBox_yMax = QStringLiteral("1808");
    r.RealTypoAscender = QStringLiteral("880");
    r.RealTypoDescender = QStringLiteral("-120");
    r.RealWinAscent = QStringLiteral("1160");
    r.RealWinDescent = QStringLiteral("288");
    r.RealAscender = QStringLiteral("1160");
    r.RealDescender = QStringLiteral("-288");
    r.RealCapHeight = QStringLiteral("733");
    r.RealxHeight = QStringLiteral("543");
    r.isCID = true;
    r.has_vmtx = r.has_VORG = true;
    r.EmboxTop = QStringLiteral("880");
    r.horizAxis_icfb = QStringLiteral("-74");
    r.horizAxis_icft = QStringLiteral("834");
    r.horizAxis_ideo = QStringLiteral("-120");
    r.horizAxis_romn = QStringLiteral("0");
    r.vertAxis_icfb = QStringLiteral("46");
    r.vertAxis_icft = QStringLiteral("954");
    r.vertAxis_ideo = QStringLiteral("0");
    r.vertAxis_romn = QStringLiteral("120");
    r.has_BASE_ICF = r.has_BASE_Embox = r.has_BASE_romn = true;
    r.filePath = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    return r;
}

// Its glyph CID+20000 selected: one em wide and high, vertical origin 880.
inline GlyphViewSelectedRow notoRow()
{
    return GlyphViewSelectedRow{QStringLiteral("20000"), QStringLiteral("CID+20000"), QStringLiteral("1000"),
                                QStringLiteral("1000"), QStringLiteral("880")};
}
