// Times the glyph-table build for Noto Sans CJK JP (face 0 of the collection,
// 65,535 glyphs) and DejaVu Sans, each step apart: the five tool runs, the
// parse and fill of their outputs, and the list model's reset (alone and with
// a view showing it).
//
// Usage: bench_glyphtable [repeats]   (run with QT_QPA_PLATFORM=offscreen)

#include "../tests/support/glyphtesttools.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "mainwindow/glyphlistpane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

const char *runName(GlyphRun run)
{
    switch (run) {
    case GlyphRun::AfmMtx: return "tx -mtx -x";
    case GlyphRun::Cmap: return "spot cmap";
    case GlyphRun::Hmtx: return "spot hmtx";
    case GlyphRun::Vmtx: return "spot vmtx";
    case GlyphRun::VORG: return "spot VORG";
    }
    return "";
}

void benchFace(const char *title, const FontFace &face, int repeats)
{
    const FontRecordPtr ft = GlyphTestTools::recordOf(face);
    if (!ft || !ft->isSupportedFont) {
        std::printf("%s: no record\n", title);
        return;
    }
    const GlyphBuildInput input = glyphBuildInputFromRecord(*ft);
    const GlyphRunner tools = glyphRunnerForRecord(*ft, ToolRunner());

    // Tool runs, each timed; the outputs of the last round feed the parse.
    std::map<GlyphRun, GlyphRunOutput> outputs;
    std::map<GlyphRun, std::vector<double>> runTimes;
    std::vector<double> allRuns;
    QList<GlyphRun> runs{GlyphRun::AfmMtx, GlyphRun::Cmap, GlyphRun::Hmtx};
    if (input.has_vmtx)
        runs << GlyphRun::Vmtx;
    if (input.has_vmtx && input.has_VORG)
        runs << GlyphRun::VORG;
    for (int r = 0; r < repeats; ++r) {
        double total = 0;
        for (GlyphRun run : runs) {
            QElapsedTimer t;
            t.start();
            outputs[run] = tools(run);
            const double ms = t.nsecsElapsed() / 1e6;
            runTimes[run].push_back(ms);
            total += ms;
        }
        allRuns.push_back(total);
    }
    qint64 bytes = 0;
    for (const auto &[run, out] : outputs)
        bytes += out.standardOutput.toUtf8().size();

    // Parse and fill from the captured outputs.
    const GlyphRunner canned = [&outputs](GlyphRun run) { return outputs[run]; };
    // The first parse of a process pays for fresh memory (page faults), as
    // the program's first build does: reported apart from the median.
    std::vector<double> parseTimes;
    GlyphBuildResult result;
    for (int r = 0; r < repeats + 1; ++r) {
        QElapsedTimer t;
        t.start();
        result = buildGlyphTable(input, canned);
        parseTimes.push_back(t.nsecsElapsed() / 1e6);
    }

    // Model reset over all rows, alone and with a list view on screen.
    GlyphTable table = std::move(result.table);
    const int glyphs = table.glyphCount();
    GlyphListModel model(&table);
    std::vector<double> resetTimes, viewTimes;
    for (int r = 0; r < std::max(repeats, 5); ++r) {
        model.clearRows();
        QElapsedTimer t;
        t.start();
        model.setRowsToAllGlyphs();
        resetTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    QTableView view;
    GlyphListPane::setupListboxGlyph(&view, &model);
    view.resize(314, 370);
    view.show();
    QApplication::processEvents();
    for (int r = 0; r < std::max(repeats, 5); ++r) {
        model.clearRows();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        model.setRowsToAllGlyphs();
        view.repaint();
        viewTimes.push_back(t.nsecsElapsed() / 1e6);
    }

    std::printf("%s: %d glyphs, %.2f MB of tool output, median of %d\n", title, glyphs, bytes / 1e6, repeats);
    for (GlyphRun run : runs)
        std::printf("  run %-12s %9.1f ms\n", runName(run), median(runTimes[run]));
    const double tools_ms = median(allRuns);
    std::printf("  tool runs together   %9.1f ms\n", tools_ms);
    const double first_ms = parseTimes.front();
    parseTimes.erase(parseTimes.begin());
    const double parse_ms = median(parseTimes);
    std::printf("  parse and fill       %9.1f ms  (%.1f%% of the tool runs; first one %.1f ms)\n", parse_ms,
                tools_ms > 0 ? 100.0 * parse_ms / tools_ms : 0.0, first_ms);
    std::printf("  model reset          %9.3f ms\n", median(resetTimes));
    std::printf("  reset + view repaint %9.3f ms\n", median(viewTimes));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    benchFace("Noto Sans CJK JP (face 0)", GlyphTestTools::notoFace0(), repeats);
    benchFace("DejaVu Sans", GlyphTestTools::dejavuFace(), repeats);
    return 0;
}
