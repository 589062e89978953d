/*
 * Builds and runs the sidebar's glyph list pane. The constructor creates the settings button, the
 * search field, the count label and a table view over the document's model, then connects
 * selection in both directions and the check-toggle signal. listSelectionChanged and
 * documentSelectionChanged keep the two selections in step, and m_syncing stops each from echoing
 * the other. A build runs beginBuild, then applyBuild, then finishBuild or abandonBuild, and
 * makeGlyphList chains these; rememberPlace stores the scroll value that finishBuild puts back.
 * Pop-up commands reach the document through a constexpr table indexed by command value.
 */
#include "mainwindow/glyphlistpane.h"

#include "document/fontdocument.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/sortmode.h"
#include "glyphtable/glyphtexts.h"
#include "helpers/alertsink.h"
#include "mainwindow/countlabel.h"
#include "mainwindow/glyphlistdelegate.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>

#include <iterator>
#include <optional>

GlyphListPane::GlyphListPane(FontDocument *document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("GlyphListPane"));

    m_settingsButton = new PictureButton(QSize(20, 20), this);
    m_settingsButton->setObjectName(QStringLiteral("CanvasListSetting"));
    m_settingsButton->setToolTip(QCoreApplication::translate("Glyvora", "Sort and check the glyph list"));
    m_settingsButton->setPictures(Pictures::ButtonSetting(), Pictures::ButtonSetting());
    m_settingsButton->setDisabledPicture(Pictures::ButtonSettingDisabled());

    // The field must exist before createSearchField, which reads m_searchField to add its actions
    // and placeholder.
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("CocoaControlSearchGlyphName"));
    createSearchField();

    m_countLabel = CountLabel::create(QStringLiteral("LabelGlyphCount"), QStringLiteral("00000 glyphs"), this);

    m_list = new QTableView(this);
    GlyphListDelegate::install(m_list, m_document);
    // setModel gives the view its selection model, so the selectionChanged connection below must
    // come after this call.
    setupListboxGlyph(m_list, m_document->model());
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GlyphListPane::listSelectionChanged);
    connect(m_document, &FontDocument::selectionChanged, this, &GlyphListPane::documentSelectionChanged);
    connect(m_document, &FontDocument::checkToggled, this, &GlyphListPane::runCellAction);
    // The pane filters the list's key presses so that Space toggles a check box instead of
    // reaching the view.
    m_list->installEventFilter(this);
    connect(m_settingsButton, &QAbstractButton::pressed, this, &GlyphListPane::showListMenu);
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
    // Indexed by column number. The name column takes the Stretch branch before widths is read, so
    // its entry is never used.
    static constexpr int widths[] = {25, 40, 0, 42, 42, 42, 42};
    for (int c = 0; c < GlyphListModel::ColumnCount; ++c) {
        // The name column stretches into whatever width the fixed columns leave. Every column past
        // ColYMax is hidden but kept in the model.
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
    // The number, one space, then the localized plural, so 1234 rows read as "1234 " followed by
    // GlyphTableTexts::glyphs().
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
    // At a pane width of 250, the search field spans x 28 to 173, the count label starts at 180
    // and is 69 wide, and the list is 248 wide.
    m_settingsButton->setGeometry(0, 3, 20, 20);
    m_searchField->setGeometry(28, 0, W - 105, 22);
    m_countLabel->setGeometry(W - 70, 3, 69, 20);
    // Two pixels short of the sidebar's edge, as designed.
    m_list->setGeometry(0, 31, W - 2, height() - 31);
}

void GlyphListPane::listSelectionChanged()
{
    // Set only while this pane is pushing a selection in one direction, so a change made by the
    // other handler is not sent back.
    if (m_syncing)
        return;
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    m_syncing = true;
    // With single selection, at most one row is selected; no selected row is passed to the
    // document as -1.
    m_document->setSelectedRow(selected.isEmpty() ? -1 : selected.first().row());
    m_syncing = false;
}

void GlyphListPane::documentSelectionChanged(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    // A negative row from the document means no selection, which is shown by clearing the list's
    // selection.
    if (row < 0)
        m_list->clearSelection();
    else
        m_list->selectRow(row);
    m_syncing = false;
}

void GlyphListPane::listAllGlyphsWithCount()
{
    // The label is emptied first, so an empty table leaves it blank instead of showing a stale
    // count.
    m_countLabel->setText(QString());
    const int rows = m_document->listAllGlyphs();
    if (rows > 0)
        m_countLabel->setText(countText(rows));
}

void GlyphListPane::rememberPlace()
{
    // While a rebuild is already under way the list is empty, so its scroll value would be 0; the
    // earlier value is kept instead.
    if (!m_document->isRebuilding())
        m_rememberedScroll = m_list->verticalScrollBar()->value();
    m_document->rememberSelection();
}

void GlyphListPane::beginBuild()
{
    // Must run before clearRows empties the list, or the stored scroll value would already be
    // lost.
    rememberPlace();
    m_countLabel->setText(GlyphTableTexts::making());
    m_document->clearRows();
    // Shown before the tools run, which can take seconds on a large face.
    m_countLabel->repaint();
}

bool GlyphListPane::applyBuild(GlyphBuildResult &&result, FontRecordBuilder::BuildAlert *alert)
{
    if (result.outcome != GlyphBuildResult::Outcome::Complete)
        m_countLabel->setText(QString());
    // The alert is taken from the result before the result is moved into the model below.
    if (alert)
        *alert = glyphBuildAlert(result);
    return applyGlyphBuild(std::move(result), *m_document->model());
}

void GlyphListPane::finishBuild()
{
    // Read before the rows are rebuilt, because the search text decides between listing every
    // glyph and searching again.
    const QString searchText = m_searchField->text();
    if (searchText.isEmpty() || !m_findSeparator)
        m_document->listAllGlyphs();
    else
        m_findSeparator(searchText);
    m_document->setSortMode(SortMode::GID);
    const int rows = m_document->rowCount();
    m_countLabel->setText(countText(rows));

    // A remembered row past the new row count selects nothing.
    m_document->restoreSelection();
    // The scroll bar scrolls per item, so this value is a row index. It is restored even when the
    // selection could not be.
    m_list->verticalScrollBar()->setValue(m_rememberedScroll);
    // A search result starts from the top. For example, remembered scroll 40 and a search that
    // finds 3 rows gives row 0 selected and scroll 0.
    if (!searchText.isEmpty() && rows > 0) {
        m_document->setSelectedRow(0);
        m_list->verticalScrollBar()->setValue(0);
    }
}

void GlyphListPane::abandonBuild()
{
    m_document->endRebuild();
}

void GlyphListPane::makeGlyphList(GlyphBuildResult &&built, const AlertShower &showAlert)
{
    // With no record on display the build is dropped unapplied, and no alert is shown.
    if (!m_document->record()) {
        abandonBuild();
        return;
    }
    FontRecordBuilder::BuildAlert alert;
    const bool complete = applyBuild(std::move(built), &alert);
    if (!alert.isEmpty())
        showAlert ? showAlert(alert.message, alert.explanation) : AlertSink::show(alert.message, alert.explanation);
    if (complete)
        finishBuild();
    else
        abandonBuild();
}

void GlyphListPane::clear()
{
    m_document->clearRows();
    m_countLabel->setText(QString());
}

void GlyphListPane::runCellAction(int row)
{
    // When a key event set m_toggleShift, that key's Shift is used. Otherwise, as for a mouse
    // click, the application's current modifier state is read here.
    const bool shift = m_toggleShift.value_or(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    m_document->cellAction(row, shift);
}

bool GlyphListPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift and the keypad flag are ignored, so plain Space, Shift+Space and keypad Space all
        // match, while Space with Ctrl, Alt or Meta goes on to the view.
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (key->key() == Qt::Key_Space && others == Qt::NoModifier) {
            // Space toggles the current row's box, whichever of its cells is
            // current (the list selects whole rows); Shift+Space makes a range.
            const int row = m_list->currentIndex().row();
            GlyphListModel *model = m_document->model();
            if (row >= 0 && row < model->rowCount()) {
                const QModelIndex box = model->index(row, GlyphListModel::ColCheck);
                const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                // Set only for the duration of setData, so a toggle that reaches runCellAction
                // during this call sees the key's Shift; reset afterwards so a later mouse toggle
                // reads live modifiers.
                m_toggleShift = key->modifiers().testFlag(Qt::ShiftModifier);
                model->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                m_toggleShift.reset();
            }
            // Space is consumed even with no current row, so the view's own Space handling never
            // runs.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ListMenuState GlyphListPane::listMenuState() const
{
    ListMenuState state;
    // Without a record, the four record fields keep ListMenuState's defaults.
    if (const FontRecordConstPtr &record = m_document->record()) {
        state.hasFontRecord = true;
        state.has_vmtx = record->has_vmtx;
        state.has_VORG = record->has_VORG;
        state.isEmptyVORG = record->isEmptyVORG;
    }
    state.hasGlyphs = m_document->table().glyphCount() > 0;
    state.searchFieldEmpty = m_searchField->text().isEmpty();
    state.hasRows = m_document->rowCount() > 0;
    state.anyShownChecked = m_document->anyShownChecked();
    return state;
}

QMenu *GlyphListPane::makeListMenu(QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ListSettingMenu"));
    for (const ListMenuItem &item : listMenuItems(listMenuState(), ListPlace::PopUp)) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        // The key shows after a tab only: the menu bar's items hold the keys,
        // and a second action with the same key would make Qt fire neither.
        QAction *action = menu->addAction(item.menuText());
        // showListMenu turns this tag back into a command through listCommandForTag.
        action->setData(item.tag);
        action->setEnabled(item.enabled);
    }
    return menu;
}

void GlyphListPane::showListMenu()
{
    QMenu *menu = makeListMenu(this);
    // exec blocks until the menu closes and returns null when it is dismissed.
    QAction *chosen = menu->exec(m_settingsButton->mapToGlobal(m_settingsButton->rect().bottomLeft()));
    // The release went to the menu: the button would stay down.
    m_settingsButton->setDown(false);
    const std::optional<ListCommand> command =
        chosen ? listCommandForTag(chosen->data().toInt()) : std::nullopt;
    // deleteLater defers deletion until control returns to the event loop; chosen's data was
    // already read above.
    menu->deleteLater();
    if (command)
        runListCommand(*command);
}

namespace {

// What a list command's call on the document answers: a row count when it
// replaced the rows (the count label then shows it); nothing for the others
// (the sorts keep the count, Uncheck All keeps the rows).
using RowsReplaced = std::optional<int>;

// Pairs a list command with the document call that runs it; run is a plain function pointer, so
// each entry is a captureless lambda.
struct DocumentCall
{
    ListCommand command;
    RowsReplaced (*run)(FontDocument &document);
};

// The call on the document that runs each list command, one row for each
// row of the commands' table (glyphtable/glyphlistmenu.h), in its order.
constexpr DocumentCall kDocumentCalls[] = {
    {ListCommand::SortCheckBox, [](FontDocument &d) -> RowsReplaced { d.sortBy(SortMode::CheckBox); return {}; }},
    {ListCommand::SortGID, [](FontDocument &d) -> RowsReplaced { d.sortBy(SortMode::GID); return {}; }},
    {ListCommand::SortXMin, [](FontDocument &d) -> RowsReplaced { d.sortBy(SortMode::XMin); return {}; }},
    {ListCommand::SortYMin, [](FontDocument &d) -> RowsReplaced { d.sortBy(SortMode::YMin); return {}; }},
    {ListCommand::SortXMax, [](FontDocument &d) -> RowsReplaced { d.sortBy(SortMode::XMax); return {}; }},
    {ListCommand::SortYMax, [](FontDocument &d) -> RowsReplaced { d.sortBy(SortMode::YMax); return {}; }},
    {ListCommand::AutoSelect, [](FontDocument &d) { return d.autoSelect(); }},
    {ListCommand::UncheckAll, [](FontDocument &d) -> RowsReplaced { d.uncheckAll(); return {}; }},
    {ListCommand::ExtractVORG, [](FontDocument &d) { return d.extractVORG(); }},
};

// Checks at compile time that entry n holds the command whose value is n, so runListCommand can
// index the table by the command itself.
constexpr bool everyCommandCalledInTagOrder()
{
    for (size_t tag = 0; tag < std::size(kDocumentCalls); ++tag) {
        if (size_t(kDocumentCalls[tag].command) != tag)
            return false;
    }
    return true;
}

// Adding a command without its table entry, or listing entries out of order, fails the build at
// one of these two asserts.
static_assert(std::size(kDocumentCalls) == size_t(kListCommandCount), "every list command has its document call");
static_assert(everyCommandCalledInTagOrder(), "the document calls stand in the commands' tag order");

} // namespace

void GlyphListPane::runListCommand(ListCommand command)
{
    // Only the AutoSelect and ExtractVORG entries can return a count. When one does, for example
    // 12, the label shows countText(12); the sorts and Uncheck All leave the label alone.
    if (const RowsReplaced rows = kDocumentCalls[int(command)].run(*m_document))
        m_countLabel->setText(countText(*rows));
}
