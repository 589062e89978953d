#pragma once

#include "platform/fontface.h"
#include "fontinfo/fontrecord.h"
#include "fontinfo/toolrunner.h"

#include <QString>
#include <QStringList>

// Finding a face inside a data-fork suitcase (.dfont). Once the face is found
// the record builder reads it like any other face, with "-i <sfnt id>" as the
// face option of both tools.
namespace SuitcaseFace {

struct Location
{
    bool found = false;
    QString sfntId; // decimal resource id of the face's sfnt resource
    int position = -1; // its place among the sfnt resources: FreeType's face index
    // Where and why the search stopped when nothing was found.
    FontBuildStatus status = FontBuildStatus::FaceNotFound;
    FontBuildStep step = FontBuildStep::SuitcaseListing;
    QString detail;
};

// Looks for the sfnt resource holding `face` (by its PostScript name) in the
// suitcase at `filePath`, running `spotPath` through `runner`: first by the
// resource names of spot's listing, which costs no further run, then by the
// name table of each sfnt resource in turn. The resource at the face's own
// index is looked at first each time, so that of two resources with one
// PostScript name the chosen one is read.
Location locate(const FontFace &face, const QString &filePath, const QString &spotPath,
                const ToolRunner &runner);

// The lines of a resource listing (spot -tttcf) that describe sfnt
// resources, without their "sfnt" column. Lines that begin with "sfnt" and a
// tab, or with "SFNT", are not sfnt lines; empty lines, one-character lines
// and a last line without a line end stay, as they carry no data to drop.
QStringList candidateLines(const QString &listing);

// The resource id of a candidate line: the line cut after its first run of
// digits. Empty when that leaves no id ("-" and digits).
QString idOfLine(const QString &line);

// The id of the first candidate line whose name column (its last field) is
// exactly `postScriptName`; empty when there is none.
QString idByResourceName(const QStringList &candidates, const QString &postScriptName);

} // namespace SuitcaseFace
