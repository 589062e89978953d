#pragma once

#include "platform/fontface.h"

#include <QString>

// The characters of the Basic Multilingual Plane that one face maps in its
// character map, read with FreeType from the face's own file.
//
// Control characters the face maps (U+0000, tab, line feed, ...) are kept:
// they are covered like any other. Code points U+D800 to U+DFFF are left out
// even when a cmap maps them, since each would be a lone surrogate in the text.
// A face with no Unicode character map but a Microsoft Symbol one gives the
// codes of that map as they stand (U+F020 and up), which is where such a face
// draws its glyphs.
//
// Reentrant: each call opens its own FreeType library, so it can run on a
// worker thread.
namespace CoveredCharset {

enum class Status {
    Ok,            // the face was read; `text` may still be empty
    NoFile,        // no path, or nothing at that path any more
    Unreadable,    // the file is there but FreeType cannot open the face
};

struct Result
{
    Status status = Status::NoFile;
    // Every covered code point once, ascending, one UTF-16 unit each, with
    // nothing between them. Empty unless status is Ok.
    QString text;
    // For the failures: what went wrong, in words for a developer (the
    // FreeType error code), not for an alert.
    QString detail;

    bool ok() const { return status == Status::Ok; }
};

// `faceIndex` is the face inside a collection or suitcase (0 for a single font).
Result read(const QString &filePath, int faceIndex);

// The face's file and its index in the file; the named-instance bits
// fontconfig adds for variable fonts are dropped (the cmap is shared).
Result read(const FontFace &face);

} // namespace CoveredCharset
