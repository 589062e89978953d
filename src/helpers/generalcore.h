#pragma once

#include <QFont>
#include <QString>

// The parts of the system helpers that need no widgets, so the glyph view's
// renderer and the core tests can use them.
namespace General {

// The system version as MMmmpp from a "major.minor.patch" text: "11.2.3" is
// 110203, "12" is 120000, "10.100.1" is 1010001. A part that does not start
// with a digit counts as 0, so "" is 0. A result beyond int gives 0.
int ParseSystemVersion(const QString &versionText);

// Gates that were written for the system version 11 and later take their
// newer form here: there is no older system to tell apart on Linux.
int GetSystemVersionInt();

// The font of that family at size points; a family that is not installed
// gives the system's general font at that size. "Menlo" asks for the
// system's fixed-pitch font, which stands in for it here. A size that is not
// above 0 leaves the font at its own size.
QFont getNSFont(const QString &name, double size);

} // namespace General
