#pragma once

#include "glyphview/glyphpdf.h"

#include <QFutureWatcher>
#include <QObject>

// One PDF export of the glyph view at a time, written on a worker thread so
// the window stays usable while a large drawing (a thousand checked glyphs
// and more) is written. The worker has a copy of the view's snapshot and
// opens the face's outlines itself: nothing it reads can change under it.
class PdfExportJob : public QObject
{
    Q_OBJECT
public:
    explicit PdfExportJob(QObject *parent = nullptr);
    ~PdfExportJob() override;

    bool isRunning() const { return m_running; }
    // Starts writing `view` to `path`; false (and nothing started) while an
    // export is still running.
    bool start(const QString &path, const GlyphViewInputs &view);
    // The file of the export started last (for the alert of a failed one).
    QString path() const { return m_path; }

signals:
    // On the interface thread, once the file is written or the write failed.
    void finished(const GlyphPdfResult &result);

private:
    QFutureWatcher<GlyphPdfResult> m_watcher;
    bool m_running = false;
    QString m_path;
};
