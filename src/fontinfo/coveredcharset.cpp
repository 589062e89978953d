/*
 * Reads which Basic Multilingual Plane code points a face maps, through FreeType. Each call opens
 * its own library and face, held by unique_ptrs so that every return frees them, with the face
 * released before the library because it is declared after it. Codes are gathered in a 65536-bit
 * set, which drops duplicates, then written out in ascending order.
 */
#include "fontinfo/coveredcharset.h"

#include <QFile>
#include <QFileInfo>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <bitset>
#include <memory>

namespace {

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

CoveredCharset::Result failure(CoveredCharset::Status status, const QString &detail)
{
    CoveredCharset::Result r;
    r.status = status;
    r.detail = detail;
    return r;
}

QString ftErrorText(const char *what, FT_Error error)
{
    // The error prints in hex with at least two digits, so error 1 gives "0x01".
    return QStringLiteral("%1 failed with FreeType error 0x%2")
        .arg(QLatin1String(what))
        .arg(error, 2, 16, QLatin1Char('0'));
}

} // namespace

CoveredCharset::Result CoveredCharset::read(const QString &filePath, int faceIndex)
{
    if (filePath.isEmpty())
        return failure(Status::NoFile, QStringLiteral("no font file"));
    // A path that is gone is reported as NoFile before FreeType is asked.
    if (!QFileInfo(filePath).isFile())
        return failure(Status::NoFile, QStringLiteral("%1 does not exist").arg(filePath));
    if (faceIndex < 0)
        return failure(Status::Unreadable, QStringLiteral("face index %1").arg(faceIndex));

    FT_Library rawLib = nullptr;
    if (const FT_Error e = FT_Init_FreeType(&rawLib))
        return failure(Status::Unreadable, ftErrorText("FT_Init_FreeType", e));
    const Library lib(rawLib);

    FT_Face rawFace = nullptr;
    const QByteArray path = QFile::encodeName(filePath);
    if (const FT_Error e = FT_New_Face(lib.get(), path.constData(), faceIndex, &rawFace))
        return failure(Status::Unreadable, ftErrorText("FT_New_Face", e));
    const Face face(rawFace);

    // FreeType selects a Unicode map by itself when there is one (a full
    // repertoire map before a BMP one). A symbol font has none; its own map
    // is the only account of what it covers.
    if (!face->charmap && FT_Select_Charmap(face.get(), FT_ENCODING_MS_SYMBOL) != 0)
        return Result{Status::Ok, {}, {}};

    std::bitset<0x10000> covered;
    FT_UInt glyph = 0;
    // FreeType ends the walk by giving glyph 0, which also ends it at once on an empty map.
    for (FT_ULong code = FT_Get_First_Char(face.get(), &glyph); glyph != 0;
         code = FT_Get_Next_Char(face.get(), code, &glyph)) {
        if (code > 0xFFFF)
            break; // codes come in ascending order
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        covered.set(code);
    }

    Result r;
    r.status = Status::Ok;
    r.text.reserve(qsizetype(covered.count()));
    // A char32_t counter is used because a 16-bit one would wrap before reaching 0x10000.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (covered.test(c))
            r.text.append(QChar(char16_t(c)));
    }
    return r;
}

CoveredCharset::Result CoveredCharset::read(const FontFace &face)
{
    return read(face.filePath, face.collectionIndex());
}
