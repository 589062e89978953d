/*
 * Parses captured tx and spot output into the glyph table's string columns. parseNamesAndBoxes, or
 * parseNamesAndBoxesRange per range, gives the columns their length. The code-point, metric and
 * VORG parses then write by GID into columns of glyphCount entries and drop what they cannot
 * place. chooseEmboxTop and computeVerticalOrigins read the box, bearing and origin columns
 * already filled. Hand-written scanners read metric entries and glyph lines, and NumberTexts lets
 * equal number texts share one QString.
 */
#include "glyphtable/glyphparse.h"

#include "glyphtable/glyphnumbers.h"

#include <QCoreApplication>
#include <QHash>

#include <limits>
#include <vector>

namespace {

// Metric values repeat endlessly (65,535 advance heights of "1000"): one
// shared text per distinct value saves hundreds of thousands of allocations.
// The views point into the tool output, which outlives the parse.
class NumberTexts
{
public:
    // Looks the view up first and stores a copy only for a new value, so each distinct text is
    // allocated once and every later equal value gets a QString sharing that copy.
    QString text(QStringView v)
    {
        auto it = m_texts.constFind(v);
        if (it == m_texts.constEnd())
            it = m_texts.insert(v, v.toString());
        return it.value();
    }

private:
    // Keyed by views into the tool output, so each parse builds its own NumberTexts and drops it
    // before that text goes away.
    QHash<QStringView, QString> m_texts;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Whole digits as a number, held below `cap` so a runaway index cannot wrap.
qint64 digitsValue(QStringView digits, qint64 cap = std::numeric_limits<int>::max())
{
    qint64 v = 0;
    for (QChar c : digits) {
        // Callers pass only digits, so each step adds 0 to 9. Testing after every step stops at
        // the first value past cap.
        v = v * 10 + (c.unicode() - u'0');
        if (v > cap)
            return cap;
    }
    return v;
}

// A number as the tools print them: -?[0-9.]+ with at least one digit.
bool isToolNumber(QStringView s)
{
    // '-' or '.' alone holds no digit and is refused, as is any text with another character.
    if (s.startsWith(u'-'))
        s = s.mid(1);
    if (s.isEmpty())
        return false;
    bool digit = false;
    for (QChar c : s) {
        if (isDigit(c))
            digit = true;
        else if (c != u'.')
            return false;
    }
    return digit;
}

bool isWholeNumber(QStringView s)
{
    if (s.startsWith(u'-'))
        s = s.mid(1);
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// One metrics entry "[i]={a,b}" or "[i]=b" found at `pos` (pointing at '[').
struct MetricEntry
{
    qint64 index = -1;
    QStringView first;  // advance (long metric) or bearing (bearing-only)
    QStringView second; // bearing of a long metric
    bool longMetric = false;
};

// Reads the entry at text[pos] == '['; returns the position after it, or
// pos + 1 when the text there is no entry (headings such as "[index]={...").
qsizetype readEntry(QStringView text, qsizetype pos, MetricEntry &e)
{
    const qsizetype n = text.size();
    qsizetype i = pos + 1;
    const qsizetype d0 = i;
    while (i < n && isDigit(text[i]))
        ++i;
    // Needs at least one digit and then "]=": "[index]={" fails at once, and a '[' near the end
    // has no room for "]=".
    if (i == d0 || i + 1 >= n || text[i] != u']' || text[i + 1] != u'=')
        return pos + 1;
    // The entry is reset here. A later failure returns pos + 1, which tells forEachEntry to ignore
    // whatever was written.
    e = MetricEntry{};
    e.index = digitsValue(text.mid(d0, i - d0));
    i += 2;
    // Takes an optional '-' and then digits and dots, moving j past them so reading continues
    // right after the number.
    auto readNumber = [&](qsizetype &j) {
        const qsizetype s = j;
        if (j < n && text[j] == u'-')
            ++j;
        while (j < n && (isDigit(text[j]) || text[j] == u'.'))
            ++j;
        return text.mid(s, j - s);
    };
    // "[12]={600,50}" gives index 12, first "600", second "50", and returns the position after
    // '}'. Each number must be followed by its exact separator or the entry is refused.
    if (i < n && text[i] == u'{') {
        ++i;
        e.first = readNumber(i);
        if (i >= n || text[i] != u',' || !isToolNumber(e.first))
            return pos + 1;
        ++i;
        e.second = readNumber(i);
        if (i >= n || text[i] != u'}' || !isToolNumber(e.second))
            return pos + 1;
        e.longMetric = true;
        return i + 1;
    }
    // The short form "[3]=45" has one number and no closing mark, so the position after its last
    // digit is returned.
    e.first = readNumber(i);
    if (!isToolNumber(e.first))
        return pos + 1;
    return i;
}

template<typename F>
void forEachEntry(QStringView text, F &&f)
{
    qsizetype pos = text.indexOf(u'[');
    while (pos >= 0 && pos < text.size()) {
        MetricEntry e;
        const qsizetype next = readEntry(text, pos, e);
        // A refused read returns pos + 1 and a real entry spans at least five characters, which
        // tells them apart. The search resumes after the entry, or one character past a stray '['.
        if (next > pos + 1)
            f(e);
        pos = text.indexOf(u'[', next);
    }
}

} // namespace

namespace {

struct GlyphLine
{
    QStringView name, box[4];
};

// The GID of a line "glyph[12] {...}}" and where its fields start, or -1
// when the line is not of that form.
qint64 glyphLineGid(QStringView line, qsizetype &fieldsAt)
{
    // For "glyph[12] {A,0x0041,600,{10,0,590,700}}" the digits end at 8 and "] {" follows, so
    // fieldsAt becomes 11 and the GID is 12. The closing "}}" is required up front.
    if (!line.startsWith(u"glyph[") || !line.endsWith(u"}}"))
        return -1;
    qsizetype i = 6;
    while (i < line.size() && isDigit(line[i]))
        ++i;
    if (i == 6 || !line.mid(i).startsWith(u"] {"))
        return -1;
    fieldsAt = i + 3;
    return digitsValue(line.mid(6, i - 6));
}

// "name,f2,f3,{xMin,yMin,xMax,yMax}}" with the name taken greedily; null when
// the fields read, else what is wrong with them (a sentence to translate,
// with the line number as %1 and the glyph expected there as %2).
const char *readGlyphFields(QStringView line, qsizetype fieldsAt, GlyphLine &g)
{
    static const char *const malformedBox =
        QT_TRANSLATE_NOOP("Glyvora", "line %1 of the glyph listing has a malformed box (glyph %2 expected)");
    // Drops the closing "}}", so the line above gives "A,0x0041,600,{10,0,590,700".
    const QStringView inner = line.mid(fieldsAt, line.size() - fieldsAt - 2);
    const qsizetype brace = inner.lastIndexOf(u'{');
    // The last '{' opens the box, so a brace inside the name is passed over. It must follow a
    // comma with at least one character before that comma.
    if (brace < 1 || inner[brace - 1] != u',')
        return QT_TRANSLATE_NOOP("Glyvora", "line %1 of the glyph listing has no box (glyph %2 expected)");
    const QStringView head = inner.first(brace - 1);
    const QStringView boxText = inner.mid(brace + 1);
    // The two last commas of the head bound the two middle fields, and everything before the
    // earlier one is the name: "a,b,0x0041,600" gives the name "a,b".
    const qsizetype c3 = head.lastIndexOf(u',');
    const qsizetype c2 = c3 < 0 ? -1 : head.first(c3).lastIndexOf(u',');
    if (c2 < 0)
        return QT_TRANSLATE_NOOP("Glyvora", "line %1 of the glyph listing has too few fields (glyph %2 expected)");
    g.name = head.first(c2);
    int k = 0;
    // Exactly four tool numbers are required. A fifth token or a non-number refuses the box, and
    // fewer than four is caught after the loop.
    for (QStringView v : boxText.tokenize(u',')) {
        if (k == 4 || !isToolNumber(v))
            return malformedBox;
        g.box[k++] = v;
    }
    if (k != 4)
        return malformedBox;
    return nullptr;
}

} // namespace

int GlyphParse::parseNamesAndBoxes(QStringView output, bool isCID, int glyphCount, GlyphTable &table,
                                   QString *problem)
{
    std::vector<GlyphLine> glyphs;
    // The table is cleared before anything is read and fail clears it again, so a refused listing
    // never leaves a partial table.
    table.clear();
    auto fail = [&](const QString &why) {
        if (problem)
            *problem = why;
        table.clear();
        return InvalidListing;
    };
    // A count above the limit is refused before any line is read; -1, the unknown count, passes.
    if (glyphCount > MaxGlyphCount)
        return fail(QCoreApplication::translate("Glyvora", "the font claims %1 glyphs").arg(glyphCount));

    // Exactly one line per glyph, glyph[0] to glyph[n-1] in order, after the
    // heading. Text the font supplies (a glyph name holding a line feed) can
    // make tx print lines of its own; anything but that exact sequence is
    // refused rather than read into a short or shifted table.
    qsizetype lineNumber = 0;
    bool headingSeen = false;
    for (QStringView line : output.tokenize(u'\n')) {
        // Counted before blank lines are skipped, so the number in a message is the line's place
        // in the output.
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Only one heading is taken, and only before the first glyph line; a later "### " line
        // fails as not a glyph line.
        if (!headingSeen && glyphs.empty() && line.startsWith(u"### ")) {
            headingSeen = true;
            continue;
        }
        const int expected = int(glyphs.size());
        const auto bad = [&](const char *why) {
            return fail(QCoreApplication::translate("Glyvora", why).arg(lineNumber).arg(expected));
        };
        qsizetype fieldsAt = 0;
        const qint64 gid = glyphLineGid(line, fieldsAt);
        if (gid < 0)
            return bad(QT_TRANSLATE_NOOP("Glyvora", "line %1 of the glyph listing is not a glyph line (glyph %2 expected)"));
        // GIDs must run 0, 1, 2 and so on with no gap or repeat: each line's GID must equal the
        // number of glyphs read so far.
        if (gid != expected)
            return bad(QT_TRANSLATE_NOOP("Glyvora", "line %1 of the glyph listing lists another glyph (glyph %2 expected)"));
        // Refuses a line past the known count, or past MaxGlyphCount in any case, before it is
        // stored.
        if (expected >= MaxGlyphCount || (glyphCount >= 0 && expected >= glyphCount))
            return bad(QT_TRANSLATE_NOOP("Glyvora",
                                         "line %1 of the glyph listing lists a glyph past the font's glyph count "
                                         "(glyph %2 expected)"));
        GlyphLine g;
        if (const char *what = readGlyphFields(line, fieldsAt, g))
            return bad(what);
        glyphs.push_back(g);
    }
    const int listed = int(glyphs.size());
    // Also refuses a listing that ends early. With an unknown count, any length within the limit
    // is taken.
    if (glyphCount >= 0 && listed != glyphCount)
        return fail(QCoreApplication::translate("Glyvora", "the glyph listing ends after %1 glyphs; the font has %2")
                        .arg(listed)
                        .arg(glyphCount));

    table.resizeAll(listed);
    NumberTexts numbers;
    for (int gid = 0; gid < listed; ++gid) {
        const GlyphLine &g = glyphs[size_t(gid)];
        // CID-keyed names get the "CID+" prefix, so "2" becomes "CID+2". Box texts go through
        // NumberTexts, so repeated values such as "0" share storage.
        table.arr_Name[gid] = isCID ? QStringLiteral("CID+").append(g.name) : g.name.toString();
        table.arr_xMin[gid] = numbers.text(g.box[0]);
        table.arr_yMin[gid] = numbers.text(g.box[1]);
        table.arr_xMax[gid] = numbers.text(g.box[2]);
        table.arr_yMax[gid] = numbers.text(g.box[3]);
    }
    if (problem)
        problem->clear();
    // Three glyphs return 2, and a face with no glyph lines returns -1; problem is emptied on
    // success.
    return listed - 1;
}

bool GlyphParse::parseNamesAndBoxesRange(QStringView output, int first, int last, bool isCID, NamesAndBoxes &part)
{
    part = NamesAndBoxes();
    part.namesCID = isCID;
    // The text must end in a line feed, so the indexOf below always finds one and headingEnd is
    // never -1.
    if (first < 0 || last < first || last >= MaxGlyphCount || !output.endsWith(u'\n'))
        return false;
    const qsizetype headingEnd = output.indexOf(u'\n');
    if (!output.startsWith(u"### "))
        return false;
    const int count = last - first + 1;
    for (QStringList *column : {&part.name, &part.xMin, &part.yMin, &part.xMax, &part.yMax})
        column->reserve(count);
    NumberTexts numbers;
    int expected = first;
    // The last line feed ends the output: the empty text after it is no line.
    for (QStringView line : output.sliced(headingEnd + 1).chopped(1).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        qsizetype fieldsAt = 0;
        GlyphLine g;
        // Reading stops on a line past last, a wrong or missing GID, or bad fields. A blank line
        // has no GID here, so it ends the read too.
        if (expected > last || glyphLineGid(line, fieldsAt) != expected || readGlyphFields(line, fieldsAt, g))
            return false;
        part.name.append(isCID ? QStringLiteral("CID+").append(g.name) : g.name.toString());
        part.xMin.append(numbers.text(g.box[0]));
        part.yMin.append(numbers.text(g.box[1]));
        part.xMax.append(numbers.text(g.box[2]));
        part.yMax.append(numbers.text(g.box[3]));
        ++expected;
    }
    // A range that stops short, for example ending at glyph[last - 1], leaves expected at last and
    // fails here.
    return expected == last + 1;
}

void GlyphParse::parseCodepoints(QStringView output, GlyphTable &table)
{
    parseCodepoints(output, table.glyphCount(), table.arr_codepoint);
}

void GlyphParse::parseCodepoints(QStringView output, int glyphCount, QStringList &codepoints)
{
    QString line;
    for (QStringView raw : output.tokenize(u'\n')) {
        // Blanks may stand anywhere in a mapping line.
        line.clear();
        for (QChar c : raw)
            if (c != u' ' && c != u'\t' && c != u'\r')
                line.append(c);
        if (!line.startsWith(u'['))
            continue;
        const qsizetype close = line.indexOf(u']');
        // close < 2 requires at least one hex digit between the brackets, and '=' must follow ']'
        // directly.
        if (close < 2 || close + 1 >= line.size() || line[close + 1] != u'=')
            continue;
        QStringView hex = QStringView(line).mid(1, close - 1);
        bool ok = true;
        for (QChar c : hex)
            ok = ok && isHexDigit(c);
        if (!ok)
            continue;
        const QStringView gidText = QStringView(line).mid(close + 2);
        // Only a non-negative whole GID counts. digitsValue caps a huge one at int's maximum,
        // which the check below then drops.
        if (gidText.isEmpty() || !isWholeNumber(gidText) || gidText.startsWith(u'-'))
            continue;
        const qint64 gid = digitsValue(gidText);
        if (gid >= glyphCount)
            continue;
        // Leading zeros are removed so the text can be measured: "0001F600" becomes "1F600" and
        // "0000" becomes the empty text.
        while (hex.startsWith(u'0'))
            hex = hex.mid(1);
        // Only one or two digits can be below 0x20. The empty text of U+0000 converts to 0 and is
        // skipped, as "1F" (31) is.
        if (hex.size() <= 2 && hex.toUInt(nullptr, 16) < 0x20)
            continue; // control characters are never listed
        QString &cell = codepoints[gid];
        if (!cell.isEmpty())
            cell += u',';
        cell += u"U+";
        // Pads to four digits, so "41" becomes "U+0041" while "1F600" stays "U+1F600"; a glyph's
        // code points join with commas in output order.
        for (qsizetype pad = hex.size(); pad < 4; ++pad)
            cell += u'0';
        cell += hex;
    }
}

void GlyphParse::parseAdvanceWidths(QStringView output, GlyphTable &table)
{
    parseAdvanceWidths(output, table.glyphCount(), table.arr_advanceWidth);
}

void GlyphParse::parseAdvanceWidths(QStringView output, int glyphCount, QStringList &advanceWidths)
{
    // Reading starts at the first "[0]=" entry, past the preamble, and stops at the next "---", so
    // later sections are not read as advances.
    const qsizetype start = output.indexOf(u"[0]=");
    if (start < 0)
        return;
    qsizetype end = output.indexOf(u"---", start);
    if (end < 0)
        end = output.size();
    qint64 lastIndex = -1;
    QString lastAdvance;
    NumberTexts numbers;
    forEachEntry(output.mid(start, end - start), [&](const MetricEntry &e) {
        // Only long metrics count here; a bare "[i]=b" entry and an index past the table are
        // ignored.
        if (!e.longMetric || e.index < 0 || e.index >= glyphCount)
            return;
        advanceWidths[e.index] = numbers.text(e.first);
        // The highest index seen is kept rather than the last one read, so the fill below starts
        // after the largest long metric whatever the entry order.
        if (e.index > lastIndex) {
            lastIndex = e.index;
            lastAdvance = advanceWidths[e.index];
        }
    });
    if (lastIndex < 0)
        return;
    // With glyphCount 10 and a last long metric at index 3 with advance 500, GIDs 4 to 9 all get
    // "500".
    for (int gid = int(lastIndex) + 1; gid < glyphCount; ++gid)
        advanceWidths[gid] = lastAdvance;
}

void GlyphParse::parseVerticalMetrics(QStringView output, GlyphTable &table)
{
    parseVerticalMetrics(output, table.glyphCount(), table.arr_advanceHeight, table.arr_vmtxTSB);
}

void GlyphParse::parseVerticalMetrics(QStringView output, int glyphCount, QStringList &advanceHeights,
                                      QStringList &tsbs)
{
    // Without the heading, the whole output is read as long metrics and no bearing-only glyph is
    // filled.
    const qsizetype heading = output.indexOf(u"--- topSideBearing");
    const QStringView longPart = heading < 0 ? output : output.first(heading);
    qint64 lastIndex = -1;
    QString lastAdvance;
    NumberTexts numbers;
    forEachEntry(longPart, [&](const MetricEntry &e) {
        if (!e.longMetric || e.index < 0 || e.index >= glyphCount)
            return;
        advanceHeights[e.index] = numbers.text(e.first);
        tsbs[e.index] = numbers.text(e.second);
        if (e.index > lastIndex) {
            lastIndex = e.index;
            lastAdvance = advanceHeights[e.index];
        }
    });
    // Bearing entries are numbered from the glyph after the last long metric, so without a long
    // metric there is nothing to place them by.
    if (heading < 0 || lastIndex < 0)
        return;
    QStringView bearingPart = output.mid(heading);
    const qsizetype eol = bearingPart.indexOf(u'\n');
    // Reading starts after the heading's own line, so the heading is not scanned for entries. A
    // heading with no line feed after it leaves nothing to read.
    bearingPart = eol < 0 ? QStringView() : bearingPart.mid(eol + 1);
    forEachEntry(bearingPart, [&](const MetricEntry &e) {
        if (e.longMetric)
            return;
        // With the last long metric at index 4, "[0]=30" gives GID 5 the last advance height and a
        // top bearing of 30.
        const qint64 gid = lastIndex + 1 + e.index;
        if (gid < 0 || gid >= glyphCount)
            return;
        advanceHeights[gid] = lastAdvance;
        tsbs[gid] = numbers.text(e.first);
    });
}

int GlyphParse::parseVORG(QStringView output, GlyphTable &table)
{
    return parseVORG(output, table.glyphCount(), table.arr_VORG);
}

int GlyphParse::parseVORG(QStringView output, int glyphCount, QStringList &origins)
{
    int records = 0;
    for (QStringView line : output.tokenize(u'\n')) {
        line = line.trimmed();
        // Read from the end, "@ gid = value", so a glyph name holding '@' or
        // '=' cannot shift the fields.
        const qsizetype eq = line.lastIndexOf(u'=');
        if (eq < 0)
            continue;
        QStringView left = line.first(eq).trimmed();
        qsizetype d = left.size();
        // Walks back over the digits before '=': "uni4E01 @3" gives gidText "3" and leaves
        // "uni4E01 @", which must end in '@'.
        while (d > 0 && isDigit(left[d - 1]))
            --d;
        if (d == left.size())
            continue;
        const QStringView gidText = left.mid(d);
        left = left.first(d).trimmed();
        if (!left.endsWith(u'@'))
            continue;
        // Counted once the form matches, even when the value is not a whole number or the GID lies
        // past the table.
        ++records;
        const QStringView value = line.mid(eq + 1).trimmed();
        const qint64 gid = digitsValue(gidText);
        if (!isWholeNumber(value) || gid < 0 || gid >= glyphCount)
            continue;
        origins[gid] = value.toString();
    }
    return records;
}

GlyphParse::EmboxTop GlyphParse::chooseEmboxTop(const QString &horizAxis_idtp, const QString &horizAxis_ideo,
                                                const QString &RealUPM, const QString &RealTypoAscender)
{
    if (!horizAxis_idtp.isEmpty())
        return {horizAxis_idtp, QStringLiteral("BASE.horizAxis.idtp")};
    if (!horizAxis_ideo.isEmpty()) {
        // Both texts are read as leading numbers, so an ideo of -120 and a UPM of 1000 give "880".
        const double sum = GlyphNumbers::leadingNumber(horizAxis_ideo) + GlyphNumbers::leadingNumber(RealUPM);
        return {GlyphNumbers::formatNumber(sum), QStringLiteral("BASE.horizAxis.ideo + UPM")};
    }
    return {RealTypoAscender, QStringLiteral("OS/2.TypoAscender")};
}

void GlyphParse::computeVerticalOrigins(GlyphTable &table, const QString &emboxTop)
{
    using GlyphNumbers::leadingNumber;
    // An empty or non-numeric em-box top reads as 0, as does every field read here.
    const double e = leadingNumber(emboxTop);
    for (int k = 0; k < table.glyphCount(); ++k) {
        // The test is on the sum on purpose: a box such as -100,-50,100,50
        // counts as no outline too.
        const double s = leadingNumber(table.arr_xMax.at(k)) + leadingNumber(table.arr_yMax.at(k))
                         + leadingNumber(table.arr_xMin.at(k)) + leadingNumber(table.arr_yMin.at(k));
        if (s == 0)
            continue;
        // tsb 50 and yMax 830 give 880. That value is written only when the em-box top is not also
        // 880; otherwise the glyph's entry is left as it was.
        const double o = leadingNumber(table.arr_vmtxTSB.at(k)) + leadingNumber(table.arr_yMax.at(k));
        if (o != e)
            table.arr_VORG[k] = GlyphNumbers::formatNumber(o);
    }
}

QStringList GlyphParse::exclusionCodePoint()
{
    QStringList list;
    list.reserve(32);
    // Index i holds the text that parseCodepoints keeps for code point i once zeros are stripped:
    // index 0 is empty, 10 is "A" and 31 is "1F".
    list << QString();
    for (int i = 1; i < 32; ++i)
        list << QString::number(i, 16).toUpper();
    return list;
}
