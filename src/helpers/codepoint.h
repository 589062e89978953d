#pragma once

#include <QString>

// Conversion between one character and the hexadecimal text of its code point,
// as the glyph table writes code points (after "U+"): upper-case digits, all of
// them, with leading zeros up to four. U+0041 is "0041", U+1F600 "1F600" and
// U+10E000 "10E000", so plane-16 code points never collide with BMP ones.
namespace CodePoint {

// The code point text of the first character of `text`; "" for an empty text.
QString CharacterToCodepoint(const QString &text);

// The character whose code point `hex` spells (1 to 6 hexadecimal digits, either
// case, nothing else). Gives "" for anything else: an empty or longer text, a
// prefix, blank or sign, a surrogate (D800-DFFF) or a value above 10FFFF.
QString CodepointToCharacter(const QString &hex);

} // namespace CodePoint
