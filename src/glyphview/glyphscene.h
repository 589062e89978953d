#pragma once

#include "glyphview/glyphscenetypes.h"
#include "glyphview/glyphviewinputs.h"
// The view's readings of colours and numbers, which the builder's callers
// share with it.
#include "glyphview/scenedraw.h"

class GlyphOutlineSource;

// Builds the scene of one draw. Pure: reads only its arguments (and the
// outlines of the record's face through the source).
//
// A set-up phase works out the scale, colours, zoom to fit, origin and metric
// positions (GlyphSetUp); the drawing phases then append in painting order,
// each in a file of its own: the metric lines, the glyph shapes, the
// information block and the BASE figures.
GlyphScene buildScene(const GlyphViewInputs &in, TextMeasure &measure, GlyphOutlineSource &outlines);

// The colour the view fills itself with in colour mode 0 (light), 1 (dark) or
// 2 (blue), behind a glyph or, for an empty view, alone; nullopt for any
// other mode, which the view does not paint.
std::optional<QColor> viewBackground(int colorMode, bool emptyView);
