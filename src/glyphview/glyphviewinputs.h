#pragma once

#include "fontinfo/recordglyphvalues.h"
#include "settings/viewswitches.h"

#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// Everything one draw of the glyph view reads, copied at the start of the draw.
// The scene builder sees nothing else: no window, no list widget, no global
// preference, so a draw can be reproduced from this value alone (tests build
// it by hand; the main window's view feed hands it to the view).

enum class GlyphViewTarget { Screen, Pdf };

// The font record's values the view reads, as the decimal texts the font tools
// print (an empty text reads as 0). Names follow the record's fields; the
// em size, the typo ascender, the horizontal axis's idtp and ideo and the
// CID, vmtx and VORG flags come with RecordGlyphValues.
struct GlyphViewRecord : RecordGlyphValues {
    QString NSNamePS;
    QString RealFontBBox_xMin, RealFontBBox_yMin, RealFontBBox_xMax, RealFontBBox_yMax;
    QString RealTypoDescender;
    QString RealWinAscent, RealWinDescent;
    QString RealAscender, RealDescender;
    QString RealCapHeight, RealxHeight;

    // The information block and the advance overlay.
    bool isVF = false;
    bool isEmptyVORG = false;
    QString EmboxTop;   // empty for a font without vertical metrics

    // BASE values of both axes; an empty text is a value the font does not give.
    QString horizAxis_icfb, horizAxis_icft, horizAxis_romn;
    QString vertAxis_icfb, vertAxis_icft, vertAxis_ideo, vertAxis_idtp, vertAxis_romn;
    bool has_BASE_ICF = false, has_BASE_Embox = false, has_BASE_romn = false;

    // The record's own font file and face inside it: the outlines come from
    // exactly this face, never from a font looked up by name.
    QString filePath;
    int faceIndex = 0;
};

// The view preferences, already range-checked when the preferences were read.
// The switches are one bool each, named and defaulted by their rows in
// settings/viewswitches.h (fontBBox, axes, ..., outline).
struct GlyphViewPreferences {
    int colorMode = 2;               // 0 light, 1 dark, 2 blue
    int kindAscenderDescender = 0;   // 0 OS/2 typo, 1 OS/2 Win, 2 hhea
#define GLYVORA_SWITCH_MEMBER(key, member, name, fallback) bool member = fallback;
    GLYVORA_VIEW_SWITCHES(GLYVORA_SWITCH_MEMBER)
#undef GLYVORA_SWITCH_MEMBER
    double transparencySelectedGlyphShape = 1.0;
};

// The selected list row's cells as texts (GID, Name/CID, advance width,
// advance height, VORG).
struct GlyphViewSelectedRow {
    QString gid, nameOrCid, advanceWidth, advanceHeight, vorg;
};

// A shown row that is checked or selected, in display order. The GID is
// carried as a number: with every glyph of a large face checked there are
// 65,535 marks per frame, and no text is made for any of them.
struct GlyphViewMark {
    int gid = -1;     // a value no font has (-1, or beyond its glyphs) draws nothing
    bool checked = false;

    GlyphViewMark() = default;
    GlyphViewMark(int gid, bool checked) : gid(gid), checked(checked) {}
    // A GID cell's text, read as the view reads the selected row's: its
    // number with the fraction dropped, 0 for text without one.
    GlyphViewMark(const QString &gidCell, bool checked);
};

struct GlyphViewInputs {
    GlyphViewTarget target = GlyphViewTarget::Screen;
    QSizeF viewSize;

    std::optional<GlyphViewRecord> record;   // none before the first font
    GlyphViewPreferences prefs;

    int useSizeGlyphView = 250;              // the zoom: em size in view units on screen
    int sliderMinimum = 50, sliderMaximum = 1000;
    double shiftX = 0, shiftY = 0;           // pan, view units, y up
    bool isZoomFit = false;
    bool sidebarHidden = false;

    std::optional<GlyphViewSelectedRow> selected;
    std::vector<GlyphViewMark> marked;
};
