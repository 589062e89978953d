/*
 * Reads the leading decimal number of a tool's text and prints numbers back. leadingNumberText
 * gathers the number's characters into a plain ASCII string, which leadingNumber reads with
 * std::from_chars and leadingInt64 reads digit by digit. formatNumber prints whole values without
 * an exponent.
 */
#include "glyphtable/glyphnumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Returns the span of the leading number (sign, digits, fraction) after
// leading blanks, or an empty span.
std::string leadingNumberText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string out;
    // Only '-' is kept, because std::from_chars accepts no '+' sign: "+5" becomes "5".
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            out.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        out.push_back(char(text[i].unicode()));
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string frac;
        while (j < n && text[j] >= u'0' && text[j] <= u'9') {
            frac.push_back(char(text[j].unicode()));
            ++j;
        }
        // A dot with no digit after it is left out, so "12." reads as "12" and "." alone as no
        // number.
        if (!frac.empty()) {
            out.push_back('.');
            out += frac;
            digits = true;
        }
    }
    if (!digits)
        return {};
    return out;
}

} // namespace

double GlyphNumbers::leadingNumber(QStringView text)
{
    const std::string s = leadingNumberText(text);
    if (s.empty())
        return 0.0;
    double value = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // Past the range of double, the sign picks the largest finite value of that sign.
    if (r.ec == std::errc::result_out_of_range)
        return s[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value;
}

qint64 GlyphNumbers::leadingInt64(QStringView text)
{
    const std::string s = leadingNumberText(text);
    if (s.empty())
        return 0;
    const bool negative = s[0] == '-';
    qint64 value = 0;
    for (size_t i = negative ? 1 : 0; i < s.size() && s[i] != '.'; ++i) {
        const int d = s[i] - '0';
        // The test comes before the step, so value * 10 + d cannot overflow. "9223372036854775808"
        // saturates to the maximum, and a negative text that large saturates to the minimum.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + d;
    }
    return negative ? -value : value;
}

QString GlyphNumbers::formatNumber(double value)
{
    // Below 9e15 a whole double converts to qint64 exactly, so 1e6 prints "1000000". Larger or
    // non-finite values print with 'f' and no fraction.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    if (std::isfinite(value) && std::fabs(value) < 9.0e15)
        return QString::number(value, 'g', 15);
    return QString::number(value, 'f', 0);
}
