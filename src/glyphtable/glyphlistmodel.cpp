/*
 * Implements the glyph list model. Its rows hold GIDs, and each cell is read by that GID from the
 * table's parallel string arrays. The row vector is replaced inside model resets (setRows,
 * clearTable, installTable) or grown one row at a time with AddRowWithGID. setData is the view's
 * path for writing a check mark, and marksChanged repaints marks that other code wrote straight
 * into the table. data and setData go through gidAt and hasGID before indexing an array.
 */
#include "glyphtable/glyphlistmodel.h"

#include <algorithm>
#include <numeric>

GlyphListModel::GlyphListModel(GlyphTable *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
}

int GlyphListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GlyphListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int GlyphListModel::gidAt(int row) const
{
    // Negative and past-the-end rows both give -1.
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[row] : -1;
}

QVariant GlyphListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int gid = gidAt(index.row());
    // Rows and table are replaced together; a row the table no longer holds
    // shows empty cells rather than reading past the arrays.
    if (!m_table->hasGID(gid))
        return QVariant();
    const int column = index.column();
    switch (role) {
    // ColCheck and ColEmpty fall to the default and show an empty string.
    case Qt::DisplayRole:
        switch (column) {
        case ColGID: return QString::number(gid);
        case ColName: return m_table->arr_Name.at(gid);
        case ColXMin: return m_table->arr_xMin.at(gid);
        case ColYMin: return m_table->arr_yMin.at(gid);
        case ColXMax: return m_table->arr_xMax.at(gid);
        case ColYMax: return m_table->arr_yMax.at(gid);
        case ColAdvanceWidth: return m_table->arr_advanceWidth.at(gid);
        case ColAdvanceHeight: return m_table->arr_advanceHeight.at(gid);
        case ColVORG: return m_table->arr_VORG.at(gid);
        case ColCodepoint: return m_table->arr_codepoint.at(gid);
        default: return QString();
        }
    case Qt::CheckStateRole:
        if (column == ColCheck)
            return m_table->isChecked(gid) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    // Right-aligns the GID and the four bounding-box columns; every other column is left-aligned.
    case Qt::TextAlignmentRole:
        switch (column) {
        case ColGID:
        case ColXMin:
        case ColYMin:
        case ColXMax:
        case ColYMax:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        default:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
    default:
        return QVariant();
    }
}

QVariant GlyphListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and non-display roles go to the base class. Only columns 0 to 6 get a
    // header text; the hidden columns get an empty string.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColCheck: return QStringLiteral(" ");
    // "GlD" with a lower-case L is the list's own header text.
    case ColGID: return QStringLiteral("GlD");
    case ColName: return QStringLiteral("Name/CID");
    case ColXMin: return QStringLiteral("xMin");
    case ColYMin: return QStringLiteral("yMin");
    case ColXMax: return QStringLiteral("xMax");
    case ColYMax: return QStringLiteral("yMax");
    default: return QString();
    }
}

Qt::ItemFlags GlyphListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only column 0 is user-checkable, matching the column test in setData.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColCheck)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool GlyphListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != ColCheck || role != Qt::CheckStateRole)
        return false;
    const int gid = gidAt(index.row());
    if (!m_table->hasGID(gid))
        return false;
    // Only Qt::Checked counts as checked; PartiallyChecked stores an empty mark. Marks are stored
    // as "0" or "".
    const bool checked = value.toInt() == Qt::Checked;
    m_table->arr_checkbox[gid] = checked ? QStringLiteral("0") : QString();
    // A GID can stand in several rows (a search for "a,a"): all of them show
    // the array, and the tint of a checked row covers every cell, so repaint
    // them all (a view repaints only what it shows).
    emit dataChanged(this->index(0, ColCheck), this->index(rowCount() - 1, ColumnCount - 1), {Qt::CheckStateRole});
    // Emitted after the write and the repaint, so the window's cell action reads the row's new
    // mark.
    emit checkToggled(index.row());
    return true;
}

void GlyphListModel::setRows(std::vector<int> gids)
{
    // Invalid GIDs are dropped before the reset, so they never enter m_rows. Example: with 3
    // glyphs, {0, 5, 2} becomes {0, 2}.
    std::erase_if(gids, [this](int gid) { return !m_table->hasGID(gid); });
    beginResetModel();
    m_rows = std::move(gids);
    endResetModel();
}

int GlyphListModel::setRowsToAllGlyphs()
{
    // std::max turns a negative glyph count into an empty list; iota fills 0 to count - 1.
    std::vector<int> all(size_t(std::max(0, m_table->glyphCount())));
    std::iota(all.begin(), all.end(), 0);
    setRows(std::move(all));
    return rowCount();
}

void GlyphListModel::clearRows()
{
    setRows({});
}

void GlyphListModel::AddRowWithGID(int gid)
{
    // Asserts in debug builds; in release, an invalid GID is ignored.
    Q_ASSERT(m_table->hasGID(gid));
    if (!m_table->hasGID(gid))
        return;
    const int row = rowCount();
    // An insert signal instead of a reset, so views add one row and keep their state.
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(gid);
    endInsertRows();
}

void GlyphListModel::marksChanged(int firstRow, int lastRow)
{
    // Clamped to the rows there are. Example: marksChanged(-3, 100) over 10 rows emits for rows 0
    // to 9; with no rows, lastRow is -1 and nothing is emitted.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rowCount() - 1);
    if (firstRow > lastRow)
        return;
    // Whole rows: the tint of a checked row covers every cell.
    emit dataChanged(index(firstRow, ColCheck), index(lastRow, ColumnCount - 1), {Qt::CheckStateRole});
}

void GlyphListModel::clearTable()
{
    // The rows are emptied inside the same reset as the table, so no view reads a row whose GID is
    // gone; the table also gets a fresh generation value.
    beginResetModel();
    m_rows.clear();
    m_table->clear();
    m_table->generation = GlyphTable::newGeneration();
    endResetModel();
}

void GlyphListModel::installTable(GlyphTable &&table)
{
    beginResetModel();
    m_rows.clear();
    *m_table = std::move(table);
    m_table->generation = GlyphTable::newGeneration();
    endResetModel();
}
