// Exports the glyph view of Noto Sans CJK JP as a PDF (page 6430 x 5356
// points, every overlay on) with the selected glyph alone and with 1,000
// checked glyphs; prints the time of each export and the file size.
// Usage: bench_glyphpdf [runs] [folder to keep the files in]
#include "notorecord.h"
#include "glyphview/glyphpdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

GlyphViewInputs notoView(int checked)
{
    GlyphViewInputs in;
    in.viewSize = QSizeF(800, 600);
    in.record = notoRecord();
    in.prefs.colorMode = 0;
    in.prefs.capHeight = in.prefs.xHeight = true;
    in.prefs.advance = in.prefs.rect = in.prefs.icf = in.prefs.embox = in.prefs.baseAlphabetic = true;
    in.useSizeGlyphView = 250;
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
    for (int checked : {0, 1000}) {
        const GlyphViewInputs in = notoView(checked);
        const QString file = QDir(folder).filePath(QStringLiteral("noto-%1.pdf").arg(checked));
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
        char name[64];
        std::snprintf(name, sizeof name, checked ? "%d checked" : "selected only", checked);
        std::printf("%-22s %9.1f ms %9.1f ms %9.1f ms %9lld kB\n", name, first, median(times),
                    *std::max_element(times.begin(), times.end()),
                    static_cast<long long>(QFileInfo(file).size() / 1024));
    }
    return 0;
}
