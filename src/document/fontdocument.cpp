/*
 * Holds the font on display: the record, the glyph table, the rows and marks kept in the list
 * model, the selection, the sort mode and the Shift-click anchor. It relays the model's signals as
 * its own. The list commands work out new row lists or changed row ranges from m_table with
 * GlyphSort and GlyphChecks, then pass them to the model. A model reset clears the selection
 * through rowsReset. rememberSelection and restoreSelection bracket a rebuild so the selected row
 * index survives the empty interval.
 */
#include "document/fontdocument.h"

#include "glyphtable/glyphsort.h"

// m_model is built over m_table, which is declared before it and so already exists when the model
// receives its address.
FontDocument::FontDocument(QObject *parent)
    : QObject(parent), m_model(&m_table)
{
    connect(&m_model, &QAbstractItemModel::modelReset, this, &FontDocument::rowsReset);
    // Inserted rows only extend the list, so unlike a reset they leave the selection alone.
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &FontDocument::rowsChanged);
    connect(&m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                // Only changes that reach the check column count, and only if they name the
                // check-state role or name no role at all. An edit confined to later columns, or
                // to other roles, is not relayed.
                if (topLeft.column() <= GlyphListModel::ColCheck && (roles.isEmpty() || roles.contains(Qt::CheckStateRole)))
                    emit checksChanged(topLeft.row(), bottomRight.row());
            });
    connect(&m_model, &GlyphListModel::checkToggled, this, &FontDocument::checkToggled);
}

void FontDocument::setRecord(FontRecordConstPtr record)
{
    // The table is cleared even when the same record comes back, so rebuilding the same face still
    // drops the old rows and marks. Only recordChanged is skipped.
    m_model.clearTable();
    if (m_record == record)
        return;
    m_record = std::move(record);
    emit recordChanged();
}

void FontDocument::setRows(std::vector<int> gids)
{
    m_model.setRows(std::move(gids));
}

int FontDocument::listAllGlyphs()
{
    return m_model.setRowsToAllGlyphs();
}

void FontDocument::clearRows()
{
    m_model.clearRows();
}

void FontDocument::setSortMode(SortMode mode)
{
    if (m_sortMode == mode)
        return;
    m_sortMode = mode;
    emit sortModeChanged(mode);
}

void FontDocument::setSelectedRow(int row)
{
    // An out-of-range row becomes -1. For example, row 5 with 3 rows selects nothing, and
    // selectionChanged(-1) is emitted only if something was selected.
    if (row < 0 || row >= m_model.rowCount())
        row = -1;
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    emit selectionChanged(row);
}

void FontDocument::rememberSelection()
{
    // Only the first call of a nested rebuild saves the row. A second call, made while the rows
    // are empty, would otherwise save -1.
    if (!m_rebuilding)
        m_rememberedRow = m_selectedRow;
    m_rebuilding = true;
}

void FontDocument::restoreSelection()
{
    m_rebuilding = false;
    // setSelectedRow checks the index against the rebuilt rows, so an index beyond a shorter list
    // selects nothing.
    setSelectedRow(m_rememberedRow);
}

void FontDocument::rowsReset()
{
    // A reset drops the view's selection with the rows; the document follows.
    if (m_selectedRow != -1) {
        // Cleared before the emit, so listeners reading selectedRow() already see -1.
        m_selectedRow = -1;
        emit selectionChanged(-1);
    }
    emit rowsChanged();
}

void FontDocument::cellAction(int row, bool shift)
{
    const std::optional<GlyphChecks::CellActionResult> result =
        GlyphChecks::cellAction(m_table, m_model.rows(), m_recentCheckRow, row, shift);
    if (!result)
        return;
    m_recentCheckRow = result->recentCheckRow;
    applyCheckRanges(result->changed);
}

void FontDocument::applyCheckRanges(const RowRanges &ranges)
{
    for (const RowRange &r : ranges)
        m_model.marksChanged(r.first, r.last);
}

bool FontDocument::anyShownChecked() const
{
    return GlyphChecks::anyShownChecked(m_table, m_model.rows());
}

void FontDocument::sortBy(SortMode mode)
{
    setSortMode(mode);
    // With no rows, only the mode is recorded, and setSortMode emits only if the mode actually
    // changed.
    if (m_model.rows().empty())
        return;
    // The reset drops the selection with the old rows.
    setRows(GlyphSort::sortRows(m_table, m_model.rows(), mode));
}

bool FontDocument::uncheckAll()
{
    const RowRanges changed = GlyphChecks::uncheckAll(m_table, m_model.rows());
    applyCheckRanges(changed);
    return !changed.empty();
}

std::optional<int> FontDocument::autoSelect()
{
    if (!m_record)
        return std::nullopt;
    const FontRecord &ft = *m_record;
    std::optional<std::vector<int>> rows = GlyphChecks::autoSelect(
        m_table, ft.GID_LastIndex,
        FontBBox::fromTexts(ft.RealFontBBox_xMin, ft.RealFontBBox_yMin, ft.RealFontBBox_xMax, ft.RealFontBBox_yMax));
    if (!rows)
        return std::nullopt;
    setRows(std::move(*rows));
    // GlyphChecks already returns the rows in check-box order, so this only records that mode;
    // nothing is re-sorted.
    setSortMode(SortMode::CheckBox);
    return rowCount();
}

std::optional<int> FontDocument::extractVORG()
{
    // Whether a record exists is passed along, so GlyphChecks can refuse without one.
    std::optional<std::vector<int>> rows = GlyphChecks::extractVORG(m_table, bool(m_record));
    if (!rows)
        return std::nullopt;
    setRows(std::move(*rows));
    return rowCount();
}
