#include "glyphview/checkedlayer.h"

#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphrenderer.h"
#include "glyphview/glyphscene.h"
#include "glyphview/scenedraw.h"

#include <QPainter>
#include <QPen>
#include <QtConcurrent/QtConcurrentRun>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// A layer larger than this many pixels is rendered around the view only.
constexpr double kPixelBudget = 16.0 * 1024 * 1024;
// How often a render looks at its cancel flag, in glyphs.
constexpr int kCancelStride = 256;

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// The renderer's stroke: one unit wide, butt ends, mitred corners.
QPen layerPen(const QColor &color)
{
    QPen pen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    return pen;
}

// Gives every outline a small square: the scene builder then places the
// stand-in glyph exactly where it would stroke the checked outlines.
class StandInOutlines : public GlyphOutlineSource
{
public:
    QPainterPath outline(qint64) override
    {
        QPainterPath p;
        p.addRect(0, 0, 1, 1);
        return p;
    }
};

// Runs work(k) for k = 0 .. n-1, one thread each, the last on this thread.
template <class F>
void forEachThread(size_t n, F work)
{
    std::vector<std::thread> threads;
    for (size_t k = 0; k + 1 < n; ++k)
        threads.emplace_back(work, k);
    if (n > 0)
        work(n - 1);
    for (std::thread &t : threads)
        t.join();
}

} // namespace

CheckedLayer renderCheckedLayer(const CheckedLayerRequest &request, const std::vector<GlyphOutlineSource *> &sources,
                                const std::atomic_bool *cancel)
{
    const CheckedLayerKey &key = request.key;
    const size_t parts = std::max<size_t>(1, sources.size());
    const double s = key.scale;
    const qreal dpr = key.devicePixelRatio > 0 ? key.devicePixelRatio : 1;
    if (sources.empty() || !std::isfinite(s) || s <= 0)
        return {};

    // Each part reads its own glyphs with its own source (FreeType faces are
    // not shared between threads) and notes their extent.
    std::vector<std::vector<QPainterPath>> paths(parts);
    std::vector<QRectF> extents(parts);
    forEachThread(parts, [&](size_t k) {
        GlyphOutlineSource &source = *sources[k];
        source.setFace(key.filePath, key.faceIndex);
        int n = 0;
        for (int gid : key.gids) {
            if (size_t(gid) % parts != k)
                continue;
            if (++n % kCancelStride == 0 && cancelled(cancel))
                return;
            QPainterPath path = source.outline(gid);
            if (path.isEmpty())
                continue;
            extents[k] |= path.controlPointRect();
            paths[k].push_back(std::move(path));
        }
    });
    if (cancelled(cancel))
        return {};

    CheckedLayer layer;
    layer.key = key;
    QRectF fontExtent;
    for (const QRectF &e : extents)
        fontExtent |= e;
    if (fontExtent.isNull()) {
        // Nothing to stroke (every glyph empty): a transparent pixel.
        layer.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        layer.image.fill(Qt::transparent);
        return layer;
    }
    // View units, y down, relative to the origin; the stroke reaches half a
    // unit beyond the outline, and antialiasing one pixel more.
    QRectF area(s * fontExtent.left(), -s * fontExtent.bottom(), s * fontExtent.width(), s * fontExtent.height());
    area.adjust(-2, -2, 2, 2);
    if (area.width() * area.height() * dpr * dpr > kPixelBudget) {
        const QRectF &v = request.visible;
        layer.covered = v.adjusted(-v.width(), -v.height(), v.width(), v.height());
        area &= layer.covered;
    }
    // Whole units, so the image lands on whole pixels like a direct stroke.
    const QRectF snapped = QRectF(QPointF(std::floor(area.left()), std::floor(area.top())),
                                  QPointF(std::ceil(area.right()), std::ceil(area.bottom())));
    layer.topLeft = snapped.topLeft();
    const QSize pixels(int(std::ceil(snapped.width() * dpr)), int(std::ceil(snapped.height() * dpr)));
    if (pixels.isEmpty()) {
        layer.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        layer.image.fill(Qt::transparent);
        return layer;
    }

    // Each part strokes into an image of its own; laid over one another they
    // give the same pixels as one painter stroking all outlines, since every
    // stroke has the same colour.
    std::vector<QImage> images(parts);
    const QTransform toLayer(s, 0, 0, -s, -layer.topLeft.x(), -layer.topLeft.y());
    forEachThread(parts, [&](size_t k) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(layerPen(key.color));
        painter.setBrush(Qt::NoBrush);
        int n = 0;
        for (const QPainterPath &path : paths[k]) {
            if (++n % kCancelStride == 0 && cancelled(cancel))
                return;
            painter.drawPath(toLayer.map(path));
        }
        painter.end();
        images[k] = std::move(image);
    });
    if (cancelled(cancel))
        return {};

    layer.image = std::move(images[0]);
    QPainter painter(&layer.image);
    for (size_t k = 1; k < parts; ++k)
        painter.drawImage(QPointF(0, 0), images[k]);
    painter.end();
    return layer;
}

CheckedLayerPlan planCheckedLayer(GlyphViewInputs in, TextMeasure &measure, qreal devicePixelRatio)
{
    CheckedLayerPlan plan;
    // A PDF page gets every outline as a vector path.
    if (in.target != GlyphViewTarget::Screen) {
        plan.sceneInputs = std::move(in);
        return plan;
    }
    std::vector<GlyphViewMark> marked = std::move(in.marked);
    in.marked.clear();
    plan.sceneInputs = std::move(in);
    const qint64 selectedGid = plan.sceneInputs.selected ? viewGlyphId(plan.sceneInputs.selected->gid) : -1;
    std::vector<int> gids;
    gids.reserve(marked.size());
    for (const GlyphViewMark &m : marked) {
        if (m.gid == selectedGid)
            plan.sceneInputs.marked.push_back(m);
        else if (m.gid >= 0 && m.gid <= 0xFFFF)
            gids.push_back(m.gid);
    }
    if (gids.empty())
        return plan;

    // A scene with one stand-in checked glyph tells where the layer goes in
    // the painting order, and its origin, scale and pen.
    GlyphViewInputs probe = plan.sceneInputs;
    const int probeGid = gids.front();
    probe.marked.push_back(GlyphViewMark{probeGid, true});
    StandInOutlines standIn;
    const GlyphScene scene = buildScene(probe, measure, standIn);
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const auto *g = std::get_if<SceneGlyph>(&scene.items[i]);
        if (!g || g->filled || g->gid != probeGid)
            continue;
        const double H = plan.sceneInputs.viewSize.height();
        plan.origin = QPointF(g->origin.x(), H - g->origin.y());
        plan.insertAt = i;
        CheckedLayerRequest request;
        request.key.filePath = plan.sceneInputs.record ? plan.sceneInputs.record->filePath : QString();
        request.key.faceIndex = plan.sceneInputs.record ? plan.sceneInputs.record->faceIndex : 0;
        request.key.gids = std::move(gids);
        request.key.scale = g->scale;
        request.key.color = g->color;
        request.key.devicePixelRatio = devicePixelRatio;
        request.visible = QRectF(-plan.origin.x(), -plan.origin.y(), plan.sceneInputs.viewSize.width(), H);
        plan.request = std::move(request);
        break;
    }
    return plan;
}

void paintCheckedLayer(QPainter &painter, const CheckedLayer &layer, QPointF origin, double scale)
{
    if (layer.isNull())
        return;
    painter.save();
    painter.translate(origin);
    const double f = layer.key.scale > 0 ? scale / layer.key.scale : 1;
    if (f != 1) {
        painter.scale(f, f);
        // A stand-in for a frame or two: the fast scaling will do.
    }
    painter.drawImage(layer.topLeft, layer.image);
    painter.restore();
}

void renderSceneWithLayer(QPainter &painter, const GlyphScene &scene, const CheckedLayerPlan &plan,
                          const CheckedLayer *layer)
{
    if (!layer || layer->isNull() || !plan.request || plan.insertAt > scene.items.size()) {
        renderScene(painter, scene);
        return;
    }
    auto part = [&scene](size_t from, size_t to) {
        GlyphScene p;
        p.viewSize = scene.viewSize;
        p.target = scene.target;
        p.isEmptyView = scene.isEmptyView;
        p.setUp = scene.setUp;
        p.items.reserve(to - from);
        for (size_t i = from; i < to; ++i)
            p.items.push_back(scene.items[i]);
        return p;
    };
    renderScene(painter, part(0, plan.insertAt));
    paintCheckedLayer(painter, *layer, plan.origin, plan.request->key.scale);
    renderScene(painter, part(plan.insertAt, scene.items.size()));
}

CheckedLayerCache::CheckedLayerCache(int threads, QObject *parent)
    : QObject(parent)
{
    if (threads <= 0)
        threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    for (int i = 0; i < threads; ++i)
        m_sources.push_back(std::make_unique<GlyphOutlineSource>());
    connect(&m_watcher, &QFutureWatcher<CheckedLayer>::finished, this, &CheckedLayerCache::finished);
}

CheckedLayerCache::~CheckedLayerCache()
{
    // The render uses the sources: stop it and wait before they go.
    if (m_cancel)
        m_cancel->store(true);
    m_watcher.waitForFinished();
}

CheckedLayerCache::Answer CheckedLayerCache::layerFor(const CheckedLayerRequest &request)
{
    if (m_ready && m_ready->key == request.key && m_ready->covers(request.visible))
        return {&*m_ready, true};

    const auto serves = [&request](const CheckedLayerRequest &r) {
        if (!(r.key == request.key))
            return false;
        const QRectF &v = r.visible;
        const QRectF reach = v.adjusted(-v.width(), -v.height(), v.width(), v.height());
        return reach.contains(request.visible);
    };
    if (m_running) {
        if (!m_cancel->load() && m_runningRequest && serves(*m_runningRequest)) {
            m_pending.reset();
        } else {
            // Stop the render under way; this one starts when it has stopped.
            // Outlines read so far stay in the sources' caches.
            m_cancel->store(true);
            m_pending = request;
        }
    } else {
        start(request);
    }

    // A layer of another face would show the wrong glyphs.
    if (m_ready && m_ready->key.filePath == request.key.filePath && m_ready->key.faceIndex == request.key.faceIndex)
        return {&*m_ready, false};
    return {};
}

void CheckedLayerCache::clear()
{
    m_ready.reset();
    m_pending.reset();
    if (m_cancel)
        m_cancel->store(true);
}

void CheckedLayerCache::start(const CheckedLayerRequest &request)
{
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_runningRequest = request;
    m_running = true;
    std::vector<GlyphOutlineSource *> sources;
    for (const auto &s : m_sources)
        sources.push_back(s.get());
    m_watcher.setFuture(QtConcurrent::run([request, sources, cancel = m_cancel] {
        return renderCheckedLayer(request, sources, cancel.get());
    }));
}

void CheckedLayerCache::finished()
{
    m_running = false;
    const bool wasCancelled = m_cancel && m_cancel->load();
    CheckedLayer layer = m_watcher.result();
    if (m_pending) {
        // A newer request came while this one ran: render that one now. The
        // finished layer still stands in for it if it is whole.
        const bool standIn = !wasCancelled && !layer.isNull();
        if (standIn)
            m_ready = std::move(layer);
        const CheckedLayerRequest next = std::move(*m_pending);
        m_pending.reset();
        start(next);
        if (standIn)
            emit layerReady();
        return;
    }
    m_runningRequest.reset();
    if (wasCancelled || layer.isNull())
        return;
    m_ready = std::move(layer);
    emit layerReady();
}
