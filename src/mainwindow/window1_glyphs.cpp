// The main window's side of the glyph table: building the list from the
// record's tool runs.

#include "mainwindow/window1.h"

#include "fontinfo/toolrunner.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphlistview.h"

#include <QLabel>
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
