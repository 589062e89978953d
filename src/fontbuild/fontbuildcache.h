#pragma once

#include "fontbuild/listingcost.h"
#include "platform/fontface.h"

#include <QString>
#include <QtGlobal>

#include <list>
#include <memory>
#include <mutex>
#include <optional>

struct FontBuildResult;

// What identifies a face's file on disk: a style chosen again is shown from
// memory only while its file is the same file, unchanged.
struct FontFileKey
{
    QString path;
    qint64 size = -1;
    qint64 mtimeSeconds = 0;
    qint64 mtimeNanoseconds = 0;
    int faceIndex = 0;

    bool operator==(const FontFileKey &) const = default;

    // The key of the face's file as it is now; nullopt when it cannot be read.
    static std::optional<FontFileKey> of(const FontFace &face);
};

// Finished builds, most recently used first. Bounded by the number of glyph
// rows held, so a few 65,535-glyph faces do not pile up in memory.
class FontBuildCache
{
public:
    static constexpr qint64 kDefaultRowLimit = 4 * 65535;

    explicit FontBuildCache(qint64 rowLimit = kDefaultRowLimit) : m_rowLimit(rowLimit) {}

    // The stored build of `face` when its file still has `key`; the caller
    // gets a result of its own (its table's check marks can be written
    // freely; the record is shared, as nobody writes it).
    std::shared_ptr<FontBuildResult> find(const FontFace &face, const FontFileKey &key);
    void insert(const FontFace &face, const FontFileKey &key, const FontBuildResult &result);
    void clear();
    int size() const { return int(m_entries.size()); }

private:
    struct Entry
    {
        FontFace face;
        FontFileKey key;
        std::shared_ptr<const FontBuildResult> result;
        qint64 rows = 0;
    };
    std::list<Entry> m_entries;
    qint64 m_rowLimit;
    qint64 m_rows = 0;
};

// What tx was timed to cost on each face built while the program runs, so
// that the next build of a face plans its listing at once, before any of its
// own runs has ended. A file that changed is a face not timed yet. Builds
// that run at once on several threads share it.
class ListingCosts
{
public:
    static constexpr int kLimit = 256;

    std::optional<MtxSplit::ListingCost> find(const FontFileKey &key) const;
    void store(const FontFileKey &key, const MtxSplit::ListingCost &cost);

private:
    mutable std::mutex m_lock;
    std::list<std::pair<FontFileKey, MtxSplit::ListingCost>> m_entries; // most recently stored first
};
