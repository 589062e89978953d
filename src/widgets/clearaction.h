#pragma once

#include <QString>

#include <functional>

class QAction;
class QLineEdit;

// Puts a clear button of our own at the end of `field`, shown while the field
// holds text. A press empties the field and then calls `cleared`. Qt's own
// clear button edits the text to empty the way backspacing does, so a field
// could not tell it from typing; the search fields act on clearing (they list
// everything again) and never on typing.
QAction *addClearAction(QLineEdit *field, const QString &objectName, std::function<void()> cleared);
