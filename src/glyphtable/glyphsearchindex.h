#pragma once

#include "glyphtable/featuresarray.h"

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
    // Text keys to GIDs, each key's GIDs in the order they were added (the
    // table is read in ascending GID, so that is ascending GID). A GID added
    // twice under one key is listed twice.
    class Buckets
    {
    public:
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

    // Keys of the form "<prefix><number>" in two ways: by the text after the
    // prefix, case-folded (single keys compare as text), and by number for
    // ranges, in the exact text form a range key takes (CIDs without leading
    // zeros, code points in at least four capital hexadecimal digits).
    struct Numbered
    {
        struct Entry
        {
            QString digits; // without leading zeros, "0" for zero
            int gid;
        };
        Buckets text;
        std::vector<Entry> byNumber; // ascending number, then as added

        // The rows of every number from lo to hi in ascending order.
        void appendRange(const QString &lo, const QString &hi, std::vector<int> &out) const;
    };

    // The index of the table's current generation, made empty if the table
    // is not the one last asked about.
    static std::shared_ptr<GlyphSearchIndex> forTable(const FeaturesArray &table);

    // Exact names.
    const Buckets &names(const FeaturesArray &table);
    // Names "CID+n" (any letter case), n decimal.
    const Numbered &cids(const FeaturesArray &table);
    // Each "U+hex" of the code-point lists (any letter case), once per
    // occurrence.
    const Numbered &codepoints(const FeaturesArray &table);

    // Numbers written as digits without leading zeros (hexadecimal ones in
    // capitals) compare by length, then digit by digit: exact at any length.
    static bool digitsLess(const QString &a, const QString &b);

private:
    std::mutex m_mutex;
    std::optional<Buckets> m_names;
    std::optional<Numbered> m_cids;
    std::optional<Numbered> m_codepoints;
};
