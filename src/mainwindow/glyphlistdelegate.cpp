/*
 * Paints the glyph list's backgrounds and header from geometry that GlyphListPaint computes
 * (cellPaint, headerPaint), drawing each result in coordinates local to its cell or section.
 * install wires everything: the delegate paints each cell's background before the base class draws
 * its text and check box, and a filter on the viewport paints the rows below the last one on each
 * Paint event. Palette, theme and style changes reach the same filter, and so do sort-mode changes
 * from the document. Each of them calls repaintAll, which updates both the list and its header.
 */
#include "mainwindow/glyphlistdelegate.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"

#include <QEvent>
#include <QPainter>
#include <QTableView>

using namespace GlyphListPaint;

namespace {

// The painter is moved to the cell's top-left because fillRect and sortLineAt are relative to the
// cell. Antialiasing is off so that one-pixel lines land on whole pixels. save and restore keep
// the shift and the pen from reaching the base class's paint.
void paintCell(QPainter &painter, const QRect &rect, const CellPaint &paint)
{
    if (!paint.paints)
        return;
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(paint.fillRect, paint.fill);
    if (paint.sortLine) {
        painter.setPen(QPen(paint.sortLineColor, 1));
        painter.drawLine(paint.sortLineAt);
    }
    painter.restore();
}

bool isAppearanceChange(QEvent::Type type)
{
    return type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange
        || type == QEvent::ThemeChange || type == QEvent::StyleChange;
}

} // namespace

GlyphListDelegate::GlyphListDelegate(const FontDocument *document, QTableView *view)
    : QStyledItemDelegate(view), m_document(document), m_view(view)
{
}

void GlyphListDelegate::install(QTableView *view, const FontDocument *document)
{
    // The view becomes the delegate's parent and owns it.
    auto *delegate = new GlyphListDelegate(document, view);
    view->setItemDelegate(delegate);
    view->setHorizontalHeader(new GlyphListHeader(view));
    // The empty area is painted before the view draws its rows (the viewport
    // has filled its background by then), and every theme change repaints.
    view->viewport()->installEventFilter(delegate);
    view->installEventFilter(delegate);
    // The header is included in the repaint, since its colours come from the same palette.
    connect(document, &FontDocument::sortModeChanged, delegate, &GlyphListDelegate::repaintAll);
}

void GlyphListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    CellState cell;
    cell.row = index.row();
    cell.column = index.column();
    cell.rowCount = index.model()->rowCount();
    cell.selected = option.state.testFlag(QStyle::State_Selected);
    // The check state is read from the ColCheck sibling, so every column of a checked row gets the
    // tint, not only the check column.
    cell.checked = index.siblingAtColumn(GlyphListModel::ColCheck).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    paintCell(*painter, option.rect,
              cellPaint(cell, m_document->sortMode(), appearanceOf(option.palette), option.rect.size()));
    QStyledItemDelegate::paint(painter, option, index);
}

// The row numbers go on from rowCount, so the zebra pattern carries on unbroken. For example, with
// 3 rows of height 20 starting at 0 in a viewport 100 high, top is 60, and rows 3 and 4 are
// painted at y 60 and 80.
void GlyphListDelegate::paintEmptyRows(QPainter &painter) const
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    const int rows = model->rowCount();
    const int rowHeight = m_view->verticalHeader()->defaultSectionSize();
    // A height of zero would never advance y, so the loop below would not end.
    if (rowHeight <= 0)
        return;
    int top = 0;
    if (rows > 0)
        top = m_view->rowViewportPosition(rows - 1) + m_view->rowHeight(rows - 1);
    const int bottom = m_view->viewport()->height();
    // When the rows already reach the bottom of the viewport, there is nothing to paint.
    if (top >= bottom)
        return;
    const Appearance appearance = appearanceOf(m_view->palette());
    const SortMode mode = m_document->sortMode();
    const int columns = model->columnCount();
    for (int y = top, row = rows; y < bottom; y += rowHeight, ++row) {
        for (int column = 0; column < columns; ++column) {
            if (m_view->isColumnHidden(column))
                continue;
            const QRect rect(m_view->columnViewportPosition(column), y, m_view->columnWidth(column), rowHeight);
            // Only the position fields are set here: empty rows have no selection and no check.
            CellState cell;
            cell.row = row;
            cell.column = column;
            cell.rowCount = rows;
            paintCell(painter, rect, cellPaint(cell, mode, appearance, rect.size()));
        }
    }
}

bool GlyphListDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the filter still sees events while the list is being
    // destroyed, when asking m_view for its viewport is no longer valid.
    if (event->type() == QEvent::Paint && watched == m_view->viewport()) {
        // This runs before the view's own paint handler, and the false below lets that handler
        // still draw the rows on top.
        QPainter painter(m_view->viewport());
        paintEmptyRows(painter);
    } else if (isAppearanceChange(event->type())) {
        // The filter sits on both the view and the viewport, so a change that arrives at either
        // one repaints.
        repaintAll();
    }
    // Not the base class's filter: it takes the object it watches for an
    // editor (the list has none) and would commit and close it on focus out.
    return false;
}

void GlyphListDelegate::repaintAll()
{
    m_view->viewport()->update();
    m_view->horizontalHeader()->viewport()->update();
}

GlyphListHeader::GlyphListHeader(QTableView *view)
    : QHeaderView(Qt::Horizontal, view), m_view(view)
{
}

void GlyphListHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    // The separators depend on whether the list draws a frame.
    const bool bordered = m_view->frameShape() != QFrame::NoFrame;
    const HeaderPaint paint = headerPaint(logicalIndex, count(), appearanceOf(palette()), rect.size(), bordered);
    painter->save();
    painter->translate(rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(paint.backgroundRect, paint.background);
    painter->setPen(QPen(paint.ruleColor, 1));
    painter->drawLine(paint.rule);
    if (paint.separator) {
        painter->setPen(QPen(paint.separatorColor, 1));
        painter->drawLine(paint.separatorLine);
    }
    painter->restore();

    // The label alone: the style's section background would cover the above.
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
}
