#include "menus/menuenabling.h"

namespace MenuEnabling {

namespace {

// The items besides the List menu's whose state the rules decide.
const char *const kOtherRuledItems[] = {"ViewMenuZoomToFit",  "EditCopyGID",           "EditCopyNameCID",
                                        "ExportGlyphListAll", "ExportGlyphListCheked", "FileUpdateFontMenu"};

} // namespace

const QStringList &ruledItems()
{
    static const QStringList names = [] {
        QStringList all;
        for (const ListCommand command : listCommandsInOrder())
            all << listCommandItemName(command);
        for (const char *name : kOtherRuledItems)
            all << QLatin1String(name);
        return all;
    }();
    return names;
}

Result pass(const Inputs &in)
{
    Result r;
    // Rebuilding the family menu is possible whenever nothing below says otherwise.
    r.enabled.insert(QStringLiteral("FileUpdateFontMenu"));
    if (in.hasView)
        r.enabled.insert(QStringLiteral("ViewMenuZoomToFit"));
    if (in.selectedRow >= 0) {
        r.enabled.insert(QStringLiteral("EditCopyGID"));
        r.enabled.insert(QStringLiteral("EditCopyNameCID"));
    }

    const ListMenuState &list = in.list;
    if (list.hasFontRecord && list.hasGlyphs)
        r.enabled.insert(QStringLiteral("ExportGlyphListAll"));
    if (list.anyShownChecked)
        r.enabled.insert(QStringLiteral("ExportGlyphListCheked"));
    for (const ListMenuItem &item : listMenuItems(list, ListPlace::ListMenu)) {
        if (item.separator || !item.enabled)
            continue;
        r.enabled.insert(item.name);
        r.listTexts.insert(item.name, item.text);
    }

    // A running slideshow owns the list: nothing may change its rows,
    // checks or fonts meanwhile. Without rows the list is left as it is.
    if (list.hasRows && !in.listEnabled) {
        for (const ListCommand command : listCommandsInOrder())
            r.enabled.remove(listCommandItemName(command));
        for (const char *name : {"ExportGlyphListAll", "ExportGlyphListCheked", "EditCopyGID", "EditCopyNameCID",
                                 "FileUpdateFontMenu"})
            r.enabled.remove(QLatin1String(name));
    }
    return r;
}

} // namespace MenuEnabling
