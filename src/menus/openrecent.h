#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The open-recent list ("Family - Style" entries, oldest first) as plain
// values, so its rules can be checked without a menu.
namespace OpenRecent {

// How many entries are kept before a new one is appended, so that the list
// holds at most one more after an add.
inline constexpr qsizetype kKeep = 20;

// The list after adding `entry`: an entry equal to it moves to the end, no
// copy stays behind. With three or more entries, equal neighbours collapse
// first; then the oldest go until kKeep remain. An empty entry empties the
// list; "[]" (the stored form of an empty list) changes nothing.
QStringList addRecent(QStringList list, const QString &entry);

// The list as read at start, made ready for the menu: equal neighbours
// collapse (already with two entries), the oldest go until kKeep remain,
// and "[]" entries are dropped.
QStringList normalizeAtStart(QStringList list);

// Where an entry leads: a row of the family pop-up and the style text.
struct EntryMatch
{
    int row = -1;
    QString family;
    QString style;
};

// Finds the family row an entry names. A family name may itself hold the
// separator " - " ("A - B"), so every separator is tried from the left: a
// left part equal to a row's text (case-sensitive) is a candidate, and the
// first candidate whose rest is one of that family's styles wins, else the
// first candidate. Nothing when no left part is a row, or when the family or
// the style part would be empty. `stylesOf(row)` gives the style texts of a
// row as the style pop-up shows them.
std::optional<EntryMatch> matchEntry(const QString &entry, const QStringList &familyRows,
                                     const std::function<QStringList(int row)> &stylesOf);

// The alert for an entry whose family is not in the family pop-up, in the
// interface language.
struct NotFoundAlert
{
    QString message;
    QString explanation;
};
NotFoundAlert notFoundAlert(const QString &entry);

} // namespace OpenRecent
