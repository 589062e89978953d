// File > Export PDF: the glyph view's drawing as a one-page PDF in font
// units, written off the interface thread.

#include "mainwindow/mainwindow.h"

#include "menus/actionregistry.h"
#include "glyphview/glyphpdf.h"
#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "helpers/savefile.h"
#include "mainwindow/pdfexportjob.h"
#include "settings/localized.h"
#include "widgets/glyphviewwidget.h"
#include "widgets/savedialog.h"

#include <QAction>
#include <QCoreApplication>


void MainWindow::createPdfExport()
{
    m_pdfExport = new PdfExportJob(this);
    connect(m_pdfExport, &PdfExportJob::finished, this, &MainWindow::pdfExportFinished);
    // While an export runs the item is disabled by the enabling pass
    // (isExportingPdf()).
    ActionRegistry::instance().setHandler(QStringLiteral("FileExportPDF"), [this] { _FileExportPDF_Action(); }, this);
    ActionRegistry::instance().setEnabler(QStringLiteral("FileExportPDF"), [this] { return !isExportingPdf(); }, this);
}

bool MainWindow::isExportingPdf() const
{
    return m_pdfExport && m_pdfExport->isRunning();
}

bool MainWindow::_FileExportPDF_Action()
{
    if (!ft())
        return true;
    // One export at a time; the item is disabled meanwhile, and a key
    // pressed before that took effect lands here.
    if (isExportingPdf())
        return true;

    // The drawing as it stands when the command is chosen. The save dialog
    // runs an event loop in which a build may end and replace the record;
    // the name proposed and the page written must still be of this drawing.
    const GlyphViewInputs view = GlyphViewer->snapshot();
    if (!view.record || !pdfPageSize(*view.record, view.useSizeGlyphView)) {
        // Nothing to size a page with: say so before asking for a file, and write nothing.
        AlertSink::show(QCoreApplication::translate("Glyvora", "The PDF could not be exported."),
                        QCoreApplication::translate("Glyvora",
                                                    "The font's units per em or the zoom is 0 or not a number, "
                                                    "so the page has no size."));
        return true;
    }
    std::optional<QString> gid;
    if (view.selected)
        gid = view.selected->gid;
    const QString suggested = pdfSuggestedFileName(view.record->NSNamePS, gid);

    const QString path = SaveDialog::getSaveFileName(this, suggested, FileTypes::PDF());
    if (path.isEmpty())
        return false;

    m_pdfExport->start(path, view);
    return true;
}

void MainWindow::pdfExportFinished(const GlyphPdfResult &result)
{
    if (result.status == GlyphPdfStatus::Failed) {
        // The program's wording for a failed save, then the file and the
        // system's reason, as every failed save says it.
        AlertSink::show(Localized::The_file_could_not_be_saved(),
                        SaveFile::explanationWithDetail(
                            Localized::Please_check_the_permissions_You_may_not_have_write_permission(),
                            m_pdfExport->path(), result.error));
    }
}
