// The glyph view of Noto Sans CJK JP (face 0) at 800x600 with all 65,535
// glyphs checked, painted as the view paints with the checked-outline layer:
// the interface thread's frame for a pan, a new selected row and a zoom step
// (snapshot of the marks, plan, scene, paint), and the background render of
// the layer, cold and with the outlines already read. A frame runs what the
// view's paint event runs (GlyphViewWidget::paintEvent), from the snapshot of
// the list's rows to the painted image.
//
// Usage: bench_checkedlayer [frames]   (run with QT_QPA_PLATFORM=offscreen)
#include "glyphtable/glyphlistmodel.h"
#include "glyphview/checkedlayer.h"
#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphrenderer.h"
#include "glyphview/glyphscene.h"
#include "glyphview/glyphviewsnapshot.h"
#include "notorecord.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

constexpr int kGlyphs = 65535;

struct View
{
    GlyphTable table;
    GlyphListModel model{&table};
    int selectedRow = 20000;
    double shiftX = 0, shiftY = 0;
    int zoom = 250;
    GlyphOutlineSource outlines;  // the view's own, for the selected glyph
    CheckedLayerCache cache;

    View()
    {
        table.resizeAll(kGlyphs);
        for (int g = 0; g < kGlyphs; ++g)
            table.arr_Name[g] = QStringLiteral("CID+%1").arg(g);
        model.setRowsToAllGlyphs();
    }

    void checkAll()
    {
        for (QString &mark : table.arr_checkbox)
            mark = QStringLiteral("0");
    }

    // One paint of the view, as the widget runs it on the interface thread.
    // Returns whether the exact layer was painted.
    // Parts of the last frame: snapshot of the rows, plan, scene, cache, paint.
    double parts[5] = {};

    bool frame(QImage &image)
    {
        QElapsedTimer t;
        t.start();
        GlyphViewInputs in;
        in.record = notoRecord();
        in.useSizeGlyphView = zoom;
        fillGlyphViewRows(in, model, selectedRow);
        in.viewSize = QSizeF(image.size());
        in.shiftX = shiftX;
        in.shiftY = shiftY;
        outlines.setFace(in.record->filePath, in.record->faceIndex);
        parts[0] = t.nsecsElapsed() / 1e6;
        t.restart();
        QtTextMeasure measure(&image);
        const CheckedLayerPlan plan = planCheckedLayer(std::move(in), measure, image.devicePixelRatio());
        parts[1] = t.nsecsElapsed() / 1e6;
        t.restart();
        const GlyphScene scene = buildScene(plan.sceneInputs, measure, outlines);
        parts[2] = t.nsecsElapsed() / 1e6;
        t.restart();
        CheckedLayerCache::Answer answer;
        if (plan.request)
            answer = cache.layerFor(*plan.request);
        parts[3] = t.nsecsElapsed() / 1e6;
        t.restart();
        QPainter painter(&image);
        renderSceneWithLayer(painter, scene, plan, answer.layer);
        painter.end();
        parts[4] = t.nsecsElapsed() / 1e6;
        return answer.exact;
    }
};

// This thread's processor time: what the frame itself costs, without the
// time others (the layer's threads, other programs) hold the processor.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    QtTextMeasure(&image).width(QStringLiteral("baseline"), 11);  // the font database, once per process

    View view;
    QSignalSpy ready(&view.cache, &CheckedLayerCache::layerReady);
    std::printf("Noto Sans CJK JP face 0, 800x600, all %d glyphs checked, %d layer threads\n", kGlyphs,
                std::clamp(QThread::idealThreadCount(), 1, 4));

    // The view already shows the face (opening it is no part of the figures),
    // then every glyph is checked: the layer arrives later.
    QElapsedTimer t;
    t.start();
    view.frame(image);
    std::printf("first frame of the face, nothing checked: %.2f ms\n", ms(t));
    view.checkAll();
    t.restart();
    view.frame(image);
    std::printf("first frame after checking all (no layer yet): %.2f ms\n", ms(t));
    std::printf("    rows %.2f, plan %.2f, scene %.2f, cache %.2f, paint %.2f ms\n", view.parts[0], view.parts[1],
                view.parts[2], view.parts[3], view.parts[4]);
    QElapsedTimer render;
    render.start();
    ready.wait(120000);
    std::printf("layer render, outlines read cold: %.0f ms after the first frame\n", ms(render));
    t.restart();
    const bool exact = view.frame(image);
    std::printf("frame with the finished layer: %.2f ms (exact %d)\n", ms(t), exact);

    auto longest = [&](const char *what, auto step) {
        double worst = 0, total = 0, worstCpu = 0;
        double worstParts[5] = {};
        for (int i = 0; i < frames; ++i) {
            step(i);
            QElapsedTimer f;
            f.start();
            const double cpu0 = threadCpuMs();
            view.frame(image);
            worstCpu = std::max(worstCpu, threadCpuMs() - cpu0);
            const double m = ms(f);
            if (m > worst)
                std::copy(std::begin(view.parts), std::end(view.parts), worstParts);
            worst = std::max(worst, m);
            total += m;
        }
        std::printf("%-34s longest %6.2f ms   mean %6.2f ms over %d frames; longest in processor time %6.2f ms\n",
                    what, worst, total / frames, frames, worstCpu);
        std::printf("    longest: rows %.2f, plan %.2f, scene %.2f, cache %.2f, paint %.2f ms\n", worstParts[0],
                    worstParts[1], worstParts[2], worstParts[3], worstParts[4]);
    };
    longest("pan (5 units a frame)", [&](int) { view.shiftX += 5; view.shiftY -= 3; });
    longest("select another row each frame", [&](int i) { view.selectedRow = 100 + i; });
    QCoreApplication::processEvents();
    ready.wait(120000);
    longest("zoom slider, +10 a frame", [&](int) { view.zoom += 10; });

    // What the background does once the slider stops: the outlines are in the
    // sources' caches, so only the strokes are left.
    ready.clear();
    render.restart();
    while (view.cache.isRendering() || ready.isEmpty()) {
        if (!ready.wait(120000))
            break;
    }
    std::printf("layer render at a new zoom, outlines cached: %.0f ms\n", ms(render));
    t.restart();
    std::printf("frame after it: exact %d, ", view.frame(image));
    std::printf("%.2f ms\n", ms(t));

    // The render alone, synchronously, with one and with four sources.
    for (int threads : {1, 4}) {
        std::vector<std::unique_ptr<GlyphOutlineSource>> owned;
        std::vector<GlyphOutlineSource *> sources;
        for (int i = 0; i < threads; ++i) {
            owned.push_back(std::make_unique<GlyphOutlineSource>());
            sources.push_back(owned.back().get());
        }
        GlyphViewInputs in;
        in.record = notoRecord();
        in.viewSize = QSizeF(image.size());
        fillGlyphViewRows(in, view.model, -1);
        QtTextMeasure measure(&image);
        const CheckedLayerRequest request = *planCheckedLayer(std::move(in), measure, 1.0).request;
        QElapsedTimer r;
        r.start();
        const CheckedLayer cold = renderCheckedLayer(request, sources);
        const double coldMs = ms(r);
        r.restart();
        renderCheckedLayer(request, sources);
        std::printf("renderCheckedLayer, %d thread(s): cold %.0f ms, outlines cached %.0f ms, image %dx%d\n", threads,
                    coldMs, ms(r), cold.image.width(), cold.image.height());
    }
    return 0;
}
