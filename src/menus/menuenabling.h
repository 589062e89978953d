#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Which of the main window's menu items may be chosen, from what the window
// shows. A pure function, so its edge cases are checked without a window;
// the window feeds it before every menu opens and every shortcut is matched.
namespace MenuEnabling {

struct Inputs
{
    bool hasView = true;       // the glyph view exists
    int rowCount = 0;          // rows of the glyph list
    int selectedRow = -1;      // -1: none
    bool hasRecord = false;    // a font record is on display
    int glyphCount = 0;        // glyphs of its table
    bool searchEmpty = true;   // the glyph search field holds no text
    bool has_vmtx = false;
    bool has_VORG = false;
    bool isEmptyVORG = false;
    // Whether any listed row is checked; asked only when the answer matters.
    std::function<bool()> anyRowChecked;
    bool listEnabled = true;   // a running slideshow disables the list
};

struct Result
{
    // The items the rules enable; every other item of ruledItems() is disabled.
    QSet<QString> enabled;
    // The Extract VORG item's new text, when this pass sets one.
    std::optional<QString> extractVORGText;
};

// The items whose enabled state the rules decide (FileUpdateFontMenu only
// loses its state while the list is disabled).
const QStringList &ruledItems();

Result pass(const Inputs &in);

} // namespace MenuEnabling
