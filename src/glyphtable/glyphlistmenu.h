#pragma once

#include "glyphtable/sortmode.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <vector>

// The list commands, one row each. The List menu of the menu bar and the
// list-settings pop-up offer them; both are made from these rows:
//
//   X(command, tag, item name, text, key, shown in, section, enabled when, runs)
//
// - command, tag: its ListCommand value, which is also the number the pop-up
//   dispatches on (0 to 5 are the sorts, SortMode's numbers). The rows stand
//   in tag order from 0 without a gap; the build checks it.
// - item name: the List menu item's name (its objectName), by which the menu
//   bar makes it, its key is found and the window binds it.
// - text: the function of settings/localized.h that gives its text.
// - key: Command as Ctrl, Option as Alt; kNoKey for none. The arrow sorts
//   take Ctrl+Alt+1 to 4, since desktops keep Ctrl+Alt+arrows for
//   workspaces. The List menu's item holds the key (ActionRegistry's table
//   reads it here); the pop-up only shows it after a tab. A command with a
//   key is therefore in the List menu.
// - shown in: ListShown::MenuOnly, PopUpOnly or Both.
// - section: its group (ListSection); a separator stands between two groups,
//   and within a group the commands keep the order of the rows.
// - enabled when: its rule in ListEnabling (below), which the menu bar's
//   enabling pass and the pop-up both ask.
// - runs: the call on the FontDocument that GlyphListPane::runListCommand
//   makes. A function that answers a row count (std::optional<int>) has
//   replaced the rows, and the count label shows the new count.
//
// Adding a command: a row here with the next tag, its function in
// document/fontdocument (or of the glyph table behind it), its text in
// settings/localized.h with its Japanese in i18n/glyvora_ja.ts, and a rule
// below if none of these fits. The List menu's item, its key and its
// enabling, the window's binding and the pop-up's item and dispatch are made
// from the row.
#define GLYVORA_LIST_COMMANDS(X)                                                                        \
    X(SortCheckBox, 0, "ListCheckBox", kMenu_Check_Box_ascending, Qt::CTRL | Qt::ALT | Qt::Key_B,       \
      Both, Sorts, checkedRows, sortBy(SortMode::CheckBox))                                             \
    X(SortGID, 1, "ListGID", kMenu_GID_ascending, Qt::CTRL | Qt::ALT | Qt::Key_G,                       \
      Both, Sorts, rows, sortBy(SortMode::GID))                                                         \
    X(SortXMin, 2, "List_xMin", kMenu_xMin_ascending, Qt::CTRL | Qt::ALT | Qt::Key_1,                   \
      Both, Sorts, rows, sortBy(SortMode::XMin))                                                        \
    X(SortYMin, 3, "List_yMin", kMenu_yMin_ascending, Qt::CTRL | Qt::ALT | Qt::Key_2,                   \
      Both, Sorts, rows, sortBy(SortMode::YMin))                                                        \
    X(SortXMax, 4, "List_xMax", kMenu_xMax_descending, Qt::CTRL | Qt::ALT | Qt::Key_3,                  \
      Both, Sorts, rows, sortBy(SortMode::XMax))                                                        \
    X(SortYMax, 5, "List_yMax", kMenu_yMax_descending, Qt::CTRL | Qt::ALT | Qt::Key_4,                  \
      Both, Sorts, rows, sortBy(SortMode::YMax))                                                        \
    X(AutoSelect, 6, "ListAutoSelect", Auto_Detection, Qt::CTRL | Qt::Key_D,                            \
      Both, Detection, detection, autoSelect())                                                         \
    X(UncheckAll, 7, "ListUncheckedAll", kUncheckedAll, Qt::CTRL | Qt::Key_U,                           \
      Both, Checks, checkedRows, uncheckAll())                                                          \
    /* Its text turns to "(simulation)" by extractVORGText(). */                                        \
    X(ExtractVORG, 8, "ListExtractVORG", Extract_VORG, kNoKey,                                          \
      Both, VORG, vorgExtraction, extractVORG())

#define GLYVORA_LIST_COMMAND_VALUE(command, tag, ...) command = tag,
enum class ListCommand { GLYVORA_LIST_COMMANDS(GLYVORA_LIST_COMMAND_VALUE) };
#undef GLYVORA_LIST_COMMAND_VALUE

#define GLYVORA_LIST_COMMAND_ONE(...) +1
// The number of list commands; their tags are 0 to kListCommandCount - 1.
inline constexpr int kListCommandCount = 0 GLYVORA_LIST_COMMANDS(GLYVORA_LIST_COMMAND_ONE);
#undef GLYVORA_LIST_COMMAND_ONE

// The key column's "none".
inline constexpr QKeyCombination kNoKey = QKeyCombination::fromCombined(0);

// Where a command is offered (the table's "shown in").
enum class ListShown { MenuOnly, PopUpOnly, Both };
// The groups of the List menu and the pop-up, in their order.
enum class ListSection { Detection, Sorts, VORG, Checks };
// One of the two places, for what differs between them.
enum class ListPlace { ListMenu, PopUp };

// What the list commands' enabled states and titles depend on: found once
// per press of the pop-up and once per pass of the menu bar's enabling.
struct ListMenuState
{
    bool hasFontRecord = false;
    bool has_vmtx = false;  // the record's
    bool has_VORG = false;  // the record's
    bool searchFieldEmpty = true;
    bool hasRows = false;
    bool anyShownChecked = false;
    bool hasGlyphs = false;    // the glyph table holds a glyph
    bool isEmptyVORG = false;  // the record's
};

// The rules of the table's "enabled when" column, asked for one place.
namespace ListEnabling {

// The list has a row.
bool rows(const ListMenuState &s, ListPlace place);
// A shown row is checked.
bool checkedRows(const ListMenuState &s, ListPlace place);
// A font record and no search text (detection goes through every glyph).
// The List menu wants a glyph in the table as well, as its Export All does;
// the pop-up looks at the record only. Kept apart since they are the two
// places' own rules, and they differ only for a record with an empty table,
// where detection finds nothing either way.
bool detection(const ListMenuState &s, ListPlace place);
// Detection's rule, for a record with vmtx.
bool vorgExtraction(const ListMenuState &s, ListPlace place);

} // namespace ListEnabling

// The Extract VORG item's text: "Extract VORG (simulation)" for a record
// with vmtx and no VORG value to read, else "Extract VORG". The pop-up goes
// by whether the VORG table exists (one without entries is still a table,
// and the item says so); the List menu also calls an empty table a
// simulation, as the CSV header does. The List menu takes the text only
// while the item is enabled and keeps it otherwise.
QString extractVORGText(const ListMenuState &s, ListPlace place);

struct ListMenuItem
{
    bool separator = false;
    QString text;          // without the shortcut; "-" for a separator
    int tag = -1;          // -1 for a separator
    QString name;          // the List menu's name of the item or separator
    QString shortcutText;  // shown after a tab; empty when the item has none
    bool enabled = false;

    // The text for a menu entry: the shortcut after a tab, which a menu draws
    // in its shortcut column without binding the key.
    QString menuText() const;
};

// The items of a place in order, separators included, as things stand in
// `state`: the pop-up's twelve, or the List menu's (made with the texts of
// an empty state; its enabling pass reads `enabled` and the VORG text).
std::vector<ListMenuItem> listMenuItems(const ListMenuState &state, ListPlace place);

// The command of a tag; nullopt for any other number.
std::optional<ListCommand> listCommandForTag(int tag);

// The key of a list command; empty for one without.
QKeySequence listCommandShortcut(ListCommand command);

// The List menu's item of a command ("ListAutoSelect", "ListCheckBox", ...,
// "ListUncheckedAll").
QString listCommandItemName(ListCommand command);
// The command of a List menu item's name; nullopt for any other name.
std::optional<ListCommand> listCommandOfItem(const QString &name);
// The commands a place offers, in its order.
const std::vector<ListCommand> &listCommandsIn(ListPlace place);
