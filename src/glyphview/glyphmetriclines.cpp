/*
 * Appends the metric-line phase of a scene: the axes with their "baseline" and "0" labels, the
 * cap-height and x-height lines, the ascender and descender lines of the chosen kind, and the font
 * bounding box, each with a label. Every line and label goes through a small writer that passes
 * plain coordinates to SceneDraw and measures labels at the set-up's label font size. All
 * positions come from the GlyphSetUp fields, so this phase computes only label offsets. Items are
 * appended in the order the code reaches them.
 */
#include "glyphview/glyphmetriclines.h"

#include "glyphview/scenedraw.h"

#include <QColor>
#include <QPointF>
#include <QString>

namespace {

// The phase's lines and labels in plain coordinates, through SceneDraw like
// every other phase.
class SceneWriter {
public:
    // Holds references only, so it must not outlive the scene, set-up and measure it was given;
    // addMetricLines keeps it local to one call.
    SceneWriter(GlyphScene &scene, const GlyphSetUp &s, TextMeasure &measure)
        : m_scene(scene), m_setUp(s), m_measure(measure)
    {
    }
    void line(double x1, double y1, double x2, double y2, const QColor &c)
    {
        SceneDraw::line(m_scene, m_setUp, QPointF(x1, y1), QPointF(x2, y2), c);
    }
    void text(const QString &t, double x, double y, const QColor &c)
    {
        SceneDraw::text(m_scene, t, QPointF(x, y), c);
    }
    // Label widths let callers right-align or centre a label, e.g. right-aligning at viewWidth -
    // width - labelInset.
    double width(const QString &t) { return m_measure.width(t, m_setUp.labelFontSize); }

private:
    GlyphScene &m_scene;
    const GlyphSetUp &m_setUp;
    TextMeasure &m_measure;
};

struct AscenderDescenderLabels {
    QString ascender, descender;
};

// Labels for the kind of ascender and descender the view shows; none for a
// kind it does not know.
AscenderDescenderLabels ascenderDescenderLabels(int kind, const GlyphViewRecord &rec)
{
    // Kind 0 gives the OS/2 typo pair, 1 the OS/2 Win pair and 2 the hhea pair. Any other value
    // gives two empty labels: addMetricLines then still draws the lines but leaves them
    // unlabelled.
    switch (kind) {
    case 0:
        return {QStringLiteral("OS/2.TypoAscender: ") + rec.RealTypoAscender,
                QStringLiteral("OS/2.TypoDescender: ") + rec.RealTypoDescender};
    case 1:
        return {QStringLiteral("OS/2.WinAscent: ") + rec.RealWinAscent,
                QStringLiteral("OS/2.WinDescent: ") + rec.RealWinDescent};
    case 2:
        return {QStringLiteral("hhea.ascender: ") + rec.RealAscender,
                QStringLiteral("hhea.descender: ") + rec.RealDescender};
    default:
        return {};
    }
}

void addFontBoxLines(const GlyphViewRecord &rec, const GlyphSetUp &s, SceneWriter &out)
{
    // The horizontal centre of the box, used to centre the top and bottom labels; bboxLeft 100 and
    // bboxRight 300 give 200.
    const double middleX = s.bboxLeft + (s.bboxRight - s.bboxLeft) / 2;
    // The gaps of 1 and 7 are plain view units in the PDF too.
    const double sideY = (s.bboxTop - 7) + (s.bboxBottom - s.bboxTop) / 2;
    const QString yMin = QStringLiteral("yMin: ") + rec.RealFontBBox_yMin;
    // Each edge is drawn before its label. The bottom label is lowered by labelDrop and centred on
    // middleX.
    out.line(s.bboxLeft, s.bboxBottom, s.bboxRight, s.bboxBottom, s.fontBBoxColor);
    out.text(yMin, middleX - out.width(yMin) / 2, s.bboxBottom - s.labelDrop, s.labelColor);
    const QString xMin = QStringLiteral("xMin: ") + rec.RealFontBBox_xMin;
    out.line(s.bboxLeft, s.bboxTop, s.bboxLeft, s.bboxBottom, s.fontBBoxColor);
    // The xMin label is right-aligned so that it ends 1 unit before the left edge; the xMax label
    // starts 1 unit after the right edge.
    out.text(xMin, s.bboxLeft - out.width(xMin) - 1, sideY, s.labelColor);
    const QString xMax = QStringLiteral("xMax: ") + rec.RealFontBBox_xMax;
    out.line(s.bboxRight, s.bboxTop, s.bboxRight, s.bboxBottom, s.fontBBoxColor);
    out.text(xMax, s.bboxRight + 1, sideY, s.labelColor);
    const QString yMax = QStringLiteral("yMax: ") + rec.RealFontBBox_yMax;
    out.line(s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxTop, s.fontBBoxColor);
    out.text(yMax, middleX - out.width(yMax) / 2, s.bboxTop, s.labelColor);
}

} // namespace

void addMetricLines(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                    TextMeasure &measure, GlyphScene &scene)
{
    SceneWriter out(scene, s, measure);
    const GlyphViewPreferences &p = in.prefs;

    if (p.axes) {
        out.line(0, s.y0, s.viewWidth, s.y0, s.axesColor);
        out.text(QStringLiteral("baseline"), s.labelInset, s.y0 - s.labelDrop, s.labelColor);
        out.line(s.x0, 0, s.x0, s.viewHeight, s.axesColor);
        // The "0" is right-aligned to end 1 unit left of the vertical axis, on the same row as the
        // baseline label.
        const double w = out.width(QStringLiteral("0"));
        out.text(QStringLiteral("0"), s.x0 - (w + 1), s.y0 - s.labelDrop, s.labelColor);
    }
    // A capHeightY of zero or less skips both the line and its label, even when the preference is
    // on; xHeightY is checked the same way.
    if (s.capHeightY > 0 && p.capHeight) {
        const QString label = QStringLiteral("capHeight: ") + rec.RealCapHeight;
        out.line(0, s.capHeightY, s.viewWidth, s.capHeightY, s.capHeightColor);
        out.text(label, s.viewWidth - out.width(label) - s.labelInset, s.capHeightY, s.labelColor);
    }
    if (s.xHeightY > 0 && p.xHeight) {
        const QString label = QStringLiteral("xHeight: ") + rec.RealxHeight;
        out.line(0, s.xHeightY, s.viewWidth, s.xHeightY, s.xHeightColor);
        out.text(label, s.viewWidth - out.width(label) - s.labelInset, s.xHeightY, s.labelColor);
    }

    // The labels are chosen once for both lines, even when neither line is shown.
    const AscenderDescenderLabels labels = ascenderDescenderLabels(p.kindAscenderDescender, rec);
    if (p.ascender) {
        out.line(0, s.ascenderY, s.viewWidth, s.ascenderY, s.ascenderColor);
        if (!labels.ascender.isEmpty())
            out.text(labels.ascender, s.labelInset, s.ascenderY, s.labelColor);
    }
    if (p.descender) {
        out.line(0, s.descenderY, s.viewWidth, s.descenderY, s.descenderColor);
        if (!labels.descender.isEmpty())
            out.text(labels.descender, s.labelInset, s.descenderY - s.labelDrop, s.labelColor);
    }
    if (p.fontBBox)
        addFontBoxLines(rec, s, out);
}
