#pragma once

#include "glyphview/glyphscenetypes.h"
#include "glyphview/glyphviewinputs.h"

// A phase of buildScene: the information block in the top-left corner and the
// selected glyph's advance (lines or box), appended in painting order. A
// hidden sidebar moves the block and widens s.labelInset for the rest of the
// draw, which is why s is not const.
void addGlyphInformation(const GlyphViewInputs &in, const GlyphViewRecord &rec, GlyphSetUp &s,
                         GlyphScene &scene);
