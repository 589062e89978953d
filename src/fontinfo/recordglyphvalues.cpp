/*
 * Copies the record's glyph-placement fields one by one into a standalone RecordGlyphValues that
 * never refers back to the record.
 */
#include "fontinfo/recordglyphvalues.h"

#include "fontinfo/fontrecord.h"

void copyGlyphValues(const FontRecord &ft, RecordGlyphValues &v)
{
    v.isCID = ft.isCID;
    v.has_vmtx = ft.has_vmtx;
    v.has_VORG = ft.has_VORG;
    v.horizAxis_idtp = ft.horizAxis_idtp;
    v.horizAxis_ideo = ft.horizAxis_ideo;
    v.RealUPM = ft.RealUPM;
    v.RealTypoAscender = ft.RealTypoAscender;
}
