#pragma once

#include "glyphview/glyphscenetypes.h"
#include "glyphview/glyphviewinputs.h"

// A phase of buildScene: the axes, the cap-height, x-height, ascender and
// descender lines and the font's bounding box, each with its label and each
// as the view preferences ask, appended in painting order. Draws at the
// positions the set-up phase left in s, which are finite, through SceneDraw:
// a label whose gap is not (a PDF's gaps grow by units per em over the zoom)
// is left out, as in every phase.
void addMetricLines(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                    TextMeasure &measure, GlyphScene &scene);
