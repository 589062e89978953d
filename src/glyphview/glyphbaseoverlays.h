#pragma once

#include "glyphview/glyphscenetypes.h"
#include "glyphview/glyphviewinputs.h"

// A phase of buildScene: the BASE figures (ideographic character face box,
// ideographic em box and the alphabetic baselines), appended in painting
// order. Values the font does not give are computed, drawn dashed and
// labelled " (calc)".
void addBaseOverlays(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                     TextMeasure &measure, GlyphScene &scene);
