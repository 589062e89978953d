/*
 * Builds and answers the glyph search's lookup tables. forTable hands out one shared index per
 * table identity; names, cids and codepoints each build their part lazily under the index's mutex
 * and return it by reference. A Numbered keeps range-key texts as sorted (number, GID) entries and
 * every other text in case-folded Buckets, so finish must run after the last add and before any
 * appendRange. Buckets chain each key's entries so a lookup yields them in the order added.
 */
#include "glyphtable/glyphsearchindex.h"

#include <algorithm>

namespace {

// Gives the digit's value, or -1 when the character is no digit of the base; hex accepts both
// letter cases, so 'c' and 'C' both give 12.
int digitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (!hex)
        return -1;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Digits known to be valid, without leading zeros.
GlyphSearchIndex::Number numberOf(QStringView digits, bool hex)
{
    GlyphSearchIndex::Number n;
    // The caller has already stripped leading zeros, so length tracks size: 19 decimal digits (at
    // most 9999999999999999999) and 16 hex digits still fit in 64 bits, and anything longer is
    // kept as capital text.
    if (digits.size() > (hex ? 16 : 19)) {
        n.longDigits = digits.toString().toUpper();
        return n;
    }
    for (const QChar c : digits)
        n.value = n.value * (hex ? 16 : 10) + quint64(digitValue(c, hex));
    return n;
}

} // namespace

bool operator<(const GlyphSearchIndex::Number &a, const GlyphSearchIndex::Number &b)
{
    // A long number is greater than every held value, so the order is decided by which side is
    // long.
    if (a.isLong() != b.isLong())
        return b.isLong();
    if (!a.isLong())
        return a.value < b.value;
    // Two long numbers have no leading zeros, so more digits means larger; at equal length the
    // capital text order ('0'-'9' before 'A'-'F') is the numeric order.
    if (a.longDigits.size() != b.longDigits.size())
        return a.longDigits.size() < b.longDigits.size();
    return QStringView(a.longDigits).compare(QStringView(b.longDigits)) < 0;
}

GlyphSearchIndex::Number GlyphSearchIndex::leadingNumber(QStringView piece, bool hex)
{
    // Scans the digit prefix, then skips its zeros: hex "00A3x" gives "A3", 163; "000" or a piece
    // with no digits leaves nothing and gives 0.
    qsizetype end = 0;
    while (end < piece.size() && digitValue(piece[end], hex) >= 0)
        ++end;
    qsizetype begin = 0;
    while (begin < end && piece[begin] == u'0')
        ++begin;
    return numberOf(piece.mid(begin, end - begin), hex);
}

std::optional<GlyphSearchIndex::Number> GlyphSearchIndex::rangeKeyNumber(QStringView text, bool hex)
{
    const qsizetype minDigits = hex ? 4 : 1;
    // A leading zero is allowed only at exactly the minimum length: hex "0041" passes, "00041"
    // does not; decimal "0" passes, "01" does not. Checking the size first keeps text[0] in range.
    if (text.size() < minDigits || (text.size() > minDigits && text[0] == u'0'))
        return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [hex](QChar c) { return digitValue(c, hex) >= 0; }))
        return std::nullopt;
    return leadingNumber(text, hex);
}

void GlyphSearchIndex::Buckets::reserve(qsizetype n)
{
    m_spans.reserve(n);
    m_gid.reserve(size_t(n));
    m_next.reserve(size_t(n));
}

void GlyphSearchIndex::Buckets::add(const QString &key, int gid)
{
    // Each add is a new entry at the end of the arrays; the key's span links its old last entry to
    // it, so appending is constant time and keeps insertion order.
    const int entry = int(m_gid.size());
    m_gid.push_back(gid);
    m_next.push_back(-1);
    auto it = m_spans.find(key);
    if (it == m_spans.end()) {
        m_spans.insert(key, Span{entry, entry});
    } else {
        m_next[size_t(it->last)] = entry;
        it->last = entry;
    }
}

void GlyphSearchIndex::Buckets::append(const QString &key, std::vector<int> &out) const
{
    const auto it = m_spans.constFind(key);
    if (it == m_spans.cend())
        return;
    // Follows the chain from the key's first entry until m_next holds -1.
    for (int e = it->first; e >= 0; e = m_next[size_t(e)])
        out.push_back(m_gid[size_t(e)]);
}

void GlyphSearchIndex::Numbered::add(QStringView afterPrefix, int gid)
{
    // Texts in range-key form are found by number; anything else, such as a hex key shorter than
    // four digits, is found only as exact case-folded text.
    if (const std::optional<Number> n = rangeKeyNumber(afterPrefix, m_hex))
        m_byNumber.push_back({*n, gid});
    else
        m_otherText.add(afterPrefix.toString().toCaseFolded(), gid);
}

void GlyphSearchIndex::Numbered::finish()
{
    // Stable: within one number the entries keep ascending GID. Tables are
    // mostly in order already (CIDs by GID), which the check skips.
    const auto less = [](const Entry &a, const Entry &b) { return a.number < b.number; };
    if (!std::is_sorted(m_byNumber.begin(), m_byNumber.end(), less))
        std::stable_sort(m_byNumber.begin(), m_byNumber.end(), less);
}

void GlyphSearchIndex::Numbered::appendKey(QStringView key, std::vector<int> &out) const
{
    // A key written as a range key would be can only equal a text of that
    // form, and such texts are held by number.
    if (const std::optional<Number> n = rangeKeyNumber(key, m_hex))
        appendNumber(*n, out);
    else
        m_otherText.append(key.toString().toCaseFolded(), out);
}

void GlyphSearchIndex::Numbered::appendNumber(const Number &n, std::vector<int> &out) const
{
    appendRange(n, n, out);
}

void GlyphSearchIndex::Numbered::appendRange(const Number &lo, const Number &hi, std::vector<int> &out) const
{
    // Needs finish to have sorted the entries. The loop stops at the first number above hi, so lo
    // greater than hi gives no rows.
    auto it = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), lo,
                               [](const Entry &e, const Number &v) { return e.number < v; });
    for (; it != m_byNumber.end() && !(hi < it->number); ++it)
        out.push_back(it->gid);
}

std::shared_ptr<GlyphSearchIndex> GlyphSearchIndex::forTable(const GlyphTable &table)
{
    // One table is searched at a time, so one index is kept. The arrays' data
    // pointers and sizes guard against another table that happens to live at
    // the same address with the same generation.
    struct Key
    {
        const GlyphTable *table = nullptr;
        quint64 generation = 0;
        const void *names = nullptr;
        const void *codepoints = nullptr;
        qsizetype nameCount = -1;
        qsizetype codepointCount = -1;
        bool operator==(const Key &) const = default;
    };
    static std::mutex mutex;
    static Key cachedKey;
    static std::shared_ptr<GlyphSearchIndex> cached;

    const Key key{&table, table.generation, table.arr_Name.constData(), table.arr_codepoint.constData(),
                  table.arr_Name.size(), table.arr_codepoint.size()};
    std::lock_guard lock(mutex);
    // Any change of key replaces the index with a new empty one; callers holding the old shared
    // pointer keep it alive.
    if (!cached || !(cachedKey == key)) {
        cached = std::make_shared<GlyphSearchIndex>();
        cachedKey = key;
    }
    return cached;
}

const GlyphSearchIndex::Buckets &GlyphSearchIndex::names(const GlyphTable &table)
{
    // Built once under the lock; the optional is then only read, so the returned reference stays
    // valid for the index's life.
    std::lock_guard lock(m_mutex);
    if (!m_names) {
        Buckets b;
        b.reserve(table.arr_Name.size());
        for (int gid = 0; gid < table.arr_Name.size(); ++gid)
            b.add(table.arr_Name.at(gid), gid);
        m_names = std::move(b);
    }
    return *m_names;
}

const GlyphSearchIndex::Numbered &GlyphSearchIndex::cids(const GlyphTable &table)
{
    std::lock_guard lock(m_mutex);
    if (!m_cids) {
        Numbered n(false);
        // The CID matcher visits the GIDs of the code-point list.
        const int count = int(std::min(table.arr_Name.size(), table.arr_codepoint.size()));
        for (int gid = 0; gid < count; ++gid) {
            const QString &name = table.arr_Name.at(gid);
            // The prefix is matched in any letter case and its four characters are dropped before
            // the number is read.
            if (name.startsWith(QLatin1String("CID+"), Qt::CaseInsensitive))
                n.add(QStringView(name).mid(4), gid);
        }
        n.finish();
        m_cids = std::move(n);
    }
    return *m_cids;
}

const GlyphSearchIndex::Numbered &GlyphSearchIndex::codepoints(const GlyphTable &table)
{
    std::lock_guard lock(m_mutex);
    if (!m_codepoints) {
        Numbered n(true);
        for (int gid = 0; gid < table.arr_codepoint.size(); ++gid) {
            // A piece not starting with "U+" or "u+" is skipped; a code point listed twice for one
            // glyph adds that GID twice.
            for (QStringView piece : QStringView(table.arr_codepoint.at(gid)).tokenize(u',')) {
                if (piece.size() >= 2 && (piece[0] == u'U' || piece[0] == u'u') && piece[1] == u'+')
                    n.add(piece.mid(2), gid);
            }
        }
        n.finish();
        m_codepoints = std::move(n);
    }
    return *m_codepoints;
}
