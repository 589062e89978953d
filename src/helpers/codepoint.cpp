#include "helpers/codepoint.h"


namespace CodePoint {

QString CharacterToCodepoint(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // The first code point, not the first UTF-16 unit: an emoji is a surrogate
    // pair. A lone surrogate (never made from UTF-8) is written as its unit.
    char32_t codePoint = text.at(0).unicode();
    if (text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        codePoint = QChar::surrogateToUcs4(text.at(0), text.at(1));
    return QString::number(codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString CodepointToCharacter(const QString &hex)
{
    if (hex.isEmpty() || hex.size() > 6)
        return QString();
    // Checked by hand: QString::toUInt(…, 16) also takes blanks, a sign and "0x".
    char32_t codePoint = 0;
    for (const QChar c : hex) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return QString();
        codePoint = codePoint * 16 + char32_t(digit);
    }
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return QString();
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace CodePoint
