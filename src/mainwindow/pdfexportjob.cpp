#include "mainwindow/pdfexportjob.h"

#include <QtConcurrent/QtConcurrentRun>

PdfExportJob::PdfExportJob(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<GlyphPdfResult>::finished, this, [this] {
        m_running = false;
        emit finished(m_watcher.result());
    });
}

PdfExportJob::~PdfExportJob()
{
    // A window closed during an export still leaves the whole file (or none),
    // never a temporary one beside it.
    m_watcher.waitForFinished();
}

bool PdfExportJob::start(const QString &path, const GlyphViewInputs &view)
{
    if (m_running)
        return false;
    m_running = true;
    m_path = path;
    m_watcher.setFuture(QtConcurrent::run([path, view] { return writeGlyphPdf(path, view); }));
    return true;
}
