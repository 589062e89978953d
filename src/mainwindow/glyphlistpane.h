#pragma once

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmenu.h"

#include <QWidget>

#include <functional>
#include <optional>

class FontDocument;
class GlyphListModel;
class PictureButton;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

// The glyph list of the sidebar with what belongs to it: the list itself
// (ListboxGlyph), its count label, the glyph search field and the
// list-settings button. It shows the rows of the font on display and keeps
// the list's selection and the document's the same; the list commands (sort,
// search, check) are functions of the glyph table that it calls.
class GlyphListPane : public QWidget
{
    Q_OBJECT
public:
    explicit GlyphListPane(FontDocument *document, QWidget *parent = nullptr);

    QTableView *list() const { return m_list; }
    QLabel *countLabel() const { return m_countLabel; }
    QLineEdit *searchField() const { return m_searchField; }
    PictureButton *settingsButton() const { return m_settingsButton; }
    // The menu of the five search modes under the field's magnifier.
    QMenu *searchModeMenu() const { return m_searchModeMenu; }

    // Sets up a list view over the model: fixed rows of 15, one selected row,
    // no sorting by header, the columns' widths, columns 7 to 11 hidden.
    static void setupListboxGlyph(QTableView *view, GlyphListModel *model);
    // The count label's text for n rows ("1234 glyphs").
    static QString countText(int rows);

    // Lists every glyph and writes the count; with an empty table the list
    // and the label stay empty.
    void listAllGlyphsWithCount();

    // Remembers the selection and scroll position for the next build's rows;
    // a rebuild that supersedes one still under way keeps the first one's.
    void rememberPlace();
    // Before the tool runs: remembers the place, shows "making..." at once
    // and empties the list.
    void beginBuild();
    // Installs a finished build's table. A build that stopped empties the
    // count label first, so its alert (returned, empty when none) shows over
    // an empty count. Returns true when the rows should be made.
    bool applyBuild(GlyphBuildResult &&result, FontRecordBuilder::BuildAlert *alert);
    // After a complete build: lists every glyph, or those the search text
    // finds, sorts by GID, writes the count and puts the selection and scroll
    // position back (the same row index, not the same glyph); with a search
    // text and rows, row 0 instead.
    void finishBuild();
    // A build that ends without rows: nothing is remembered any more.
    void abandonBuild();
    // The list's side of a finished build, all of the above in turn: installs
    // the table, shows the alert of a failed run (to `showAlert` when given,
    // else to the alert sink) and makes the rows, or abandons the build. With
    // no record on display there is nothing to list.
    using AlertShower = std::function<void(const QString &message, const QString &explanation)>;
    void makeGlyphList(GlyphBuildResult &&built, const AlertShower &showAlert = {});
    // No rows and no count.
    void clear();

    // Sets the pane's rectangle and lays its controls out at once, also while
    // the window is hidden (a hidden widget gets its resize event only when shown).
    void place(const QRect &rect);

    // Searches the glyph table in the current search mode and shows the
    // answer: the rows, the count label and row 0 selected when rows were
    // found. An empty text lists every glyph. The sort mode is left as it is.
    void findSeparator(const QString &query);
    // What the search field and a rebuild call with a search text; the pane's
    // own findSeparator unless replaced.
    void setFindSeparator(std::function<void(const QString &)> find) { m_findSeparator = std::move(find); }

    // Runs a list command: its call on the document (the table of document
    // calls in glyphlistpane.cpp, a row for every command of glyphlistmenu.h),
    // and the count written where the rows were replaced. The pop-up, the
    // menu bar and the keys all come here.
    void runListCommand(ListCommand command);
    // What the list commands' enabled states and texts depend on, as things
    // stand now: the one place both the pop-up and the menu bar's enabling
    // pass (MainWindow::EnableMenuItems) read it from.
    ListMenuState listMenuState() const;
    // The pop-up's items as a menu; an action's data is its tag.
    QMenu *makeListMenu(QWidget *parent) const;
    // The list-settings button's press: shows the pop-up below the button
    // and runs the chosen command; dismissing it runs nothing.
    void showListMenu();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSearchField();
    void sendSearch();
    void chooseSearchMode(int mode);
    void showSearchMode();
    void layoutChildren();
    void listSelectionChanged();
    void documentSelectionChanged(int row);
    // The user toggled row's check box (the model wrote it): the cell action
    // follows, with Shift as the toggle carried it.
    void runCellAction(int row);

    FontDocument *m_document;
    QTableView *m_list = nullptr;
    QLabel *m_countLabel = nullptr;
    QLineEdit *m_searchField = nullptr;
    PictureButton *m_settingsButton = nullptr;
    QAction *m_searchMagnifier = nullptr;
    QMenu *m_searchModeMenu = nullptr;
    QActionGroup *m_searchModes = nullptr;
    std::function<void(const QString &)> m_findSeparator;
    int m_rememberedScroll = 0;
    bool m_syncing = false;
    // Shift as the key event that toggled a box carried it; unset for a
    // mouse click, whose modifiers the application keeps.
    std::optional<bool> m_toggleShift;
};
