#pragma once

#include "glyphtable/glyphtable.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The lookup tables of the glyph search, made from one generation of a glyph
// table. Each part is made the first time a search needs it; once made it is
// never changed, so readers need no lock.
class GlyphSearchIndex
{
public:
    // A whole number of any length. Up to 19 decimal or 16 hexadecimal digits
    // it is held as a value; longer ones (only ever typed, or in odd glyph
    // names) keep their digits, without leading zeros and in capitals, and
    // are greater than every held value. So ranges compare exactly and
    // nothing wraps past 64 bits.
    struct Number
    {
        quint64 value = 0;
        QString longDigits; // empty while the number is held as a value

        bool isLong() const { return !longDigits.isEmpty(); }
        friend bool operator<(const Number &a, const Number &b);
        friend bool operator==(const Number &a, const Number &b)
        {
            return a.value == b.value && a.longDigits == b.longDigits;
        }
    };

    // The value of the digits a piece of text starts with; 0 when it starts
    // with none.
    static Number leadingNumber(QStringView piece, bool hex);
    // The number, if the text is written exactly as a range key writes one:
    // decimal without leading zeros, or hexadecimal in at least four digits
    // with no zero before the last four (letter case aside).
    static std::optional<Number> rangeKeyNumber(QStringView text, bool hex);

    // Text keys to GIDs, each key's GIDs in the order they were added (the
    // table is read in ascending GID, so that is ascending GID). A GID added
    // twice under one key is listed twice.
    class Buckets
    {
    public:
        void reserve(qsizetype n);
        void add(const QString &key, int gid);
        void append(const QString &key, std::vector<int> &out) const;

    private:
        struct Span
        {
            int first;
            int last;
        };
        QHash<QString, Span> m_spans;
        std::vector<int> m_gid;
        std::vector<int> m_next; // the next entry of the same key, or -1
    };

    // Keys of the form "<prefix><number>" (prefix in any letter case): those
    // written as a range key would be, by number; any others by their
    // case-folded text.
    class Numbered
    {
    public:
        explicit Numbered(bool hex) : m_hex(hex) {}

        void add(QStringView afterPrefix, int gid);
        // Sorts by number once all are added.
        void finish();

        // The rows of a key compared as text, letter case aside.
        void appendKey(QStringView key, std::vector<int> &out) const;
        // The rows of one number.
        void appendNumber(const Number &n, std::vector<int> &out) const;
        // The rows of every number from lo to hi, ascending.
        void appendRange(const Number &lo, const Number &hi, std::vector<int> &out) const;

    private:
        struct Entry
        {
            Number number;
            int gid;
        };
        bool m_hex;
        std::vector<Entry> m_byNumber; // ascending number, then as added
        Buckets m_otherText;
    };

    // The index of the table's current generation, made empty if the table
    // is not the one last asked about.
    static std::shared_ptr<GlyphSearchIndex> forTable(const GlyphTable &table);

    // Exact names.
    const Buckets &names(const GlyphTable &table);
    // Names "CID+n", n decimal.
    const Numbered &cids(const GlyphTable &table);
    // Each "U+hex" of the code-point lists, once per occurrence.
    const Numbered &codepoints(const GlyphTable &table);

private:
    std::mutex m_mutex;
    std::optional<Buckets> m_names;
    std::optional<Numbered> m_cids;
    std::optional<Numbered> m_codepoints;
};
