#include "glyphtable/glyphlistmenu.h"

#include "settings/localized.h"

QString ListMenuItem::menuText() const
{
    return shortcutText.isEmpty() ? text : text + u'\t' + shortcutText;
}

QKeySequence listCommandShortcut(ListCommand command)
{
    switch (command) {
    case ListCommand::AutoSelect: return QKeySequence(Qt::CTRL | Qt::Key_D);
    case ListCommand::SortCheckBox: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B);
    case ListCommand::SortGID: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G);
    case ListCommand::SortXMin: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1);
    case ListCommand::SortYMin: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2);
    case ListCommand::SortXMax: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3);
    case ListCommand::SortYMax: return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_4);
    case ListCommand::UncheckAll: return QKeySequence(Qt::CTRL | Qt::Key_U);
    case ListCommand::ExtractVORG: return QKeySequence();
    }
    return QKeySequence();
}

std::optional<ListCommand> listCommandForTag(int tag)
{
    if (tag < 0 || tag > 8)
        return std::nullopt;
    return ListCommand(tag);
}

std::optional<SortMode> sortModeOf(ListCommand command)
{
    const int tag = int(command);
    if (tag < 0 || tag > 5)
        return std::nullopt;
    return SortMode(tag);
}

std::vector<ListMenuItem> listMenuItems(const ListMenuState &s)
{
    auto item = [](const QString &text, ListCommand command, bool enabled) {
        ListMenuItem i;
        i.text = text;
        i.tag = int(command);
        i.shortcutText = listCommandShortcut(command).toString(QKeySequence::NativeText);
        i.enabled = enabled;
        return i;
    };
    ListMenuItem separator;
    separator.separator = true;
    separator.text = QStringLiteral("-");

    const bool detect = s.searchFieldEmpty && s.hasFontRecord;
    const bool vorg = s.hasFontRecord && s.has_vmtx && s.searchFieldEmpty;
    // isEmptyVORG is not consulted: a VORG table without entries is still
    // a table, and the item says so.
    const bool simulation = s.hasFontRecord && s.has_vmtx && !s.has_VORG;

    return {
        item(Localized::Auto_Detection(), ListCommand::AutoSelect, detect),
        separator,
        item(Localized::kMenu_Check_Box_ascending(), ListCommand::SortCheckBox, s.anyShownChecked),
        item(Localized::kMenu_GID_ascending(), ListCommand::SortGID, s.hasRows),
        item(Localized::kMenu_xMin_ascending(), ListCommand::SortXMin, s.hasRows),
        item(Localized::kMenu_yMin_ascending(), ListCommand::SortYMin, s.hasRows),
        item(Localized::kMenu_xMax_descending(), ListCommand::SortXMax, s.hasRows),
        item(Localized::kMenu_yMax_descending(), ListCommand::SortYMax, s.hasRows),
        separator,
        item(simulation ? Localized::Extract_VORG_simulation() : Localized::Extract_VORG(), ListCommand::ExtractVORG,
             vorg),
        separator,
        item(Localized::kUncheckedAll(), ListCommand::UncheckAll, s.anyShownChecked),
    };
}

QString listCommandItemName(ListCommand command)
{
    switch (command) {
    case ListCommand::AutoSelect: return QStringLiteral("ListAutoSelect");
    case ListCommand::SortCheckBox: return QStringLiteral("ListCheckBox");
    case ListCommand::SortGID: return QStringLiteral("ListGID");
    case ListCommand::SortXMin: return QStringLiteral("List_xMin");
    case ListCommand::SortYMin: return QStringLiteral("List_yMin");
    case ListCommand::SortXMax: return QStringLiteral("List_xMax");
    case ListCommand::SortYMax: return QStringLiteral("List_yMax");
    case ListCommand::ExtractVORG: return QStringLiteral("ListExtractVORG");
    case ListCommand::UncheckAll: return QStringLiteral("ListUncheckedAll");
    }
    return QString();
}

const std::vector<ListCommand> &listCommandsInMenuOrder()
{
    static const std::vector<ListCommand> order{
        ListCommand::AutoSelect, ListCommand::SortCheckBox, ListCommand::SortGID,    ListCommand::SortXMin,
        ListCommand::SortYMin,   ListCommand::SortXMax,     ListCommand::SortYMax,   ListCommand::ExtractVORG,
        ListCommand::UncheckAll};
    return order;
}

std::optional<ListCommand> listCommandOfItem(const QString &name)
{
    for (ListCommand command : listCommandsInMenuOrder()) {
        if (listCommandItemName(command) == name)
            return command;
    }
    return std::nullopt;
}
