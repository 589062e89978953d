#include "glyphtable/glyphsearchindex.h"

#include <algorithm>

namespace {

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// Digits without leading zeros; "0" for zero.
QString withoutLeadingZeros(QStringView digits)
{
    qsizetype i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.mid(i).toString();
}

void sortByNumber(GlyphSearchIndex::Numbered &n)
{
    // Stable: within one number the entries keep ascending GID.
    std::stable_sort(n.byNumber.begin(), n.byNumber.end(), [](const auto &a, const auto &b) {
        return GlyphSearchIndex::digitsLess(a.digits, b.digits);
    });
}

} // namespace

void GlyphSearchIndex::Buckets::add(const QString &key, int gid)
{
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
    for (int e = it->first; e >= 0; e = m_next[size_t(e)])
        out.push_back(m_gid[size_t(e)]);
}

void GlyphSearchIndex::Numbered::appendRange(const QString &lo, const QString &hi, std::vector<int> &out) const
{
    auto it = std::lower_bound(byNumber.begin(), byNumber.end(), lo,
                               [](const Entry &e, const QString &v) { return digitsLess(e.digits, v); });
    for (; it != byNumber.end() && !digitsLess(hi, it->digits); ++it)
        out.push_back(it->gid);
}

bool GlyphSearchIndex::digitsLess(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return QStringView(a).compare(QStringView(b)) < 0;
}

std::shared_ptr<GlyphSearchIndex> GlyphSearchIndex::forTable(const FeaturesArray &table)
{
    // One table is searched at a time, so one index is kept. The arrays' data
    // pointers and sizes guard against another table that happens to live at
    // the same address with the same generation.
    struct Key
    {
        const FeaturesArray *table = nullptr;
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
    if (!cached || !(cachedKey == key)) {
        cached = std::make_shared<GlyphSearchIndex>();
        cachedKey = key;
    }
    return cached;
}

const GlyphSearchIndex::Buckets &GlyphSearchIndex::names(const FeaturesArray &table)
{
    std::lock_guard lock(m_mutex);
    if (!m_names) {
        Buckets b;
        for (int gid = 0; gid < table.arr_Name.size(); ++gid)
            b.add(table.arr_Name.at(gid), gid);
        m_names = std::move(b);
    }
    return *m_names;
}

const GlyphSearchIndex::Numbered &GlyphSearchIndex::cids(const FeaturesArray &table)
{
    std::lock_guard lock(m_mutex);
    if (!m_cids) {
        Numbered n;
        // The CID matcher visits the GIDs of the code-point list.
        const int count = int(std::min(table.arr_Name.size(), table.arr_codepoint.size()));
        for (int gid = 0; gid < count; ++gid) {
            const QString &name = table.arr_Name.at(gid);
            if (!name.startsWith(QLatin1String("CID+"), Qt::CaseInsensitive))
                continue;
            const QStringView rest = QStringView(name).mid(4);
            n.text.add(rest.toString().toCaseFolded(), gid);
            // A range key is written without leading zeros.
            if (!rest.isEmpty() && std::all_of(rest.begin(), rest.end(), isDecimalDigit)
                && (rest.size() == 1 || rest[0] != u'0'))
                n.byNumber.push_back({rest.toString(), gid});
        }
        sortByNumber(n);
        m_cids = std::move(n);
    }
    return *m_cids;
}

const GlyphSearchIndex::Numbered &GlyphSearchIndex::codepoints(const FeaturesArray &table)
{
    std::lock_guard lock(m_mutex);
    if (!m_codepoints) {
        Numbered n;
        for (int gid = 0; gid < table.arr_codepoint.size(); ++gid) {
            for (QStringView piece : QStringView(table.arr_codepoint.at(gid)).tokenize(u',')) {
                if (piece.size() < 2 || (piece[0] != u'U' && piece[0] != u'u') || piece[1] != u'+')
                    continue;
                const QStringView rest = piece.mid(2);
                n.text.add(rest.toString().toCaseFolded(), gid);
                // A range key has at least four digits and no zero before
                // the first four.
                if (rest.size() >= 4 && std::all_of(rest.begin(), rest.end(), isHexDigit)
                    && (rest.size() == 4 || rest[0] != u'0'))
                    n.byNumber.push_back({withoutLeadingZeros(rest).toUpper(), gid});
            }
        }
        sortByNumber(n);
        m_codepoints = std::move(n);
    }
    return *m_codepoints;
}
