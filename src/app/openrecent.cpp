#include "app/openrecent.h"

namespace OpenRecent {

QStringList addRecent(QStringList list, const QString &entry)
{
    if (entry == QLatin1String("[]"))
        return list;
    if (entry.isEmpty())
        return {};
    if (list.size() >= 3) {
        // Walking from the end keeps the indices valid while removing. For example, [A, A, B]
        // becomes [A, B].
        for (qsizetype i = list.size() - 1; i >= 1; --i) {
            if (list.at(i) == list.at(i - 1))
                list.removeAt(i);
        }
    }
    list.removeAll(entry);
    // With kKeep at 20, at most 21 entries remain after the append.
    while (list.size() > kKeep)
        list.removeFirst();
    list.append(entry);
    return list;
}

} // namespace OpenRecent
