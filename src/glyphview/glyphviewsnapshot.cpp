#include "glyphview/glyphviewsnapshot.h"

#include "fontinfo/fontquill.h"
#include "glyphtable/glyphlistmodel.h"
#include "settings/preferences.h"

#include <algorithm>
#include <limits>

GlyphViewRecord glyphViewRecordOf(const Fontquill &ft)
{
    GlyphViewRecord r;
    r.NSNamePS = ft.NSNamePS;
    r.RealUPM = ft.RealUPM;
    r.RealFontBBox_xMin = ft.RealFontBBox_xMin;
    r.RealFontBBox_yMin = ft.RealFontBBox_yMin;
    r.RealFontBBox_xMax = ft.RealFontBBox_xMax;
    r.RealFontBBox_yMax = ft.RealFontBBox_yMax;
    r.RealTypoAscender = ft.RealTypoAscender;
    r.RealTypoDescender = ft.RealTypoDescender;
    r.RealWinAscent = ft.RealWinAscent;
    r.RealWinDescent = ft.RealWinDescent;
    r.RealAscender = ft.RealAscender;
    r.RealDescender = ft.RealDescender;
    r.RealCapHeight = ft.RealCapHeight;
    r.RealxHeight = ft.RealxHeight;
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
    GlyphViewPreferences p;
    // Read range-checked already; an out-of-range value still never reaches
    // an int conversion unclamped.
    p.colorMode = int(std::clamp<qint64>(Preferences::pView_ColorMode, -1, 3));
    p.kindAscenderDescender = int(std::clamp<qint64>(Preferences::pView_KindAscenderDescender, -1, 3));
    p.axes = Preferences::pIsView_axes;
    p.capHeight = Preferences::pIsView_capHeight;
    p.xHeight = Preferences::pIsView_xHeight;
    p.ascender = Preferences::pIsView_ascender;
    p.descender = Preferences::pIsView_descender;
    p.fontBBox = Preferences::pIsView_FontBBox;
    p.outline = Preferences::pIsView_Outline;
    p.transparencySelectedGlyphShape = Preferences::pTransparencySelectedGlyphShape;
    return p;
}

void fillGlyphViewRows(GlyphViewInputs &in, const GlyphListModel &model, int selectedRow)
{
    in.selected.reset();
    in.marked.clear();
    const std::vector<int> &rows = model.rows();
    const FeaturesArray *table = model.table();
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
        const bool checked = table && table->isChecked(gid);
        if (checked || row == selectedRow)
            in.marked.push_back(GlyphViewMark{QString::number(gid), checked});
    }
}
