#pragma once

#include "glyphview/glyphscenetypes.h"
#include "glyphview/glyphviewinputs.h"

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class GlyphOutlineSource;
class QPainter;

// The outlines of the checked glyphs as one picture.
//
// Every checked glyph is stroked at the same origin, scale and colour, so all
// of them together form one layer that changes only with the checked set, the
// zoom, the colour mode and the face. A pan merely moves it. Stroking tens of
// thousands of outlines takes seconds, so the layer is rendered into an image
// off the interface thread and the view paints that image: a frame then costs
// the same with 65,535 glyphs checked as with none. While a new layer is
// being rendered the view shows the previous one (scaled when the zoom
// changed). The PDF export does not use this: it draws every outline as a
// vector path through the scene as before.

// What the layer's pixels depend on.
struct CheckedLayerKey
{
    QString filePath;
    int faceIndex = 0;
    // The stroked GIDs: every checked or marked row except the selected glyph,
    // in display order, a GID shown twice counted twice.
    std::vector<int> gids;
    double scale = 1;          // view units per font unit
    QColor color;              // the stroke colour with the shape alpha
    qreal devicePixelRatio = 1;

    bool operator==(const CheckedLayerKey &) const = default;
};

struct CheckedLayerRequest
{
    CheckedLayerKey key;
    // The view's rectangle relative to the glyph origin, in view units with y
    // down: what a frame shows of the layer.
    QRectF visible;
};

struct CheckedLayer
{
    CheckedLayerKey key;
    QImage image;       // premultiplied ARGB with the key's pixel ratio; transparent around the strokes
    QPointF topLeft;    // the image's top-left corner relative to the glyph origin, view units, y down
    // The part of the plane the image stands for, relative to the origin. An
    // empty rectangle: all of it (the whole layer fits the pixel budget).
    QRectF covered;

    bool isNull() const { return image.isNull(); }
    bool covers(const QRectF &visible) const { return covered.isEmpty() || covered.contains(visible); }
};

// Renders a layer with the given outline sources, one worker thread per
// source (each glyph goes to source gid % count, so each source's cache keeps
// the same glyphs from one render to the next). The sources must not be used
// elsewhere meanwhile. Gives a null layer when cancel turns true. A layer far
// larger than the view (a huge zoom) is rendered around the visible rectangle
// only; its covered rectangle says how far.
CheckedLayer renderCheckedLayer(const CheckedLayerRequest &request, const std::vector<GlyphOutlineSource *> &sources,
                                const std::atomic_bool *cancel = nullptr);

// How one frame of the view splits into the scene and the layer.
struct CheckedLayerPlan
{
    // The inputs to build the frame's scene from: the checked outlines left
    // out, the selected row's own marks kept (a checked selection is filled).
    GlyphViewInputs sceneInputs;
    // None when no outline is stroked.
    std::optional<CheckedLayerRequest> request;
    QPointF origin;         // the glyph origin in painter coordinates (y down)
    size_t insertAt = 0;    // the index among the scene's items the layer is painted before
};

// Plans a screen frame. Cheap: reads no outline (the layer's place and pen
// come from a scene built with a stand-in outline). Takes the inputs by value:
// pass a snapshot made for this frame with std::move, so 65,535 marks are not
// copied.
CheckedLayerPlan planCheckedLayer(GlyphViewInputs in, TextMeasure &measure, qreal devicePixelRatio);

// Paints a layer with the glyph origin at origin (painter coordinates); a
// layer made at another scale is drawn scaled about the origin.
void paintCheckedLayer(QPainter &painter, const CheckedLayer &layer, QPointF origin, double scale);

// Paints the scene built from plan.sceneInputs with the layer at its place
// among the items; with no layer, the scene alone.
void renderSceneWithLayer(QPainter &painter, const GlyphScene &scene, const CheckedLayerPlan &plan,
                          const CheckedLayer *layer);

// Keeps the last finished layer and renders the next one in the background.
// Lives on the interface thread; its signal arrives there.
class CheckedLayerCache : public QObject
{
    Q_OBJECT

public:
    // threads: outline sources and worker threads of a render; 0 chooses by
    // the machine (at most 4).
    explicit CheckedLayerCache(int threads = 0, QObject *parent = nullptr);
    ~CheckedLayerCache() override;

    struct Answer
    {
        const CheckedLayer *layer = nullptr;  // what to paint now, or nothing
        bool exact = false;                   // false: a stand-in until layerReady
    };
    // The layer to paint for a frame. Unless the finished layer is the one
    // asked for, a render of it starts (superseding one under way) and the
    // previous layer of the same face stands in meanwhile.
    Answer layerFor(const CheckedLayerRequest &request);

    // Forgets the finished layer and stops a render (a new font record).
    void clear();

    bool isRendering() const { return m_running; }

signals:
    // A requested layer is finished: repaint.
    void layerReady();

private:
    void start(const CheckedLayerRequest &request);
    void finished();

    std::vector<std::unique_ptr<GlyphOutlineSource>> m_sources;
    std::optional<CheckedLayer> m_ready;
    std::optional<CheckedLayerRequest> m_runningRequest;
    std::optional<CheckedLayerRequest> m_pending;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QFutureWatcher<CheckedLayer> m_watcher;
    bool m_running = false;
};
