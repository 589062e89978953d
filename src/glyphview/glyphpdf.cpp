#include "glyphview/glyphpdf.h"

#include "glyphtable/glyphnumbers.h"
#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphrenderer.h"
#include "glyphview/glyphscene.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The limits a page side is held to (a page of less than an inch is no use,
// and larger pages are beyond what viewers open).
constexpr double kMinSide = 64;
constexpr double kMaxSide = 32000;

} // namespace

std::optional<QSizeF> pdfPageSize(const GlyphViewRecord &record, int zoom)
{
    const double u = viewNumber(record.RealUPM);
    if (!(u > 0) || !std::isfinite(u) || zoom <= 0)
        return std::nullopt;
    const double xMin = viewNumber(record.RealFontBBox_xMin), yMin = viewNumber(record.RealFontBBox_yMin);
    const double xMax = viewNumber(record.RealFontBBox_xMax), yMax = viewNumber(record.RealFontBBox_yMax);
    // Written as the products and quotients of the design, in this order, so
    // the last bit of a fraction comes out the same.
    const double w = std::trunc(std::abs(xMax * u / u) + std::abs(u * xMin / u) + 2.5 * u);
    const double h = std::trunc(std::abs(u * yMax / u) + std::abs(u * yMin / u) + 2.5 * u);
    if (!std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    return QSizeF(std::clamp(w, kMinSide, kMaxSide), std::clamp(h, kMinSide, kMaxSide));
}

QString pdfSuggestedFileName(const QString &postScriptName, const std::optional<QString> &selectedGid)
{
    QString name = postScriptName;
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    if (selectedGid) {
        const qint64 gid = GlyphNumbers::leadingInt64(*selectedGid);
        name += QString::asprintf("_%05lld", static_cast<long long>(gid));
    }
    return name;
}

GlyphPdfResult writeGlyphPdf(const QString &filePath, const GlyphViewInputs &view)
{
    GlyphOutlineSource outlines;
    if (view.record)
        outlines.setFace(view.record->filePath, view.record->faceIndex);
    return writeGlyphPdf(filePath, view, outlines);
}

GlyphPdfResult writeGlyphPdf(const QString &filePath, const GlyphViewInputs &view, GlyphOutlineSource &outlines)
{
    GlyphPdfResult result;
    const std::optional<QSizeF> page = view.record ? pdfPageSize(*view.record, view.useSizeGlyphView) : std::nullopt;
    if (!page) {
        result.status = GlyphPdfStatus::Refused;
        return result;
    }
    result.pageSize = *page;

    GlyphViewInputs in = view;
    in.target = GlyphViewTarget::Pdf;
    in.viewSize = *page;
    in.shiftX = in.shiftY = 0;
    in.isZoomFit = false;

    auto failed = [&](QSaveFile &file, const QString &fallback) {
        result.status = GlyphPdfStatus::Failed;
        result.error = file.error() != QFileDevice::NoError && !file.errorString().isEmpty() ? file.errorString()
                                                                                             : fallback;
        file.cancelWriting();
        return result;
    };

    // Unbuffered, and every byte written in a loop: QSaveFile takes no note
    // of a short write, nor of a failure while its buffer is flushed inside
    // commit(), and would put a cut-off file in place of the old one (a
    // full disk, a file size limit).
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file, QCoreApplication::translate("Glyvora", "The file could not be created."));
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        // Qt's default margins (10 points a side) would shrink the drawing's
        // area and shift it; its default fuzzy matching would turn a size
        // near a paper format into that format.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setPageSize(QPageSize(*page, QPageSize::Point, QString(), QPageSize::ExactMatch));

        // Labels are measured on the PDF device at the layout size and
        // scaled to their size in font units, as the renderer sets them.
        QtTextMeasure measure(&writer, kPdfLabelLayoutSize);
        const GlyphScene scene = buildScene(in, measure, outlines);
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(file, QCoreApplication::translate("Glyvora", "The PDF could not be started."));
        renderScene(painter, scene);
        if (!painter.end())
            return failed(file, QCoreApplication::translate("Glyvora", "The PDF could not be written."));
    }
    for (qint64 done = 0; done < pdf.size();) {
        // After a short write the next one fails and tells the system's reason.
        const qint64 n = file.write(pdf.constData() + done, pdf.size() - done);
        if (n <= 0)
            return failed(file, QCoreApplication::translate("Glyvora", "The file could not be written."));
        done += n;
    }
    if (!file.commit()) {
        result.status = GlyphPdfStatus::Failed;
        result.error = file.errorString();
        if (result.error.isEmpty())
            result.error = QCoreApplication::translate("Glyvora", "The file could not be written.");
        return result;
    }
    result.status = GlyphPdfStatus::Written;
    return result;
}
