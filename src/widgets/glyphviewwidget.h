#pragma once

#include "glyphview/checkedlayer.h"
#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphviewinputs.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <optional>

struct GlyphWriteBacks;

// The glyph view of the main window. It is told what to draw (setInputs) and
// asks nobody while it paints: a paint reads only the inputs it was last
// given, its own size, its pan and its zoom-to-fit flag, and everything it
// paints comes from the scene builder. Drag and wheel pan it. What a draw
// decides goes out as signals (zoomFitted, startPanDrawn), never as calls
// into the window.
class GlyphViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlyphViewWidget(QWidget *parent = nullptr);

    // The record, preferences, zoom and slider range, sidebar state and the
    // selected and checked rows to draw with from now on; the view redraws.
    // The target, size, pan and zoom-to-fit flag in `inputs` are ignored:
    // those are the view's own.
    void setInputs(GlyphViewInputs inputs);
    // The same for the next paint, whenever that comes, without asking for
    // one: for a value that draws the same to the eye.
    void holdInputs(GlyphViewInputs inputs);

    // View units, y up.
    QPointF pan() const { return m_pan; }
    // Takes effect at the next paint and asks for none: a style choice sets
    // it before its face arrives, and the face's notice redraws.
    void setPan(QPointF pan) { m_pan = pan; }

    // Arms zoom to fit; the next paint fits the font box and clears it.
    void setZoomFit();
    bool isZoomFitArmed() const { return m_zoomFit; }
    // The font record changed: forget the open face, its outlines and the
    // checked outlines' picture.
    void dropOutlines();

    // The outlines of the checked glyphs, drawn once into a picture off the
    // interface thread and shown from it; tests wait for it here.
    CheckedLayerCache *checkedLayers() { return &m_layers; }

    // What the next screen paint draws: the inputs held, with this view's
    // size, pan and zoom-to-fit flag. PDF export draws the same value.
    GlyphViewInputs snapshot() const;

signals:
    // The colour the view filled itself with changed (colour mode, or a
    // glyph drawn or not), told after the paint.
    void backgroundChanged(const QColor &background);
    // A drag or the wheel moved the pan; the view has asked for its redraw.
    void panChanged(QPointF pan);
    // Zoom to fit chose this zoom. The view already draws with it (and with
    // the pan back at 0); the signal comes after the paint that fitted has
    // returned, so whatever follows the zoom (the slider) never moves inside
    // a paint.
    void zoomFitted(int zoom);
    // The pan a screen paint drew with, whole, for the next start to open
    // with (the StartPos preferences); told at the end of every such paint.
    void startPanDrawn(QPoint pan);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void panTo(QPointF pan);
    void applyWriteBacks(const GlyphWriteBacks &writeBacks);

    GlyphViewInputs m_inputs;
    QPointF m_pan;
    bool m_zoomFit = false;
    GlyphOutlineSource m_outlines;
    CheckedLayerCache m_layers;
    QPointF m_start;
    QPointF m_startPan;
    bool m_dragging = false;
    // Smooth-scrolling devices send parts of a notch; they add up here.
    int m_wheelRestX = 0, m_wheelRestY = 0;
    // A fitted zoom between the paint that chose it and its signal.
    std::optional<int> m_fittedZoom;
    QColor m_background;
};
