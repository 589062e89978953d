#pragma once

#include <QSplitter>

// The sidebar's splitter bar: a horizontal QSplitter of two panes that keeps the
// small interface the windows use. The bar's left edge is the width of the
// first pane; while that pane is hidden the edge reads one bar width plus one
// left of 0 (the bar lies wholly outside the window), which is how the sidebar's
// state is told.
class SmallSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit SmallSplitter(QWidget *parent = nullptr);

    // The smallest left edge the bar may take, and the first pane's minimum
    // width, while it is not negative. A splitter too narrow for both margins
    // holds the bar, and lowers that minimum, as far left as the right margin
    // needs (SetPositionHorizontal).
    int TopLeftMargin() const { return m_topLeftMargin; }
    void setTopLeftMargin(int margin);

    // The room the bar leaves between its right edge and the right edge of the
    // splitter: the second pane's minimum width.
    int BottomRightMargin() const { return m_bottomRightMargin; }
    void setBottomRightMargin(int margin);

    // Moves the bar so that its left edge becomes x, raised to TopLeftMargin and
    // then held so the right margin stays free (that bound wins). Raises Moved
    // in every case, also when nothing moves or the bar is disabled, since
    // QSplitter::setSizes() itself reports nothing.
    void SetPositionHorizontal(int x);

    // The bar's left edge in the splitter's coordinates.
    int leftEdge() const;

signals:
    // After every move: a drag step or SetPositionHorizontal.
    void Moved();
    // After the Moved of each drag step.
    void MouseDrag();

private:
    void applyMargins();

    int m_topLeftMargin = 0;
    int m_bottomRightMargin = 0;
};
