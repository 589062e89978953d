#include "helpers/generalcore.h"

#include <QFontDatabase>
#include <QStringList>

#include <climits>

namespace General {

int ParseSystemVersion(const QString &versionText)
{
    QStringList parts = versionText.trimmed().split(QLatin1Char('.'));
    if (parts.size() == 1)
        parts.append(QStringLiteral("0"));
    if (parts.size() == 2)
        parts.append(QStringLiteral("0"));
    while (parts.size() > 3)
        parts.removeLast();

    qint64 result = 0;
    for (const QString &part : std::as_const(parts)) {
        // The decimal number at the start of the part; digits beyond what an
        // int can hold make the whole result unusable.
        qint64 value = 0;
        int digits = 0;
        for (const QChar ch : part) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                break;
            value = value * 10 + (ch.unicode() - '0');
            if (++digits > 9)
                return 0;
        }
        // Each part takes at least two digits: 11.2.3 reads 11 02 03.
        qint64 scale = 100;
        while (scale <= value)
            scale *= 10;
        result = result * scale + value;
        if (result > INT_MAX)
            return 0;
    }
    return static_cast<int>(result);
}

int GetSystemVersionInt()
{
    return 110000;
}

QFont getNSFont(const QString &name, double size)
{
    QFont font;
    if (name == QLatin1String("Menlo"))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    else if (!name.isEmpty() && QFontDatabase::hasFamily(name))
        font = QFont(name);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}

} // namespace General
