#pragma once

#include <QString>

#include <functional>

class QLabel;
class QTableView;
class GlyphListModel;
struct GlyphBuildResult;

// The window side of the glyph list: the QTableView set-up and the steps of
// a build that touch the list, its selection and the count label.
namespace GlyphListView {

// Sets up the list view (object name "ListboxGlyph") over the model: fixed
// rows of 15, one selected row, no sorting by header, the columns' widths,
// columns 7 to 11 hidden.
void setupListboxGlyph(QTableView *view, GlyphListModel *model);

// Lists every glyph of the model's table and writes the count label; with an
// empty table the list and the label stay empty and refresh is not called.
void setGlyphListAll(GlyphListModel *model, QLabel *countLabel, const std::function<void()> &refreshGlyphViewer);

// The count label's text for n rows ("1234 glyphs").
QString countText(int rows);

struct Remembered
{
    int selectedRow = -1;
    int scrollValue = 0;
};

// Before the tool runs: remembers the selection and scroll position, shows
// "making..." at once and empties the list.
Remembered beginBuild(QTableView *view, QLabel *countLabel, GlyphListModel *model);

// Installs a finished build in the model. A build that stopped empties the
// count label before its alert shows. Returns true when the rows should be
// made (finishBuild).
bool applyBuild(QLabel *countLabel, GlyphListModel *model, GlyphBuildResult &&result);

// After a complete build: lists all glyphs, or those of the search text
// through findSeparator, sets sortMode to GID order, writes the count and
// puts the selection and scroll position back (the same row index, not the
// same glyph); with a search text and rows, row 0 is selected instead.
void finishBuild(QTableView *view, QLabel *countLabel, GlyphListModel *model, const Remembered &remembered,
                 const QString &searchText, const std::function<void(const QString &)> &findSeparator,
                 int &sortMode);

// After a stopped build: the list and the label stay empty.
void stopBuild(QLabel *countLabel);

} // namespace GlyphListView
