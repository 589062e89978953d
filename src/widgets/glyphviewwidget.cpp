#include "widgets/glyphviewwidget.h"

#include "glyphview/checkedlayer.h"
#include "glyphview/glyphrenderer.h"
#include "glyphview/glyphscene.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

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

void GlyphViewWidget::setZoomFit()
{
    isZoomFit = true;
    update();
}

GlyphViewInputs GlyphViewWidget::snapshot() const
{
    GlyphViewInputs in;
    if (m_host)
        m_host->fillGlyphViewInputs(in);
    in.target = GlyphViewTarget::Screen;
    in.viewSize = QSizeF(width(), height());
    in.shiftX = shift_X;
    in.shiftY = shift_Y;
    in.isZoomFit = isZoomFit;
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
        shift_X = 0;
        shift_Y = 0;
        isZoomFit = false;
        if (m_host)
            m_host->glyphViewZoomFitted(*wb.fittedZoom);
    }
    if (wb.startPosX && wb.startPosY && m_host)
        m_host->glyphViewStorePan(*wb.startPosX, *wb.startPosY);
}

void GlyphViewWidget::requestRedraw()
{
    if (m_host)
        m_host->RefreshGlyphViewer();
    else
        update();
}

void GlyphViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_start = event->position();
    m_startShift_X = shift_X;
    m_startShift_Y = shift_Y;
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
    shift_X = std::round(m_start.x() - p.x() + m_startShift_X);
    shift_Y = std::round(p.y() - m_start.y() + m_startShift_Y);
    requestRedraw();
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
    shift_X += deltaX * 3;
    shift_Y -= deltaY * 3;
    event->accept();
    requestRedraw();
}
