#pragma once

#include "glyphtable/glyphtable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Pure parses of the tools' standard output into a glyph table. They take the
// text the runner decoded and touch nothing but the table they are given, so
// they run on any thread and are tested on captured output.
//
// Every parse takes a glyph's GID from the tool's own line (never from the
// line's position), and skips lines it cannot place: a GID past the table, a
// repeated glyph line, a line of the wrong form. A broken font therefore
// loses the glyphs it garbles, never shifts the others.
namespace GlyphParse {

// The largest number of glyphs a face can have (glyph ids are 16-bit).
constexpr int MaxGlyphCount = 65535;

// tx -mtx: "glyph[12] {A,0x0041,600,{10,0,590,700}}" (CID-keyed fonts print
// the CID as the name: "glyph[2] {2,14,323,{95,-13,227,749}}"). The name is
// everything up to the three fields anchored at the end, so names holding a
// comma or a blank stay whole. The listing must be the heading and then
// exactly one line per glyph, glyph[0] to glyph[n-1] in order, n being
// `glyphCount` when it is known (-1: not known). Fills arr_Name and the four
// box arrays, gives all eleven arrays n elements and returns n - 1 (-1 for a
// face without glyphs). Any other listing empties the table, says why in
// `problem` and returns InvalidListing: text inside a font (a glyph name
// holding a line feed) can make tx print forged lines.
constexpr int InvalidListing = -2;
int parseNamesAndBoxes(QStringView output, bool isCID, int glyphCount, GlyphTable &table,
                       QString *problem = nullptr);

// One range of a split listing, read on its own as soon as its run ends:
// the glyph names and the boxes of GIDs first..last, index 0 being GID first.
struct NamesAndBoxes
{
    QStringList name, xMin, yMin, xMax, yMax;
    bool namesCID = false; // the names carry the "CID+" of a CID-keyed face
};
// Reads a range's output: a heading line starting "### ", then exactly the
// lines glyph[first] to glyph[last], each ending in a line feed, each of the
// form parseNamesAndBoxes takes. Anything else returns false and the caller
// reads the joined listing whole, which tells why it is refused. Every line
// is read as parseNamesAndBoxes reads it, so ranges read this way and put
// end to end give what it gives for the joined listing.
// `isCID` as for parseNamesAndBoxes.
bool parseNamesAndBoxesRange(QStringView output, int first, int last, bool isCID, NamesAndBoxes &part);

// spot cmap: "[0001F600]=5" lines. Control characters (U+0000 to U+001F) are
// not recorded; each other code point is appended to its glyph as "U+" and at
// least four hex digits, in the order of the output.
void parseCodepoints(QStringView output, GlyphTable &table);
// The same into one column of glyphCount texts (parsed before the table exists).
void parseCodepoints(QStringView output, int glyphCount, QStringList &codepoints);

// spot hmtx: the "[i]={advance,lsb}" entries of the long metrics; glyphs past
// the last long metric take its advance.
void parseAdvanceWidths(QStringView output, GlyphTable &table);
void parseAdvanceWidths(QStringView output, int glyphCount, QStringList &advanceWidths);

// spot vmtx: "[i]={advanceHeight,tsb}" long metrics, then after the
// "--- topSideBearing" heading "[j]=tsb" for the glyphs that follow the last
// long metric (j counts from 0 there); those take the last advance height.
void parseVerticalMetrics(QStringView output, GlyphTable &table);
void parseVerticalMetrics(QStringView output, int glyphCount, QStringList &advanceHeights, QStringList &tsbs);

// spot VORG: record lines "\736 @736 = 867" (CID-keyed) or "uni4E01 @3 = 870"
// (name-keyed). Stores whole-number values; a later line for a GID wins.
// Returns how many record lines the output lists.
int parseVORG(QStringView output, GlyphTable &table);
int parseVORG(QStringView output, int glyphCount, QStringList &origins);

struct EmboxTop
{
    QString value;
    QString reason;
};
// The em-box top: BASE idtp as given, else BASE ideo + units per em, else the
// OS/2 typographic ascender.
EmboxTop chooseEmboxTop(const QString &horizAxis_idtp, const QString &horizAxis_ideo,
                        const QString &RealUPM, const QString &RealTypoAscender);

// Writes tsb + yMax as the vertical origin of every glyph with an outline
// (box values not summing to 0) whose origin differs from the em-box top.
void computeVerticalOrigins(GlyphTable &table, const QString &emboxTop);

// The texts of U+0000 to U+001F as the cmap lines give them, leading zeros
// removed: "", "1", ... "1F". Such code points are never recorded.
QStringList exclusionCodePoint();

} // namespace GlyphParse
