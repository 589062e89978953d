// The main window's side of the glyph table and the glyph view: building the
// list from the record's tool runs, and what each draw of the view reads.

#include "mainwindow/window1.h"

#include "fontinfo/toolrunner.h"
#include "glyphtable/featuresarray.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphlistview.h"
#include "helpers/smallsplitter.h"
#include "settings/preferences.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QSlider>
#include <QTableView>

void Window1::makeGlyphList()
{
    if (!ft)
        return;
    const GlyphListView::Remembered remembered = GlyphListView::beginBuild(ListboxGlyph, LabelGlyphCount, m_glyphModel);
    GlyphBuildResult result = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    writeGlyphBuildToRecord(result, *ft);
    if (GlyphListView::applyBuild(LabelGlyphCount, m_glyphModel, std::move(result))) {
        // The glyph search arrives with its own module; until then every glyph is listed.
        GlyphListView::finishBuild(ListboxGlyph, LabelGlyphCount, m_glyphModel, remembered, QString(), {}, sortMode);
    }
    RefreshGlyphViewer();
}

void Window1::ListboxGlyph_SelectionChanged()
{
    RefreshGlyphViewer();
}

void Window1::RefreshGlyphViewer()
{
    GlyphViewer->update();
    RefreshButtonSidebar();
    RefreshButtonGear();
}

void Window1::fillGlyphViewInputs(GlyphViewInputs &in)
{
    if (ft) {
        GlyphViewRecord r;
        r.NSNamePS = ft->NSNamePS;
        r.RealUPM = ft->RealUPM;
        r.RealFontBBox_xMin = ft->RealFontBBox_xMin;
        r.RealFontBBox_yMin = ft->RealFontBBox_yMin;
        r.RealFontBBox_xMax = ft->RealFontBBox_xMax;
        r.RealFontBBox_yMax = ft->RealFontBBox_yMax;
        r.RealTypoAscender = ft->RealTypoAscender;
        r.RealTypoDescender = ft->RealTypoDescender;
        r.RealWinAscent = ft->RealWinAscent;
        r.RealWinDescent = ft->RealWinDescent;
        r.RealAscender = ft->RealAscender;
        r.RealDescender = ft->RealDescender;
        r.RealCapHeight = ft->RealCapHeight;
        r.RealxHeight = ft->RealxHeight;
        r.filePath = ft->file;
        // The member the record's tools read, which FreeType numbers the same way.
        r.faceIndex = ft->isTTC && ft->TTC_Index >= 0 ? int(ft->TTC_Index) : ft->NSFont.collectionIndex();
        in.record = r;
    }

    GlyphViewPreferences &p = in.prefs;
    p.colorMode = int(Preferences::pView_ColorMode);
    p.kindAscenderDescender = int(Preferences::pView_KindAscenderDescender);
    p.axes = Preferences::pIsView_axes;
    p.capHeight = Preferences::pIsView_capHeight;
    p.xHeight = Preferences::pIsView_xHeight;
    p.ascender = Preferences::pIsView_ascender;
    p.descender = Preferences::pIsView_descender;
    p.fontBBox = Preferences::pIsView_FontBBox;
    p.outline = Preferences::pIsView_Outline;
    p.transparencySelectedGlyphShape = Preferences::pTransparencySelectedGlyphShape;

    in.useSizeGlyphView = useSizeGlyphView;
    in.sliderMinimum = Slider1->minimum();
    in.sliderMaximum = Slider1->maximum();
    in.sidebarHidden = SmallSplitter1->leftEdge() < 0;

    const QModelIndexList selectedRows = ListboxGlyph->selectionModel()->selectedRows();
    const int selectedRow = selectedRows.isEmpty() ? -1 : selectedRows.first().row();
    if (selectedRow >= 0) {
        auto cell = [&](int column) { return m_glyphModel->index(selectedRow, column).data().toString(); };
        in.selected = GlyphViewSelectedRow{cell(GlyphListModel::ColGID), cell(GlyphListModel::ColName),
                                           cell(GlyphListModel::ColAdvanceWidth),
                                           cell(GlyphListModel::ColAdvanceHeight), cell(GlyphListModel::ColVORG)};
    }
    // Checked rows and the selected one, in the order shown; read from the
    // arrays, so even 65,535 rows cost little per draw.
    const FeaturesArray *table = m_glyphModel->table();
    const std::vector<int> &rows = m_glyphModel->rows();
    for (int row = 0; row < int(rows.size()); ++row) {
        const int gid = rows[size_t(row)];
        const bool checked = table->isChecked(gid);
        if (checked || row == selectedRow)
            in.marked.push_back(GlyphViewMark{QString::number(gid), checked});
    }
}

void Window1::glyphViewZoomFitted(int zoom)
{
    useSizeGlyphView = zoom;
    // Never from inside the view's paint event.
    QMetaObject::invokeMethod(
        Slider1, [slider = Slider1, zoom] { slider->setValue(zoom); }, Qt::QueuedConnection);
}

void Window1::glyphViewStorePan(int x, int y)
{
    Preferences::pView_StartPosX = x;
    Preferences::pView_StartPosY = y;
}
