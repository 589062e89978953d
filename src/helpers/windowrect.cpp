#include "helpers/windowrect.h"

namespace WindowEx {

QRect adjustRect(const QRect &rect, const QRect &avail, const QSize &minSize, bool resizable)
{
    // Work with left/top/width/height and derive right = left + width: QRect's
    // own right() is one pixel short of that.
    qint64 l = rect.x();
    qint64 t = rect.y();
    qint64 w = rect.width();
    qint64 h = rect.height();

    if (resizable) {
        if (w < minSize.width())
            w = minSize.width();
        if (h < minSize.height())
            h = minSize.height();
    }

    const qint64 aL = avail.x();
    const qint64 aT = avail.y();
    const qint64 aW = avail.width();
    const qint64 aH = avail.height();
    const qint64 aR = aL + aW;
    const qint64 aB = aT + aH;

    // Top: the bottom is judged where it stood before the move.
    if (t < aT) {
        const qint64 bottom = t + h;
        t = aT;
        if (bottom > aB)
            h = aH;
    }
    // Left: likewise the right edge before the move.
    if (l < aL) {
        const qint64 right = l + w;
        l = aL;
        if (right > aR)
            w = aW;
    }
    // Right: move back in by what sticks out; if it does not fit, take the area's width.
    if (l + w > aR) {
        l -= (l + w) - aR;
        if (l < aL) {
            l = aL;
            w = aW;
        }
    }
    // Bottom: the same upwards.
    if (t + h > aB) {
        t -= (t + h) - aB;
        if (t < aT) {
            t = aT;
            h = aH;
        }
    }
    return QRect(int(l), int(t), int(w), int(h));
}

int chooseScreen(const QRect &rect, const QList<QRect> &screens, int primary)
{
    const QPoint centre(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).contains(centre))
            return i;
    }
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).intersects(rect))
            return i;
    }
    return primary;
}

} // namespace WindowEx
