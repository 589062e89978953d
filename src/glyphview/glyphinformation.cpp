#include "glyphview/glyphinformation.h"

#include "glyphview/scenedraw.h"
#include "settings/localized.h"

#include <QColor>
#include <QLatin1String>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <cmath>

namespace {

// The advance height in font units. Horizontally it is the height of the
// BASE em box when the font has one: its top minus its bottom, which is the
// box's height wherever the box lies (the sum of the two magnitudes would be
// wrong for a box that does not straddle the baseline).
double advanceHeightUnits(const GlyphViewInputs &in, const GlyphViewRecord &rec, double upm)
{
    if (in.prefs.vertical)
        return viewNumber(in.selected->advanceHeight);
    if (!rec.horizAxis_idtp.isEmpty())
        return viewNumber(rec.horizAxis_idtp) - viewNumber(rec.horizAxis_ideo);
    if (rec.isCID)
        return std::abs(viewNumber(rec.RealTypoAscender)) + std::abs(viewNumber(rec.RealTypoDescender));
    return upm;
}

QString nameOrCidLine(const QString &cell)
{
    if (cell.startsWith(QLatin1String("CID+")))
        return QStringLiteral("CID: ") + cell.mid(4);
    return QStringLiteral("Name: ") + cell;
}

// The selected glyph's advance in view units: the right edge of its advance
// width, and the top and bottom of its advance height.
struct AdvanceBox {
    double right, top, bottom;
};

AdvanceBox advanceBoxOf(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                        double heightUnits)
{
    const bool pdf = in.target == GlyphViewTarget::Pdf;
    const GlyphViewSelectedRow &row = *in.selected;
    const double right = s.x0 + SceneDraw::place(s, pdf, viewNumber(row.advanceWidth));
    // On screen the top and the height are rounded each on its own.
    const double topUnits = in.prefs.vertical && !row.vorg.isEmpty() ? viewNumber(row.vorg)
                                                                      : viewNumber(rec.EmboxTop);
    const double top = s.y0 + SceneDraw::place(s, pdf, topUnits);
    return AdvanceBox{right, top, top - SceneDraw::place(s, pdf, heightUnits)};
}

// The advance as a box when the view asks for one and the font has vertical
// metrics; otherwise as lines across the view (the horizontal two only with
// vertical metrics).
void addAdvance(const GlyphViewPreferences &p, const GlyphViewRecord &rec, const GlyphSetUp &s,
                const AdvanceBox &a, GlyphScene &scene)
{
    using SceneDraw::line;
    const QColor &c = s.glyphRectColor;
    const double w = s.viewWidth, h = s.viewHeight, x0 = s.x0;
    if (p.rect && rec.has_vmtx) {
        line(scene, s, {x0, a.bottom}, {x0, a.top}, c);
        line(scene, s, {x0, a.top}, {a.right, a.top}, c);
        line(scene, s, {a.right, a.top}, {a.right, a.bottom}, c);
        line(scene, s, {a.right, a.bottom}, {x0, a.bottom}, c);
        return;
    }
    line(scene, s, {x0, 0}, {x0, h}, c);
    line(scene, s, {a.right, 0}, {a.right, h}, c);
    if (rec.has_vmtx) {
        line(scene, s, {0, a.top}, {w, a.top}, c);
        line(scene, s, {0, a.bottom}, {w, a.bottom}, c);
    }
}

} // namespace

void addGlyphInformation(const GlyphViewInputs &in, const GlyphViewRecord &rec, GlyphSetUp &s,
                         GlyphScene &scene)
{
    const bool pdf = in.target == GlyphViewTarget::Pdf;

    double infoTop = pdf ? s.viewHeight - 4 - 2 * s.labelFontSize : s.viewHeight - 4 - 12;
    const double lineStep = pdf ? s.labelFontSize + 20 : 15;
    if (in.sidebarHidden) {
        // The sidebar's buttons then lie over the view's corner. The 15 is a
        // plain view unit in a PDF too, and every later label keeps it.
        infoTop -= 60;
        s.labelInset += 15;
    }
    auto infoLine = [&](int k, const QString &t, const QColor &c) {
        SceneDraw::text(scene, t, QPointF(s.labelInset, infoTop - k * lineStep), c);
    };

    infoLine(0, rec.NSNamePS, s.labelColor);
    infoLine(1, QStringLiteral("UPM: ") + rec.RealUPM, s.labelColor);
    if (rec.isVF)
        infoLine(2, Localized::kWARNING_UnsupportedVF(), s.warningColor);
    if (!in.selected)
        return;
    const GlyphViewSelectedRow &row = *in.selected;
    infoLine(3, QStringLiteral("GID: ") + row.gid, s.labelColor);
    infoLine(4, nameOrCidLine(row.nameOrCid), s.labelColor);

    const double heightUnits = advanceHeightUnits(in, rec, s.unitsPerEm);
    infoLine(5, QStringLiteral("advanceWidth: ") + row.advanceWidth, s.labelColor);
    if (rec.has_vmtx) {
        infoLine(6,
                 QStringLiteral("advanceHeight: ")
                     + QString::number(heightUnits, 'f', QLocale::FloatingPointShortest),
                 s.labelColor);
        // The label says whether the font's VORG table holds the values; it
        // does not depend on the row.
        if (!row.vorg.isEmpty()) {
            const bool real = rec.has_VORG && !rec.isEmptyVORG;
            infoLine(7, (real ? QStringLiteral("VORG: ") : QStringLiteral("VORG (simulation): ")) + row.vorg,
                     s.labelColor);
        }
    }

    if (in.prefs.advance)
        addAdvance(in.prefs, rec, s, advanceBoxOf(in, rec, s, heightUnits), scene);
}
