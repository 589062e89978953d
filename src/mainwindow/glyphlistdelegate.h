#pragma once

#include "glyphtable/glyphlistpaint.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

class FontDocument;
class QTableView;

// The glyph list's look: zebra rows, the tint of checked rows and the lines
// that frame the column of the current sort key, drawn under each cell's
// text and check box, and in the empty area below the last row. A selected
// row shows the list's selection colour alone. The colours follow the
// list's palette (light or dark), so a change of theme repaints them.
class GlyphListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    GlyphListDelegate(const FontDocument *document, QTableView *view);

    // Gives the view this delegate, the list header and the empty-area
    // painting, and repaints the list when the sort mode or the palette
    // changes. Call before the view's columns are set up: the header is
    // replaced, and with it its section sizes.
    static void install(QTableView *view, const FontDocument *document);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Rows past the last one, down to the bottom of the viewport.
    void paintEmptyRows(QPainter &painter) const;
    void repaintAll();

    const FontDocument *m_document;
    QTableView *m_view;
};

// The list header: its own background, bottom rule and column separators
// under each label.
class GlyphListHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GlyphListHeader(QTableView *view);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QTableView *m_view;
};
