/*
 * Applies the open-recent rules as value functions on a copied list. addRecent and
 * normalizeAtStart share collapseNeighbours before they trim the list. matchEntry splits an entry
 * at each separator in turn and asks the caller for a row's styles. notFoundAlert builds the two
 * alert texts in the interface language.
 */
#include "menus/openrecent.h"

#include "settings/localized.h"

namespace OpenRecent {

namespace {

const QString kSeparator = QStringLiteral(" - ");

// Walks from the end, so removing item i leaves the lower indices, still to be compared, where
// they were; a run A, A, A ends as one A, as each removal is followed by a comparison of the next
// lower pair.
void collapseNeighbours(QStringList &list)
{
    for (qsizetype i = list.size() - 1; i >= 1; --i) {
        if (list.at(i) == list.at(i - 1))
            list.removeAt(i);
    }
}

} // namespace

QStringList addRecent(QStringList list, const QString &entry)
{
    if (entry == QLatin1String("[]"))
        return list;
    if (entry.isEmpty())
        return {};
    if (list.size() >= 3)
        collapseNeighbours(list);
    // Removing before trimming keeps a moved entry from counting twice: 21 entries without `entry`
    // are cut to 20, and the append makes 21.
    list.removeAll(entry);
    while (list.size() > kKeep)
        list.removeFirst();
    list.append(entry);
    return list;
}

QStringList normalizeAtStart(QStringList list)
{
    if (list.size() >= 2)
        collapseNeighbours(list);
    // Cut before "[]" goes, so a stored "[]" still counts towards the limit.
    while (list.size() > kKeep)
        list.removeFirst();
    list.removeAll(QStringLiteral("[]"));
    return list;
}

std::optional<EntryMatch> matchEntry(const QString &entry, const QStringList &familyRows,
                                     const std::function<QStringList(int row)> &stylesOf)
{
    std::optional<EntryMatch> first;
    // Each search restarts one character past the last hit: "A - B - C" is tried as "A" with "B -
    // C", then as "A - B" with "C".
    for (qsizetype at = entry.indexOf(kSeparator); at >= 0; at = entry.indexOf(kSeparator, at + 1)) {
        EntryMatch match;
        match.family = entry.left(at);
        match.style = entry.mid(at + kSeparator.size());
        if (match.family.isEmpty() || match.style.isEmpty())
            continue;
        match.row = int(familyRows.indexOf(match.family));
        if (match.row < 0)
            continue;
        // A null stylesOf never confirms a style, so the first candidate is returned.
        if (stylesOf && stylesOf(match.row).contains(match.style))
            return match;
        if (!first)
            first = match;
    }
    return first;
}

NotFoundAlert notFoundAlert(const QString &entry)
{
    if (Localized::klang() == QLatin1String("ja")) {
        return {QStringLiteral("“") + entry + QStringLiteral("” はフォントメニューにありませんでした。"),
                QStringLiteral("このフォントが正常にアクティベートしている場合は、メニュー［ファイル > フォントメニューを更新］を選択してください。")};
    }
    return {QStringLiteral("“") + entry + QStringLiteral("” was not in the font menu."),
            QStringLiteral("If this font is activated normally, please select menu [File> Update Font Menu].")};
}

} // namespace OpenRecent
