#pragma once

#include "fontinfo/fontrecord.h"

#include <QString>

// The text of the font-information panel for one record: the file, names,
// version, type, metrics, BASE values, vmtx/VORG presence, em-box top and the
// place of the face in a collection or suitcase, one item per line.
//
// Every field is shown exactly as the record stores it (the tools' decimal
// text); nothing is converted or checked. Lines are joined by a single line
// feed, with none after the last line. The variable-font warning follows the
// interface language; every other label is fixed text.
QString fontInfoText(const FontRecord &ft);
