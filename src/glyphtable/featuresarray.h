#pragma once

#include <QStringList>
#include <QtGlobal>

// The glyph table of one face: eleven parallel text arrays indexed by GID.
// Values stay the decimal text the tools printed, so cells and exports show
// exactly what the tools said; they are read as numbers only where compared.
//
// The build fills a FeaturesArray value off to the side and the window
// installs it as the process-wide table in one step (replaceCurrent), so a
// build can run without touching what the list is showing.
class FeaturesArray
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

    // Grows whenever the table is replaced or cleared, so anything derived from
    // an older table (search indexes, cached keys) can tell it is stale.
    quint64 generation = 0;

    int glyphCount() const { return int(arr_Name.size()); }
    int lastIndex() const { return int(arr_Name.size()) - 1; }
    bool isEmpty() const { return arr_Name.isEmpty(); }
    bool hasGID(qint64 gid) const { return gid >= 0 && gid < arr_Name.size(); }
    bool isChecked(int gid) const { return hasGID(gid) && !arr_checkbox.at(gid).isEmpty(); }

    // Empties all eleven arrays.
    void clear();
    // Gives every array exactly n elements; new elements are empty texts.
    void resizeAll(int n);

    // The table the list, search, drawing and export read. Only the UI thread
    // touches it.
    static FeaturesArray &current();
    // Installs a freshly built table as the current one.
    static void replaceCurrent(FeaturesArray &&table);
    // Empties the current table. Called whenever the font record is replaced,
    // so nothing of the previous face survives in search, export or drawing.
    static void clearCurrent();
};
