#include "fontinfo/suitcaseface.h"

// The data-fork suitcase reader lives here: it lists the suitcase's sfnt
// resources and picks the one whose name (or whose name table) is the face's
// PostScript name. Until it is written no suitcase face is found, and the
// builder returns the record unsupported with FaceNotFound.
SuitcaseFace::Location SuitcaseFace::locate(const FontFace &face, const QString &filePath,
                                            const QString &spotPath, const ToolRunner &runner)
{
    Q_UNUSED(face);
    Q_UNUSED(filePath);
    Q_UNUSED(spotPath);
    Q_UNUSED(runner);
    return Location{};
}
