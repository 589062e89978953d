/*
 * Remembers finished builds and timed listing costs, keyed by a font file's path, size,
 * modification time and face index. FontBuildCache is a most-recently-used list bounded by the
 * total number of glyph rows held. find moves a hit to the front and returns a copy; insert
 * replaces the entry for the same file and face, then trims from the back. ListingCosts is a
 * mutex-guarded list bounded by entry count, shared across threads.
 */
#include "fontbuild/fontbuildcache.h"

#include "fontbuild/fontbuildresult.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FontFileKey> FontFileKey::of(const FontFace &face)
{
    if (face.filePath.isEmpty())
        return std::nullopt;
    struct stat st;
    // Anything that is not a regular file, including a missing path, has no key. The nanosecond
    // mtime lets a rewrite of the same size within one second still change the key.
    if (::stat(QFile::encodeName(face.filePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FontFileKey key;
    key.path = face.filePath;
    key.size = qint64(st.st_size);
    key.mtimeSeconds = qint64(st.st_mtim.tv_sec);
    key.mtimeNanoseconds = qint64(st.st_mtim.tv_nsec);
    key.faceIndex = face.faceIndex;
    return key;
}

namespace {

std::shared_ptr<FontBuildResult> copyOf(const FontBuildResult &stored)
{
    // The record is finished and shared; the table's arrays are implicitly
    // shared until the copy's check marks are written.
    return std::make_shared<FontBuildResult>(stored);
}

} // namespace

std::shared_ptr<FontBuildResult> FontBuildCache::find(const FontFace &face, const FontFileKey &key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->key == key && it->face == face) {
            // splice moves the node to the front without copying it, marking it most recently
            // used.
            m_entries.splice(m_entries.begin(), m_entries, it);
            return copyOf(*m_entries.front().result);
        }
    }
    return nullptr;
}

void FontBuildCache::insert(const FontFace &face, const FontFileKey &key, const FontBuildResult &result)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Matching ignores size and mtime, so the entry for an older state of the same file is
        // dropped rather than kept beside the new one.
        if (it->key.path == key.path && it->key.faceIndex == key.faceIndex && it->face == face) {
            m_rows -= it->rows;
            m_entries.erase(it);
            break;
        }
    }
    Entry e;
    e.face = face;
    e.key = key;
    e.result = copyOf(result);
    // At least 1, so even an empty table counts against the limit.
    e.rows = std::max<qint64>(1, result.glyphs.table.glyphCount());
    // A result larger than the whole limit is not stored; any older entry for it was already
    // removed above.
    if (e.rows > m_rowLimit)
        return;
    m_rows += e.rows;
    m_entries.push_front(std::move(e));
    // For example, with the default limit of 262140, 200000 rows held and a 65535-row insert, the
    // total is 265535, so entries are evicted from the back until the total fits.
    while (m_rows > m_rowLimit && !m_entries.empty()) {
        m_rows -= m_entries.back().rows;
        m_entries.pop_back();
    }
}

void FontBuildCache::clear()
{
    m_entries.clear();
    m_rows = 0;
}

std::optional<MtxSplit::ListingCost> ListingCosts::find(const FontFileKey &key) const
{
    std::lock_guard guard(m_lock);
    for (const auto &[k, cost] : m_entries) {
        if (k == key)
            return cost;
    }
    return std::nullopt;
}

void ListingCosts::store(const FontFileKey &key, const MtxSplit::ListingCost &cost)
{
    std::lock_guard guard(m_lock);
    // The same identity rule as insert applies, so each file and face index has at most one cost,
    // and at most kLimit costs are kept.
    m_entries.remove_if([&key](const auto &e) { return e.first.path == key.path && e.first.faceIndex == key.faceIndex; });
    m_entries.emplace_front(key, cost);
    if (m_entries.size() > size_t(kLimit))
        m_entries.pop_back();
}
