// The main window's road, timed: rebuilding the family pop-up (catalogue and
// rows, no face loaded), and a whole style choice through the window (record
// and glyph table built off the interface thread, list filled) for DejaVu Sans
// Book and Noto Sans CJK JP Regular (65,535 glyphs), with the longest the
// event loop went without a tick meanwhile, and the same choice again from
// memory.
//
// Usage: bench_mainroad [--rounds N]   (run with QT_QPA_PLATFORM=offscreen)

#include "document/fontdocument.h"
#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/choicecombobox.h"
#include "mainwindow/fontloader.h"
#include "mainwindow/fontpicker.h"
#include "mainwindow/mainwindow.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

QTextStream out(stdout);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Timing
{
    double ms = 0;     // choice to filled list
    double maxGap = 0; // longest wait between two ticks of a 1 ms timer
};

// The family pop-up rebuilt with pLastUsedFamily/Style set: the same road as
// clearing the family search, up to the list filled by the build's result.
Timing choose(MainWindow &w)
{
    Timing timing;
    QElapsedTimer t;
    t.start();
    w.picker()->MakeFontFamilyMenu();
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        timing.maxGap = std::max(timing.maxGap, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        if (!w.loader()->isBuilding())
            loop.quit();
    });
    tick.start(1);
    if (w.loader()->isBuilding())
        loop.exec();
    timing.ms = t.nsecsElapsed() / 1e6;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--rounds")); i >= 0 && i + 1 < args.size())
        rounds = std::max(1, args.at(i + 1).toInt());

    std::atomic<bool> buildFaces = false;
    MainWindowServices services;
    services.buildRecord = [&buildFaces](const FontFace &face, FontRecordBuilder::BuildAlert *alert) -> FontRecordPtr {
        return buildFaces ? FontRecordBuilder::makeRecord(face, {}, alert) : nullptr;
    };
    Preferences::SetDefault();
    MainWindow w(nullptr, services);
    w.resize(1000, 592);

    std::vector<double> rebuild;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        w.picker()->MakeFontFamilyMenu();
        rebuild.push_back(t.nsecsElapsed() / 1e6);
    }
    out << "family pop-up rebuild, " << w.picker()->familyPopup()->count() << " families: median "
        << median(rebuild) << " ms\n";

    buildFaces = true;
    const struct { const char *family, *style; } faces[] = {{"DejaVu Sans", "Book"}, {"Noto Sans CJK JP", "Regular"}};
    for (const auto &f : faces) {
        std::vector<double> times, gaps;
        Timing cached;
        for (int r = 0; r < rounds; ++r) {
            Settings::instance().setLastUsedFamily(QString::fromUtf8(f.family));
            Settings::instance().setLastUsedStyle(QString::fromUtf8(f.style));
            w.loader()->buildJob()->clearCache();
            const Timing fresh = choose(w);
            times.push_back(fresh.ms);
            gaps.push_back(fresh.maxGap);
            Settings::instance().setLastUsedFamily(QString::fromUtf8(f.family));
            Settings::instance().setLastUsedStyle(QString::fromUtf8(f.style));
            cached = choose(w);
        }
        out << f.family << ' ' << f.style << ", " << w.document()->model()->rowCount() << " rows: median "
            << median(times) << " ms, longest event-loop gap median " << median(gaps) << " ms (worst "
            << *std::max_element(gaps.begin(), gaps.end()) << " ms); again from memory " << cached.ms << " ms\n";
    }
    out.flush();
    return 0;
}
