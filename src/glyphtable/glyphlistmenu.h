#pragma once

#include "glyphtable/sortmode.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <vector>

// The items of the list-settings pop-up as a pure function of what the window
// knows at the press, so the widget only turns them into actions.

// What the pop-up's enabled states and titles depend on, found once per press.
struct ListMenuState
{
    bool hasFontRecord = false;
    bool has_vmtx = false;  // the record's
    bool has_VORG = false;  // the record's
    bool searchFieldEmpty = true;
    bool hasRows = false;
    bool anyShownChecked = false;
};

// The tags the pop-up dispatches on: 0 to 5 are the sorts (SortMode's numbers).
enum class ListCommand { SortCheckBox = 0, SortGID, SortXMin, SortYMin, SortXMax, SortYMax,
                         AutoSelect = 6, UncheckAll = 7, ExtractVORG = 8 };

struct ListMenuItem
{
    bool separator = false;
    QString text;          // without the shortcut
    int tag = -1;          // -1 for a separator
    QString shortcutText;  // shown after a tab; empty when the item has none
    bool enabled = false;

    // The text for a menu entry: the shortcut after a tab, which a menu draws
    // in its shortcut column without binding the key.
    QString menuText() const;
};

// The twelve items in order, separators included.
std::vector<ListMenuItem> listMenuItems(const ListMenuState &state);

// The command of a tag; nullopt for any other number.
std::optional<ListCommand> listCommandForTag(int tag);

// The sort order of a sort command; nullopt for the other commands.
std::optional<SortMode> sortModeOf(ListCommand command);

// The key of a list command (Command as Ctrl, Option as Alt). The arrow sorts
// take Ctrl+Alt+1 to 4, since desktops keep Ctrl+Alt+arrows for workspaces.
// Empty for Extract VORG, which has none.
QKeySequence listCommandShortcut(ListCommand command);

// The List menu's item of a command ("ListAutoSelect", "ListCheckBox", ...,
// "ListUncheckedAll"), by which the menu bar finds it and the window binds it.
QString listCommandItemName(ListCommand command);
// The command of a List menu item's name; nullopt for any other name.
std::optional<ListCommand> listCommandOfItem(const QString &name);
// Every list command, in the List menu's order.
const std::vector<ListCommand> &listCommandsInMenuOrder();
