#pragma once

#include "mainwindow/fontloader.h"
#include "mainwindow/mainwindow.h"

#include <QtTest>

// A style choice builds the face on worker threads; the window applies the
// result from its event loop. Waits for that, up to `ms`.
inline bool waitForBuild(const MainWindow &w, int ms = 120000)
{
    QDeadlineTimer deadline(ms);
    while (w.loader()->isBuilding()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(1);
    }
    return true;
}
