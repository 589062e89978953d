#pragma once

#include <QStringList>
#include <QtGlobal>

// The glyph table of one face: eleven parallel text arrays indexed by GID.
// Values stay the decimal text the tools printed, so cells and exports show
// exactly what the tools said; they are read as numbers only where compared.
//
// The build fills a GlyphTable value off to the side and the font on
// display (FontDocument) takes it over in one step through its list model, so
// a build can run without touching what the list is showing.
class GlyphTable
{
public:
    QStringList arr_Name;
    QStringList arr_xMin;
    QStringList arr_yMin;
    QStringList arr_xMax;
    QStringList arr_yMax;
    QStringList arr_advanceWidth;
    QStringList arr_advanceHeight;
    QStringList arr_vmtxTSB;
    QStringList arr_VORG;
    QStringList arr_codepoint;
    // "0" when checked, "" when not; any other non-empty text also counts as checked.
    QStringList arr_checkbox;

    // Set anew, unique in the process, whenever the table is replaced or
    // cleared, so anything derived from an older table (search indexes,
    // cached keys) can tell it is stale.
    quint64 generation = 0;
    static quint64 newGeneration();

    int glyphCount() const { return int(arr_Name.size()); }
    int lastIndex() const { return int(arr_Name.size()) - 1; }
    bool isEmpty() const { return arr_Name.isEmpty(); }
    bool hasGID(qint64 gid) const { return gid >= 0 && gid < arr_Name.size(); }
    bool isChecked(int gid) const { return hasGID(gid) && !arr_checkbox.at(gid).isEmpty(); }

    // Empties all eleven arrays.
    void clear();
    // Gives every array exactly n elements; new elements are empty texts.
    void resizeAll(int n);
};
