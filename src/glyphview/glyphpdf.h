#pragma once

#include "glyphview/glyphviewinputs.h"

#include <QSizeF>
#include <QString>

#include <optional>

class GlyphOutlineSource;

// The glyph view's drawing as a one-page PDF: one point per font unit, every
// line, glyph and label as vectors and real text. Core code: nothing here
// shows a window; the caller asks for the file name and reports the result.

// The page in points: the font bounding box plus two and a half em in each
// direction, cut to whole points, each side held to 64..32,000. Empty when
// the record gives no usable units per em (empty, 0, negative or not a
// number), when the zoom is not above 0 (the label sizes are units per em
// divided by the zoom), or when the size is not a finite number: such a
// drawing cannot be exported.
std::optional<QSizeF> pdfPageSize(const GlyphViewRecord &record, int zoom);

// The file name the save dialog proposes, without an extension: the
// PostScript name, with a leading "." made "_" (no hidden file) and "/" and
// control characters made "_" (the name is the font's text and must not
// choose a folder), then "_" and the selected glyph's GID in at least five
// digits when a row is selected (GID 42 gives "_00042").
QString pdfSuggestedFileName(const QString &postScriptName, const std::optional<QString> &selectedGid);

enum class GlyphPdfStatus {
    Written,   // the file holds the new PDF
    Refused,   // no record, no page size or no zoom: nothing was touched
    Failed,    // the file could not be written; an earlier file is left as it was
};

struct GlyphPdfResult {
    GlyphPdfStatus status = GlyphPdfStatus::Failed;
    QString error;   // the system's reason when status is Failed
    QSizeF pageSize; // the page written, in points
    bool ok() const { return status == GlyphPdfStatus::Written; }
};

// Writes the drawing of the view as it stands (a snapshot filled exactly as
// for the screen: record, preferences, zoom, sidebar state, selected and
// checked rows) to filePath. The target, size, pan and zoom-to-fit request
// of the snapshot are replaced by the page's. The file is replaced only once
// the whole PDF is written (QSaveFile), so a failure leaves an earlier file
// intact and no partial file behind.
//
// Reentrant: it opens its own outlines of the record's face and measures
// labels on its own PDF device, so the window may run it on a worker thread
// with a copy of the snapshot. The second form takes the outline source
// instead (tests, or a caller that keeps one per thread).
GlyphPdfResult writeGlyphPdf(const QString &filePath, const GlyphViewInputs &view);
GlyphPdfResult writeGlyphPdf(const QString &filePath, const GlyphViewInputs &view, GlyphOutlineSource &outlines);
