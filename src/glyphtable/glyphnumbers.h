#pragma once

#include <QString>
#include <QStringView>

// Numbers in the glyph table are the tools' decimal text. These read the
// text's leading number without the user's locale: optional blanks, a sign,
// digits and a fraction; a text without one reads as 0.
namespace GlyphNumbers {

double leadingNumber(QStringView text);

// The leading number cut toward zero, held to the range of qint64.
qint64 leadingInt64(QStringView text);

// Ordinary decimal text: whole numbers without a fraction or exponent
// (QString::number(1000000.0) would give "1e+06").
QString formatNumber(double value);

} // namespace GlyphNumbers
