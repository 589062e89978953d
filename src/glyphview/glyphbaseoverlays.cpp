#include "glyphview/glyphbaseoverlays.h"

#include "glyphtable/glyphnumbers.h"
#include "glyphview/scenedraw.h"

#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A record text as a whole number, cut toward zero: the numbers that computed
// labels show are made of these, so a label can differ from the drawn
// position when a text has a fraction.
double whole(const QString &text)
{
    return double(GlyphNumbers::leadingInt64(text));
}

QString calcLabel(const QString &prefix, double wholeValue)
{
    constexpr double lo = double(std::numeric_limits<qint64>::min());
    constexpr double hi = double(std::numeric_limits<qint64>::max());
    const qint64 v = std::isfinite(wholeValue) ? qint64(std::clamp(wholeValue, lo, std::nextafter(hi, 0.0))) : 0;
    return prefix + QString::number(v) + QStringLiteral(" (calc)");
}

// One edge of a box: its value, whether the font gave it, and its label.
struct Edge {
    double units = 0;
    bool computed = false;
    QString label;
};

Edge given(const QString &prefix, const QString &text)
{
    return Edge{viewNumber(text), false, prefix + text};
}

struct Box {
    Edge bottom, top, left, right;
};

struct PlacedBox {
    double bottom, top, left, right;
    double centre() const { return left + (right - left) / 2; }
    double middle() const { return bottom + (top - bottom) / 2; }
};

class BaseWriter {
public:
    BaseWriter(const GlyphViewInputs &in, const GlyphSetUp &s, TextMeasure &measure, GlyphScene &scene)
        : m_pdf(in.target == GlyphViewTarget::Pdf), m_s(s), m_measure(measure), m_scene(scene)
    {
    }

    PlacedBox place(const Box &b) const
    {
        return PlacedBox{m_s.y0 + placeUnits(b.bottom.units), m_s.y0 + placeUnits(b.top.units),
                         m_s.x0 + placeUnits(b.left.units), m_s.x0 + placeUnits(b.right.units)};
    }
    double placeUnits(double v) const { return SceneDraw::place(m_s, m_pdf, v); }

    void edge(QPointF from, QPointF to, bool dashed)
    {
        // Each dashed edge is its own line, so no edge is stroked twice.
        SceneDraw::line(m_scene, m_s, from, to, m_s.baseTableColor, dashed);
    }
    double width(const QString &t) { return m_measure.width(t, m_s.labelFontSize); }
    void label(const QString &t, double x, double y) { SceneDraw::text(m_scene, t, QPointF(x, y), m_s.labelColor); }

    // Bottom label hanging centred under the box, top label standing centred
    // on it, side labels beside it with their lower edge `sideDrop` below the
    // box's middle. The gaps of 1 and 7 are plain view units in a PDF too.
    void boxLabels(const Box &b, const PlacedBox &p, double sideDrop)
    {
        double w = width(b.bottom.label);
        label(b.bottom.label, p.centre() - w / 2, p.bottom - m_s.labelDrop - 1);
        w = width(b.top.label);
        label(b.top.label, p.centre() - w / 2, p.top);
        w = width(b.left.label);
        label(b.left.label, p.left - w - 1, p.middle() - 7 - sideDrop);
        label(b.right.label, p.right + 1, p.middle() - 7 - sideDrop);
    }

    const GlyphSetUp &setUp() const { return m_s; }

private:
    bool m_pdf;
    const GlyphSetUp &m_s;
    TextMeasure &m_measure;
    GlyphScene &m_scene;
};

void addIcfBox(const GlyphViewRecord &rec, BaseWriter &out)
{
    const double upm = out.setUp().unitsPerEm;
    // Whole font units by which the face box lies inside the em box; the
    // inner cut comes first, as the font tools' own figures do.
    const double icfInset = std::trunc(viewNumber(rec.horizAxis_icfb) - std::trunc(viewNumber(rec.horizAxis_ideo)));

    Box b;
    b.bottom = given(QStringLiteral("BASE.horizAxis.icfb: "), rec.horizAxis_icfb);
    const QString top = QStringLiteral("BASE.horizAxis.icft: ");
    b.top = rec.horizAxis_icft.isEmpty()
        ? Edge{viewNumber(rec.EmboxTop) - icfInset, true, calcLabel(top, whole(rec.EmboxTop) - icfInset)}
        : given(top, rec.horizAxis_icft);
    const QString left = QStringLiteral("BASE.vertAxis.icfb: ");
    b.left = rec.vertAxis_icfb.isEmpty() ? Edge{icfInset, true, calcLabel(left, icfInset)}
                                         : given(left, rec.vertAxis_icfb);
    const QString right = QStringLiteral("BASE.vertAxis.icft: ");
    if (!rec.vertAxis_icft.isEmpty()) {
        b.right = given(right, rec.vertAxis_icft);
    } else if (!rec.vertAxis_idtp.isEmpty()) {
        b.right = Edge{viewNumber(rec.vertAxis_idtp) - icfInset, true,
                       calcLabel(right, whole(rec.vertAxis_idtp) - icfInset)};
    } else {
        b.right = Edge{upm - icfInset, true, calcLabel(right, whole(rec.RealUPM) - icfInset)};
    }

    const PlacedBox p = out.place(b);
    out.edge({p.right, p.bottom}, {p.left, p.bottom}, false);
    out.edge({p.left, p.top}, {p.right, p.top}, b.top.computed);
    out.edge({p.left, p.bottom}, {p.left, p.top}, b.left.computed);
    out.edge({p.right, p.top}, {p.right, p.bottom}, b.right.computed);
    // Its side labels sit under those of the em box.
    out.boxLabels(b, p, 2 * out.setUp().labelDrop);
}

void addEmBox(const GlyphViewRecord &rec, BaseWriter &out)
{
    const double upm = out.setUp().unitsPerEm;
    Box b;
    b.bottom = given(QStringLiteral("BASE.horizAxis.ideo: "), rec.horizAxis_ideo);
    const QString top = QStringLiteral("BASE.horizAxis.idtp: ");
    b.top = rec.horizAxis_idtp.isEmpty()
        ? Edge{upm + viewNumber(rec.horizAxis_ideo), true,
               calcLabel(top, whole(rec.RealUPM) + whole(rec.horizAxis_ideo))}
        : given(top, rec.horizAxis_idtp);
    b.left = given(QStringLiteral("BASE.vertAxis.ideo: "), rec.vertAxis_ideo);
    const QString right = QStringLiteral("BASE.vertAxis.idtp: ");
    // A computed right edge is one em from the origin, whatever the left is.
    b.right = rec.vertAxis_idtp.isEmpty() ? Edge{upm, true, calcLabel(right, whole(rec.RealUPM))}
                                          : given(right, rec.vertAxis_idtp);

    const PlacedBox p = out.place(b);
    out.edge({p.right, p.bottom}, {p.left, p.bottom}, false);
    out.edge({p.left, p.bottom}, {p.left, p.top}, false);
    out.edge({p.left, p.top}, {p.right, p.top}, b.top.computed);
    out.edge({p.right, p.top}, {p.right, p.bottom}, b.right.computed);
    out.boxLabels(b, p, 0);
}

void addAlphabeticBaselines(const GlyphViewRecord &rec, BaseWriter &out)
{
    const GlyphSetUp &s = out.setUp();
    const double y = s.y0 + out.placeUnits(viewNumber(rec.horizAxis_romn));
    const double x = s.x0 + out.placeUnits(viewNumber(rec.vertAxis_romn));
    out.edge({0, y}, {s.viewWidth, y}, false);
    out.edge({x, 0}, {x, s.viewHeight}, false);
    const QString horizontal = QStringLiteral("BASE.horizAxis.romn: ") + rec.horizAxis_romn;
    out.label(horizontal, s.viewWidth - out.width(horizontal) - s.labelInset, y);
    out.label(QStringLiteral("BASE.vertAxis.romn: ") + rec.vertAxis_romn, x + 1, 1);
}

} // namespace

void addBaseOverlays(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                     TextMeasure &measure, GlyphScene &scene)
{
    BaseWriter out(in, s, measure, scene);
    // The face box is measured from the em box: without its bottom or its
    // top there is nothing to measure from, even when all four are given.
    if (in.prefs.icf && rec.has_BASE_ICF && !rec.horizAxis_ideo.isEmpty() && !rec.EmboxTop.isEmpty())
        addIcfBox(rec, out);
    if (in.prefs.embox && rec.has_BASE_Embox)
        addEmBox(rec, out);
    if (in.prefs.baseAlphabetic && rec.has_BASE_romn)
        addAlphabeticBaselines(rec, out);
}
