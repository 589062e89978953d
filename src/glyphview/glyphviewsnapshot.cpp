/*
 * Copies the program's live state into the plain values one draw of the glyph view reads: the font
 * record's fields, the current preferences and the selected and checked list rows. Each function
 * builds or refills its part from scratch, so a snapshot carries nothing over from an earlier one.
 */
#include "glyphview/glyphviewsnapshot.h"

#include "fontinfo/fontrecord.h"
#include "fontinfo/recordglyphvalues.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphview/scenedraw.h"
#include "settings/settings.h"

#include <limits>

GlyphViewRecord glyphViewRecordOf(const FontRecord &ft)
{
    GlyphViewRecord r;
    copyGlyphValues(ft, r);
    r.NSNamePS = ft.NSNamePS;
    r.RealFontBBox_xMin = ft.RealFontBBox_xMin;
    r.RealFontBBox_yMin = ft.RealFontBBox_yMin;
    r.RealFontBBox_xMax = ft.RealFontBBox_xMax;
    r.RealFontBBox_yMax = ft.RealFontBBox_yMax;
    r.RealTypoDescender = ft.RealTypoDescender;
    r.RealWinAscent = ft.RealWinAscent;
    r.RealWinDescent = ft.RealWinDescent;
    r.RealAscender = ft.RealAscender;
    r.RealDescender = ft.RealDescender;
    r.RealCapHeight = ft.RealCapHeight;
    r.RealxHeight = ft.RealxHeight;
    r.isVF = ft.isVF;
    r.isEmptyVORG = ft.isEmptyVORG;
    r.EmboxTop = ft.EmboxTop;
    r.horizAxis_icfb = ft.horizAxis_icfb;
    r.horizAxis_icft = ft.horizAxis_icft;
    r.horizAxis_romn = ft.horizAxis_romn;
    r.vertAxis_icfb = ft.vertAxis_icfb;
    r.vertAxis_icft = ft.vertAxis_icft;
    r.vertAxis_ideo = ft.vertAxis_ideo;
    r.vertAxis_idtp = ft.vertAxis_idtp;
    r.vertAxis_romn = ft.vertAxis_romn;
    r.has_BASE_ICF = ft.has_BASE_ICF;
    r.has_BASE_Embox = ft.has_BASE_Embox;
    r.has_BASE_romn = ft.has_BASE_romn;
    // The record's own file path, or the path the NSFont carries when the record names none.
    r.filePath = ft.file.isEmpty() ? ft.NSFont.filePath : ft.file;
    // In a collection, the member the tools located; otherwise the face
    // fontconfig (and so FreeType) counts, without a named-instance number.
    if (ft.isTTC && ft.TTC_Index >= 0 && ft.TTC_Index <= std::numeric_limits<int>::max())
        r.faceIndex = int(ft.TTC_Index);
    else
        r.faceIndex = ft.NSFont.collectionIndex();
    return r;
}

GlyphViewPreferences glyphViewPreferencesNow()
{
    const Settings &s = Settings::instance();
    GlyphViewPreferences p;
    p.colorMode = s.colorMode();
    p.kindAscenderDescender = s.kindAscenderDescender();
// Each switch row copies the Settings flag of its key into the member that GlyphViewPreferences
// declares from the same list, so the two always match.
#define GLYVORA_COPY_SWITCH(key, member, name, fallback) p.member = s.flag(Settings::Key::key);
    GLYVORA_VIEW_SWITCHES(GLYVORA_COPY_SWITCH)
#undef GLYVORA_COPY_SWITCH
    p.transparencySelectedGlyphShape = s.transparency();
    return p;
}

// A cell reading "12.7" gives GID 12, text without a leading number gives 0, and a negative number
// gives -1, which no font has.
GlyphViewMark::GlyphViewMark(const QString &gidCell, bool checked)
    : checked(checked)
{
    // 1e9 at most: an int.
    gid = int(viewGlyphId(gidCell));
}

void fillGlyphViewRows(GlyphViewInputs &in, const GlyphListModel &model, int selectedRow)
{
    in.selected.reset();
    in.marked.clear();
    // Each entry is a GID, and its index is the row's display position.
    const std::vector<int> &rows = model.rows();
    const GlyphTable *table = model.table();
    // A stale row, for example 5 in a list that a filter has cut to 3 rows, becomes -1, so there
    // are no selected cells and no selected mark.
    if (selectedRow < 0 || selectedRow >= int(rows.size()))
        selectedRow = -1;
    if (selectedRow >= 0) {
        auto cell = [&](int column) { return model.index(selectedRow, column).data().toString(); };
        in.selected = GlyphViewSelectedRow{cell(GlyphListModel::ColGID), cell(GlyphListModel::ColName),
                                           cell(GlyphListModel::ColAdvanceWidth),
                                           cell(GlyphListModel::ColAdvanceHeight), cell(GlyphListModel::ColVORG)};
    }
    // The arrays behind the model, not its cells: walking all 65,535 rows
    // on every draw stays cheap.
    for (int row = 0; row < int(rows.size()); ++row) {
        const int gid = rows[size_t(row)];
        // Without a table every row counts as unchecked, so only the selected row can be marked.
        const bool checked = table && table->isChecked(gid);
        // A row that is both checked and selected is marked only once; its checked flag lets the
        // shapes phase fill the selected glyph instead of outlining it.
        if (checked || row == selectedRow)
            in.marked.push_back(GlyphViewMark{gid, checked});
    }
}
