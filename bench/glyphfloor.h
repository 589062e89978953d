#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The in-process yardstick of a style choice: the per-glyph numbers of the
// glyph list computed with FreeType alone, in one process, without the font
// tools. Columns as the glyph table holds them (decimal texts); arr_VORG is
// the raw VORG table (the listed glyphs only, before any computed origin).
struct GlyphFloor
{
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
    bool isCID = false;
    bool hasVmtx = false;
};

// Computes every column for every GID of face `faceIndex` of `path`, or
// nullopt when FreeType cannot open it.
std::optional<GlyphFloor> computeGlyphFloor(const QString &path, int faceIndex);
