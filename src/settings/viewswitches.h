#pragma once

// The on/off switches of the glyph view, one row each:
//
//   X(key, member, name in the file, default)
//
// Everything else about a switch is made from its row: its Settings::Key and
// its entry in the Settings table (a flag that redraws the view), and its
// bool in GlyphViewPreferences with the copy that fills it, so the scene reads
// plain values and never Settings.
//
// Adding a switch: a row here (the name in the file is for good, spelling
// included: existing preference files hold it), its check box row in kBoxes of
// panels/viewsettingspanel.cpp, and the drawing that reads
// GlyphViewInputs::prefs.<member>. The choices and amounts of the view (colour
// mode, ascender source, transparency, zoom) have controls of their own and
// are written out beside these in each place.
//
// The order of the rows is that of their keys, and so the order in which
// changed() reports a change of many keys at once.
#define GLYVORA_VIEW_SWITCHES(X)                                        \
    X(FontBBox, fontBBox, "view:FontBBox", true)                        \
    X(Axes, axes, "view:axes", true)                                    \
    X(Ascender, ascender, "view:ascender", true)                        \
    X(Descender, descender, "view:descender", true)                     \
    X(CapHeight, capHeight, "view:capHeight", false)                    \
    X(XHeight, xHeight, "view:xHeight", false)                          \
    /* The direction: only the advance overlay reads it. */             \
    X(Vertical, vertical, "view:Vertical", false)                       \
    /* The selected glyph's advance lines ... */                        \
    X(Advance, advance, "view:advance", false)                          \
    /* ... drawn as a box for fonts with vertical metrics. */           \
    X(Rect, rect, "view:rect", true)                                    \
    /* The BASE ideographic character face box, em box and              \
       alphabetic baselines. */                                         \
    X(ICF, icf, "view:baseICF", false)                                  \
    X(Embox, embox, "view:baseEmbox", false)                            \
    X(BaseAlphabetic, baseAlphabetic, "view:baceAlphabetic", false)     \
    X(Outline, outline, "view:Outline", false)
