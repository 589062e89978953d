#pragma once

#include "glyphview/glyphscenetypes.h"
#include "glyphview/glyphviewinputs.h"

#include <QtGlobal>

class GlyphOutlineSource;

// A phase of buildScene: the checked glyphs outlined and the selected glyph
// filled (outlined when the view asks for outlines and it is not checked),
// each standing on the origin, appended in painting order. The colours are
// the colour mode's packed RGB values, drawn with the view's shape
// transparency. Outlines come from the record's face through the source.
void addGlyphShapes(const GlyphViewInputs &in, const GlyphSetUp &s, quint32 strokeRgb, quint32 fillRgb,
                    GlyphOutlineSource &outlines, GlyphScene &scene);
