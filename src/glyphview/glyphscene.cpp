#include "glyphview/glyphscene.h"

#include "glyphview/glyphbaseoverlays.h"
#include "glyphview/glyphinformation.h"
#include "glyphview/glyphmetriclines.h"
#include "glyphview/glyphshapes.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

void setColours(GlyphSetUp &s, const ModeColours &mode)
{
    s.labelColor = viewColor(mode.label);
    s.fontBBoxColor = viewColor(mode.fontBBox, mode.lineAlpha);
    s.axesColor = viewColor(mode.axes, mode.lineAlpha);
    s.capHeightColor = viewColor(mode.capHeight, mode.lineAlpha);
    s.xHeightColor = viewColor(mode.xHeight, mode.lineAlpha);
    s.ascenderColor = viewColor(mode.ascender, mode.lineAlpha);
    s.descenderColor = viewColor(mode.descender, mode.lineAlpha);
    s.glyphRectColor = viewColor(mode.glyphRect);
    s.baseTableColor = viewColor(mode.baseTable);
    s.warningColor = viewColor(0xFF0000);
}

// Labels keep their size on the page: in a PDF, where a view unit is a font
// unit, their sizes and gaps grow by units per em over the zoom.
void setLabelSizes(GlyphSetUp &s, bool pdf, double zoom)
{
    s.pdfLabelScale = s.unitsPerEm / zoom;
    const double k = pdf ? s.pdfLabelScale : 1.0;
    s.labelFontSize = 11 * k;
    s.labelInset = 4 * k;
    s.labelDrop = 12 * k;
    s.dashPattern = {5 * k, 3 * k};
    s.dashPhase = 6;  // not scaled, in either mode
}

// The record's font bounding box, in font units.
struct FontBox {
    double xMin, yMin, xMax, yMax;
};

FontBox fontBoxOf(const GlyphViewRecord &rec)
{
    return FontBox{viewNumber(rec.RealFontBBox_xMin), viewNumber(rec.RealFontBBox_yMin),
                   viewNumber(rec.RealFontBBox_xMax), viewNumber(rec.RealFontBBox_yMax)};
}

// The box's width and height in view units at an em size.
double extentX(const FontBox &b, double emSize, double upm)
{
    return std::abs(b.xMax * emSize / upm) + std::abs(b.xMin * emSize / upm);
}

double extentY(const FontBox &b, double emSize, double upm)
{
    return std::abs(b.yMax * emSize / upm) + std::abs(b.yMin * emSize / upm);
}

// Zoom to fit: the em size at which the font box's width fits the view with a
// margin, or its height where the box would be too tall at that size, held to
// the slider's range. Nothing when no positive finite size comes out.
std::optional<int> fittedZoom(const GlyphViewInputs &in, const FontBox &box, double upm, double emSize)
{
    const double w = in.viewSize.width(), h = in.viewSize.height();
    const double lo = in.sliderMinimum, hi = in.sliderMaximum;
    auto clampToSlider = [&](double v) {
        if (v > hi)
            v = hi;
        if (lo > v)
            v = lo;  // the minimum wins when the two conflict
        return v;
    };
    // A pass over a box of no extent has nothing to fit: the zoom stays.
    const double boxW = std::abs(box.xMax) + std::abs(box.xMin);
    if (boxW > 0)
        emSize = clampToSlider(std::round((w - 250) * upm / boxW) - 10);
    const double boxH = std::abs(box.yMax) + std::abs(box.yMin);
    if (boxH > 0 && extentY(box, emSize, upm) > h - 250)
        emSize = clampToSlider(std::round((h - 250) * upm / boxH));
    if (!(emSize > 0) || !std::isfinite(emSize))
        return std::nullopt;
    return toIntClamped(emSize);
}

// The glyph origin centres the font box in the view. On screen it stands in
// the middle of a pixel (whole units plus a half), where a line one unit wide
// is sharp, and follows the pan. False when it is not finite.
bool placeOrigin(const FontBox &box, bool pdf, double shiftX, double shiftY, GlyphSetUp &s)
{
    const double emSize = s.emSize, upm = s.unitsPerEm;
    const double cx = (s.viewWidth - extentX(box, emSize, upm)) / 2 + std::abs(box.xMin * emSize / upm);
    const double cy = (s.viewHeight - extentY(box, emSize, upm)) / 2 + std::abs(box.yMin * emSize / upm);
    if (pdf) {
        s.x0 = cx;
        s.y0 = cy;
    } else {
        s.x0 = std::round(cx) - shiftX + 0.5;
        s.y0 = std::round(cy) - shiftY + 0.5;
    }
    return std::isfinite(s.x0) && std::isfinite(s.y0);
}

// The positions of the ascender and descender of the kind the view shows,
// of the cap height and x-height (0: not drawn) and of the font box's edges.
// False when one is not finite: values too large for the scale (a damaged
// record) leave nothing to draw.
bool placeMetrics(const GlyphViewInputs &in, const GlyphViewRecord &rec, const FontBox &box, bool pdf,
                  GlyphSetUp &s)
{
    auto r = [&](double fontUnits) { return SceneDraw::place(s, pdf, fontUnits); };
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
    s.bboxLeft = s.x0 + r(box.xMin);
    s.bboxBottom = s.y0 + r(box.yMin);
    s.bboxRight = s.x0 + r(box.xMax);
    s.bboxTop = s.y0 + r(box.yMax);
    for (double v : {s.ascenderY, s.descenderY, s.capHeightY, s.xHeightY, s.bboxLeft, s.bboxBottom, s.bboxRight,
                     s.bboxTop})
        if (!std::isfinite(v))
            return false;
    return true;
}

// The set-up phase: everything the drawing phases read, and the values the
// caller stores after the draw. Nothing when the record gives no scale or no
// finite place to draw at.
std::optional<GlyphSetUp> setUpDraw(const GlyphViewInputs &in, const ModeColours &mode, GlyphWriteBacks &writeBacks)
{
    const GlyphViewRecord &rec = *in.record;
    const bool pdf = in.target == GlyphViewTarget::Pdf;
    // A units-per-em or zoom of 0 (or less) has no scale to draw with.
    const double upm = viewNumber(rec.RealUPM);
    const double zoom = in.useSizeGlyphView;
    if (!(upm > 0) || !(zoom > 0))
        return std::nullopt;

    GlyphSetUp s;
    s.viewWidth = in.viewSize.width();
    s.viewHeight = in.viewSize.height();
    s.unitsPerEm = upm;
    setColours(s, mode);
    setLabelSizes(s, pdf, zoom);

    const FontBox box = fontBoxOf(rec);
    double emSize = pdf ? upm : zoom;
    double shiftX = in.shiftX, shiftY = in.shiftY;
    if (!pdf && in.isZoomFit) {
        // A fitted view is centred: the pan goes back to 0.
        shiftX = 0;
        shiftY = 0;
        writeBacks.fittedZoom = fittedZoom(in, box, upm, emSize);
        if (!writeBacks.fittedZoom)
            return std::nullopt;
        emSize = *writeBacks.fittedZoom;
    }
    s.emSize = emSize;

    if (!placeOrigin(box, pdf, shiftX, shiftY, s))
        return std::nullopt;
    if (!pdf) {
        writeBacks.startPosX = toIntClamped(std::trunc(shiftX));
        writeBacks.startPosY = toIntClamped(std::trunc(shiftY));
    }
    if (!placeMetrics(in, rec, box, pdf, s))
        return std::nullopt;
    return s;
}

} // namespace

GlyphScene buildScene(const GlyphViewInputs &in, TextMeasure &measure, GlyphOutlineSource &outlines)
{
    GlyphScene scene;
    scene.viewSize = in.viewSize;
    scene.target = in.target;
    const int modeIndex = in.prefs.colorMode;
    const std::optional<ModeColours> mode = coloursOf(modeIndex);
    std::optional<GlyphSetUp> s;
    if (in.record && mode)
        s = setUpDraw(in, *mode, scene.writeBacks);
    if (!s) {
        // An empty view stores nothing back, not even a zoom fitted before
        // the set-up gave up.
        scene.writeBacks = {};
        paintEmptyView(scene, modeIndex);
        return scene;
    }

    const GlyphViewRecord &rec = *in.record;
    scene.isEmptyView = false;
    // QPainterPath cannot be moved without a possible throw, so a growing
    // vector would copy every primitive: make room once.
    scene.items.reserve(64 + in.marked.size());
    scene.add(SceneRect{QRectF(0, 0, s->viewWidth, s->viewHeight), viewColor(mode->background), false});
    addMetricLines(in, rec, *s, measure, scene);
    addGlyphShapes(in, *s, mode->glyphStroke, mode->glyphFill, outlines, scene);
    addGlyphInformation(in, rec, *s, scene);
    addBaseOverlays(in, rec, *s, measure, scene);
    scene.setUp = s;
    return scene;
}
