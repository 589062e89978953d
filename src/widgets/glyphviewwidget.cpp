#include "widgets/glyphviewwidget.h"

#include "glyphview/checkedlayer.h"
#include "glyphview/glyphrenderer.h"
#include "glyphview/glyphscene.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <utility>

GlyphViewWidget::GlyphViewWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GlyphViewer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    // A finished picture of the checked outlines replaces the stand-in.
    connect(&m_layers, &CheckedLayerCache::layerReady, this, qOverload<>(&QWidget::update));
}

void GlyphViewWidget::dropOutlines()
{
    m_outlines.clear();
    m_layers.clear();
}

void GlyphViewWidget::setInputs(GlyphViewInputs inputs)
{
    holdInputs(std::move(inputs));
    update();
}

void GlyphViewWidget::holdInputs(GlyphViewInputs inputs)
{
    m_inputs = std::move(inputs);
    // Until the fitted zoom has been told, whoever tells the view still
    // knows the zoom from before the fit.
    if (m_fittedZoom)
        m_inputs.useSizeGlyphView = *m_fittedZoom;
}

void GlyphViewWidget::setZoomFit()
{
    m_zoomFit = true;
    update();
}

GlyphViewInputs GlyphViewWidget::snapshot() const
{
    GlyphViewInputs in = m_inputs;
    in.target = GlyphViewTarget::Screen;
    in.viewSize = QSizeF(width(), height());
    in.shiftX = m_pan.x();
    in.shiftY = m_pan.y();
    in.isZoomFit = m_zoomFit;
    return in;
}

void GlyphViewWidget::paintEvent(QPaintEvent *)
{
    GlyphViewInputs in = snapshot();
    if (in.record)
        m_outlines.setFace(in.record->filePath, in.record->faceIndex);
    QtTextMeasure measure(this);
    // The checked outlines (up to every glyph of the face) come as one
    // picture rendered in the background; the frame paints the rest itself.
    const CheckedLayerPlan plan = planCheckedLayer(std::move(in), measure, devicePixelRatioF());
    const GlyphScene scene = buildScene(plan.sceneInputs, measure, m_outlines);
    CheckedLayerCache::Answer layer;
    if (plan.request)
        layer = m_layers.layerFor(*plan.request);
    QPainter painter(this);
    renderSceneWithLayer(painter, scene, plan, layer.layer);
    painter.end();
    applyWriteBacks(scene.writeBacks);
    const QColor background = viewBackground(plan.sceneInputs.prefs.colorMode, scene.isEmptyView).value_or(QColor());
    if (background != m_background) {
        m_background = background;
        emit backgroundChanged(background);
    }
}

void GlyphViewWidget::applyWriteBacks(const GlyphWriteBacks &wb)
{
    if (wb.fittedZoom) {
        const int zoom = *wb.fittedZoom;
        // Fitted once: later paints draw with this zoom until told another.
        m_pan = QPointF(0, 0);
        m_zoomFit = false;
        m_inputs.useSizeGlyphView = zoom;
        m_fittedZoom = zoom;
        QMetaObject::invokeMethod(
            this,
            [this, zoom] {
                m_fittedZoom.reset();
                emit zoomFitted(zoom);
            },
            Qt::QueuedConnection);
    }
    if (wb.startPosX && wb.startPosY)
        emit startPanDrawn(QPoint(*wb.startPosX, *wb.startPosY));
}

void GlyphViewWidget::panTo(QPointF pan)
{
    if (pan != m_pan) {
        m_pan = pan;
        emit panChanged(pan);
    }
    // Every pan event redraws, even one that moved nothing yet.
    update();
}

void GlyphViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_start = event->position();
    m_startPan = m_pan;
    m_dragging = true;
    setCursor(Qt::OpenHandCursor);
}

void GlyphViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The pan is measured from the press, so the drawing follows the mouse.
    // Qt's y grows downward while the view's grows upward, hence the flip.
    const QPointF p = event->position();
    panTo(QPointF(std::round(m_start.x() - p.x() + m_startPan.x()),
                  std::round(p.y() - m_start.y() + m_startPan.y())));
}

void GlyphViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
}

void GlyphViewWidget::wheelEvent(QWheelEvent *event)
{
    // Whole notches (120 eighths of a degree), positive for scrolling down
    // and right; what is left of a notch waits for the next event.
    m_wheelRestX -= event->angleDelta().x();
    m_wheelRestY -= event->angleDelta().y();
    const int deltaX = m_wheelRestX / 120;
    const int deltaY = m_wheelRestY / 120;
    m_wheelRestX -= deltaX * 120;
    m_wheelRestY -= deltaY * 120;
    event->accept();
    panTo(m_pan + QPointF(deltaX * 3, -deltaY * 3));
}
