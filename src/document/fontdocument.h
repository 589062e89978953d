#pragma once

#include "fontinfo/fontrecord.h"
#include "glyphtable/glyphchecks.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphtable.h"
#include "glyphtable/sortmode.h"

#include <QObject>

#include <optional>
#include <vector>

// The font on display: the finished record of the chosen face, its glyph
// table with the check marks, the rows the list shows, the selected row and
// the sort mode. The list, the view and every panel follow it through its
// signals instead of asking the main window.
//
// The record is complete when it arrives (the build finished it on its worker
// thread) and is never written afterwards, so it is shared, not copied. The
// table is the document's own: check marks are written into it.
//
// Rows and check marks live in the list model (model()), which also takes
// each newly built table; its reset and dataChanged are relayed as
// rowsChanged and checksChanged.
class FontDocument : public QObject
{
    Q_OBJECT
public:
    explicit FontDocument(QObject *parent = nullptr);

    // Null before the first face and after a choice that built no record.
    const FontRecordConstPtr &record() const { return m_record; }
    const GlyphTable &table() const { return m_table; }
    GlyphListModel *model() { return &m_model; }
    const GlyphListModel *model() const { return &m_model; }
    const std::vector<int> &rows() const { return m_model.rows(); }
    int rowCount() const { return m_model.rowCount(); }
    // The GID of a row, or -1.
    int gidAt(int row) const { return m_model.gidAt(row); }

    // -1 when no row is selected.
    int selectedRow() const { return m_selectedRow; }
    int selectedGid() const { return m_model.gidAt(m_selectedRow); }
    SortMode sortMode() const { return m_sortMode; }

    // Replaces the record; the previous face's table and rows go with it.
    void setRecord(FontRecordConstPtr record);
    // Shows these GIDs in this order; GIDs the table lacks are dropped.
    void setRows(std::vector<int> gids);
    // Lists every glyph in GID order; returns the row count.
    int listAllGlyphs();
    void clearRows();
    void setSortMode(SortMode mode);
    // A row that does not exist selects nothing.
    void setSelectedRow(int row);

    // Keeps the selected row while the face is rebuilt: the rows are empty
    // meanwhile. A second rebuild before the first ended keeps what the first
    // kept. restoreSelection selects the same row index again, if it exists.
    void rememberSelection();
    void restoreSelection();
    bool isRebuilding() const { return m_rebuilding; }
    void endRebuild() { m_rebuilding = false; }

    // The list commands. Each is one call for whoever offers it (the list
    // pane's pop-up, the menu bar, a key); each does nothing where there is
    // nothing to act on.

    // The anchor of Shift-click ranges: the row of the last clicked check box
    // while some shown row is checked, else -1. A row index that no rebuild
    // of the rows resets, so it may name another glyph or no row at all.
    int recentCheckRow() const { return m_recentCheckRow; }
    // A user's click on (or Space over) row's check box, after the model
    // wrote its mark: with shift and an anchor, every row from the anchor to
    // row takes that mark. A row that does not exist does nothing.
    void cellAction(int row, bool shift);
    // Marks written straight into the table: one notice per range.
    void applyCheckRanges(const RowRanges &ranges);
    // Whether a shown row is checked.
    bool anyShownChecked() const;
    // Records the order and puts the shown rows in it; afterwards no row is
    // selected. An empty list only records the order.
    void sortBy(SortMode mode);
    // Unchecks the shown rows; glyphs not shown keep their marks. Returns
    // whether a mark changed.
    bool uncheckAll();
    // Bounding-box detection: the rows become the hits, then the other
    // glyphs whose box is not all zero, in check-box order. Returns the new
    // row count; nullopt when there is no record or no glyph table.
    std::optional<int> autoSelect();
    // The rows become the glyphs with a VORG value, in GID order; the sort
    // order stays as recorded. Returns the new row count; nullopt when there
    // is no record or no VORG array.
    std::optional<int> extractVORG();

signals:
    void recordChanged();
    // The rows were replaced (also when the table was).
    void rowsChanged();
    // Check marks of these rows changed; the user's toggle of one box comes
    // with checkToggled as well.
    void checksChanged(int firstRow, int lastRow);
    void checkToggled(int row);
    void selectionChanged(int row);
    void sortModeChanged(SortMode mode);

private:
    void rowsReset();

    FontRecordConstPtr m_record;
    GlyphTable m_table;
    GlyphListModel m_model;
    int m_selectedRow = -1;
    SortMode m_sortMode = SortMode::GID;
    int m_rememberedRow = -1;
    bool m_rebuilding = false;
    int m_recentCheckRow = -1;
};
