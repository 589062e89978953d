// The main window's road, timed: rebuilding the family pop-up (catalogue and
// rows, no face loaded), and a whole style choice on the interface thread
// (record, glyph table, list) for DejaVu Sans Book and Noto Sans CJK JP
// Regular (65,535 glyphs).
//
// Usage: bench_mainroad [--rounds N]   (run with QT_QPA_PLATFORM=offscreen)

#include "fontinfo/getfontinfo.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/window1.h"
#include "settings/preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--rounds")); i >= 0 && i + 1 < args.size())
        rounds = std::max(1, args.at(i + 1).toInt());

    bool buildFaces = false;
    Window1Services services;
    services.buildRecord = [&buildFaces](const FontFace &face) -> FontquillPtr {
        return buildFaces ? GetFontInfo::makeFontquillInstance(face) : nullptr;
    };
    Preferences::SetDefault();
    Window1 w(nullptr, services);
    w.resize(1000, 592);

    std::vector<double> rebuild;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        w.MakeFontFamilyMenu();
        rebuild.push_back(t.nsecsElapsed() / 1e6);
    }
    out << "family pop-up rebuild, " << w.PopupMenuFamily->count() << " families: median "
        << median(rebuild) << " ms\n";

    buildFaces = true;
    const struct { const char *family, *style; } faces[] = {{"DejaVu Sans", "Book"}, {"Noto Sans CJK JP", "Regular"}};
    for (const auto &f : faces) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            Preferences::pLastUsedFamily = QString::fromUtf8(f.family);
            Preferences::pLastUsedStyle = QString::fromUtf8(f.style);
            QElapsedTimer t;
            t.start();
            // Rebuild, family, style, record, glyph table and list: what the
            // user waits for when clearing the family search.
            w.MakeFontFamilyMenu();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        out << f.family << ' ' << f.style << ", " << w.glyphListModel()->rowCount()
            << " rows: median " << median(times) << " ms\n";
    }
    out.flush();
    return 0;
}
