/*
 * Ties the two panes' minimum widths to the two margins and places the bar by setting both pane
 * sizes directly. A user drag and SetPositionHorizontal both end in Moved, and a drag adds
 * MouseDrag after it.
 */
#include "widgets/smallsplitter.h"

#include <algorithm>

SmallSplitter::SmallSplitter(QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    // A drag cannot collapse either pane to nothing; the minimum widths hold.
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) {
        emit Moved();
        emit MouseDrag();
    });
}

void SmallSplitter::setTopLeftMargin(int margin)
{
    m_topLeftMargin = margin;
    applyMargins();
}

void SmallSplitter::setBottomRightMargin(int margin)
{
    m_bottomRightMargin = margin;
    applyMargins();
}

void SmallSplitter::applyMargins()
{
    // A negative top-left margin leaves the first pane's minimum as it was.
    if (count() > 0 && m_topLeftMargin >= 0)
        widget(0)->setMinimumWidth(m_topLeftMargin);
    if (count() > 1)
        widget(1)->setMinimumWidth(std::max(0, m_bottomRightMargin));
}

int SmallSplitter::leftEdge() const
{
    if (count() == 0)
        return 0;
    // With a 5-wide bar, a hidden first pane reads -6.
    if (widget(0)->isHidden())
        return -(handleWidth() + 1);
    return sizes().value(0);
}

void SmallSplitter::SetPositionHorizontal(int x)
{
    if (orientation() != Qt::Horizontal)
        return;
    if (isEnabled() && count() >= 2 && !widget(0)->isHidden()) {
        applyMargins();
        const int total = width();
        const int bar = handleWidth();
        // With width 400, bar 5, margins 150 and 300 and x 200: left starts at 200; 400-300 = 100
        // < 205, so left becomes 95. The minimum drops to 95 and the sizes become {95, 300}.
        int left = std::max(x, m_topLeftMargin);
        // Applied last, so a window too narrow for both margins keeps the view's room.
        if (total - m_bottomRightMargin < left + bar)
            left = total - m_bottomRightMargin - bar;
        left = std::max(left, 0);
        // The sidebar's minimum follows, so QSplitter does not undo a position
        // the right margin forced below TopLeftMargin.
        widget(0)->setMinimumWidth(std::max(0, std::min(m_topLeftMargin, left)));
        setSizes({left, std::max(0, total - bar - left)});
    }
    emit Moved();
}
