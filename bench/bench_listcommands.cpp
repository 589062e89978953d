// Times the glyph-list commands on Noto Sans CJK JP (face 0 of the
// collection, 65,535 rows): each of the six sorts, bounding-box detection,
// VORG extraction, Uncheck All and checking every row with one Shift range,
// each alone and with the list model's reset or change signal the window adds.
//
// Usage: bench_listcommands [repeats]

#include "../tests/support/glyphtesttools.h"
#include "glyphtable/glyphchecks.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphsort.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace {

struct Figures
{
    // Median is the upper middle of the sorted times; worst is the largest.
    double median = 0, worst = 0;
};

// Runs prepare (untimed) then work, repeats times.
Figures measure(int repeats, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int r = 0; r < repeats; ++r) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void report(const char *what, const Figures &f)
{
    std::printf("  %-44s median %7.2f ms   worst %7.2f ms\n", what, f.median, f.worst);
}

const char *modeName(SortMode m)
{
    switch (m) {
    case SortMode::CheckBox: return "check box";
    case SortMode::GID: return "GID";
    case SortMode::XMin: return "xMin";
    case SortMode::YMin: return "yMin";
    case SortMode::XMax: return "xMax";
    case SortMode::YMax: return "yMax";
    }
    // Reached only for a value outside the listed modes; it prints as an empty label.
    return "";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    const FontRecordPtr ft = GlyphTestTools::recordOf(GlyphTestTools::notoFace0());
    if (!ft || !ft->isSupportedFont) {
        std::printf("Noto Sans CJK JP face 0: no record\n");
        return 1;
    }
    GlyphBuildResult built = buildGlyphTable(glyphBuildInputFromRecord(*ft), glyphRunnerForRecord(*ft, ToolRunner()));
    if (built.outcome != GlyphBuildResult::Outcome::Complete) {
        std::printf("Noto Sans CJK JP face 0: the build failed\n");
        return 1;
    }
    GlyphTable table = std::move(built.table);
    // The last GID index from the build; `autoSelect` takes it as its range bound.
    const qint64 last = *built.GID_LastIndex;
    const int n = table.glyphCount();
    std::vector<int> all(static_cast<size_t>(n));
    // `all` holds the rows in GID order, 0 to n-1. No timed call changes it, so every sort starts
    // from the same order.
    std::iota(all.begin(), all.end(), 0);
    GlyphListModel model(&table);
    const FontBBox box = FontBBox::fromTexts(ft->RealFontBBox_xMin, ft->RealFontBBox_yMin, ft->RealFontBBox_xMax,
                                             ft->RealFontBBox_yMax);
    // An empty mark means unchecked; the lambdas below write "0" to check a row.
    auto uncheckEverything = [&] {
        for (QString &m : table.arr_checkbox)
            m.clear();
    };
    // Some glyphs checked, so the check-box order has two groups.
    auto checkSome = [&] {
        uncheckEverything();
        // Every 7th GID is checked; for 65,535 rows that is GIDs 0, 7, …, 65534, so 9,363 rows.
        for (int g = 0; g < n; g += 7)
            table.arr_checkbox[g] = QStringLiteral("0");
    };

    std::printf("Noto Sans CJK JP face 0: %d rows, %d repeats\n", n, repeats);
    std::printf("Sorts of all rows, from GID order:\n");
    for (SortMode m : {SortMode::CheckBox, SortMode::GID, SortMode::XMin, SortMode::YMin, SortMode::XMax,
                       SortMode::YMax}) {
        std::vector<int> sorted;
        report(modeName(m), measure(repeats, checkSome, [&] { sorted = GlyphSort::sortRows(table, all, m); }));
    }
    std::printf("Sorts with the model's reset (what the window runs):\n");
    for (SortMode m : {SortMode::CheckBox, SortMode::XMin, SortMode::YMax}) {
        const QByteArray what = QByteArray(modeName(m)) + " + setRows";
        // The untimed part puts the model back in GID order. The timed part sorts the model's own
        // rows and resets the model with the result, as a window sort does.
        report(what.constData(), measure(repeats, [&] { checkSome(); model.setRows(all); },
                                         [&] { model.setRows(GlyphSort::sortRows(table, model.rows(), m)); }));
    }

    std::printf("Commands:\n");
    std::optional<std::vector<int>> rows;
    report("autoSelect (detection)", measure(repeats, checkSome, [&] { rows = GlyphChecks::autoSelect(table, last, box); }));
    // Prints the size and first four rows of the last repeat's result.
    std::printf("    %zu rows, hits first: %d %d %d %d\n", rows->size(), (*rows)[0], (*rows)[1], (*rows)[2],
                (*rows)[3]);
    report("autoSelect + setRows", measure(repeats, checkSome, [&] {
               model.setRows(*GlyphChecks::autoSelect(table, last, box));
           }));
    // There is nothing to prepare, so the check marks left by the previous command's last
    // `checkSome` stay in place.
    report("extractVORG", measure(repeats, [] {}, [&] { rows = GlyphChecks::extractVORG(table, true); }));
    std::printf("    %zu rows\n", rows->size());

    RowRanges ranges;
    auto checkAll = [&] {
        for (QString &m : table.arr_checkbox)
            m = QStringLiteral("0");
    };
    // With every row checked, each row changes. With every 7th row checked, the changed rows are
    // spread apart, so the returned ranges differ.
    report("uncheckAll, all rows checked", measure(repeats, checkAll, [&] {
               ranges = GlyphChecks::uncheckAll(table, all);
           }));
    report("uncheckAll, every 7th row checked", measure(repeats, checkSome, [&] {
               ranges = GlyphChecks::uncheckAll(table, all);
           }));

    // Row 0 clicked first (the anchor), then Shift on the last row: the model
    // has written the last row's mark when the cell action runs.
    std::optional<GlyphChecks::CellActionResult> click;
    // Before each repeat only rows 0 and n-1 are checked: row 0 is the anchor and row n-1 is the
    // row the model just marked. `cellAction` is then told that row n-1 was clicked with Shift
    // from anchor 0.
    report("Shift range checking all rows", measure(repeats, [&] {
               uncheckEverything();
               table.arr_checkbox[0] = QStringLiteral("0");
               table.arr_checkbox[n - 1] = QStringLiteral("0");
           },
                                                  [&] { click = GlyphChecks::cellAction(table, all, 0, n - 1, true); }));
    // Counts checked rows after the last repeat, with the new anchor row and the number of changed
    // ranges.
    std::printf("    %d checked, anchor %d, %zu range(s)\n",
                int(std::count_if(all.begin(), all.end(), [&](int g) { return table.isChecked(g); })),
                click->recentCheckRow, click->changed.size());
    return 0;
}
