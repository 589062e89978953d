#pragma once

#include "glyphview/glyphscene.h"

// The phases of buildScene that follow the glyph shapes. Internal to the scene
// builder; each appends its primitives to the scene in painting order.

// The information block in the top-left corner and the selected glyph's
// advance (lines or box). A hidden sidebar moves the block and widens
// s.labelInset for the rest of the draw, which is why s is not const.
void addGlyphInformation(const GlyphViewInputs &in, const GlyphViewRecord &rec, GlyphSetUp &s,
                         GlyphScene &scene);

// The BASE figures: ideographic character face box, ideographic em box and
// the alphabetic baselines. Values the font does not give are computed,
// drawn dashed and labelled " (calc)".
void addBaseOverlays(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                     TextMeasure &measure, GlyphScene &scene);

namespace GlyphOverlay {

// A font value in view units: exact in a PDF, whole on screen.
double place(const GlyphSetUp &s, bool pdf, double fontUnits);

// Append a line (solid, or with the set-up's dash pattern) or a label in the
// set-up's label font, unless a point is not finite (a damaged record): Qt's
// rasteriser must never see an infinite coordinate.
void line(GlyphScene &scene, const GlyphSetUp &s, QPointF from, QPointF to, const QColor &color,
          bool dashed = false);
void text(GlyphScene &scene, const QString &text, QPointF lowerLeft, const QColor &color);

} // namespace GlyphOverlay
