#pragma once

#include "fontinfo/fontface.h"
#include "fontinfo/fontquill.h"
#include "fontinfo/toolrunner.h"

#include <QString>

// Finding a face inside a data-fork suitcase (.dfont). Once the face is found
// the record builder reads it like any other face, with "-i <sfnt id>" as the
// face option of both tools.
namespace SuitcaseFace {

struct Location
{
    bool found = false;
    QString sfntId; // decimal resource id of the face's sfnt resource
    // Where and why the search stopped when nothing was found.
    FontBuildStatus status = FontBuildStatus::FaceNotFound;
    FontBuildStep step = FontBuildStep::SuitcaseListing;
    QString detail;
};

// Looks for the sfnt resource holding `face` (by its PostScript name) in the
// suitcase at `filePath`, running `spotPath` through `runner`.
Location locate(const FontFace &face, const QString &filePath, const QString &spotPath,
                const ToolRunner &runner);

} // namespace SuitcaseFace
