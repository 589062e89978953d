#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Keeping windows on screen, as plain rectangle arithmetic so it can be tested
// without a display. The widget side (which screen, applying the result) is in
// widgets/windowex.h.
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

// The largest coordinate or size a stored window rectangle may hold (the
// widget size limit). With every value within it, left + width and
// top + height stay far inside int, so no rectangle arithmetic can overflow.
constexpr qint64 kMaxStoredCoordinate = 16777215;

// True when a window rectangle read from the preferences can be handed to
// the window: each value within +-kMaxStoredCoordinate, width and height not
// negative, and the right and bottom edges within it too.
bool isStorableRect(qint64 left, qint64 top, qint64 width, qint64 height);

} // namespace WindowEx
