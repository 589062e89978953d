// Times the glyph search on Noto Sans CJK JP (face 0 of the collection,
// 65,535 glyphs, table built with the real tools): each query alone, and with
// the list update (model reset and a repaint of a view showing it). The first
// search of a table generation also makes the mode's lookup table; it is
// reported apart from the median of the repeats.
//
// Usage: bench_glyphsearch [repeats]   (run with QT_QPA_PLATFORM=offscreen)

#include "../tests/support/glyphtesttools.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistpane.h"
#include "glyphtable/glyphsearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Query
{
    const char *title;
    qint64 mode;
    QString text;
};

// 1,000 names spread over the table, separated by blanks.
QString nameList(const GlyphTable &t)
{
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << t.arr_Name.at(i * (t.glyphCount() / 1000));
    return names.join(u' ');
}

// 1,000 characters the table maps, from U+4E00 on.
QString characters(const GlyphTable &t)
{
    std::vector<char32_t> cps;
    for (const QString &entry : t.arr_codepoint)
        for (const QString &cp : entry.split(u',', Qt::SkipEmptyParts))
            if (const uint u = cp.mid(2).toUInt(nullptr, 16); u >= 0x4E00 && u < 0x10000)
                cps.push_back(u);
    std::sort(cps.begin(), cps.end());
    cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
    cps.resize(std::min<size_t>(cps.size(), 1000));
    return QString::fromUcs4(cps.data(), qsizetype(cps.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    const FontRecordPtr ft = GlyphTestTools::recordOf(GlyphTestTools::notoFace0());
    if (!ft || !ft->isSupportedFont) {
        std::printf("Noto Sans CJK JP: no record\n");
        return 1;
    }
    GlyphBuildResult built = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    if (built.outcome != GlyphBuildResult::Outcome::Complete) {
        std::printf("Noto Sans CJK JP: build failed\n");
        return 1;
    }
    const GlyphTable source = std::move(built.table);

    GlyphTable table;
    GlyphListModel model(&table);
    QTableView view;
    GlyphListPane::setupListboxGlyph(&view, &model);
    view.resize(314, 370);
    view.show();
    QApplication::processEvents();

    const std::vector<Query> queries{
        {"GID 0-65534", GlyphSearch::ModeGID, "0-65534"},
        {"CID 0-65534", GlyphSearch::ModeCID, "0-65534"},
        {"code point 0000-FFFF", GlyphSearch::ModeCodepoint, "0000-FFFF"},
        {"code point 0000-10FFFF", GlyphSearch::ModeCodepoint, "0000-10FFFF"},
        {"name list, 1,000 names", GlyphSearch::ModeName, nameList(source)},
        {"character, 1,000 chars", GlyphSearch::ModeCharacter, characters(source)},
        {"code point -FFFF...(20)", GlyphSearch::ModeCodepoint, "-FFFFFFFFFFFFFFFFFFFF"},
        {"GID 0-9999...(20 digits)", GlyphSearch::ModeGID, "0-99999999999999999999"},
    };

    std::printf("Noto Sans CJK JP (face 0): %d glyphs; medians of %d, times in ms\n", source.glyphCount(), repeats);
    std::printf("  %-26s %7s %8s %8s %11s %11s %9s\n", "query", "rows", "search", "+ list", "1st search", "1st + list",
                "1st worst");
    // One search with the list update; returns {search, search + list}.
    const auto timed = [&](const Query &q, size_t &rows) {
        QElapsedTimer t;
        t.start();
        GlyphSearch::Result res = GlyphSearch::findSeparator(table, q.mode, q.text);
        const double s = t.nsecsElapsed() / 1e6;
        rows = res.gids.size();
        model.setRows(std::move(res.gids));
        if (res.selectFirstRow())
            view.selectRow(0);
        view.repaint();
        const double all = t.nsecsElapsed() / 1e6;
        model.clearRows();
        QApplication::processEvents();
        return std::pair{s, all};
    };
    for (const Query &q : queries) {
        std::vector<double> search, total, firstSearch, firstTotal;
        size_t rows = 0;
        for (int r = 0; r < repeats; ++r) {
            // A fresh generation: the first search makes the lookup table.
            model.installTable(GlyphTable(source));
            QApplication::processEvents();
            const auto [fs, ft] = timed(q, rows);
            firstSearch.push_back(fs);
            firstTotal.push_back(ft);
            const auto [s, all] = timed(q, rows);
            search.push_back(s);
            total.push_back(all);
        }
        std::printf("  %-26s %7zu %8.2f %8.2f %11.2f %11.2f %9.2f\n", q.title, rows, median(search), median(total),
                    median(firstSearch), median(firstTotal), *std::max_element(firstTotal.begin(), firstTotal.end()));
    }
    return 0;
}
