/*
 * Turns the text that the spot and tx tools print into record fields and small value structs, and
 * reads a face's maxp glyph count and CFF tables directly through FreeType. The head, OS/2 and
 * hhea readers remove blanks and then pick each number with a lookbehind pattern. readTxDump and
 * the version and cmap readers only accept a value that sits on its own record line, and
 * readTxDump refuses a key it sees more than once. readBASE finds axis rows by their key. No
 * function keeps state, so each can run on its own dump in any order.
 */
#include "fontinfo/recorddump.h"

#include "helpers/regexhelpers.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace RecordDump {

namespace {

// The value of the one line "<key><blanks><value>"; `count` says how many
// such lines the dump holds.
QString keyValue(const QString &dump, const QString &key, int &count)
{
    // The key is escaped so the dots in "sup.nGlyphs" match only dots. At least one blank must
    // follow the key, and a trailing \r is left out of the value, so "sup.nGlyphs   42\r" yields
    // "42".
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("[ \\t]+(.*?)\\r?$"),
                                QRegularExpression::MultilineOption);
    QString value;
    count = 0;
    auto it = re.globalMatch(dump);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Every match is counted but only the first value is kept; a count of 2 lets the caller
        // reject a line forged by text inside the font.
        if (++count == 1)
            value = m.captured(1);
    }
    return value;
}

QString quoted(const QString &value)
{
    // cid.Registry "Adobe": the text between the quotes.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    // Empty for an unquoted value and for a lone '"'; readTxDump then leaves ROS empty.
    return QString();
}

} // namespace

namespace {

// Returns the first match of `pattern` in text that has already had its blanks removed.
QString metric(const QString &compact, const char *pattern)
{
    return RegexHelpers::RegExMBS_MatchStr(compact, QString::fromLatin1(pattern), 0, true);
}

QString withoutBlanks(const QString &text)
{
    // Only spaces are removed, so "unitsPerEm        =2048" becomes "unitsPerEm=2048" and the
    // lookbehind "unitsPerEm=" then yields "2048".
    return StringHelpers::ReplaceAllBFast(text, QStringLiteral(" "), QString());
}

} // namespace

void readHead(FontRecord &r, const QString &dump)
{
    const QString t = withoutBlanks(dump);
    r.RealUPM = metric(t, "(?<=unitsPerEm=)\\d+");
    // [-\d]+ keeps the sign, so "xMin=-143" gives "-143".
    r.RealFontBBox_xMin = metric(t, "(?<=xMin=)[-\\d]+");
    r.RealFontBBox_yMin = metric(t, "(?<=yMin=)[-\\d]+");
    r.RealFontBBox_xMax = metric(t, "(?<=xMax=)[-\\d]+");
    r.RealFontBBox_yMax = metric(t, "(?<=yMax=)[-\\d]+");
}

void readOS2(FontRecord &r, const QString &dump)
{
    const QString t = withoutBlanks(dump);
    r.RealTypoAscender = metric(t, "(?<=TypoAscender=)[-\\d]+");
    r.RealTypoDescender = metric(t, "(?<=TypoDescender=)[-\\d]+");
    r.RealxHeight = metric(t, "(?<=xHeight=)[-\\d]+");
    r.RealCapHeight = metric(t, "(?<=capHeight=)[-\\d]+");
    r.RealWinAscent = metric(t, "(?<=windowsAscent=)[-\\d]+");
    r.RealWinDescent = metric(t, "(?<=windowsDescent=)[-\\d]+");
}

void readHhea(FontRecord &r, const QString &dump)
{
    const QString t = withoutBlanks(dump);
    r.RealAscender = metric(t, "(?<=ascender=)[-\\d]+");
    r.RealDescender = metric(t, "(?<=descender=)[-\\d]+");
}

QStringList memberOffsets(const QString &header)
{
    QStringList offsets;
    // Once blanks are removed, "[0]=00000034 [1]=00000140" splits at '[' into "", "0]=00000034"
    // and "1]=00000140". Each piece must end in hex digits right after "digit]=".
    const QStringList pieces = withoutBlanks(header).split(QLatin1Char('['));
    for (const QString &piece : pieces) {
        const QString offset =
            RegexHelpers::RegExMBS_MatchStr(piece, QStringLiteral("(?<=\\d]=)[0-9A-Fa-f]+$"), 0, true);
        // Pieces that do not match, such as the empty one before the first '[', add nothing.
        if (!offset.isEmpty())
            offsets << offset;
    }
    return offsets;
}

TxDumpValues readTxDump(const QString &dump)
{
    TxDumpValues v;
    int typeCount = 0;
    int glyphsCount = 0;
    const QString type = keyValue(dump, QStringLiteral("sup.srcFontType"), typeCount);
    const QString glyphs = keyValue(dump, QStringLiteral("sup.nGlyphs"), glyphsCount);
    // Both keys must appear exactly once. The "holds no" text is chosen only when neither key
    // appears at all.
    if (typeCount != 1 || glyphsCount != 1) {
        v.problem = typeCount + glyphsCount == 0
            ? QCoreApplication::translate("Glyvora", "the font dump holds no font type or glyph count")
            : QCoreApplication::translate("Glyvora", "the font dump repeats its font type or glyph count "
                                                     "(text in the font forges lines)");
        return v;
    }
    v.FontType = type.trimmed();
    v.TotalGlyphs = glyphs.trimmed();
    // Any font type that contains "cid-keyed" counts as CID-keyed.
    v.isCID = v.FontType.contains(QStringLiteral("cid-keyed"));
    if (v.isCID) {
        int r = 0, o = 0, s = 0;
        const QString R = keyValue(dump, QStringLiteral("cid.Registry"), r);
        const QString O = keyValue(dump, QStringLiteral("cid.Ordering"), o);
        const QString S = keyValue(dump, QStringLiteral("cid.Supplement"), s);
        // A repeated registry, ordering or supplement throws away the font type and glyph count as
        // well, so every value is empty when problem is set.
        if (r > 1 || o > 1 || s > 1) {
            v = TxDumpValues();
            v.problem = QCoreApplication::translate("Glyvora", "the font dump repeats its registry, ordering or supplement");
            return v;
        }
        // The parts are joined only when each appears once and the registry is quoted. For
        // example, Registry "Adobe", Ordering "Japan1" and Supplement 6 give "Adobe-Japan1-6".
        if (r == 1 && o == 1 && s == 1 && !quoted(R).isEmpty())
            v.ROS = quoted(R) + QLatin1Char('-') + quoted(O) + QLatin1Char('-') + S.trimmed();
    }
    return v;
}

QString readFontVersion(const QString &nameDump)
{
    // [ 2]={ 1, 0,   0,   5,  13,000c} [000c]=<Version 1>2 x>
    static const QRegularExpression mac(
        QStringLiteral("^\\[\\s*\\d+\\]=\\{ 1, 0,   0,   5,[^}\\n]*\\} \\[[0-9a-fA-F]+\\]=<(.*)>\\r?$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression windows(
        QStringLiteral("^\\[\\s*\\d+\\]=\\{ 3, 1, 409,   5,[^}\\n]*\\} \\[[0-9a-fA-F]+\\]=<(.*)>\\r?$"),
        QRegularExpression::MultilineOption);
    // The Macintosh record wins over the Windows one wherever each sits in the dump.
    for (const QRegularExpression *re : {&mac, &windows}) {
        const QRegularExpressionMatch m = re->match(nameDump);
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

QString chooseCMapIndex(const QString &listing)
{
    // The full-repertoire subtables come first: a font with (3,1) and (3,10)
    // subtables would otherwise lose every code point above U+FFFF.
    static const char *const rows[] = {
        "^\\[\\s*\\d+\\]=\\{Unicode,UTF-32,Default\\}",
        "^\\[\\s*\\d+\\]=\\{Microsoft,Unicode UCS-4,--vers--\\}",
        "^\\[\\s*\\d+\\]=\\{Unicode,UTF-16 BMP,Default\\}",
        "^\\[\\s*\\d+\\]=\\{Microsoft,Unicode BMP only,--vers--\\}",
    };
    for (const char *row : rows) {
        // The matched text starts at the row's bracket, for example "[
        // 3]={Unicode,UTF-32,Default}", so its first digit run below is the subtable index "3".
        const QString line = RegexHelpers::RegExMBS_MatchStr(listing, QString::fromLatin1(row), 0, false);
        if (line.isEmpty())
            continue;
        const QString index = RegexHelpers::RegExMBS_MatchStr(line, QStringLiteral("\\d+"), 0, false);
        if (!index.isEmpty())
            return index;
    }
    // A listing with no Unicode subtable falls back to subtable "0".
    return QStringLiteral("0");
}

namespace {

// The cells after a line's key, split at white space, without the angle
// brackets spot puts around the default baseline.
QStringList cellsOf(QString rest)
{
    // For example, " -120 <0> 880" gives "-120", "0" and "880".
    rest.remove(QLatin1Char('<'));
    rest.remove(QLatin1Char('>'));
    return rest.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString valueFor(const QStringList &tags, const QStringList &values, const QString &tag)
{
    // Tags and values are matched by position. A tag that is missing, or one with no value at its
    // position, gives an empty string.
    const qsizetype i = tags.indexOf(tag);
    return (i >= 0 && i < values.size()) ? values.at(i) : QString();
}

} // namespace

void readBASE(FontRecord &r, const QString &stdOut, const QString &stdErr)
{
    const QString warning = QStringLiteral("WARNING");
    // A warning clears all four flags but leaves the record's axis values as they were.
    if (StringHelpers::IsInStrBFast(stdOut, warning) || StringHelpers::IsInStrBFast(stdErr, warning)) {
        r.has_BASE = r.has_BASE_ICF = r.has_BASE_Embox = r.has_BASE_romn = false;
        return;
    }
    r.has_BASE = true;

    // Rows are placed by their key, not by their position: spot prints a
    // script row per script, and a blank line between the axes when an axis
    // has only one script. The first script row of an axis is taken (DFLT
    // when there is one, since script records come in tag order); its script
    // tag is not a value.
    QStringList tags[2];
    QStringList values[2];
    bool haveTags[2] = {false, false};
    bool haveValues[2] = {false, false};
    const QStringList lines = stdOut.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        for (int axis = 0; axis < 2; ++axis) {
            const QString prefix = axis == 0 ? QStringLiteral("horizAxis.") : QStringLiteral("vertAxis.");
            if (!line.startsWith(prefix))
                continue;
            const QString rest = line.mid(prefix.size());
            const QString tagKey = QStringLiteral("BaseTagList");
            const QString scriptKey = QStringLiteral("BaseScriptList");
            // The key must be followed by white space, so a longer key that only begins with
            // "BaseTagList" is not taken as the tag row.
            if (rest.startsWith(tagKey) && rest.size() > tagKey.size() && rest.at(tagKey.size()).isSpace()) {
                if (!haveTags[axis]) {
                    tags[axis] = cellsOf(rest.mid(tagKey.size()));
                    haveTags[axis] = true;
                }
            } else if (rest.startsWith(scriptKey) && rest.size() > scriptKey.size()
                       && rest.at(scriptKey.size()).isSpace()) {
                if (!haveValues[axis]) {
                    // The script row's first cell is its script tag, so a row "DFLT -120 <0>"
                    // leaves "-120" and "0" as values.
                    QStringList cells = rest.mid(scriptKey.size()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    if (!cells.isEmpty())
                        cells.removeFirst(); // the script tag
                    values[axis] = cellsOf(cells.join(QLatin1Char(' ')));
                    haveValues[axis] = true;
                }
            }
        }
    }

    r.horizAxis_icfb = valueFor(tags[0], values[0], QStringLiteral("icfb"));
    r.horizAxis_icft = valueFor(tags[0], values[0], QStringLiteral("icft"));
    r.vertAxis_icfb = valueFor(tags[1], values[1], QStringLiteral("icfb"));
    r.vertAxis_icft = valueFor(tags[1], values[1], QStringLiteral("icft"));
    // The ICF flag only looks at the horizontal icfb value, while Embox and romn below need a
    // value on both axes.
    r.has_BASE_ICF = !r.horizAxis_icfb.isEmpty();
    r.horizAxis_ideo = valueFor(tags[0], values[0], QStringLiteral("ideo"));
    r.horizAxis_idtp = valueFor(tags[0], values[0], QStringLiteral("idtp"));
    r.vertAxis_ideo = valueFor(tags[1], values[1], QStringLiteral("ideo"));
    r.vertAxis_idtp = valueFor(tags[1], values[1], QStringLiteral("idtp"));
    r.has_BASE_Embox = !r.horizAxis_ideo.isEmpty() && !r.vertAxis_ideo.isEmpty();
    r.horizAxis_romn = valueFor(tags[0], values[0], QStringLiteral("romn"));
    r.vertAxis_romn = valueFor(tags[1], values[1], QStringLiteral("romn"));
    r.has_BASE_romn = !r.horizAxis_romn.isEmpty() && !r.vertAxis_romn.isEmpty();
}

FaceFacts faceFacts(const QByteArray &path, int faceIndex)
{
    FaceFacts facts;
    // An empty path or a negative index returns the defaults (-1, false) without calling FreeType.
    if (path.isEmpty() || faceIndex < 0)
        return facts;
    FT_Library library = nullptr;
    // Each call has a library of its own, freed below, so calls share no FreeType state.
    if (FT_Init_FreeType(&library) != 0)
        return facts;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.constData(), faceIndex, &face) == 0) {
        // maxp itself, not FreeType's num_glyphs, which a CFF face may take
        // from its own table.
        FT_ULong length = 0;
        // With a null buffer, the first call only reports the table's length. Six bytes are needed
        // because numGlyphs is the big-endian 16-bit field at offset 4.
        if (FT_Load_Sfnt_Table(face, TTAG_maxp, 0, nullptr, &length) == 0 && length >= 6) {
            unsigned char head[6];
            FT_ULong six = 6;
            if (FT_Load_Sfnt_Table(face, TTAG_maxp, 0, head, &six) == 0)
                facts.glyphCount = (qint64(head[4]) << 8) | head[5];
        }
        // TTAG_CFF is 'CFF '. A non-empty table of either kind sets the flag.
        for (const FT_ULong tag : {TTAG_CFF, TTAG_CFF2}) {
            length = 0;
            if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0)
                facts.cffOutlines = true;
        }
        // The face is freed only when it was opened; the library is freed in every case.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return facts;
}

} // namespace RecordDump
