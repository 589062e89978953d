#include "mainwindow/glyphviewfeed.h"

#include "document/fontdocument.h"
#include "glyphview/glyphviewsnapshot.h"
#include "settings/settings.h"

GlyphViewFeed::GlyphViewFeed(FontDocument *document, GlyphViewWidget *view, std::function<bool()> sidebarHidden)
    : QObject(view)
    , m_document(document)
    , m_view(view)
    , m_sidebarHidden(std::move(sidebarHidden))
{
    view->setHost(this);
    // Whatever changes what the view shows redraws it: the selected row, a
    // check mark, the rows, another face, a view setting or the zoom.
    connect(document, &FontDocument::selectionChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    connect(document, &FontDocument::checksChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    connect(document, &FontDocument::rowsChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    connect(document, &FontDocument::recordChanged, this, [this] {
        m_view->dropOutlines();
        RefreshGlyphViewer();
    });
    connect(&Settings::instance(), &Settings::viewChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
}

void GlyphViewFeed::resetPan(bool starting)
{
    // Only when both coordinates were stored.
    const QPoint pan = Settings::instance().startPan();
    if (starting && pan.x() != 0 && pan.y() != 0) {
        m_view->shift_X = double(pan.x());
        m_view->shift_Y = double(pan.y());
    } else {
        m_view->shift_X = 0;
        m_view->shift_Y = 0;
    }
}

void GlyphViewFeed::fillGlyphViewInputs(GlyphViewInputs &inputs)
{
    if (const FontRecordConstPtr &record = m_document->record())
        inputs.record = glyphViewRecordOf(*record);
    inputs.prefs = glyphViewPreferencesNow();
    inputs.useSizeGlyphView = Settings::instance().zoom();
    inputs.sliderMinimum = Settings::kMinZoom;
    inputs.sliderMaximum = Settings::kMaxZoom;
    inputs.sidebarHidden = m_sidebarHidden && m_sidebarHidden();
    fillGlyphViewRows(inputs, *m_document->model(), m_document->selectedRow());
}

void GlyphViewFeed::glyphViewZoomFitted(int zoom)
{
    // The slider follows from its own notice, without running anything
    // inside this paint.
    Settings::instance().setZoom(zoom);
}

void GlyphViewFeed::glyphViewStorePan(int x, int y)
{
    Settings::instance().setStartPan(QPoint(x, y));
}

void GlyphViewFeed::RefreshGlyphViewer()
{
    m_view->update();
}
