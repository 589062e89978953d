/*
 * Helpers for top-level windows. They pick the screen a window belongs to from all screens'
 * geometries and pull a window's geometry onto that screen's available area. They also set raw
 * bounds, fix a main window's toolbars in place, and keep only the close button in the title bar.
 */
#include "widgets/windowex.h"

#include "helpers/windowrect.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

namespace WindowEx {

QScreen *GetWindowScreen(const QWidget *window)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return nullptr;
    QList<QRect> rects;
    rects.reserve(screens.size());
    for (const QScreen *s : screens)
        rects.append(s->geometry());
    // indexOf gives -1 when the primary screen is not in the list; index 0 is used then.
    int primary = int(screens.indexOf(QGuiApplication::primaryScreen()));
    if (primary < 0)
        primary = 0;
    return screens.at(chooseScreen(window->geometry(), rects, primary));
}

void AdjustWindow(QWidget *window)
{
    const QScreen *screen = GetWindowScreen(window);
    if (!screen)
        return;
    // Equal minimum and maximum sizes mark a fixed-size window, and adjustRect is told so.
    const bool resizable = window->minimumSize() != window->maximumSize();
    const QRect current = window->geometry();
    const QRect adjusted = adjustRect(current, screen->availableGeometry(), window->minimumSize(), resizable);
    // The geometry is set only on a change, so a window already in place gets no move or resize.
    if (adjusted != current)
        window->setGeometry(adjusted);
}

void SetWindowBounds(QWidget *window, qint64 left, qint64 top, qint64 width, qint64 height)
{
    window->setGeometry(QRect(int(left), int(top), int(width), int(height)));
}

void SetFullHeight(QMainWindow *window)
{
    // Only direct children, so toolbars nested deeper keep their settings.
    const QList<QToolBar *> bars = window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolBar *bar : bars) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
    }
}

void HideTitlebarButton(QWidget *window)
{
    // Masking keeps the window type and drops every earlier hint. With CustomizeWindowHint set,
    // only the title and close button are asked for, so no minimize or maximize button.
    // setWindowFlags hides a shown window, which then needs show() again.
    Qt::WindowFlags flags = window->windowFlags() & Qt::WindowType_Mask;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
}

} // namespace WindowEx
