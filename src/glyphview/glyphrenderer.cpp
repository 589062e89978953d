#include "glyphview/glyphrenderer.h"

#include "helpers/generalcore.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

QFont viewLabelFont(double sizeInViewUnits, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : 72;
    return General::getNSFont(QStringLiteral("Menlo"), sizeInViewUnits * 72.0 / (dpi > 0 ? dpi : 72));
}

double QtTextMeasure::width(const QString &text, double fontSize)
{
    const double size = m_layoutSize > 0 ? m_layoutSize : fontSize;
    if (size != m_size) {
        m_font = viewLabelFont(size, m_device);
        m_size = size;
    }
    const double width = QFontMetricsF(m_font, m_device).horizontalAdvance(text);
    return m_layoutSize > 0 ? width * (fontSize / m_layoutSize) : width;
}

namespace {

// Strokes as the drawing was designed: butt ends and mitred corners, one unit
// wide (Qt's default pen would add square caps and bevel joins).
QPen viewPen(const QColor &color)
{
    QPen pen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    return pen;
}

} // namespace

void renderScene(QPainter &painter, const GlyphScene &scene)
{
    const double H = scene.viewSize.height();
    auto map = [H](const QPointF &p) { return QPointF(p.x(), H - p.y()); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    double fontSize = -1;
    QFont font;
    double descent = 0;
    const bool scaledLabels = scene.target == GlyphViewTarget::Pdf;
    // Outlines of many checked glyphs share one pen: setting it once instead
    // of per glyph saves the painter's state changes.
    std::optional<QColor> outlinePen;

    for (const ScenePrimitive &item : scene.items) {
        if (const auto *r = std::get_if<SceneRect>(&item)) {
            const QRectF device(r->rect.x(), H - r->rect.y() - r->rect.height(), r->rect.width(),
                                r->rect.height());
            if (r->stroke) {
                // A one-unit stroke with mitred corners is the ring between
                // the rectangle grown and shrunk by half a unit. Filled as
                // such, its corners get full coverage, which Qt's stroker
                // leaves short.
                QPainterPath ring;
                ring.setFillRule(Qt::OddEvenFill);
                ring.addRect(device.adjusted(-0.5, -0.5, 0.5, 0.5));
                ring.addRect(device.adjusted(0.5, 0.5, -0.5, -0.5));
                painter.fillPath(ring, r->color);
            } else {
                painter.fillRect(device, r->color);
            }
        } else if (const auto *l = std::get_if<SceneLine>(&item)) {
            QPen pen = viewPen(l->color);
            if (!l->dashPattern.isEmpty()) {
                // Pattern and offset count in pen widths; the width is 1.
                pen.setDashPattern(l->dashPattern);
                pen.setDashOffset(l->dashPhase);
            }
            painter.setPen(pen);
            painter.drawLine(map(l->from), map(l->to));
        } else if (const auto *t = std::get_if<SceneText>(&item)) {
            const double size = scene.setUp ? scene.setUp->labelFontSize : 11;
            if (size != fontSize) {
                fontSize = size;
                font = viewLabelFont(scaledLabels ? kPdfLabelLayoutSize : size, painter.device());
                descent = QFontMetricsF(font, painter.device()).descent();
            }
            painter.setFont(font);
            painter.setPen(t->color);
            // The point is the text box's lower-left corner; Qt draws from
            // the baseline, which lies the descent above it.
            const QPointF corner(t->lowerLeft.x(), H - t->lowerLeft.y());
            if (scaledLabels) {
                const double k = size / kPdfLabelLayoutSize;
                painter.save();
                painter.translate(corner);
                painter.scale(k, k);
                painter.drawText(QPointF(0, -descent), t->text);
                painter.restore();
            } else {
                painter.drawText(corner - QPointF(0, descent), t->text);
            }
        } else if (const auto *g = std::get_if<SceneGlyph>(&item)) {
            const QTransform toDevice(g->scale, 0, 0, -g->scale, g->origin.x(), H - g->origin.y());
            const QPainterPath mapped = toDevice.map(g->path);
            if (g->filled) {
                painter.fillPath(mapped, g->color);
            } else {
                if (outlinePen != g->color) {
                    painter.setPen(viewPen(g->color));
                    painter.setBrush(Qt::NoBrush);
                    outlinePen = g->color;
                }
                painter.drawPath(mapped);
            }
            continue;
        }
        outlinePen.reset();
    }
    painter.restore();
}
