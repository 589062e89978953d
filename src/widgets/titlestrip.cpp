#include "widgets/titlestrip.h"

#include <QPainter>

TitleStrip::TitleStrip(QWidget *parent)
    : QToolBar(parent)
{
}

void TitleStrip::setFill(const QColor &fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void TitleStrip::paintEvent(QPaintEvent *event)
{
    // Painted here rather than given by a style sheet: every style change
    // lays the toolbar's items out again with the style's own margins, and
    // its buttons would leave their place.
    if (!m_fill.isValid()) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
}
