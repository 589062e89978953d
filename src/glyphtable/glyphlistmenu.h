#pragma once

#include "glyphtable/sortmode.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <vector>

// The list commands, one row each. The List menu of the menu bar and the
// list-settings pop-up both offer every one of them, in the same order, and
// both are made from these rows:
//
//   X(command, tag, item name, text, key, section, enabled when)
//
// - command, tag: its ListCommand value, which is also the number the pop-up
//   dispatches on (0 to 5 are the sorts, SortMode's numbers). The rows stand
//   in tag order from 0 without a gap; the build checks it.
// - item name: the List menu item's name (its objectName), by which the menu
//   bar makes it, its key is found and the window binds it.
// - text: the function that gives its text: one of settings/localized.h, or
//   one of the state and the place (extractVORGText) for a text that
//   changes with the font; the List menu, its enabling pass and the pop-up
//   all take the text from here.
// - key: Command as Ctrl, Option as Alt; kNoKey for none. The arrow sorts
//   take Ctrl+Alt+1 to 4, since desktops keep Ctrl+Alt+arrows for
//   workspaces. The List menu's item holds the key (ActionRegistry's table
//   reads it here); the pop-up only shows it after a tab.
// - section: its group (ListSection); a separator stands between two groups,
//   and within a group the commands keep the order of the rows.
// - enabled when: its rule in ListEnabling (below), which the menu bar's
//   enabling pass and the pop-up both ask.
//
// What a command does is a call on the document, which the window's floor
// makes: GlyphListPane::runListCommand, from its table of document calls
// (mainwindow/glyphlistpane.cpp), which the build checks has a row for every
// command here. Adding a command: a row here with the next tag, its document
// call there and its function in document/fontdocument (or of the glyph
// table behind it), its text in settings/localized.h with its Japanese in
// i18n/glyvora_ja.ts, and a rule below if none of these fits. The List
// menu's item, its key and its enabling, the window's binding and the
// pop-up's item are made from the rows.
#define GLYVORA_LIST_COMMANDS(X)                                                                        \
    X(SortCheckBox, 0, "ListCheckBox", Localized::kMenu_Check_Box_ascending,                           \
      Qt::CTRL | Qt::ALT | Qt::Key_B, Sorts, checkedRows)                                               \
    X(SortGID, 1, "ListGID", Localized::kMenu_GID_ascending, Qt::CTRL | Qt::ALT | Qt::Key_G,            \
      Sorts, rows)                                                                                      \
    X(SortXMin, 2, "List_xMin", Localized::kMenu_xMin_ascending, Qt::CTRL | Qt::ALT | Qt::Key_1,        \
      Sorts, rows)                                                                                      \
    X(SortYMin, 3, "List_yMin", Localized::kMenu_yMin_ascending, Qt::CTRL | Qt::ALT | Qt::Key_2,        \
      Sorts, rows)                                                                                      \
    X(SortXMax, 4, "List_xMax", Localized::kMenu_xMax_descending, Qt::CTRL | Qt::ALT | Qt::Key_3,       \
      Sorts, rows)                                                                                      \
    X(SortYMax, 5, "List_yMax", Localized::kMenu_yMax_descending, Qt::CTRL | Qt::ALT | Qt::Key_4,       \
      Sorts, rows)                                                                                      \
    X(AutoSelect, 6, "ListAutoSelect", Localized::Auto_Detection, Qt::CTRL | Qt::Key_D,                 \
      Detection, detection)                                                                             \
    X(UncheckAll, 7, "ListUncheckedAll", Localized::kUncheckedAll, Qt::CTRL | Qt::Key_U,                \
      Checks, checkedRows)                                                                              \
    X(ExtractVORG, 8, "ListExtractVORG", extractVORGText, kNoKey, VORG, vorgExtraction)

#define GLYVORA_LIST_COMMAND_VALUE(command, tag, ...) command = tag,
enum class ListCommand { GLYVORA_LIST_COMMANDS(GLYVORA_LIST_COMMAND_VALUE) };
#undef GLYVORA_LIST_COMMAND_VALUE

#define GLYVORA_LIST_COMMAND_ONE(...) +1
// The number of list commands; their tags are 0 to kListCommandCount - 1.
inline constexpr int kListCommandCount = 0 GLYVORA_LIST_COMMANDS(GLYVORA_LIST_COMMAND_ONE);
#undef GLYVORA_LIST_COMMAND_ONE

// The key column's "none".
inline constexpr QKeyCombination kNoKey = QKeyCombination::fromCombined(0);

// The groups of the List menu and the pop-up, in their order.
enum class ListSection { Detection, Sorts, VORG, Checks };
// One of the two places, for what differs between them: the rule of
// detection and Extract VORG's text.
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
// while the item is enabled and keeps it otherwise (MenuEnabling::pass
// hands over the texts of the enabled items).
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
// `state`: the pop-up's, or the List menu's (made with the texts of an
// empty state; its enabling pass reads `enabled` and `text`).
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
// Every command, in the order both places offer them: by section, and within
// one by the rows of the table.
const std::vector<ListCommand> &listCommandsInOrder();
