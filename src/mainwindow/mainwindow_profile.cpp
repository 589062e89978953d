/*
 * Finds the display profile for a window's rectangle and returns that result's name.
 */
#include "mainwindow/mainwindow.h"

QString MainWindow::GetWindowProfile(int, int left, int top, int width, int height,
                                  DisplayProfile::ProfileHandle &profile) const
{
    DisplayProfile::Result result = DisplayProfile::profileForRect(left, top, width, height);
    // When nothing is identified, the caller's profile handle keeps whatever it held before.
    if (result.identified)
        profile = std::move(result.profile);
    return result.name;
}
