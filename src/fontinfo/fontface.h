#pragma once

#include <QString>

// One face of an installed or activated font file: what the family and style
// pop-ups hand to the record builder.
struct FontFace {
    QString family, style, postScriptName, displayName, filePath;
    int faceIndex;
};
