/*
 * Holds the view's shared readings of colours, numbers and glyph ids, and the SceneDraw helpers
 * that the scene phases append through. Every helper checks that its points are finite before it
 * adds anything, and place scales font units by the set-up's em size over its units per em.
 */
#include "glyphview/scenedraw.h"

#include "glyphtable/glyphnumbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

QColor viewColor(quint32 rgb, double alpha)
{
    // 0x336699 gives red 0x33, green 0x66 and blue 0x99; an alpha outside 0..1 is clamped, and NaN
    // or infinity becomes opaque.
    QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    c.setAlphaF(float(std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0)));
    return c;
}

double viewNumber(const QString &text)
{
    return GlyphNumbers::leadingNumber(text);
}

qint64 viewGlyphId(const QString &cell)
{
    const double v = std::trunc(viewNumber(cell));
    // "-5" gives -1 and "3e12" gives 1e9, so the value always fits before the cast.
    return qint64(std::clamp(v, -1.0, 1.0e9));
}

namespace SceneDraw {

double place(const GlyphSetUp &s, bool pdf, double fontUnits)
{
    // 500 font units at em size 250 with 1000 units per em give 125; 333 give 83.25, which becomes
    // 83 on screen.
    const double d = fontUnits * s.emSize / s.unitsPerEm;
    return pdf ? d : std::round(d);
}

namespace {
bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
} // namespace

void line(GlyphScene &scene, const GlyphSetUp &s, QPointF from, QPointF to, const QColor &color, bool dashed)
{
    if (!finite(from) || !finite(to))
        return;
    if (dashed)
        scene.add(SceneLine{from, to, color, s.dashPattern, s.dashPhase});
    else
        scene.add(SceneLine{from, to, color, {}, 0});
}

void text(GlyphScene &scene, const QString &text, QPointF lowerLeft, const QColor &color)
{
    if (finite(lowerLeft))
        scene.add(SceneText{text, lowerLeft, color});
}

void glyph(GlyphScene &scene, int gid, QPainterPath path, QPointF origin, double scale, bool filled,
           const QColor &color)
{
    if (finite(origin) && std::isfinite(scale))
        scene.add(SceneGlyph{gid, std::move(path), origin, scale, filled, color});
}

} // namespace SceneDraw
