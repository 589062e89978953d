/*
 * Picks a font by family name, falling back to the system's fixed or general font.
 */
#include "helpers/generalcore.h"

#include <QFontDatabase>

namespace General {

QFont getNSFont(const QString &name, double size)
{
    QFont font;
    if (name == QLatin1String("Menlo"))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    else if (!name.isEmpty() && QFontDatabase::hasFamily(name))
        font = QFont(name);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A size of zero or less keeps the chosen font's own size.
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}

} // namespace General
