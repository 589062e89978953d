#pragma once

#include "fontinfo/fontrecord.h"

#include <QString>
#include <QStringList>

// Pure reads of the record's tool dumps, and the face's own glyph count.
// Text inside a font (a CFF Notice, a name string) reaches these dumps as the
// tools print it, and tx prints quoted strings raw, line feeds included; so
// a value is only taken from its own line, and a key that shows up more than
// once is not believed at all.
namespace RecordDump {

struct TxDumpValues
{
    QString FontType;    // sup.srcFontType
    QString TotalGlyphs; // sup.nGlyphs
    QString ROS;         // cid.Registry-cid.Ordering-cid.Supplement, CID-keyed fonts only
    bool isCID = false;
    // Empty when the dump was read; otherwise why it was refused (a key
    // missing or repeated), and every value above is empty.
    QString problem;
};

// The metrics of spot's head, OS/2 and hhea dumps ("unitsPerEm        =2048"),
// written into the record; a value the dump lacks is left empty.
void readHead(FontRecord &r, const QString &dump);
void readOS2(FontRecord &r, const QString &dump);
void readHhea(FontRecord &r, const QString &dump);

// The member offsets of a collection header (spot -tttcf), as printed:
// "[0]=00000034 [1]=00000140" gives "00000034", "00000140".
QStringList memberOffsets(const QString &header);

// Reads a `tx -0` dump.
TxDumpValues readTxDump(const QString &dump);

// The version string of a `spot -t name=3` dump: the Macintosh record
// (1, 0, 0, 5), else the Windows one (3, 1, 0x409, 5), read whole between
// the "<" that opens the value and the last ">" of its line. Only lines that
// begin a record count. Empty when there is none.
QString readFontVersion(const QString &nameDump);

// The index of the Unicode subtable to dump, chosen from a spot cmap
// listing (spot -t cmap=11): the full-repertoire subtables first (Unicode
// UTF-32, Microsoft UCS-4), then the BMP ones (Unicode UTF-16 BMP, Microsoft
// BMP only). "0" when the listing names none of them.
QString chooseCMapIndex(const QString &listing);

// Reads the BASE values and flags of a spot -t BASE=5 run into the record.
// `stdOut` is parsed; the WARNING test looks at both channels.
void readBASE(FontRecord &record, const QString &stdOut, const QString &stdErr);

// What FreeType reads of face `faceIndex` of the file at `path` (the path
// goes to it with its bytes as given): the number of glyphs as the face's
// maxp table gives it (-1 when the face cannot be opened or has no maxp
// table), and whether its outlines are CFF (a 'CFF ' or 'CFF2' table).
struct FaceFacts
{
    qint64 glyphCount = -1;
    bool cffOutlines = false;
};
FaceFacts faceFacts(const QByteArray &path, int faceIndex);

} // namespace RecordDump
