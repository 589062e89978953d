#include "mainwindow/glyphlistcommands.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphcsv.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphlistpaint.h"
#include "helpers/alertsink.h"
#include "helpers/filetypes.h"
#include "helpers/savefile.h"
#include "mainwindow/glyphlistinput.h"
#include "menus/actionregistry.h"
#include "settings/localized.h"
#include "widgets/filedialogs.h"

#include <QAction>
#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QTableView>
#include <QtConcurrent>

namespace {

// Wider code-point lists are elided in the menu; the copy takes them whole.
constexpr int kMenuTextWidth = 480;
// The menu opens this far right of the list's left edge, below the row.
constexpr int kMenuIndent = 25;

// Copies go to the clipboard, and to the selection where the system has one,
// so a middle click pastes them too.
void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

} // namespace

GlyphListCommands::GlyphListCommands(FontDocument *document, QTableView *list, QWidget *window,
                                     std::function<bool()> slideshowRunning)
    : QObject(window)
    , m_document(document)
    , m_list(list)
    , m_window(window)
    , m_keyState(&QGuiApplication::queryKeyboardModifiers)
{
    new GlyphListInput(
        list, document, [this] { return m_keyState ? m_keyState() : Qt::KeyboardModifiers(); },
        std::move(slideshowRunning));
    connect(list, &QAbstractItemView::doubleClicked, this, &GlyphListCommands::ListboxGlyph_DoublePressed);

    ActionRegistry &actions = ActionRegistry::instance();
    const auto bind = [&](const char *name, bool (GlyphListCommands::*handler)()) {
        actions.setHandler(QLatin1String(name), [this, handler] { (this->*handler)(); }, window);
    };
    bind("EditCopyGID", &GlyphListCommands::_EditCopyGID_Action);
    bind("EditCopyNameCID", &GlyphListCommands::_EditCopyNameCID_Action);
    bind("ExportGlyphListAll", &GlyphListCommands::_ExportGlyphListAll_Action);
    bind("ExportGlyphListCheked", &GlyphListCommands::_ExportGlyphListCheked_Action);
}

void GlyphListCommands::ListboxGlyph_DoublePressed()
{
    const int row = m_document->selectedRow();
    if (row < 0)
        return;
    GlyphListModel *model = m_document->model();
    if (row > model->rowCount() - 1) {
        // A selection left from rows that are gone.
        m_document->setSelectedRow(-1);
        m_list->clearSelection();
        return;
    }
    const GlyphListPaint::CodePointMenuEntry entry = GlyphListPaint::codePointMenuEntry(
        model->data(model->index(row, GlyphListModel::ColCodepoint)).toString());

    QMenu menu(m_window);
    menu.setObjectName(QStringLiteral("CodePointMenu"));
    QAction *item = menu.addAction(menu.fontMetrics().elidedText(entry.text, Qt::ElideRight, kMenuTextWidth));
    item->setEnabled(entry.enabled);
    const QRect rowRect = m_list->visualRect(model->index(row, GlyphListModel::ColCheck));
    const QPoint at(m_list->mapToGlobal(QPoint(kMenuIndent, 0)).x(),
                    m_list->viewport()->mapToGlobal(QPoint(0, rowRect.bottom() + 1)).y());
    QAction *chosen = menu.exec(at);
    if (chosen != item || !entry.enabled)
        return;
    // Ctrl is read as the item is chosen.
    const bool asCharacters = m_keyState && m_keyState().testFlag(Qt::ControlModifier);
    putOnClipboard(asCharacters ? entry.copyCharacters : entry.copyText);
    m_document->setSelectedRow(row);
}

void GlyphListCommands::copyListCell(int column)
{
    const int row = m_document->selectedRow();
    const GlyphListModel *model = m_document->model();
    if (row < 0 || row >= model->rowCount())
        return;
    putOnClipboard(model->data(model->index(row, column)).toString());
}

bool GlyphListCommands::_EditCopyGID_Action()
{
    copyListCell(GlyphListModel::ColGID);
    return true;
}

bool GlyphListCommands::_EditCopyNameCID_Action()
{
    copyListCell(GlyphListModel::ColName);
    return true;
}

bool GlyphListCommands::_ExportGlyphListAll_Action()
{
    saveGlyphList(false);
    return true;
}

bool GlyphListCommands::_ExportGlyphListCheked_Action()
{
    saveGlyphList(true);
    return true;
}

void GlyphListCommands::saveGlyphList(bool checkedOnly)
{
    // The record and the table are taken now, before the dialog's event
    // loop lets a finished build replace them, so the file holds the rows of
    // the face it is named after. The table's arrays are shared, not copied.
    const FontRecordConstPtr record = m_document->record();
    if (!record || m_document->table().isEmpty())
        return;
    GlyphTable table = m_document->table();
    const GlyphCsv::Rows rows = checkedOnly ? GlyphCsv::Rows::CheckedGlyphs : GlyphCsv::Rows::AllGlyphs;
    const QString suggested = SaveFile::suggestedFileName(record->NSNamePS, GlyphCsv::fileNameSuffix(rows));
    const QString path = FileDialogs::getSaveFileName(m_window, suggested, FileTypes::CSV(), QString(),
                                                     QStringLiteral("SaveGlyphListDialog"));
    if (path.isEmpty())
        return;

    // Writing ends with the file flushed to disk, which can take long on a
    // slow or network drive: it runs on a worker.
    const bool has_VORG = record->has_VORG;
    const bool isEmptyVORG = record->isEmptyVORG;
    ++m_saves;
    auto *watcher = new QFutureWatcher<SaveFile::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
        --m_saves;
        const SaveFile::Result result = watcher->result();
        watcher->deleteLater();
        if (!result.saved)
            AlertSink::show(Localized::The_file_could_not_be_saved(),
                            SaveFile::explanationWithDetail(
                                Localized::Please_check_the_permissions_You_may_not_have_write_permission(), path,
                                result.reason));
    });
    watcher->setFuture(QtConcurrent::run([table = std::move(table), has_VORG, isEmptyVORG, rows, path] {
        return SaveFile::writeAtomically(path, GlyphCsv::glyphListCsv(table, has_VORG, isEmptyVORG, rows));
    }));
}
