#pragma once

#include <QToolBar>

// The main window's toolbar. It adds nothing to QToolBar; the window's
// layout names it as its own class.
class myToolbar : public QToolBar
{
public:
    using QToolBar::QToolBar;
};
