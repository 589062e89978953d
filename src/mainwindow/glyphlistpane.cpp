#include "mainwindow/glyphlistpane.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphtexts.h"
#include "mainwindow/glyphlistdelegate.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

GlyphListPane::GlyphListPane(FontDocument *document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("GlyphListPane"));

    CanvasListSetting = new PictureButton(QSize(20, 20), this);
    CanvasListSetting->setObjectName(QStringLiteral("CanvasListSetting"));
    CanvasListSetting->setPictures(Pictures::ButtonSetting(), Pictures::ButtonSetting());
    CanvasListSetting->setDisabledPicture(Pictures::ButtonSettingDisabled());

    CocoaControlSearchGlyphName = new QLineEdit(this);
    CocoaControlSearchGlyphName->setObjectName(QStringLiteral("CocoaControlSearchGlyphName"));
    createSearchField();

    LabelGlyphCount = new QLabel(QStringLiteral("00000 glyphs"), this);
    LabelGlyphCount->setObjectName(QStringLiteral("LabelGlyphCount"));
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    LabelGlyphCount->setFont(small);
    LabelGlyphCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelGlyphCount->setTextFormat(Qt::PlainText);

    ListboxGlyph = new QTableView(this);
    GlyphListDelegate::install(ListboxGlyph, m_document);
    setupListboxGlyph(ListboxGlyph, m_document->model());
    connect(ListboxGlyph->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GlyphListPane::listSelectionChanged);
    connect(m_document, &FontDocument::selectionChanged, this, &GlyphListPane::documentSelectionChanged);

}

void GlyphListPane::setupListboxGlyph(QTableView *view, GlyphListModel *model)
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

QString GlyphListPane::countText(int rows)
{
    return QString::number(rows) + u' ' + GlyphTableTexts::glyphs();
}

void GlyphListPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void GlyphListPane::place(const QRect &rect)
{
    setGeometry(rect);
    layoutChildren();
}

void GlyphListPane::layoutChildren()
{
    // The places of the sidebar's design, counted from the pane's top left
    // (the list-settings button's column, the search field's row).
    const int W = width();
    CanvasListSetting->setGeometry(0, 3, 20, 20);
    CocoaControlSearchGlyphName->setGeometry(28, 0, W - 105, 22);
    LabelGlyphCount->setGeometry(W - 70, 3, 69, 20);
    // Two pixels short of the sidebar's edge, as designed.
    ListboxGlyph->setGeometry(0, 31, W - 2, height() - 31);
}

void GlyphListPane::listSelectionChanged()
{
    if (m_syncing)
        return;
    const QModelIndexList selected = ListboxGlyph->selectionModel()->selectedRows();
    m_syncing = true;
    m_document->setSelectedRow(selected.isEmpty() ? -1 : selected.first().row());
    m_syncing = false;
}

void GlyphListPane::documentSelectionChanged(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (row < 0)
        ListboxGlyph->clearSelection();
    else
        ListboxGlyph->selectRow(row);
    m_syncing = false;
}

void GlyphListPane::setGlyphListAll()
{
    LabelGlyphCount->setText(QString());
    const int rows = m_document->setGlyphListAll();
    if (rows > 0)
        LabelGlyphCount->setText(countText(rows));
}

void GlyphListPane::beginBuild()
{
    if (!m_document->isRebuilding())
        m_rememberedScroll = ListboxGlyph->verticalScrollBar()->value();
    m_document->rememberSelection();
    LabelGlyphCount->setText(GlyphTableTexts::making());
    m_document->clearRows();
    // Shown before the tools run, which can take seconds on a large face.
    LabelGlyphCount->repaint();
}

bool GlyphListPane::applyBuild(GlyphBuildResult &&result, GetFontInfo::BuildAlert *alert)
{
    if (result.outcome != GlyphBuildResult::Outcome::Complete)
        LabelGlyphCount->setText(QString());
    if (alert)
        *alert = glyphBuildAlert(result);
    return applyGlyphBuild(std::move(result), *m_document->model());
}

void GlyphListPane::finishBuild()
{
    const QString searchText = CocoaControlSearchGlyphName->text();
    if (searchText.isEmpty() || !m_findSeparator)
        m_document->setGlyphListAll();
    else
        m_findSeparator(searchText);
    m_document->setSortMode(SortMode::GID);
    const int rows = m_document->rowCount();
    LabelGlyphCount->setText(countText(rows));

    // A remembered row past the new row count selects nothing.
    m_document->restoreSelection();
    ListboxGlyph->verticalScrollBar()->setValue(m_rememberedScroll);
    if (!searchText.isEmpty() && rows > 0) {
        m_document->setSelectedRow(0);
        ListboxGlyph->verticalScrollBar()->setValue(0);
    }
}

void GlyphListPane::abandonBuild()
{
    m_document->endRebuild();
}

void GlyphListPane::clear()
{
    m_document->clearRows();
    LabelGlyphCount->setText(QString());
}
