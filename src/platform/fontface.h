#pragma once

#include <QString>

// One face of an installed font, as the font catalogue describes it: the
// stand-in for the system's font object. A value, so it can be copied to a
// worker thread together with the request that needs it.
struct FontFace
{
    QString family;          // family name as shown in the family pop-up
    QString style;           // style name as shown in the style pop-up
    QString postScriptName;  // finds the face inside a collection or suitcase
    QString displayName;     // full name, for the information panel
    QString filePath;        // absolute path of the font file; empty when unknown
    int faceIndex = 0;       // face index as fontconfig reports it

    // fontconfig puts the named-instance number of a variable font in the
    // upper 16 bits; the tools only know the face inside the file.
    int collectionIndex() const { return faceIndex & 0xFFFF; }

    bool operator==(const FontFace &) const = default;
};
