#pragma once

#include "settings/localized.h"

#include <QString>

// The user-visible texts of the glyph table, gathered here.
namespace GlyphTableTexts {

inline QString notSupported()
{
    return Localized::This_font_is_not_supported_All_information_is_not_acquired();
}
inline QString making()
{
    return Localized::kLabel_making();
}
inline QString glyphs()
{
    return Localized::kLabel_glyphs();
}

} // namespace GlyphTableTexts
