/*
 * Free functions that run the glyph list's build steps and view set-up on objects the caller
 * passes in. Each function gets its view, label and model as arguments and holds no state of its
 * own. beginBuild returns a Remembered holding the selected row and scroll value; the caller keeps
 * it and passes it to finishBuild after applyBuild reports a complete build. finishBuild also
 * writes the sort mode through a reference to the caller's variable.
 */
#include "mainwindow/glyphlistview.h"

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphtexts.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

void GlyphListView::setupListboxGlyph(QTableView *view, GlyphListModel *model)
{
    view->setObjectName(QStringLiteral("ListboxGlyph"));
    view->setModel(model);
    view->setSortingEnabled(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Per item, so the scroll bar's value is the first visible row.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setShowGrid(false);
    view->setWordWrap(false);
    // The column widths and the 15-pixel rows are laid out for text ten
    // pixels high. A 10-point font is 13 pixels here (96 dpi against the 72 the
    // widths were made for), which cut five-digit GIDs to "12...".
    QFont font = view->font();
    font.setPixelSize(10);
    view->setFont(font);

    // The row header is hidden, but its fixed 15-pixel sections still set every row's height.
    QHeaderView *rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(15);

    QHeaderView *header = view->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    static constexpr int widths[] = {25, 40, 0, 42, 42, 42, 42};
    for (int c = 0; c < GlyphListModel::ColumnCount; ++c) {
        if (c == GlyphListModel::ColName) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        } else if (c <= GlyphListModel::ColYMax) {
            header->setSectionResizeMode(c, QHeaderView::Fixed);
            header->resizeSection(c, widths[c]);
        } else {
            header->setSectionResizeMode(c, QHeaderView::Fixed);
            view->setColumnHidden(c, true);
        }
    }
}

QString GlyphListView::countText(int rows)
{
    return QString::number(rows) + u' ' + GlyphTableTexts::glyphs();
}

void GlyphListView::setGlyphListAll(GlyphListModel *model, QLabel *countLabel,
                                    const std::function<void()> &refreshGlyphViewer)
{
    countLabel->setText(QString());
    // setGlyphListAll returns the number of rows it listed, and a count of 0 ends here.
    const int rows = model->setGlyphListAll();
    if (rows == 0)
        return;
    countLabel->setText(countText(rows));
    // Called only when rows were listed and a callback was given; an empty std::function is
    // skipped.
    if (refreshGlyphViewer)
        refreshGlyphViewer();
}

GlyphListView::Remembered GlyphListView::beginBuild(QTableView *view, QLabel *countLabel, GlyphListModel *model)
{
    Remembered r;
    // A view with no model yet has no selection model, and then the remembered row is -1.
    const QModelIndexList selected =
        view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    r.selectedRow = selected.isEmpty() ? -1 : selected.first().row();
    r.scrollValue = view->verticalScrollBar()->value();
    countLabel->setText(GlyphTableTexts::making());
    model->clearRows();
    // Shown before the tools run, which can take seconds on a large face.
    countLabel->repaint();
    return r;
}

bool GlyphListView::applyBuild(QLabel *countLabel, GlyphListModel *model, GlyphBuildResult &&result)
{
    // Only the label is touched here; whether rows follow depends on what applyGlyphBuild returns.
    if (result.outcome != GlyphBuildResult::Outcome::Complete)
        stopBuild(countLabel);
    return applyGlyphBuild(std::move(result), *model);
}

void GlyphListView::finishBuild(QTableView *view, QLabel *countLabel, GlyphListModel *model,
                                const Remembered &remembered, const QString &searchText,
                                const std::function<void(const QString &)> &findSeparator, int &sortMode)
{
    if (searchText.isEmpty() || !findSeparator)
        model->setGlyphListAll();
    else
        findSeparator(searchText);
    // Written through the caller's reference, so the caller's own sort state changes.
    sortMode = 1;
    const int rows = model->rowCount();
    countLabel->setText(countText(rows));

    // Checks the row against the new row count. For example, remembered row 120 with 80 new rows
    // clears the selection instead of leaving an old one.
    auto selectRow = [&](int row) {
        // A remembered row past the new row count selects nothing.
        if (row < 0 || row >= model->rowCount()) {
            view->clearSelection();
            return;
        }
        view->selectRow(row);
    };
    selectRow(remembered.selectedRow);
    // The scroll bar scrolls per item, so its value is a row index. It is restored whether or not
    // the row was selected.
    view->verticalScrollBar()->setValue(remembered.scrollValue);
    // A search text with results overrides both the remembered row and the remembered scroll.
    if (!searchText.isEmpty() && rows > 0) {
        selectRow(0);
        view->verticalScrollBar()->setValue(0);
    }
}

void GlyphListView::stopBuild(QLabel *countLabel)
{
    // Only the count label is cleared; the list was already emptied by beginBuild.
    countLabel->setText(QString());
}
