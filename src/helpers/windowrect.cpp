#include "helpers/windowrect.h"

#include <algorithm>
#include <climits>

namespace WindowEx {

QRect adjustRect(const QRect &rect, const QRect &avail, const QSize &minSize, bool resizable)
{
    // Work with left/top/width/height and derive right = left + width: QRect's
    // own right() is one pixel short of that.
    // QRect's own width() wraps for a rectangle spanning more than int.
    qint64 l = rect.left();
    qint64 t = rect.top();
    qint64 w = qint64(rect.right()) - rect.left() + 1;
    qint64 h = qint64(rect.bottom()) - rect.top() + 1;

    if (resizable) {
        if (w < minSize.width())
            w = minSize.width();
        if (h < minSize.height())
            h = minSize.height();
    }

    const qint64 aL = avail.x();
    const qint64 aT = avail.y();
    const qint64 aW = qint64(avail.right()) - avail.left() + 1;
    const qint64 aH = qint64(avail.bottom()) - avail.top() + 1;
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
    // Held where QRect(l, t, w, h) can compute its right and bottom edges.
    l = std::clamp<qint64>(l, INT_MIN / 2, INT_MAX / 2);
    t = std::clamp<qint64>(t, INT_MIN / 2, INT_MAX / 2);
    w = std::clamp<qint64>(w, 0, INT_MAX / 2);
    h = std::clamp<qint64>(h, 0, INT_MAX / 2);
    return QRect(int(l), int(t), int(w), int(h));
}

int chooseScreen(const QRect &rect, const QList<QRect> &screens, int primary)
{
    // In 64 bits: the sum of a far-off edge and half a width can pass int.
    const qint64 cx = rect.left() + (qint64(rect.right()) - rect.left() + 1) / 2;
    const qint64 cy = rect.top() + (qint64(rect.bottom()) - rect.top() + 1) / 2;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &s = screens.at(i);
        if (cx >= s.left() && cx <= s.right() && cy >= s.top() && cy <= s.bottom())
            return i;
    }
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).intersects(rect))
            return i;
    }
    return primary;
}

bool isStorableRect(qint64 left, qint64 top, qint64 width, qint64 height)
{
    auto within = [](qint64 v) { return v >= -kMaxStoredCoordinate && v <= kMaxStoredCoordinate; };
    return within(left) && within(top) && width >= 0 && height >= 0 && within(width) && within(height)
        && within(left + width) && within(top + height);
}

} // namespace WindowEx
