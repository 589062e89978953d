#include "glyphview/glyphshapes.h"

#include "glyphview/glyphoutlinesource.h"
#include "glyphview/scenedraw.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <cmath>
#include <utility>

void addGlyphShapes(const GlyphViewInputs &in, const GlyphSetUp &s, quint32 strokeRgb, quint32 fillRgb,
                    GlyphOutlineSource &outlines, GlyphScene &scene)
{
    if (in.marked.empty() && !in.selected)
        return;
    const qint64 selectedGid = in.selected ? viewGlyphId(in.selected->gid) : -1;

    // A stored alpha of 0 would make the shapes invisible: it counts as opaque.
    double alpha = in.prefs.transparencySelectedGlyphShape;
    if (alpha == 0 || !std::isfinite(alpha))
        alpha = 1.0;
    const QColor stroke = viewColor(strokeRgb, alpha);
    const QColor fill = viewColor(fillRgb, alpha);

    // Shapes stand on whole units (the fraction of the origin and of the em
    // size is dropped), half a unit off the metric lines on screen.
    const QPointF origin(std::trunc(s.x0), std::trunc(s.y0));
    const double scale = std::trunc(s.emSize) / s.unitsPerEm;

    bool selectedChecked = false;
    for (const GlyphViewMark &m : in.marked) {
        const qint64 gid = m.gid;
        if (gid == selectedGid) {
            selectedChecked = selectedChecked || m.checked;
            continue;
        }
        QPainterPath path = outlines.outline(gid);
        if (!path.isEmpty())
            SceneDraw::glyph(scene, int(gid), std::move(path), origin, scale, false, stroke);
    }
    if (selectedGid >= 0) {
        QPainterPath path = outlines.outline(selectedGid);
        if (!path.isEmpty()) {
            // A selected glyph that is also checked is filled, never outlined.
            const bool outlined = in.prefs.outline && !selectedChecked;
            SceneDraw::glyph(scene, int(selectedGid), std::move(path), origin, scale, !outlined,
                             outlined ? stroke : fill);
        }
    }
}
