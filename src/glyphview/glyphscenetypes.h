#pragma once

#include "glyphview/glyphviewinputs.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// What one draw of the glyph view paints, in view units with the origin at the
// lower-left corner and y growing upward (one unit is a point on screen and a
// font unit in a PDF). The renderer maps these to the device; nothing here
// knows about a painter.

struct SceneRect {
    QRectF rect;        // y-up
    QColor color;
    bool stroke = false; // false: filled
};

struct SceneLine {
    QPointF from, to;   // y-up
    QColor color;
    QList<qreal> dashPattern;  // empty: solid; else on/off lengths in view units
    qreal dashPhase = 0;       // in view units
};

struct SceneText {
    QString text;
    QPointF lowerLeft;  // lower-left corner of the text box, y-up
    QColor color;
};

struct SceneGlyph {
    int gid = 0;
    QPainterPath path;  // font units, y-up, winding fill
    QPointF origin;     // view point of the glyph's (0, 0)
    double scale = 1;   // view units per font unit
    bool filled = false;
    QColor color;
};

using ScenePrimitive = std::variant<SceneRect, SceneLine, SceneText, SceneGlyph>;

// Values the set-up phase leaves for every later phase of the same draw.
struct GlyphSetUp {
    double viewWidth = 0, viewHeight = 0;
    double unitsPerEm = 0;
    double emSize = 0;
    double pdfLabelScale = 1;
    double labelFontSize = 11;   // view units
    double labelInset = 4, labelDrop = 12;
    QList<qreal> dashPattern;    // the dashed edges of later overlays
    qreal dashPhase = 6;
    double x0 = 0, y0 = 0;       // glyph origin: vertical axis, baseline
    double ascenderY = 0, descenderY = 0;
    double capHeightY = 0, xHeightY = 0;
    double bboxLeft = 0, bboxBottom = 0, bboxRight = 0, bboxTop = 0;
    QColor labelColor, fontBBoxColor, axesColor, capHeightColor, xHeightColor,
        ascenderColor, descenderColor, glyphRectColor, baseTableColor, warningColor;
};

// What the caller must store after the draw. The builder changes nothing itself.
struct GlyphWriteBacks {
    std::optional<int> fittedZoom;       // zoom to fit ran: new zoom; pan 0, flag cleared
    std::optional<int> startPosX, startPosY;  // the pan kept for the next start
};

struct GlyphScene {
    QSizeF viewSize;
    GlyphViewTarget target = GlyphViewTarget::Screen;
    bool isEmptyView = true;
    std::optional<GlyphSetUp> setUp;     // present unless the view is empty
    std::vector<ScenePrimitive> items;   // in painting order
    GlyphWriteBacks writeBacks;

    // Appends a primitive, built in place (moving a whole variant in makes
    // GCC 12 warn about the QList inside it).
    template <class T>
    void add(T &&item)
    {
        items.emplace_back(std::in_place_type<std::decay_t<T>>, std::forward<T>(item));
    }
};

// Measures label texts for the device being painted. Sizes are in view units.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double width(const QString &text, double fontSize) = 0;
};
