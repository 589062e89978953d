// The main window's side of the glyph table: the list before and after the
// build of a chosen face, which runs on worker threads (FontBuildJob).

#include "mainwindow/window1.h"

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistview.h"

#include <QLabel>
#include <QTableView>

void Window1::beginGlyphList()
{
    const GlyphListView::Remembered now = GlyphListView::beginBuild(ListboxGlyph, LabelGlyphCount, m_glyphModel);
    // A choice that supersedes a running build keeps what was remembered
    // before the first one: the list has had no rows since.
    if (!m_listPending)
        m_remembered = now;
    m_listPending = true;
}

void Window1::makeGlyphList(GlyphBuildResult &&built)
{
    m_listPending = false;
    if (!ft)
        return;
    if (GlyphListView::applyBuild(LabelGlyphCount, m_glyphModel, std::move(built))) {
        // The glyph search arrives with its own module; until then every glyph is listed.
        GlyphListView::finishBuild(ListboxGlyph, LabelGlyphCount, m_glyphModel, m_remembered, QString(), {}, sortMode);
    }
    RefreshGlyphViewer();
}
