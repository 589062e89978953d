/*
 * Shows one of three pictures centred in a fixed-size button. The disabled picture shows while the
 * button is disabled, the over picture while the pointer is over an enabled button, and the
 * resting one otherwise. Each setter and each enter or leave asks for a repaint, so the choice is
 * made again at every paint. hitButton widens the release test when click-on-release-anywhere is
 * set.
 */
#include "widgets/picturebutton.h"

#include <QPainter>

PictureButton::PictureButton(const QSize &size, QWidget *parent)
    : QAbstractButton(parent)
    , m_size(size)
{
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void PictureButton::setPictures(const QPixmap &resting, const QPixmap &over)
{
    m_resting = resting;
    m_over = over;
    update();
}

void PictureButton::setDisabledPicture(const QPixmap &disabled)
{
    m_disabled = disabled;
    update();
}

const QPixmap &PictureButton::shownPicture() const
{
    // A null disabled picture falls through to the resting one, never to the over one, since the
    // next test also needs the button enabled.
    if (!isEnabled() && !m_disabled.isNull())
        return m_disabled;
    if (m_hovered && isEnabled() && !m_over.isNull())
        return m_over;
    return m_resting;
}

bool PictureButton::hitButton(const QPoint &pos) const
{
    // Presses reach the button only inside it, so this decides the release alone.
    return m_releaseAnywhere || QAbstractButton::hitButton(pos);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    const QPixmap *picture = &shownPicture();
    // Before any picture is set, the button paints nothing at all.
    if (picture->isNull())
        return;
    QPainter p(this);
    // The pixmap's size divided by its pixel ratio: a 64x54 pixmap at ratio 2 is centred as 32x27.
    const QSizeF size = picture->deviceIndependentSize();
    const QPointF origin((width() - size.width()) / 2.0, (height() - size.height()) / 2.0);
    p.drawPixmap(origin, *picture);
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
