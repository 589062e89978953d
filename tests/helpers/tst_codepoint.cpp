/*
 * Tests CodePoint's two conversions. CharacterToCodepoint turns the first code point of a string
 * into upper-case hex, with at least four digits. CodepointToCharacter parses bare hex of up to
 * six digits back into one character and gives an empty string for any other input. Both tests are
 * data-driven, and toCharacter also checks that each accepted value survives a round trip through
 * CharacterToCodepoint.
 */
#include "helpers/codepoint.h"

#include <QTest>

using namespace CodePoint;

class TestCodepoint : public QObject
{
    Q_OBJECT

private slots:
    void toText_data();
    void toText();
    void toCharacter_data();
    void toCharacter();
};

namespace {

// fromUcs4 with a length of 1 builds exactly one code point. Values above FFFF, such as 1F600,
// come out as a surrogate pair, so non-BMP rows need no escaped literals.
QString fromCodePoint(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

void TestCodepoint::toText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("A") << "A" << "0041";
    QTest::newRow("U+4E00") << fromCodePoint(0x4E00) << "4E00";
    QTest::newRow("U+1F600") << fromCodePoint(0x1F600) << "1F600";
    // Padding reaches four digits even for zero, so the result is "0000" rather than "0".
    QTest::newRow("U+0000") << fromCodePoint(0) << "0000";
    QTest::newRow("U+00E9") << fromCodePoint(0xE9) << "00E9";
    QTest::newRow("U+E000") << fromCodePoint(0xE000) << "E000";
    // Plane 16 keeps all its digits, so it never collides with the BMP.
    QTest::newRow("U+10E000") << fromCodePoint(0x10E000) << "10E000";
    QTest::newRow("U+100000") << fromCodePoint(0x100000) << "100000";
    QTest::newRow("U+10FFFD") << fromCodePoint(0x10FFFD) << "10FFFD";
    // Only the first code point counts. Text after it, including a following combining mark, never
    // changes the result.
    QTest::newRow("first code point of emoji and more") << fromCodePoint(0x1F600) + "x" << "1F600";
    QTest::newRow("first of several") << "AB" << "0041";
    QTest::newRow("combining mark after is ignored") << QString::fromUtf8("e\u0301") << "0065";
    // Empty text gives empty hex rather than "0000".
    QTest::newRow("empty") << "" << "";
}

void TestCodepoint::toText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CharacterToCodepoint(text), expected);
}

void TestCodepoint::toCharacter_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("expected");

    QTest::newRow("4E00") << "4E00" << fromCodePoint(0x4E00);
    QTest::newRow("4e00 lower case") << "4e00" << fromCodePoint(0x4E00);
    // Leading zeros are optional on input, so "41" and "0041" give the same character.
    QTest::newRow("0041") << "0041" << "A";
    QTest::newRow("41 without zeros") << "41" << "A";
    QTest::newRow("1F600") << "1F600" << fromCodePoint(0x1F600);
    QTest::newRow("E000") << "E000" << fromCodePoint(0xE000);
    QTest::newRow("10E000") << "10E000" << fromCodePoint(0x10E000);
    QTest::newRow("10FFFD") << "10FFFD" << fromCodePoint(0x10FFFD);
    QTest::newRow("empty") << "" << "";
    // All rows from here on are rejected with an empty result: prefixes, blanks, a sign and
    // non-ASCII digits.
    QTest::newRow("U+ prefix") << "U+4E00" << "";
    QTest::newRow("U+ prefix, five digits") << "U+1F600" << "";
    QTest::newRow("0x prefix") << "0x4E00" << "";
    QTest::newRow("leading blank") << " 4E00" << "";
    QTest::newRow("sign") << "+4E00" << "";
    QTest::newRow("trailing blank") << "4E00 " << "";
    QTest::newRow("not hex") << "ZZ" << "";
    QTest::newRow("full-width digits") << QString::fromUtf8("４Ｅ００") << "";
    // Lone surrogates and values above 10FFFF are refused even though they parse as hex.
    QTest::newRow("surrogate D800") << "D800" << "";
    QTest::newRow("surrogate DFFF") << "DFFF" << "";
    QTest::newRow("above 10FFFF") << "110000" << "";
    // More than six digits is refused by length alone. "0000041" fails even though its value is
    // only 41.
    QTest::newRow("seven digits") << "1234567" << "";
    QTest::newRow("seven digits, small value") << "0000041" << "";
}

void TestCodepoint::toCharacter()
{
    QFETCH(QString, hex);
    QFETCH(QString, expected);

    // An empty result means the input was rejected, and the round trip is then skipped. The round
    // trip compares both sides as integers, so "41" and the returned "0041" count as equal.
    const QString result = CodepointToCharacter(hex);
    QCOMPARE(result, expected);
    // Round trip: what comes back names the same code point, all digits kept.
    if (!result.isEmpty())
        QCOMPARE(CharacterToCodepoint(result).toInt(nullptr, 16), hex.toInt(nullptr, 16));
}

QTEST_GUILESS_MAIN(TestCodepoint)
#include "tst_codepoint.moc"
