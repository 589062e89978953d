#pragma once

#include "glyphview/glyphscenetypes.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QtGlobal>

// How the glyph view reads its values, shared by the scene builder, its
// phases, the checked-glyph layer and the PDF page.

// The one colour function of the view: the three low bytes of a packed RGB
// value as device RGB; the top byte is not a transparency and is ignored.
QColor viewColor(quint32 rgb, double alpha = 1.0);

// A record or cell text read as a number: its leading number counts, an empty
// or non-numeric text reads as 0. Independent of the user's locale.
double viewNumber(const QString &text);

// A GID cell read as a glyph id: its number with the fraction dropped. Values
// no font can have stay out of range (-1 or above any GID), so they draw
// nothing.
qint64 viewGlyphId(const QString &cell);

// What the phases of the scene builder draw with, after the set-up phase.
namespace SceneDraw {

// A font value in view units: exact in a PDF, whole on screen.
double place(const GlyphSetUp &s, bool pdf, double fontUnits);

// Append a line (solid, or with the set-up's dash pattern), a label in the
// set-up's label font or a glyph's outline (font units, standing on `origin`
// at `scale` view units per font unit), unless a point or the scale is not
// finite (a damaged record): Qt's rasteriser must never see an infinite
// coordinate.
void line(GlyphScene &scene, const GlyphSetUp &s, QPointF from, QPointF to, const QColor &color,
          bool dashed = false);
void text(GlyphScene &scene, const QString &text, QPointF lowerLeft, const QColor &color);
void glyph(GlyphScene &scene, int gid, QPainterPath path, QPointF origin, double scale, bool filled,
           const QColor &color);

} // namespace SceneDraw
