#include "glyphtable/glyphsearch.h"
#include "glyphtable/glyphsearchindex.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace GlyphSearch {

namespace {

using Number = GlyphSearchIndex::Number;

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// How one matcher reads its keys: a single key (the text as typed), or an
// ascending range of numbers.
struct Matcher
{
    bool hexRanges = false;
    std::function<void(QStringView key, std::vector<int> &out)> single;
    std::function<void(const Number &lo, const Number &hi, std::vector<int> &out)> range;
};

// Splits the normalised text into terms and the terms into keys, feeding
// each to the matcher in order. A term with one hyphen is a range: reversed
// or equal ends name their two pieces as typed; with more hyphens every piece
// is a key of its own. Ranges are never written out as keys.
std::vector<int> runTerms(const QString &normalised, const Matcher &m)
{
    std::vector<int> out;
    for (QStringView term : QStringView(normalised).tokenize(u',')) {
        if (!term.contains(u'-')) {
            m.single(term, out);
            continue;
        }
        const QList<QStringView> pieces = term.split(u'-');
        if (pieces.size() != 2) {
            for (QStringView piece : pieces)
                m.single(piece, out);
            continue;
        }
        const Number lo = GlyphSearchIndex::leadingNumber(pieces[0], m.hexRanges);
        const Number hi = GlyphSearchIndex::leadingNumber(pieces[1], m.hexRanges);
        if (lo < hi) {
            m.range(lo, hi, out);
        } else {
            m.single(pieces[0], out);
            m.single(pieces[1], out);
        }
    }
    return out;
}

// Text with en and em dashes made hyphens (when asked), each run of space
// separators made one comma, and each run of commas one comma.
QString commaSeparated(const QString &text, bool dashesToHyphens)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        QChar put = c;
        if (c.category() == QChar::Separator_Space)
            put = u',';
        else if (dashesToHyphens && (c == QChar(0x2013) || c == QChar(0x2014)))
            put = u'-';
        if (put == u',' && !out.isEmpty() && out.back() == u',')
            continue;
        out += put;
    }
    return out;
}

// Numbers are typed as "12 - 14" or "3, 5" as often as without blanks: blanks
// next to a hyphen (or a dash standing for one) or a comma go, so that they
// do not become empty terms.
QString withoutBlanksAroundSeparators(const QString &text)
{
    const auto isSeparator = [](QChar c) {
        return c == u'-' || c == u',' || c == QChar(0x2013) || c == QChar(0x2014);
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).category() != QChar::Separator_Space) {
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end).category() == QChar::Separator_Space)
            ++end;
        const bool afterSeparator = !out.isEmpty() && isSeparator(out.back());
        const bool beforeSeparator = end < text.size() && isSeparator(text.at(end));
        if (!afterSeparator && !beforeSeparator)
            out += text.mid(i, end - i);
        i = end;
    }
    return out;
}

bool onlyDigitsHyphensCommas(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return isDecimalDigit(c) || c == u'-' || c == u','; });
}

} // namespace

std::optional<QString> normaliseQuery(qint64 mode, const QString &query)
{
    QString text;
    switch (mode) {
    case ModeName:
        text = commaSeparated(query.trimmed(), false);
        break;
    case ModeCodepoint:
        text = query.trimmed().toUpper();
        text.remove(QStringLiteral("U+"), Qt::CaseInsensitive);
        text = commaSeparated(withoutBlanksAroundSeparators(text), true);
        break;
    case ModeGID:
    case ModeCID:
        text = query.trimmed().toUpper();
        if (mode == ModeCID)
            text.remove(QStringLiteral("CID+"), Qt::CaseInsensitive);
        text = commaSeparated(withoutBlanksAroundSeparators(text), true);
        if (!onlyDigitsHyphensCommas(text))
            return std::nullopt;
        break;
    default:
        return query;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::vector<int> findGlyphName(const GlyphTable &table, const QString &normalised)
{
    std::vector<int> out;
    if (table.isEmpty())
        return out;
    const auto index = GlyphSearchIndex::forTable(table);
    const GlyphSearchIndex::Buckets &names = index->names(table);
    // A hyphen means nothing here: every term is a name as typed.
    for (QStringView term : QStringView(normalised).tokenize(u','))
        names.append(term.toString(), out);
    return out;
}

std::vector<int> findCodepoint(const GlyphTable &table, const QString &normalised)
{
    if (table.arr_codepoint.isEmpty())
        return {};
    const auto index = GlyphSearchIndex::forTable(table);
    const GlyphSearchIndex::Numbered &codepoints = index->codepoints(table);
    Matcher m;
    m.hexRanges = true;
    // Single keys are not padded: "41" looks for "U+41", which a table of
    // four-digit texts never holds.
    m.single = [&](QStringView key, std::vector<int> &out) { codepoints.appendKey(key, out); };
    m.range = [&](const Number &lo, const Number &hi, std::vector<int> &out) { codepoints.appendRange(lo, hi, out); };
    return runTerms(normalised, m);
}

std::vector<int> findCharacters(const GlyphTable &table, const QString &query)
{
    std::vector<int> out;
    if (table.arr_codepoint.isEmpty())
        return out;
    const auto index = GlyphSearchIndex::forTable(table);
    const GlyphSearchIndex::Numbered &codepoints = index->codepoints(table);
    // Code points, not UTF-16 units, so a character outside the BMP is one
    // key; a lone surrogate stays its own unit's value.
    for (const char32_t u : QStringView(query).toUcs4())
        codepoints.appendNumber(Number{u, {}}, out);
    return out;
}

std::vector<int> findGID(const GlyphTable &table, const QString &normalised)
{
    const qint64 glyphs = table.arr_codepoint.size();
    if (glyphs == 0)
        return {};
    // Numbers past the last GID add nothing, so a range stops there.
    const auto gidOf = [glyphs](const Number &n) -> qint64 {
        return n.isLong() || n.value >= quint64(glyphs) ? glyphs : qint64(n.value);
    };
    Matcher m;
    m.single = [&](QStringView key, std::vector<int> &out) {
        if (const qint64 gid = gidOf(GlyphSearchIndex::leadingNumber(key, false)); gid < glyphs)
            out.push_back(int(gid));
    };
    m.range = [&](const Number &lo, const Number &hi, std::vector<int> &out) {
        const qint64 first = gidOf(lo);
        const qint64 last = std::min(gidOf(hi), glyphs - 1);
        if (first > last)
            return;
        const size_t at = out.size();
        out.resize(at + size_t(last - first + 1));
        std::iota(out.begin() + qsizetype(at), out.end(), int(first));
    };
    return runTerms(normalised, m);
}

std::vector<int> findCID(const GlyphTable &table, const QString &normalised)
{
    if (table.arr_codepoint.isEmpty())
        return {};
    const auto index = GlyphSearchIndex::forTable(table);
    const GlyphSearchIndex::Numbered &cids = index->cids(table);
    Matcher m;
    // Keys compare as text: "0123" looks for "CID+0123", not for CID 123.
    m.single = [&](QStringView key, std::vector<int> &out) { cids.appendKey(key, out); };
    m.range = [&](const Number &lo, const Number &hi, std::vector<int> &out) { cids.appendRange(lo, hi, out); };
    return runTerms(normalised, m);
}

Result findSeparator(const GlyphTable &table, qint64 mode, const QString &query)
{
    Result r;
    if (query.isEmpty()) {
        r.outcome = Result::Outcome::ShowAll;
        r.gids.resize(size_t(std::max(0, table.glyphCount())));
        std::iota(r.gids.begin(), r.gids.end(), 0);
        return r;
    }
    if (mode < ModeName || mode > ModeCID)
        return r; // Unchanged
    const std::optional<QString> normalised = normaliseQuery(mode, query);
    if (!normalised) {
        r.outcome = Result::Outcome::Cleared;
        return r;
    }
    // The name matcher goes by the names, the others by the code points;
    // a complete table has both of one length.
    if (mode == ModeName ? table.arr_Name.isEmpty() : table.arr_codepoint.isEmpty())
        return r; // Unchanged
    r.outcome = Result::Outcome::Matched;
    switch (mode) {
    case ModeName: r.gids = findGlyphName(table, *normalised); break;
    case ModeCodepoint: r.gids = findCodepoint(table, *normalised); break;
    case ModeCharacter: r.gids = findCharacters(table, query); break;
    case ModeGID: r.gids = findGID(table, *normalised); break;
    case ModeCID: r.gids = findCID(table, *normalised); break;
    default: break;
    }
    return r;
}

} // namespace GlyphSearch
