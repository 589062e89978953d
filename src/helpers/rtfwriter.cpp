#include "helpers/rtfwriter.h"
#include "helpers/savefile.h"

#include <cmath>

namespace {

void appendUnicode(QByteArray &out, char16_t unit)
{
    // RTF numbers are signed 16-bit: U+FEFF is \u-257, never \u65279. The
    // "?" is the one fallback character \uc1 announces, and it also ends the
    // number so a digit that follows cannot join it.
    out += "\\u";
    out += QByteArray::number(int(qint16(unit)));
    out += '?';
}

// Text as RTF characters: running text, or a name in the font table.
void appendTextUnits(QByteArray &out, QStringView text, bool inFontTable)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUnicode(out, u);
            appendUnicode(out, text[i + 1].unicode());
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u)) {
            appendUnicode(out, 0xFFFD);
            continue;
        }
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out += '\\';
            out += char(u);
            continue;
        case 0x0000:
            continue;
        default:
            break;
        }
        if (inFontTable) {
            // A ";" ends the entry and a line break has no place in a name.
            if (u == u';' || u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029)
                continue;
        } else {
            // Control words end with a blank, which the reader swallows: a
            // blank in the text after one stays a separate character.
            switch (u) {
            case u'\t':
                out += "\\tab ";
                continue;
            case u'\n':
            case u'\r':
            case 0x2029:
                out += "\\par ";
                continue;
            case 0x2028:
                out += "\\line ";
                continue;
            default:
                break;
            }
        }
        if (u >= 0x20 && u < 0x7F)
            out += char(u);
        else
            appendUnicode(out, u);
    }
}

// RTF numbers are 16-bit; a size outside 1 to 1,600 points (or not a number
// at all) would overflow the control word.
double clampPoints(double points)
{
    if (!(points >= 1))
        return 1;
    return points > 1600 ? 1600 : points;
}

} // namespace

QByteArray RtfWriter::rtfDocument(const QString &text, const Style &style)
{
    QByteArray out;
    out.reserve(128 + text.size() * 2);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    out += "{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    appendTextUnits(out, style.fontName, true);
    out += ";}}\n";
    out += "\\pard\\plain";
    const double size = clampPoints(style.pointSize);
    if (style.lineSpacing > 0) {
        // \sl with \slmult0 is the distance from line to line in twips.
        out += "\\sl";
        out += QByteArray::number(std::lround(clampPoints(size + style.lineSpacing) * 20));
        out += "\\slmult0";
    }
    out += "\\f0\\fs";
    out += QByteArray::number(std::lround(size * 2));
    out += ' ';
    appendTextUnits(out, text, false);
    out += "}\n";
    return out;
}

RtfWriter::SaveResult RtfWriter::saveFile(const QString &path, const QByteArray &bytes)
{
    // Every write checked: a disk that fills part way must not leave a
    // cut-off document in place of the old one, reported as saved.
    const SaveFile::Result result = SaveFile::writeAtomically(path, bytes);
    return {result.saved, result.reason};
}
