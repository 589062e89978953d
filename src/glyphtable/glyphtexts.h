#pragma once

#include <QCoreApplication>
#include <QString>

// The user-visible texts of the glyph table, in one place so they can move to
// the shared localized constants without touching the callers.
namespace GlyphTableTexts {

inline QString notSupported()
{
    return QCoreApplication::translate("Localized", "This font is not supported. All information is not acquired.");
}
inline QString making()
{
    return QCoreApplication::translate("Localized", "making...");
}
inline QString glyphs()
{
    return QCoreApplication::translate("Localized", "glyphs");
}

} // namespace GlyphTableTexts
