#pragma once

#include <QString>
#include <QStringList>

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

} // namespace OpenRecent
