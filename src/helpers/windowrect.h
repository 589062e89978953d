#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Keeping windows on screen, as plain rectangle arithmetic so it can be tested
// without a display. The widget side (which screen, applying the result) is in
// helpers/windowex.h.
namespace WindowEx {

// The rectangle a window ends with when it is kept inside `avail`, the usable
// area of its screen. A resizable window below `minSize` grows first; then the
// top, left, right and bottom rules run in that order, each on the result of the
// previous one. Comparisons are strict: an edge lying exactly on the area's edge
// counts as inside, and a rectangle already inside comes back unchanged.
QRect adjustRect(const QRect &rect, const QRect &avail, const QSize &minSize, bool resizable);

// Which of `screens` (their full geometries) a window with `rect` stands on: the
// one holding the rectangle's centre, else the first the rectangle overlaps,
// else `primary`. A rectangle off every screen is therefore brought back onto
// the primary one.
int chooseScreen(const QRect &rect, const QList<QRect> &screens, int primary);

} // namespace WindowEx
