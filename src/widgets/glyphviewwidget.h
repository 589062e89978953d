#pragma once

#include "glyphview/checkedlayer.h"
#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphviewinputs.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

struct GlyphWriteBacks;

// What the glyph view needs of the main window. The view asks for a fresh
// snapshot on every paint and hands back what the draw decided.
class GlyphViewHost {
public:
    virtual ~GlyphViewHost() = default;
    // Fills the record, preferences, zoom and slider range, sidebar state and
    // the selected and checked rows. The view has already set its own target,
    // size, pan and zoom-to-fit flag.
    virtual void fillGlyphViewInputs(GlyphViewInputs &inputs) = 0;
    // Zoom to fit chose a new zoom: store it as the current zoom now and move
    // the slider later (a queued call), never from inside the paint event.
    virtual void glyphViewZoomFitted(int zoom) = 0;
    // The pan to keep for the next start (the StartPos preferences).
    virtual void glyphViewStorePan(int x, int y) = 0;
    // A pan changed what the view shows: redraw it (and its buttons).
    virtual void RefreshGlyphViewer() = 0;
};

// The glyph view of the main window. Drag and wheel pan it; everything it
// paints comes from the scene builder, so the widget only keeps the pan and
// the zoom-to-fit request.
class GlyphViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlyphViewWidget(QWidget *parent = nullptr);

    void setHost(GlyphViewHost *host) { m_host = host; }

    double shift_X = 0, shift_Y = 0;
    bool isZoomFit = false;

    // Arms zoom to fit; the next paint fits the font box and clears it.
    void setZoomFit();
    // The font record changed: forget the open face, its outlines and the
    // checked outlines' picture.
    void dropOutlines();

    // The outlines of the checked glyphs, drawn once into a picture off the
    // interface thread and shown from it; tests wait for it here.
    CheckedLayerCache *checkedLayers() { return &m_layers; }

    GlyphViewInputs snapshot() const;

signals:
    // The colour the view filled itself with changed (colour mode, or a
    // glyph drawn or not), told after the paint.
    void backgroundChanged(const QColor &background);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void requestRedraw();
    void applyWriteBacks(const GlyphWriteBacks &writeBacks);

    GlyphViewHost *m_host = nullptr;
    GlyphOutlineSource m_outlines;
    CheckedLayerCache m_layers;
    QPointF m_start;
    double m_startShift_X = 0, m_startShift_Y = 0;
    bool m_dragging = false;
    // Smooth-scrolling devices send parts of a notch; they add up here.
    int m_wheelRestX = 0, m_wheelRestY = 0;
    QColor m_background;
};
