#include "glyphview/glyphscene.h"

#include "glyphtable/glyphnumbers.h"
#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphoverlays.h"

#include <algorithm>
#include <cmath>
#include <limits>

QColor viewColor(quint32 rgb, double alpha)
{
    QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    c.setAlphaF(float(std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0)));
    return c;
}

double viewNumber(const QString &text)
{
    return GlyphNumbers::leadingNumber(text);
}

namespace {

// Converting a double outside the int range is undefined: clamp first.
int toIntClamped(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

struct ModeColours {
    quint32 background, label, fontBBox, axes, capHeight, xHeight, ascender, descender, glyphRect, baseTable;
    double lineAlpha;
    quint32 glyphStroke, glyphFill;
};

std::optional<ModeColours> coloursOf(int mode)
{
    switch (mode) {
    case 0:
        return ModeColours{0xFFFFFF, 0x333333, 0x66CCFF, 0xCCCCCC, 0xF8C7A0, 0xF8C7A0, 0xFF8000, 0xFF8000,
                           0xFF00FF, 0xCCCC00, 1.0, 0xAAAAAA, 0x000000};
    case 1:
        return ModeColours{0x161616, 0xCCCCCC, 0x66CCFF, 0xCCCCCC, 0xF8C7A0, 0xF8C7A0, 0xFF8000, 0xFF8000,
                           0xFF00FF, 0xCCCC00, 0.7, 0xBBBBBB, 0xFFFFFF};
    case 2:
        return ModeColours{0x3C65DA, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                           0xFFFFFF, 0xFFFFFF, 1.0, 0xFFFFFF, 0xFFFFFF};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QColor> viewBackground(int colorMode, bool emptyView)
{
    // Not the drawn view's 3C65DA: the empty view has a blue of its own.
    if (emptyView && colorMode == 2)
        return viewColor(0x3165DA);
    if (const std::optional<ModeColours> mode = coloursOf(colorMode))
        return viewColor(mode->background);
    return std::nullopt;
}

namespace {

void paintEmptyView(GlyphScene &scene, int mode)
{
    const double w = scene.viewSize.width(), h = scene.viewSize.height();
    const std::optional<QColor> background = viewBackground(mode, true);
    if (!background)
        return;
    scene.add(SceneRect{QRectF(0, 0, w, h), *background, false});
    // Only the light view has a frame.
    if (mode == 0)
        scene.add(SceneRect{QRectF(0.5, 0.5, w - 1, h - 1), viewColor(0xC0C0C0), true});
}

// A GID cell read as a glyph id: its number with the fraction dropped. Values
// no font can have stay out of range, so they draw nothing.
qint64 glyphIdOf(const QString &cell)
{
    const double v = std::trunc(viewNumber(cell));
    return qint64(std::clamp(v, -1.0, 1.0e9));
}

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

void addGlyphShapes(const GlyphViewInputs &in, const GlyphSetUp &s, const ModeColours &mode,
                    GlyphOutlineSource &outlines, GlyphScene &scene)
{
    if (in.marked.empty() && !in.selected)
        return;
    const qint64 selectedGid = in.selected ? glyphIdOf(in.selected->gid) : -1;

    // A stored alpha of 0 would make the shapes invisible: it counts as opaque.
    double alpha = in.prefs.transparencySelectedGlyphShape;
    if (alpha == 0 || !std::isfinite(alpha))
        alpha = 1.0;
    const QColor stroke = viewColor(mode.glyphStroke, alpha);
    const QColor fill = viewColor(mode.glyphFill, alpha);

    // Shapes stand on whole units (the fraction of the origin and of the em
    // size is dropped), half a unit off the metric lines on screen.
    const QPointF origin(std::trunc(s.x0), std::trunc(s.y0));
    const double scale = std::trunc(s.emSize) / s.unitsPerEm;

    bool selectedChecked = false;
    for (const GlyphViewMark &m : in.marked) {
        const qint64 gid = m.gid;
        if (gid == selectedGid) {
            selectedChecked = selectedChecked || m.checked;
            continue;
        }
        QPainterPath path = outlines.outline(gid);
        if (!path.isEmpty())
            scene.add(SceneGlyph{int(gid), std::move(path), origin, scale, false, stroke});
    }
    if (selectedGid >= 0) {
        QPainterPath path = outlines.outline(selectedGid);
        if (!path.isEmpty()) {
            // A selected glyph that is also checked is filled, never outlined.
            const bool outlined = in.prefs.outline && !selectedChecked;
            scene.add(SceneGlyph{int(selectedGid), std::move(path), origin, scale, !outlined,
                                             outlined ? stroke : fill});
        }
    }
}

} // namespace

GlyphScene buildScene(const GlyphViewInputs &in, TextMeasure &measure, GlyphOutlineSource &outlines)
{
    GlyphScene scene;
    scene.viewSize = in.viewSize;
    scene.target = in.target;
    const bool pdf = in.target == GlyphViewTarget::Pdf;
    const int modeIndex = in.prefs.colorMode;
    const double w = in.viewSize.width(), h = in.viewSize.height();

    auto emptyView = [&]() {
        scene.items.clear();
        scene.setUp.reset();
        scene.writeBacks = {};
        scene.isEmptyView = true;
        paintEmptyView(scene, modeIndex);
        return scene;
    };

    const std::optional<ModeColours> mode = coloursOf(modeIndex);
    if (!in.record || !mode)
        return emptyView();
    const GlyphViewRecord &rec = *in.record;

    // A units-per-em or zoom of 0 (or less) has no scale to draw with.
    const double upm = viewNumber(rec.RealUPM);
    const double zoom = in.useSizeGlyphView;
    if (!(upm > 0) || !(zoom > 0))
        return emptyView();

    GlyphSetUp s;
    s.viewWidth = w;
    s.viewHeight = h;
    s.unitsPerEm = upm;
    s.labelColor = viewColor(mode->label);
    s.fontBBoxColor = viewColor(mode->fontBBox, mode->lineAlpha);
    s.axesColor = viewColor(mode->axes, mode->lineAlpha);
    s.capHeightColor = viewColor(mode->capHeight, mode->lineAlpha);
    s.xHeightColor = viewColor(mode->xHeight, mode->lineAlpha);
    s.ascenderColor = viewColor(mode->ascender, mode->lineAlpha);
    s.descenderColor = viewColor(mode->descender, mode->lineAlpha);
    s.glyphRectColor = viewColor(mode->glyphRect);
    s.baseTableColor = viewColor(mode->baseTable);
    s.warningColor = viewColor(0xFF0000);

    s.pdfLabelScale = upm / zoom;
    const double k = pdf ? s.pdfLabelScale : 1.0;
    s.labelFontSize = 11 * k;
    s.labelInset = 4 * k;
    s.labelDrop = 12 * k;
    s.dashPattern = {5 * k, 3 * k};
    s.dashPhase = 6;  // not scaled, in either mode

    const double xMin = viewNumber(rec.RealFontBBox_xMin), yMin = viewNumber(rec.RealFontBBox_yMin);
    const double xMax = viewNumber(rec.RealFontBBox_xMax), yMax = viewNumber(rec.RealFontBBox_yMax);
    double emSize = pdf ? upm : zoom;
    auto extentX = [&]() { return std::abs(xMax * emSize / upm) + std::abs(xMin * emSize / upm); };
    auto extentY = [&]() { return std::abs(yMax * emSize / upm) + std::abs(yMin * emSize / upm); };

    double shiftX = in.shiftX, shiftY = in.shiftY;
    if (!pdf && in.isZoomFit) {
        shiftX = 0;
        shiftY = 0;
        const double lo = in.sliderMinimum, hi = in.sliderMaximum;
        auto clampToSlider = [&](double v) {
            if (v > hi)
                v = hi;
            if (lo > v)
                v = lo;  // the minimum wins when the two conflict
            return v;
        };
        // A pass over a box of no extent has nothing to fit: the zoom stays.
        const double boxW = std::abs(xMax) + std::abs(xMin);
        if (boxW > 0)
            emSize = clampToSlider(std::round((w - 250) * upm / boxW) - 10);
        const double boxH = std::abs(yMax) + std::abs(yMin);
        if (boxH > 0 && extentY() > h - 250)
            emSize = clampToSlider(std::round((h - 250) * upm / boxH));
        if (!(emSize > 0) || !std::isfinite(emSize))
            return emptyView();
        scene.writeBacks.fittedZoom = toIntClamped(emSize);
        emSize = *scene.writeBacks.fittedZoom;
    }
    s.emSize = emSize;

    auto r = [&](double v) {
        const double d = v * emSize / upm;
        return pdf ? d : std::round(d);
    };
    const double cx = (w - extentX()) / 2 + std::abs(xMin * emSize / upm);
    const double cy = (h - extentY()) / 2 + std::abs(yMin * emSize / upm);
    if (pdf) {
        s.x0 = cx;
        s.y0 = cy;
    } else {
        s.x0 = std::round(cx) - shiftX + 0.5;
        s.y0 = std::round(cy) - shiftY + 0.5;
    }
    if (!std::isfinite(s.x0) || !std::isfinite(s.y0))
        return emptyView();
    if (!pdf) {
        scene.writeBacks.startPosX = toIntClamped(std::trunc(shiftX));
        scene.writeBacks.startPosY = toIntClamped(std::trunc(shiftY));
    }

    switch (in.prefs.kindAscenderDescender) {
    case 0:
        s.ascenderY = s.y0 + r(viewNumber(rec.RealTypoAscender));
        s.descenderY = s.y0 + r(viewNumber(rec.RealTypoDescender));
        break;
    case 1:
        // The Windows descent is a distance below the baseline.
        s.ascenderY = s.y0 + r(viewNumber(rec.RealWinAscent));
        s.descenderY = s.y0 - r(viewNumber(rec.RealWinDescent));
        break;
    case 2:
        s.ascenderY = s.y0 + r(viewNumber(rec.RealAscender));
        s.descenderY = s.y0 + r(viewNumber(rec.RealDescender));
        break;
    default:
        break;
    }
    const double cap = viewNumber(rec.RealCapHeight), xh = viewNumber(rec.RealxHeight);
    s.capHeightY = cap > 0 ? s.y0 + r(cap) : 0;
    s.xHeightY = xh > 0 ? s.y0 + r(xh) : 0;
    s.bboxLeft = s.x0 + r(xMin);
    s.bboxBottom = s.y0 + r(yMin);
    s.bboxRight = s.x0 + r(xMax);
    s.bboxTop = s.y0 + r(yMax);
    // Values too large for the scale (a damaged record) leave nothing to draw.
    for (double v : {s.ascenderY, s.descenderY, s.capHeightY, s.xHeightY, s.bboxLeft, s.bboxBottom, s.bboxRight,
                     s.bboxTop})
        if (!std::isfinite(v))
            return emptyView();

    scene.isEmptyView = false;
    // QPainterPath cannot be moved without a possible throw, so a growing
    // vector would copy every primitive: make room once.
    scene.items.reserve(64 + in.marked.size());
    scene.add(SceneRect{QRectF(0, 0, w, h), viewColor(mode->background), false});
    addMetricLines(in, rec, s, measure, scene);
    addGlyphShapes(in, s, *mode, outlines, scene);
    addGlyphInformation(in, rec, s, scene);
    addBaseOverlays(in, rec, s, measure, scene);
    scene.setUp = s;
    return scene;
}
