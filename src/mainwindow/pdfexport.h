#pragma once

#include <QObject>

class FontDocument;
class GlyphViewWidget;
class PdfExportJob;
class QWidget;
struct GlyphPdfResult;

// File > Export PDF: asks for a file (the proposed name from the PostScript
// name and the selected GID) and writes the view's drawing as a one-page PDF
// in font units on a worker thread. A font whose page has no size gets an
// alert before the dialog.
class PdfExport : public QObject
{
    Q_OBJECT
public:
    // `window` is the save dialog's parent and holds the menu item.
    PdfExport(FontDocument *document, GlyphViewWidget *view, QWidget *window);

    // False only when the dialog is cancelled.
    bool _FileExportPDF_Action();
    // An export is being written; a second one waits for it to end (the
    // item is disabled meanwhile).
    bool isExportingPdf() const;

private:
    void exportFinished(const GlyphPdfResult &result);

    FontDocument *m_document;
    GlyphViewWidget *m_view;
    QWidget *m_window;
    PdfExportJob *m_job;
};
