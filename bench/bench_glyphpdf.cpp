// Exports the glyph view of Noto Sans CJK JP as a PDF (page 6430 x 5356
// points, every overlay on) with the selected glyph alone and with 1,000
// checked glyphs, and the same view of a face of 16 units per em at the
// highest zoom (labels a fifth of a unit tall); prints the time of each
// export and the file size.
// Usage: bench_glyphpdf [runs] [folder to keep the files in]
#include "notorecord.h"
#include "glyphview/glyphpdf.h"
#include "settings/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

GlyphViewInputs notoView(int checked, int upm = 1000, int zoom = 250)
{
    GlyphViewInputs in;
    in.viewSize = QSizeF(800, 600);
    in.record = notoRecord();
    in.prefs.colorMode = 0;
    in.prefs.capHeight = in.prefs.xHeight = true;
    in.prefs.advance = in.prefs.rect = in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = true;
    in.useSizeGlyphView = zoom;
    if (upm != 1000) {
        // The same drawing in a smaller em: every record value scaled.
        GlyphViewRecord &r = *in.record;
        for (QString *v : {&r.RealUPM, &r.RealFontBBox_xMin, &r.RealFontBBox_yMin, &r.RealFontBBox_xMax,
                           &r.RealFontBBox_yMax, &r.RealTypoAscender, &r.RealTypoDescender, &r.RealWinAscent,
                           &r.RealWinDescent, &r.RealAscender, &r.RealDescender, &r.RealCapHeight, &r.RealxHeight,
                           &r.EmboxTop, &r.horizAxis_icfb, &r.horizAxis_icft, &r.horizAxis_ideo,
                           &r.horizAxis_romn, &r.vertAxis_icfb, &r.vertAxis_icft, &r.vertAxis_ideo,
                           &r.vertAxis_romn})
            *v = QString::number(std::round(v->toDouble() * upm / 1000));
    }
    in.selected = GlyphViewSelectedRow{QStringLiteral("20000"), QStringLiteral("CID+20000"), QStringLiteral("1000"),
                                       QStringLiteral("1000"), QStringLiteral("880")};
    // Checked glyphs spread over the face, as a search result would be.
    for (int i = 0; i < checked; ++i)
        in.marked.push_back(GlyphViewMark{QString::number(1 + i * 61), true});
    in.marked.push_back(GlyphViewMark{QStringLiteral("20000"), false});
    return in;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);

    std::printf("%-22s %12s %12s %12s %12s\n", "case", "first", "median", "slowest", "file size");
    struct Case
    {
        const char *name;
        int checked, upm, zoom;
    };
    for (const Case &c : {Case{"selected only", 0, 1000, 250}, Case{"1000 checked", 1000, 1000, 250},
                          Case{"UPM 16, zoom 1000", 0, 16, Settings::kMaxZoom}}) {
        const GlyphViewInputs in = notoView(c.checked, c.upm, c.zoom);
        const QString file =
            QDir(folder).filePath(QStringLiteral("noto-%1-%2-%3.pdf").arg(c.checked).arg(c.upm).arg(c.zoom));
        std::vector<double> times;
        double first = 0;
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer t;
            t.start();
            const GlyphPdfResult r = writeGlyphPdf(file, in);
            const double ms = t.nsecsElapsed() / 1e6;
            if (!r.ok()) {
                std::fprintf(stderr, "export failed: %s\n", qPrintable(r.error));
                return 1;
            }
            if (i == 0)
                first = ms;   // includes the font database and the label font's embedding set-up
            else
                times.push_back(ms);
        }
        std::printf("%-22s %9.1f ms %9.1f ms %9.1f ms %9lld kB\n", c.name, first, median(times),
                    *std::max_element(times.begin(), times.end()),
                    static_cast<long long>(QFileInfo(file).size() / 1024));
    }
    return 0;
}
