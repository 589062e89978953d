#pragma once

// The glyph list's order; the numbers are the ones the list menu's tags use.
enum class SortMode { CheckBox = 0, GID = 1, XMin = 2, YMin = 3, XMax = 4, YMax = 5 };
