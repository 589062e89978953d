#pragma once

#include "fontinfo/fontface.h"
#include "fontinfo/fontquill.h"

#include <functional>

// What the main window asks of the outside world when a style is chosen.
// Empty members take the program's own: the record built by
// GetFontInfo::makeFontquillInstance with the real font tools. Tests put a
// counting or failing builder here.
struct Window1Services
{
    // The record of the face; nullptr when none could be made (the builder
    // has shown its alert then).
    std::function<FontquillPtr(const FontFace &face)> buildRecord;
};
