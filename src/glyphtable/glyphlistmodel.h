#pragma once

#include "glyphtable/glyphtable.h"

#include <QAbstractTableModel>

#include <vector>

// The glyph list: a table model over a GlyphTable and a vector of the GIDs
// shown, one per row. Cells are read from the arrays on demand, so there is no
// item per cell and relisting 65,535 glyphs is one model reset.
//
// Column 1 (the GID) is the key back into the arrays. Columns 7 to 11 are
// hidden by the view but keep their place, so the last column by count is 11.
class GlyphListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        ColCheck = 0,
        ColGID,
        ColName,
        ColXMin,
        ColYMin,
        ColXMax,
        ColYMax,
        ColAdvanceWidth,
        ColAdvanceHeight,
        ColVORG,
        ColCodepoint,
        ColEmpty,
        ColumnCount
    };

    // The model reads and writes (check marks only) the given table; it does
    // not own it.
    explicit GlyphListModel(GlyphTable *table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A user's toggle of a check box: writes arr_checkbox, then emits
    // checkToggled so the window can run its cell action.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    GlyphTable *table() const { return m_table; }
    const std::vector<int> &rows() const { return m_rows; }
    // The GID of a row, or -1 for a row that does not exist.
    int gidAt(int row) const;

    // Replaces all rows in one reset. GIDs outside the table are dropped.
    void setRows(std::vector<int> gids);
    // One row per GID, in GID order. Returns the row count.
    int setRowsToAllGlyphs();
    // Removes all rows.
    void clearRows();
    // Appends the row of gid (0 to the table's last GID) as the new last row.
    void AddRowWithGID(int gid);
    // The check marks of rows first to last were written straight into the
    // table: one dataChanged over those rows, clamped to the rows there are.
    void marksChanged(int firstRow, int lastRow);

    // Empties the table and the rows together. Called whenever the font
    // record is replaced, so no glyph of the previous face stays listed or
    // searchable.
    void clearTable();
    // Installs a newly built table in place of the model's one, with the
    // rows emptied in the same reset.
    void installTable(GlyphTable &&table);

signals:
    void checkToggled(int row);

private:
    GlyphTable *m_table;
    std::vector<int> m_rows;
};
