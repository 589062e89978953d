// Renders the glyph view at 800x600 for Noto Sans CJK JP with the selected
// glyph alone and with many glyphs checked; prints build and paint times.
// Usage: bench_glyphview [frames]
#include "notorecord.h"
#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphrenderer.h"
#include "glyphview/glyphscene.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

GlyphViewInputs notoInputs(int checked)
{
    GlyphViewInputs in;
    in.viewSize = QSizeF(800, 600);
    in.record = notoRecord();
    in.useSizeGlyphView = 250;
    // Only GID 20000 is selected. When `checked` is 20000 or less, the loop stops below GID 20000,
    // so it gets its own unchecked mark. For `checked` 0 that mark is the only one. At 65535 the
    // loop has already marked GID 20000 as checked.
    in.selected = GlyphViewSelectedRow{QStringLiteral("20000"), QStringLiteral("CID+20000"), {}, {}, {}};
    for (int gid = 0; gid < checked; ++gid)
        in.marked.push_back(GlyphViewMark{QString::number(gid), true});
    if (checked <= 20000)
        in.marked.push_back(GlyphViewMark{QStringLiteral("20000"), false});
    return in;
}

struct Timing {
    double build, paint;
};

// Build time covers making the text measure and the scene. Paint time covers opening the painter,
// rendering and ending it. The same image is painted over on every frame without being cleared.
Timing frame(const GlyphViewInputs &in, GlyphOutlineSource &outlines, QImage &image)
{
    QElapsedTimer t;
    t.start();
    QtTextMeasure measure(&image);
    const GlyphScene scene = buildScene(in, measure, outlines);
    const double build = t.nsecsElapsed() / 1e6;
    t.restart();
    QPainter painter(&image);
    renderScene(painter, scene);
    painter.end();
    return {build, t.nsecsElapsed() / 1e6};
}

// Returns the upper middle value for an even count, so for 4 values it returns the third smallest.
// Every caller passes at least one value, because `frames` is at least 1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A non-numeric argument makes `atoi` return 0, which is raised to 1.
    const int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    {
        // The font database loads once per process; keep it out of the figures.
        QElapsedTimer t;
        t.start();
        // One width query loads the font database before any timed frame.
        QtTextMeasure(&image).width(QStringLiteral("baseline"), 11);
        std::printf("label font set-up (once per process): %.2f ms\n", t.nsecsElapsed() / 1e6);
    }

    std::printf("%-22s %14s %14s %14s %14s\n", "case", "first build", "first paint", "warm build", "warm paint");
    for (int checked : {0, 1000, 4096, 16384, 65535}) {
        const GlyphViewInputs in = notoInputs(checked);
        // Each case gets a new outline source, so the first frame includes loading the outlines
        // cold and the later frames reuse them.
        GlyphOutlineSource outlines;
        outlines.setFace(in.record->filePath, 0);
        const Timing first = frame(in, outlines, image);
        std::vector<double> builds, paints;
        // The two largest cases run at most 3 warm frames.
        const int n = checked >= 16384 ? std::min(frames, 3) : frames;
        for (int i = 0; i < n; ++i) {
            const Timing t = frame(in, outlines, image);
            builds.push_back(t.build);
            paints.push_back(t.paint);
        }
        char name[64];
        // The format uses `checked` only when it is nonzero; "selected only" ignores the argument.
        std::snprintf(name, sizeof name, checked ? "%d checked" : "selected only", checked);
        std::printf("%-22s %11.2f ms %11.2f ms %11.2f ms %11.2f ms\n", name, first.build, first.paint,
                    median(builds), median(paints));
    }

    // How big the outlines of the whole face are, for the cache's bound.
    GlyphOutlineSource outlines;
    outlines.setFace(QString::fromLatin1(kNoto), 0);
    qint64 elements = 0;
    // Outlines of GIDs 0 to 65534, from a source separate from the timed ones.
    for (int gid = 0; gid < 65535; ++gid)
        elements += outlines.outline(gid).elementCount();
    // Counts 24 bytes per element; for example, 1,000,000 elements give 24,000,000 bytes, which
    // prints as 22 MB after integer division.
    std::printf("path elements of all 65,535 glyphs: %lld (about %lld MB as QPainterPath elements)\n",
                static_cast<long long>(elements), static_cast<long long>(elements * 24 / (1024 * 1024)));
    return 0;
}
