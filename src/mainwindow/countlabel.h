#pragma once

#include <Qt>

class QLabel;
class QString;
class QWidget;

// The counts above the lists (fonts, styles, glyphs) read as one set: the
// same small font, right-aligned so the numbers end at the lists' right
// edge, and plain text.
namespace CountLabel {

inline constexpr Qt::Alignment kAlignment = Qt::AlignRight | Qt::AlignVCenter;

// A count label named objectName, showing text, in the font of parent made
// smaller.
QLabel *create(const QString &objectName, const QString &text, QWidget *parent);

} // namespace CountLabel
