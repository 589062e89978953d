#include "glyphview/glyphoutlinesource.h"

#include <QFile>
#include <QFileInfo>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

struct GlyphOutlineSource::FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

// About 190 MB of path elements: all 65,535 outlines of Noto Sans CJK
// (6.6 million elements) fit.
constexpr qsizetype kCacheElements = 8'000'000;

QPointF toPoint(const FT_Vector *v)
{
    return QPointF(double(v->x), double(v->y));
}

int moveTo(const FT_Vector *to, void *user)
{
    auto *path = static_cast<QPainterPath *>(user);
    if (path->elementCount() > 0)
        path->closeSubpath();
    path->moveTo(toPoint(to));
    return 0;
}

int lineTo(const FT_Vector *to, void *user)
{
    static_cast<QPainterPath *>(user)->lineTo(toPoint(to));
    return 0;
}

int conicTo(const FT_Vector *control, const FT_Vector *to, void *user)
{
    static_cast<QPainterPath *>(user)->quadTo(toPoint(control), toPoint(to));
    return 0;
}

int cubicTo(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user)
{
    static_cast<QPainterPath *>(user)->cubicTo(toPoint(c1), toPoint(c2), toPoint(to));
    return 0;
}

// TrueType fonts carry one-point contours as hinting anchors. FreeType's
// decomposition would turn one into a move and a line back to itself, which
// paints nothing yet stretches the path's bounds beyond the glyph (DejaVu Sans
// 'u' would reach 1147 instead of 1120), so such contours are left out.
QPainterPath decompose(const FT_Outline &outline)
{
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;
    points.reserve(size_t(outline.n_points));
    tags.reserve(size_t(outline.n_points));
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        if (last < first || last >= outline.n_points)
            return {};  // a malformed outline: draw nothing rather than guess
        if (last - first + 1 >= 2) {
            for (int p = first; p <= last; ++p) {
                points.push_back(outline.points[p]);
                tags.push_back(outline.tags[p]);
            }
            contours.push_back(short(points.size() - 1));
        }
        first = last + 1;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (contours.empty())
        return path;

    FT_Outline kept{};
    kept.n_contours = short(contours.size());
    kept.n_points = short(points.size());
    kept.points = points.data();
    kept.tags = tags.data();
    kept.contours = contours.data();
    kept.flags = outline.flags;

    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    funcs.shift = 0;
    funcs.delta = 0;
    if (FT_Outline_Decompose(&kept, &funcs, &path) != 0) {
        QPainterPath none;
        none.setFillRule(Qt::WindingFill);
        return none;
    }
    path.closeSubpath();
    return path;
}

} // namespace

GlyphOutlineSource::GlyphOutlineSource()
    : m_paths(kCacheElements)
{
}

GlyphOutlineSource::~GlyphOutlineSource() = default;

void GlyphOutlineSource::setFace(const QString &filePath, int faceIndex)
{
    const QFileInfo info(filePath);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (filePath == m_path && faceIndex == m_faceIndex && size == m_fileSize && time == m_fileTime)
        return;
    clear();
    m_path = filePath;
    m_faceIndex = faceIndex;
    m_fileSize = size;
    m_fileTime = time;
}

void GlyphOutlineSource::clear()
{
    m_face.reset();
    m_paths.clear();
    m_openTried = false;
}

bool GlyphOutlineSource::ensureFace()
{
    if (m_face)
        return true;
    if (m_openTried || m_path.isEmpty() || m_faceIndex < 0)
        return false;
    m_openTried = true;  // a face that failed once is not retried on every draw
    auto face = std::make_unique<FreeTypeFace>();
    if (FT_Init_FreeType(&face->library) != 0)
        return false;
    const QByteArray path = QFile::encodeName(m_path);
    if (FT_New_Face(face->library, path.constData(), FT_Long(m_faceIndex), &face->face) != 0) {
        face->face = nullptr;
        return false;
    }
    m_face = std::move(face);
    return true;
}

int GlyphOutlineSource::glyphCount()
{
    return ensureFace() ? int(m_face->face->num_glyphs) : 0;
}

QPainterPath GlyphOutlineSource::outline(qint64 gid)
{
    QPainterPath none;
    none.setFillRule(Qt::WindingFill);
    if (gid < 0 || gid > 0xFFFF || !ensureFace())
        return none;
    const auto key = quint32(gid);
    if (const QPainterPath *cached = m_paths.object(key))
        return *cached;
    FT_Face face = m_face->face;
    if (gid >= face->num_glyphs)
        return none;
    if (FT_Load_Glyph(face, FT_UInt(gid), FT_LOAD_NO_SCALE) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return none;
    QPainterPath path = decompose(face->glyph->outline);
    // Once full, the cache keeps what it has. Evicting the oldest path would
    // make a draw that walks more outlines than fit miss on every glyph, as
    // each is thrown out just before it is needed again.
    const qsizetype cost = std::max<qsizetype>(1, path.elementCount());
    if (m_paths.totalCost() + cost <= m_paths.maxCost())
        m_paths.insert(key, new QPainterPath(path), cost);
    return path;
}
