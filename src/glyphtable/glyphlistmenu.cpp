/*
 * Expands the command table into a constexpr array of rows, one per ListCommand and indexed by its
 * tag, and builds the List menu's and the pop-up's items from it. Compile-time checks make row i
 * hold command i, so rowOf is a plain index. listCommandsInOrder regroups the rows by section once
 * and keeps the result. listMenuItems walks that order, inserts a named separator where the
 * section changes, and fills each item's text, shortcut and enabled state by calling the row's
 * function pointers with the given state and place. Item names map back to commands through a
 * search of the same order.
 */
#include "glyphtable/glyphlistmenu.h"

#include "settings/localized.h"

#include <iterator>

namespace {

using Rule = bool (*)(const ListMenuState &, ListPlace);

// A command's text: a fixed one, or one that changes with the state and
// the place.
struct ListText
{
    // Each constructor sets one pointer and leaves the other null; the call operator tests fixed
    // first, so the constructor chosen decides where the text comes from.
    constexpr ListText(QString (*fixed)()) : fixed(fixed) {}
    constexpr ListText(QString (*changing)(const ListMenuState &, ListPlace)) : changing(changing) {}
    QString operator()(const ListMenuState &s, ListPlace place) const { return fixed ? fixed() : changing(s, place); }

    QString (*fixed)() = nullptr;
    QString (*changing)(const ListMenuState &, ListPlace) = nullptr;
};

struct Row
{
    ListCommand command;
    const char *itemName;
    ListText text;
    QKeyCombination key;
    ListSection section;
    Rule enabled;
};

// Each table entry becomes a Row. &text takes a function's address, and its signature picks the
// ListText constructor: extractVORGText, which takes the state and place, gets the changing one.
// The tag column is not read here; the static_asserts below check the order instead.
#define GLYVORA_LIST_COMMAND_ROW(command, tag, item, text, key, section, rule) \
    Row{ListCommand::command, item, ListText(&text), key, ListSection::section, &ListEnabling::rule},
constexpr Row kRows[] = {GLYVORA_LIST_COMMANDS(GLYVORA_LIST_COMMAND_ROW)};
#undef GLYVORA_LIST_COMMAND_ROW

// The List menu's separator before each group, by the names it has always
// had; the first group has none.
const char *const kSeparatorNames[] = {"", "UntitledSeparator0", "UntitledSeparator4", "UntitledSeparator1"};

// Compile-time proof that kRows[i].command equals i for every row, which rowOf relies on.
constexpr bool rowsInTagOrder()
{
    for (int i = 0; i < kListCommandCount; ++i) {
        if (int(kRows[i].command) != i)
            return false;
    }
    return true;
}

static_assert(std::size(kRows) == size_t(kListCommandCount));
static_assert(rowsInTagOrder(), "the rows stand in tag order from 0, without a gap");
// One separator name per ListSection value, Detection to Checks.
static_assert(std::size(kSeparatorNames) == size_t(ListSection::Checks) + 1);

const Row &rowOf(ListCommand command)
{
    return kRows[int(command)];
}

// Groups the rows by section value 0 to 3, keeping row order within a section. With the current
// rows this gives AutoSelect, the six sorts (tags 0 to 5), ExtractVORG, then UncheckAll.
std::vector<ListCommand> commandsInOrder()
{
    std::vector<ListCommand> commands;
    for (int section = 0; section <= int(ListSection::Checks); ++section) {
        for (const Row &row : kRows) {
            if (int(row.section) == section)
                commands.push_back(row.command);
        }
    }
    return commands;
}

} // namespace

namespace ListEnabling {

bool rows(const ListMenuState &s, ListPlace)
{
    return s.hasRows;
}

bool checkedRows(const ListMenuState &s, ListPlace)
{
    return s.anyShownChecked;
}

// The pop-up skips the hasGlyphs test; both places need a record and an empty search field.
bool detection(const ListMenuState &s, ListPlace place)
{
    return s.hasFontRecord && s.searchFieldEmpty && (place == ListPlace::PopUp || s.hasGlyphs);
}

bool vorgExtraction(const ListMenuState &s, ListPlace place)
{
    return detection(s, place) && s.has_vmtx;
}

} // namespace ListEnabling

// Example: a record with vmtx and a VORG table with no entries makes vorgValues true in the pop-up
// ("Extract VORG") but false in the List menu ("Extract VORG (simulation)"). Without a record or
// without vmtx, the text is always the plain one.
QString extractVORGText(const ListMenuState &s, ListPlace place)
{
    const bool vorgValues = s.has_VORG && (place == ListPlace::PopUp || !s.isEmptyVORG);
    return s.hasFontRecord && s.has_vmtx && !vorgValues ? Localized::Extract_VORG_simulation()
                                                         : Localized::Extract_VORG();
}

QString ListMenuItem::menuText() const
{
    return shortcutText.isEmpty() ? text : text + u'\t' + shortcutText;
}

QKeySequence listCommandShortcut(ListCommand command)
{
    return QKeySequence(rowOf(command).key);
}

std::optional<ListCommand> listCommandForTag(int tag)
{
    if (tag < 0 || tag >= kListCommandCount)
        return std::nullopt;
    return ListCommand(tag);
}

std::vector<ListMenuItem> listMenuItems(const ListMenuState &s, ListPlace place)
{
    std::vector<ListMenuItem> items;
    std::optional<ListSection> section;
    for (const ListCommand command : listCommandsInOrder()) {
        const Row &row = rowOf(command);
        // The first item sets section without a separator. A separator takes the name of the
        // section being entered, which is never the first one, so index 0 of kSeparatorNames is
        // never read.
        if (section && *section != row.section) {
            ListMenuItem separator;
            separator.separator = true;
            separator.text = QStringLiteral("-");
            separator.name = QLatin1String(kSeparatorNames[int(row.section)]);
            items.push_back(separator);
        }
        section = row.section;

        ListMenuItem item;
        item.text = row.text(s, place);
        item.tag = int(command);
        item.name = QLatin1String(row.itemName);
        // A row with kNoKey gives an empty shortcutText, so menuText adds no tab.
        item.shortcutText = listCommandShortcut(command).toString(QKeySequence::NativeText);
        item.enabled = row.enabled(s, place);
        items.push_back(item);
    }
    return items;
}

QString listCommandItemName(ListCommand command)
{
    return QLatin1String(rowOf(command).itemName);
}

const std::vector<ListCommand> &listCommandsInOrder()
{
    // A function-local static: commandsInOrder runs once, on the first call, and later calls
    // return the same vector.
    static const std::vector<ListCommand> commands = commandsInOrder();
    return commands;
}

// A linear search over the command list; an unknown name falls through to nullopt.
std::optional<ListCommand> listCommandOfItem(const QString &name)
{
    for (const ListCommand command : listCommandsInOrder()) {
        if (listCommandItemName(command) == name)
            return command;
    }
    return std::nullopt;
}
