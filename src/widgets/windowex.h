#pragma once

#include <QRect>

class QMainWindow;
class QScreen;
class QWidget;

// Window helpers shared by the main window and the panels.
//
// Every window is stored with geometry() and restored with setGeometry(): the
// pair refers to the same (client) rectangle, so a window does not creep by its
// frame at each start, as mixing pos()/move() with setGeometry() would.
namespace WindowEx {

// The screen the window stands on, judged from its rectangle (a window that is
// placed but not yet shown has no reliable QWidget::screen()); the primary
// screen when it stands on none. Null only when there is no screen at all.
QScreen *GetWindowScreen(const QWidget *window);

// Keeps the window inside its screen's available area. A window that is already
// inside is not touched; without a screen nothing changes.
void AdjustWindow(QWidget *window);

// Moves and resizes in one step.
void SetWindowBounds(QWidget *window, qint64 left, qint64 top, qint64 width, qint64 height);

// The window manager draws the title bar here: the buttons that stood in the
// title-bar area live in a fixed toolbar instead, icon only and without a line.
void SetFullHeight(QMainWindow *window);

// Close button only (window managers may ignore the hint). Call before the
// first show.
void HideTitlebarButton(QWidget *window);

} // namespace WindowEx
