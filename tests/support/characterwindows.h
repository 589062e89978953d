#pragma once

#include "panels/charactersetwindow.h"

#include <QApplication>
#include <QList>
#include <QWidget>

// The covered-character windows open now: each request opens a window of its
// own that nothing keeps, so the tests find them among the top-level widgets.
inline QList<CharacterSetWindow *> characterWindows()
{
    QList<CharacterSetWindow *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<CharacterSetWindow *>(w))
            found << c;
    }
    return found;
}
