#pragma once

#include <QString>

class QWidget;

namespace SaveDialog {

// Asks where to save: a save dialog restricted to `filter` (such as
// "PDF (*.pdf)"), proposing `suggestedName`. A name typed without an
// extension gets `defaultSuffix` (the static QFileDialog helpers add none).
// Returns the chosen path, or an empty text when the user cancels.
QString choosePath(QWidget *parent, const QString &suggestedName, const QString &filter,
                   const QString &defaultSuffix);

} // namespace SaveDialog
