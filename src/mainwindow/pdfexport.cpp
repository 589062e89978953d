#include "mainwindow/pdfexport.h"

#include "document/fontdocument.h"
#include "glyphview/glyphpdf.h"
#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "helpers/savefile.h"
#include "mainwindow/pdfexportjob.h"
#include "menus/actionregistry.h"
#include "settings/localized.h"
#include "widgets/filedialogs.h"
#include "widgets/glyphviewwidget.h"

#include <QCoreApplication>

PdfExport::PdfExport(FontDocument *document, GlyphViewWidget *view, QWidget *window)
    : QObject(window)
    , m_document(document)
    , m_view(view)
    , m_window(window)
    , m_job(new PdfExportJob(this))
{
    connect(m_job, &PdfExportJob::finished, this, &PdfExport::exportFinished);
    ActionRegistry &actions = ActionRegistry::instance();
    actions.setHandler(QStringLiteral("FileExportPDF"), [this] { _FileExportPDF_Action(); }, window);
    actions.setEnabler(QStringLiteral("FileExportPDF"), [this] { return !isExportingPdf(); }, window);
}

bool PdfExport::isExportingPdf() const
{
    return m_job && m_job->isRunning();
}

bool PdfExport::_FileExportPDF_Action()
{
    if (!m_document->record())
        return true;
    // One export at a time; the item is disabled meanwhile, and a key
    // pressed before that took effect lands here.
    if (isExportingPdf())
        return true;

    // The drawing as it stands when the command is chosen. The save dialog
    // runs an event loop in which a build may end and replace the record;
    // the name proposed and the page written must still be of this drawing.
    const GlyphViewInputs view = m_view->snapshot();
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

    const QString path = FileDialogs::getSaveFileName(m_window, suggested, FileTypes::PDF());
    if (path.isEmpty())
        return false;

    m_job->start(path, view);
    return true;
}

void PdfExport::exportFinished(const GlyphPdfResult &result)
{
    if (result.status == GlyphPdfStatus::Failed) {
        // The program's wording for a failed save, then the file and the
        // system's reason, as every failed save says it.
        AlertSink::show(Localized::The_file_could_not_be_saved(),
                        SaveFile::explanationWithDetail(
                            Localized::Please_check_the_permissions_You_may_not_have_write_permission(),
                            m_job->path(), result.error));
    }
}
