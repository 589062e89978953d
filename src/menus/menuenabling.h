#pragma once

#include "glyphtable/glyphlistmenu.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Which of the main window's menu items may be chosen, from what the window
// shows. A pure function, so its edge cases are checked without a window;
// the window feeds it before every menu opens and every shortcut is matched.
namespace MenuEnabling {

struct Inputs
{
    bool hasView = true;       // the glyph view exists
    int selectedRow = -1;      // -1: none
    // What the list commands depend on, which the Export Glyph List items
    // follow too: GlyphListPane::listMenuState(), the pop-up's own.
    ListMenuState list;
    bool listEnabled = true;   // a running slideshow disables the list
};

struct Result
{
    // The items the rules enable; every other item of ruledItems() is disabled.
    QSet<QString> enabled;
    // The texts of the List menu's enabled items, by item name, as the
    // commands' table gives them for the state: an item whose text changes
    // with the font (Extract VORG) takes it from here, and keeps its text
    // while its rule disables it.
    QHash<QString, QString> listTexts;
};

// The items whose enabled state the rules decide (FileUpdateFontMenu only
// loses its state while the list is disabled).
const QStringList &ruledItems();

Result pass(const Inputs &in);

} // namespace MenuEnabling
