#pragma once

#include "glyphtable/glyphtable.h"

#include <QString>

#include <optional>
#include <vector>

// The glyph search: which glyphs a search text lists, and in what order.
//
// Pure functions of a glyph table and the user's text; they touch no widget
// and no list, so the window decides how to show the answer. The user's text
// is read character by character and never compiled as a pattern.
//
// Rows come grouped by key in the order the text names them, and within one
// key in ascending GID; every occurrence of a key adds its rows again, and a
// code point that a glyph lists twice adds that glyph twice.
//
// Lookup tables (names, CIDs, code points) are made the first time a mode
// needs them and kept for the table's generation, so the cost of a search is
// the size of its answer, never the size of the ranges typed: "0-99999999999"
// stops at the table's last GID, CID or code point. A table whose names or
// code points are changed in place must be given a new generation. The calls
// may come from any thread.
namespace GlyphSearch {

// The values of pSearchMode.
enum Mode : qint64 {
    ModeName = 0,
    ModeCodepoint = 1,
    ModeCharacter = 2,
    ModeGID = 3,
    ModeCID = 4,
};

struct Result
{
    enum class Outcome {
        // The text was empty: every glyph in GID order (gids holds them, as
        // setRowsToAllGlyphs lists them). No row is selected.
        ShowAll,
        // The text is unusable in its mode (blanks only, "U+" only, a GID or
        // CID text holding anything but digits, "-" and ","): no rows, the
        // count label emptied, no row selected.
        Cleared,
        // A matcher ran: gids are the rows in display order (maybe none); the
        // count label shows their number.
        Matched,
        // The table is empty or the mode lies outside 0 to 4: the list and
        // the count label keep what they show.
        Unchanged,
    };
    Outcome outcome = Outcome::Unchanged;
    std::vector<int> gids;

    // After a search row 0 is selected whenever the list has rows; for
    // Unchanged that is the list as it already stands.
    bool selectFirstRow(int rowsShownBefore = 0) const
    {
        switch (outcome) {
        case Outcome::Matched: return !gids.empty();
        case Outcome::Unchanged: return rowsShownBefore > 0;
        default: return false;
        }
    }
};

// The whole search of one text in one mode: normalising, validating,
// dispatching to the matcher. What the list pane's findSeparator does with the
// field's text.
Result findSeparator(const GlyphTable &table, qint64 mode, const QString &query);

// The text a mode's matcher receives, or nothing when the text is unusable in
// that mode (Cleared). The character mode and modes outside 0 to 4 have no
// normalising and give the text back unchanged.
std::optional<QString> normaliseQuery(qint64 mode, const QString &query);

// The matchers, on a normalised text: terms separated by ",", in the code
// point, GID and CID matchers a term with one "-" being a range. An empty
// table gives no rows.
std::vector<int> findGlyphName(const GlyphTable &table, const QString &normalised);
std::vector<int> findCodepoint(const GlyphTable &table, const QString &normalised);
std::vector<int> findGID(const GlyphTable &table, const QString &normalised);
std::vector<int> findCID(const GlyphTable &table, const QString &normalised);
// Every code point of the text, blanks included, searched in turn.
std::vector<int> findCharacters(const GlyphTable &table, const QString &query);

} // namespace GlyphSearch
