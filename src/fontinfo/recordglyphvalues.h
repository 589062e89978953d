#pragma once

#include <QString>

class FontRecord;

// The record's values that say how its glyphs are named and where they stand
// vertically: CID-keyed or not, whether vmtx and VORG are there, and the
// values the em box's top is chosen from. The glyph table's build and the
// glyph view both read them, each from a copy of its own that it can take to
// another thread; names follow the record's fields.
struct RecordGlyphValues {
    bool isCID = false;
    bool has_vmtx = false;
    bool has_VORG = false;
    QString horizAxis_idtp;
    QString horizAxis_ideo;
    QString RealUPM;
    QString RealTypoAscender;
};

// Copies them from the record into `values` (the glyph build's input, the
// view's record).
void copyGlyphValues(const FontRecord &ft, RecordGlyphValues &values);
