#include "glyphview/glyphmetriclines.h"

#include <QColor>
#include <QPointF>
#include <QString>

namespace {

// Appends without SceneDraw's finiteness checks: the set-up phase has found
// every position this phase draws from finite.
class SceneWriter {
public:
    explicit SceneWriter(GlyphScene &scene) : m_scene(scene) {}
    void line(double x1, double y1, double x2, double y2, const QColor &c)
    {
        m_scene.add(SceneLine{QPointF(x1, y1), QPointF(x2, y2), c, {}, 0});
    }
    void text(const QString &t, double x, double y, const QColor &c)
    {
        m_scene.add(SceneText{t, QPointF(x, y), c});
    }

private:
    GlyphScene &m_scene;
};

} // namespace

void addMetricLines(const GlyphViewInputs &in, const GlyphViewRecord &rec, const GlyphSetUp &s,
                    TextMeasure &measure, GlyphScene &scene)
{
    SceneWriter out(scene);
    const double fs = s.labelFontSize;
    auto width = [&](const QString &t) { return measure.width(t, fs); };
    const GlyphViewPreferences &p = in.prefs;

    if (p.axes) {
        out.line(0, s.y0, s.viewWidth, s.y0, s.axesColor);
        out.text(QStringLiteral("baseline"), s.labelInset, s.y0 - s.labelDrop, s.labelColor);
        out.line(s.x0, 0, s.x0, s.viewHeight, s.axesColor);
        const double w = width(QStringLiteral("0"));
        out.text(QStringLiteral("0"), s.x0 - (w + 1), s.y0 - s.labelDrop, s.labelColor);
    }
    if (s.capHeightY > 0 && p.capHeight) {
        const QString label = QStringLiteral("capHeight: ") + rec.RealCapHeight;
        out.line(0, s.capHeightY, s.viewWidth, s.capHeightY, s.capHeightColor);
        out.text(label, s.viewWidth - width(label) - s.labelInset, s.capHeightY, s.labelColor);
    }
    if (s.xHeightY > 0 && p.xHeight) {
        const QString label = QStringLiteral("xHeight: ") + rec.RealxHeight;
        out.line(0, s.xHeightY, s.viewWidth, s.xHeightY, s.xHeightColor);
        out.text(label, s.viewWidth - width(label) - s.labelInset, s.xHeightY, s.labelColor);
    }

    QString ascLabel, descLabel;
    switch (p.kindAscenderDescender) {
    case 0:
        ascLabel = QStringLiteral("OS/2.TypoAscender: ") + rec.RealTypoAscender;
        descLabel = QStringLiteral("OS/2.TypoDescender: ") + rec.RealTypoDescender;
        break;
    case 1:
        ascLabel = QStringLiteral("OS/2.WinAscent: ") + rec.RealWinAscent;
        descLabel = QStringLiteral("OS/2.WinDescent: ") + rec.RealWinDescent;
        break;
    case 2:
        ascLabel = QStringLiteral("hhea.ascender: ") + rec.RealAscender;
        descLabel = QStringLiteral("hhea.descender: ") + rec.RealDescender;
        break;
    default:
        break;
    }
    if (p.ascender) {
        out.line(0, s.ascenderY, s.viewWidth, s.ascenderY, s.ascenderColor);
        if (!ascLabel.isEmpty())
            out.text(ascLabel, s.labelInset, s.ascenderY, s.labelColor);
    }
    if (p.descender) {
        out.line(0, s.descenderY, s.viewWidth, s.descenderY, s.descenderColor);
        if (!descLabel.isEmpty())
            out.text(descLabel, s.labelInset, s.descenderY - s.labelDrop, s.labelColor);
    }

    if (p.fontBBox) {
        const double middleX = s.bboxLeft + (s.bboxRight - s.bboxLeft) / 2;
        // The gaps of 1 and 7 are plain view units in the PDF too.
        const double sideY = (s.bboxTop - 7) + (s.bboxBottom - s.bboxTop) / 2;
        const QString yMin = QStringLiteral("yMin: ") + rec.RealFontBBox_yMin;
        out.line(s.bboxLeft, s.bboxBottom, s.bboxRight, s.bboxBottom, s.fontBBoxColor);
        out.text(yMin, middleX - width(yMin) / 2, s.bboxBottom - s.labelDrop, s.labelColor);
        const QString xMin = QStringLiteral("xMin: ") + rec.RealFontBBox_xMin;
        out.line(s.bboxLeft, s.bboxTop, s.bboxLeft, s.bboxBottom, s.fontBBoxColor);
        out.text(xMin, s.bboxLeft - width(xMin) - 1, sideY, s.labelColor);
        const QString xMax = QStringLiteral("xMax: ") + rec.RealFontBBox_xMax;
        out.line(s.bboxRight, s.bboxTop, s.bboxRight, s.bboxBottom, s.fontBBoxColor);
        out.text(xMax, s.bboxRight + 1, sideY, s.labelColor);
        const QString yMax = QStringLiteral("yMax: ") + rec.RealFontBBox_yMax;
        out.line(s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxTop, s.fontBBoxColor);
        out.text(yMax, middleX - width(yMax) / 2, s.bboxTop, s.labelColor);
    }
}
