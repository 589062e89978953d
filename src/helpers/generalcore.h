#pragma once

#include <QFont>
#include <QString>

// The parts of the system helpers that need no widgets, so the glyph view's
// renderer and the core tests can use them.
namespace General {

// The font of that family at size points; a family that is not installed
// gives the system's general font at that size. "Menlo" asks for the
// system's fixed-pitch font, which stands in for it here. A size that is not
// above 0 leaves the font at its own size.
QFont getNSFont(const QString &name, double size);

} // namespace General
