/*
 * Opens one face of a font with FreeType and fills a GlyphFloor with per-glyph text: a name, a
 * bounding box taken from the unscaled, unhinted outline with curve extrema solved exactly, the
 * advances and bearings from hmtx and vmtx, VORG origins and the mapped code points. outlineBox
 * walks each contour and passes its segments to addQuadratic and addCubic, which widen a shared
 * Box. sfntTable fetches the raw table bytes that u16, s16 and longMetrics decode. The result is
 * nullopt only when FreeType or the face cannot be opened; after that, a glyph or table that is
 * missing leaves its cells empty or zero.
 */
#include "glyphfloor.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Starts inverted, with the minima huge and the maxima tiny, so the first add sets all four
// bounds; any tells an untouched box apart from one that holds points.
struct Box
{
    double xMin = 1e300, yMin = 1e300, xMax = -1e300, yMax = -1e300;
    bool any = false;
    void add(double x, double y)
    {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
        any = true;
    }
};

struct Pt
{
    double x, y;
};

// Gives the exact midpoint in doubles, used for TrueType's implied on-curve points.
Pt mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Interior extrema of a quadratic segment, per axis, where the derivative is zero.
void addQuadratic(Box &box, Pt p0, Pt p1, Pt p2)
{
    // Only the end point is added here, because the caller has already put the start point in the
    // box.
    box.add(p2.x, p2.y);
    auto axis = [](double a, double b, double c, auto &&set) {
        const double d = a - 2 * b + c;
        if (d == 0)
            return;
        // The derivative is zero at t = (a-b)/(a-2b+c); for a=0, b=10, c=0 that gives d=-20 and
        // t=0.5, and the curve's value there is 5. When d is 0 the axis is linear, so its extremes
        // are the end points.
        const double t = (a - b) / d;
        // The interval is open because both ends are already in the box.
        if (t > 0 && t < 1)
            set((1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c);
    };
    axis(p0.x, p1.x, p2.x, [&](double v) { box.xMin = std::min(box.xMin, v); box.xMax = std::max(box.xMax, v); });
    axis(p0.y, p1.y, p2.y, [&](double v) { box.yMin = std::min(box.yMin, v); box.yMax = std::max(box.yMax, v); });
}

void addCubic(Box &box, Pt p0, Pt p1, Pt p2, Pt p3)
{
    box.add(p3.x, p3.y);
    auto axis = [](double a, double b, double c, double d, auto &&set) {
        // B'(t)/3 = qa t^2 + qb t + qc
        const double qa = -a + 3 * b - 3 * c + d;
        const double qb = 2 * (a - 2 * b + c);
        const double qc = b - a;
        auto at = [&](double t) {
            const double u = 1 - t;
            return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        };
        // With qa about zero the derivative is linear and has one root, -qc/qb; for a=0, b=1, c=1,
        // d=0 that gives qa=0, qb=-2, qc=1, so t=0.5 and at(t)=0.75.
        if (std::abs(qa) < 1e-12) {
            if (qb != 0) {
                const double t = -qc / qb;
                if (t > 0 && t < 1)
                    set(at(t));
            }
            return;
        }
        const double disc = qb * qb - 4 * qa * qc;
        // With no real root the axis is monotone on the segment and its ends bound it.
        if (disc < 0)
            return;
        const double s = std::sqrt(disc);
        for (double t : {(-qb + s) / (2 * qa), (-qb - s) / (2 * qa)}) {
            if (t > 0 && t < 1)
                set(at(t));
        }
    };
    axis(p0.x, p1.x, p2.x, p3.x, [&](double v) { box.xMin = std::min(box.xMin, v); box.xMax = std::max(box.xMax, v); });
    axis(p0.y, p1.y, p2.y, p3.y, [&](double v) { box.yMin = std::min(box.yMin, v); box.yMax = std::max(box.yMax, v); });
}

// Walks the raw outline (implicit on-curve points of TrueType taken as exact
// midpoints, which FT_Outline_Decompose would round). Contours of fewer than
// two points are anchors and do not count, as tx ignores them.
Box outlineBox(const FT_Outline &o)
{
    Box box;
    int first = 0;
    std::vector<Pt> pts;
    std::vector<int> tags;
    for (int c = 0; c < o.n_contours; ++c) {
        // contours holds each contour's last point index, inclusive, so n counts that contour's
        // points.
        const int last = o.contours[c];
        const int n = last - first + 1;
        if (n >= 2) {
            // Rotate the contour to start at an on-curve point; a contour of
            // conic points only starts at the midpoint of its last and first.
            int s = 0;
            while (s < n && FT_CURVE_TAG(o.tags[first + s]) != FT_CURVE_TAG_ON)
                ++s;
            pts.clear();
            tags.clear();
            // Every point is conic, so a start point is made at the midpoint of the last and first
            // points, and all n original points follow it.
            if (s == n) {
                const FT_Vector &a = o.points[last];
                const FT_Vector &b = o.points[first];
                pts.push_back(mid(Pt{double(a.x), double(a.y)}, Pt{double(b.x), double(b.y)}));
                tags.push_back(FT_CURVE_TAG_ON);
                s = 0;
            }
            for (int k = 0; k < n; ++k) {
                const int j = first + (s + k) % n;
                pts.push_back(Pt{double(o.points[j].x), double(o.points[j].y)});
                tags.push_back(FT_CURVE_TAG(o.tags[j]));
            }
            // The closing point is tagged on-curve, so a conic at any index below the end always
            // has a pts[i+1] to read.
            pts.push_back(pts.front()); // the closing segment's end
            tags.push_back(FT_CURVE_TAG_ON);

            Pt cur = pts[0];
            box.add(cur.x, cur.y);
            size_t i = 1;
            while (i < pts.size()) {
                if (tags[i] == FT_CURVE_TAG_ON) {
                    cur = pts[i];
                    box.add(cur.x, cur.y);
                    ++i;
                } else if (tags[i] == FT_CURVE_TAG_CONIC) {
                    const Pt ctl = pts[i];
                    // When two conics follow each other, the implied on-curve point between them
                    // ends this segment, and i moves on by only 1 so the next conic becomes the
                    // next control point.
                    const bool onNext = tags[i + 1] == FT_CURVE_TAG_ON;
                    const Pt to = onNext ? pts[i + 1] : mid(ctl, pts[i + 1]);
                    addQuadratic(box, cur, ctl, to);
                    cur = to;
                    i += onNext ? 2 : 1;
                } else {
                    if (i + 2 >= pts.size())
                        break; // malformed: a cubic without its end point
                    // A cubic segment uses two control points and then its end point.
                    addCubic(box, cur, pts[i], pts[i + 1], pts[i + 2]);
                    cur = pts[i + 2];
                    i += 3;
                }
            }
        }
        first = last + 1;
    }
    return box;
}

std::vector<FT_Byte> sfntTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    // The first call passes no buffer and only asks for the length; a missing or empty table
    // yields an empty vector.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return {};
    std::vector<FT_Byte> bytes(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return {};
    return bytes;
}

// Reads a big-endian value and returns 0 past the end; s16 reinterprets the same bits as signed,
// so 0xFFFF becomes -1.
int u16(const std::vector<FT_Byte> &b, size_t at) { return at + 1 < b.size() ? (b[at] << 8) | b[at + 1] : 0; }
int s16(const std::vector<FT_Byte> &b, size_t at) { return int(int16_t(uint16_t(u16(b, at)))); }

// Long metrics (advance, bearing) and then bearings alone; later glyphs
// take the last long metric's advance.
void longMetrics(const std::vector<FT_Byte> &table, int longCount, int glyphs, QStringList &advances,
                 QStringList *bearings)
{
    // advances, and bearings if given, must already hold glyphs entries. Long records take 4 bytes
    // each, and after them come 2-byte bearings; with longCount=2, glyph 3's bearing is at offset
    // 8+1*2=10.
    if (table.empty() || longCount < 1)
        return;
    int lastAdvance = 0;
    for (int g = 0; g < glyphs; ++g) {
        int advance, bearing;
        if (g < longCount) {
            advance = u16(table, size_t(g) * 4);
            bearing = s16(table, size_t(g) * 4 + 2);
            lastAdvance = advance;
        } else {
            advance = lastAdvance;
            bearing = s16(table, size_t(longCount) * 4 + size_t(g - longCount) * 2);
        }
        advances[g] = QString::number(advance);
        if (bearings)
            (*bearings)[g] = QString::number(bearing);
    }
}

} // namespace

std::optional<GlyphFloor> computeGlyphFloor(const QString &path, int faceIndex)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    FT_Face face;
    if (FT_New_Face(library, QFile::encodeName(path).constData(), faceIndex, &face) != 0) {
        FT_Done_FreeType(library);
        return std::nullopt;
    }

    GlyphFloor f;
    // Every list is resized to the glyph count, so the index writes below stay in range.
    const int n = int(face->num_glyphs);
    for (QStringList *a : {&f.arr_Name, &f.arr_xMin, &f.arr_yMin, &f.arr_xMax, &f.arr_yMax, &f.arr_advanceWidth,
                           &f.arr_advanceHeight, &f.arr_vmtxTSB, &f.arr_VORG, &f.arr_codepoint})
        a->resize(n);

    FT_Bool cid = 0;
    // CID-keyed fonts are named CID+ followed by their CID instead of by glyph names.
    f.isCID = FT_Get_CID_Is_Internally_CID_Keyed(face, &cid) == 0 && cid;
    char name[256];
    for (int g = 0; g < n; ++g) {
        if (f.isCID) {
            FT_UInt c = 0;
            if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(g), &c) == 0)
                f.arr_Name[g] = QStringLiteral("CID+") + QString::number(c);
        } else if (FT_HAS_GLYPH_NAMES(face) && FT_Get_Glyph_Name(face, FT_UInt(g), name, sizeof name) == 0) {
            f.arr_Name[g] = QString::fromLatin1(name);
        }
        Box box;
        if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0
            && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            box = outlineBox(face->glyph->outline);
        // A glyph that fails to load, has no outline, or has only anchor contours gets the box
        // 0,0,0,0.
        if (!box.any)
            box = Box{0, 0, 0, 0, true};
        // floor and ceil round the box outward, so an xMax of 100.25 becomes 101. The fuzz keeps a
        // value that is whole up to floating error, such as 11.99999999, at 12 instead of letting
        // it drop to 11.
        constexpr double fuzz = 1e-7; // exact whole numbers must not move
        f.arr_xMin[g] = QString::number(qint64(std::floor(box.xMin + fuzz)));
        f.arr_yMin[g] = QString::number(qint64(std::floor(box.yMin + fuzz)));
        f.arr_xMax[g] = QString::number(qint64(std::ceil(box.xMax - fuzz)));
        f.arr_yMax[g] = QString::number(qint64(std::ceil(box.yMax - fuzz)));
    }

    const auto *hhea = static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // Without hhea the count is 0, so longMetrics returns at once and the advance widths stay
    // empty.
    longMetrics(sfntTable(face, TTAG_hmtx), hhea ? hhea->number_Of_HMetrics : 0, n, f.arr_advanceWidth, nullptr);
    const auto *vhea = static_cast<const TT_VertHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_VHEA));
    const std::vector<FT_Byte> vmtx = sfntTable(face, TTAG_vmtx);
    // Vertical metrics are read only when both vhea and vmtx are present.
    f.hasVmtx = vhea && !vmtx.empty();
    if (f.hasVmtx)
        longMetrics(vmtx, vhea->number_Of_VMetrics, n, f.arr_advanceHeight, &f.arr_vmtxTSB);

    // FreeType does not read VORG: the raw records.
    const std::vector<FT_Byte> vorg = sfntTable(face, FT_MAKE_TAG('V', 'O', 'R', 'G'));
    // The VORG header is 8 bytes with the record count at offset 6, followed by 4-byte records of
    // a glyph id and a y origin. Glyphs with no record keep an empty cell.
    if (vorg.size() >= 8) {
        const int count = u16(vorg, 6);
        for (int i = 0; i < count && 8 + size_t(i) * 4 + 3 < vorg.size(); ++i) {
            const int gid = u16(vorg, 8 + size_t(i) * 4);
            if (gid < n)
                f.arr_VORG[gid] = QString::number(s16(vorg, 8 + size_t(i) * 4 + 2));
        }
    }

    // The full repertoire first, as the glyph list chooses its cmap subtable.
    const std::pair<int, int> order[] = {{0, 4}, {3, 10}, {0, 3}, {3, 1}};
    // The first pair in order that the font has wins; once chosen is set, the inner loop no longer
    // runs.
    FT_CharMap chosen = nullptr;
    for (const auto &[platform, encoding] : order) {
        for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
            if (face->charmaps[i]->platform_id == platform && face->charmaps[i]->encoding_id == encoding)
                chosen = face->charmaps[i];
        }
    }
    if (chosen && FT_Set_Charmap(face, chosen) == 0) {
        FT_UInt gid = 0;
        // A glyph id of 0 ends the walk. Codes below 0x20 are skipped, and several codes that map
        // to one glyph are joined with commas, for example U+0041 or U+1F600.
        for (FT_ULong code = FT_Get_First_Char(face, &gid); gid != 0; code = FT_Get_Next_Char(face, code, &gid)) {
            if (code < 0x20 || int(gid) >= n)
                continue;
            QString text = QString::number(qulonglong(code), 16).toUpper();
            text = QStringLiteral("U+") + text.rightJustified(4, QLatin1Char('0'));
            QString &cell = f.arr_codepoint[int(gid)];
            cell = cell.isEmpty() ? text : cell + QLatin1Char(',') + text;
        }
    }

    // The face is released before the library that owns it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return f;
}
