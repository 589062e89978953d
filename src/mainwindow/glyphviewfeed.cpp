#include "mainwindow/glyphviewfeed.h"

#include "document/fontdocument.h"
#include "glyphview/glyphviewsnapshot.h"
#include "settings/settings.h"
#include "widgets/glyphviewwidget.h"

#include <QPoint>
#include <QPointF>

GlyphViewFeed::GlyphViewFeed(FontDocument *document, GlyphViewWidget *view)
    : QObject(view)
    , m_document(document)
    , m_view(view)
{
    // Whatever changes what the view shows hands it fresh inputs: the
    // selected row, a check mark, the rows, another face, a view setting or
    // the zoom. The sidebar's notice comes through setSidebarHidden.
    connect(document, &FontDocument::selectionChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    connect(document, &FontDocument::checksChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    connect(document, &FontDocument::rowsChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    connect(document, &FontDocument::recordChanged, this, [this] {
        m_view->dropOutlines();
        RefreshGlyphViewer();
    });
    connect(&Settings::instance(), &Settings::viewChanged, this, &GlyphViewFeed::RefreshGlyphViewer);
    // A value kept as a control shows it draws the same to the eye: the view
    // takes it for its next draw, and the PDF export draws with it too.
    connect(&Settings::instance(), &Settings::keptQuietly, this, [this] { m_view->holdInputs(inputsNow()); });

    // The view tells a fitted zoom after its paint has returned, so the
    // slider, which follows Settings' notice, moves outside the paint. The
    // zoom's viewChanged then hands the view the zoom it already draws with,
    // and it draws once more.
    connect(view, &GlyphViewWidget::zoomFitted, this, [](int zoom) { Settings::instance().setZoom(zoom); });
    connect(view, &GlyphViewWidget::startPanDrawn, this,
            [](QPoint pan) { Settings::instance().setStartPan(pan); });
    RefreshGlyphViewer();
}

void GlyphViewFeed::resetPan(bool starting)
{
    // Only when both coordinates were stored.
    const QPoint pan = Settings::instance().startPan();
    if (starting && pan.x() != 0 && pan.y() != 0)
        m_view->setPan(QPointF(pan));
    else
        m_view->setPan(QPointF(0, 0));
}

void GlyphViewFeed::setSidebarHidden(bool hidden)
{
    m_sidebarHidden = hidden;
    RefreshGlyphViewer();
}

void GlyphViewFeed::zoomToFit()
{
    m_view->setZoomFit();
}

void GlyphViewFeed::RefreshGlyphViewer()
{
    m_view->setInputs(inputsNow());
}

GlyphViewInputs GlyphViewFeed::inputsNow() const
{
    GlyphViewInputs inputs;
    if (const FontRecordConstPtr &record = m_document->record())
        inputs.record = glyphViewRecordOf(*record);
    inputs.prefs = glyphViewPreferencesNow();
    inputs.useSizeGlyphView = Settings::instance().zoom();
    inputs.sliderMinimum = Settings::kMinZoom;
    inputs.sliderMaximum = Settings::kMaxZoom;
    inputs.sidebarHidden = m_sidebarHidden;
    fillGlyphViewRows(inputs, *m_document->model(), m_document->selectedRow());
    return inputs;
}
