#pragma once

#include <QCache>
#include <QDateTime>
#include <QPainterPath>
#include <QString>

#include <memory>

// Glyph outlines of one face of a font file, read with FreeType unscaled: paths
// are in font units, y up, with non-zero (winding) fill as fonts require.
// A glyph that cannot be had (file missing or unreadable, GID out of range,
// a bitmap-only or empty glyph) gives an empty path; nothing is reported, the
// view simply draws nothing for it.
//
// Not thread-safe: a source serves one thread at a time. The view draws with
// its own on the interface thread; the checked layer's renders and the PDF
// export read through sources of their own.
class GlyphOutlineSource {
public:
    GlyphOutlineSource();
    virtual ~GlyphOutlineSource();
    GlyphOutlineSource(const GlyphOutlineSource &) = delete;
    GlyphOutlineSource &operator=(const GlyphOutlineSource &) = delete;

    // Selects the face whose outlines are given. The open face and the cached
    // paths are kept while the same file (same size and modification time) and
    // face index are asked for, and dropped otherwise.
    void setFace(const QString &filePath, int faceIndex);
    // Drops the open face and every cached path (a new font record).
    void clear();

    virtual QPainterPath outline(qint64 gid);

    // Number of glyphs of the open face; 0 when it could not be opened.
    int glyphCount();

private:
    bool ensureFace();

    struct FreeTypeFace;
    std::unique_ptr<FreeTypeFace> m_face;
    QString m_path;
    int m_faceIndex = 0;
    qint64 m_fileSize = -1;
    QDateTime m_fileTime;
    bool m_openTried = false;
    // Cost is the path's element count, so memory stays bounded however
    // many glyphs are checked.
    QCache<quint32, QPainterPath> m_paths;
};
