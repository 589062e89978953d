// The in-process yardstick on its own: computes every glyph-list column of a
// face with FreeType and prints the time (and, with --tsv, the columns).
//
// Usage: bench_floor [FONT [FACE_INDEX]] [--tsv]
// Default: /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc, face 0.

#include "glyphfloor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll returns how many copies of --tsv it took out, so the flag may stand anywhere and
    // the remaining arguments keep their order as font path and face index.
    const bool tsv = args.removeAll(QStringLiteral("--tsv")) > 0;
    const QString path = args.value(0, QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
    const int face = args.value(1, QStringLiteral("0")).toInt();
    QTextStream out(stdout);

    std::vector<double> ms;
    std::optional<GlyphFloor> floor;
    // Printing the columns needs one computation, while the timing mode runs five so that the sort
    // below yields the minimum, median and maximum.
    for (int run = 0; run < (tsv ? 1 : 5); ++run) {
        QElapsedTimer t;
        t.start();
        floor = computeGlyphFloor(path, face);
        ms.push_back(t.nsecsElapsed() / 1e6);
        // An empty result means the face could not be opened, and the program stops at the first
        // such run.
        if (!floor) {
            out << "cannot open " << path << " face " << face << "\n";
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    if (tsv) {
        out << "GID\tName\txMin\tyMin\txMax\tyMax\tadvanceWidth\tadvanceHeight\tvmtxTSB\tVORG\tcodepoint\n";
        // One row per glyph, counted from arr_Name; every other column array is read at the same
        // index.
        for (qsizetype g = 0; g < floor->arr_Name.size(); ++g) {
            out << g << '\t' << floor->arr_Name[g] << '\t' << floor->arr_xMin[g] << '\t' << floor->arr_yMin[g] << '\t'
                << floor->arr_xMax[g] << '\t' << floor->arr_yMax[g] << '\t' << floor->arr_advanceWidth[g] << '\t'
                << floor->arr_advanceHeight[g] << '\t' << floor->arr_vmtxTSB[g] << '\t' << floor->arr_VORG[g] << '\t'
                << floor->arr_codepoint[g] << '\n';
        }
        return 0;
    }
    // With five sorted runs, ms[2] is the third one, the median.
    out << path << " face " << face << ": " << floor->arr_Name.size() << " glyphs, median "
        << QString::number(ms[ms.size() / 2], 'f', 1) << " ms (min " << QString::number(ms.front(), 'f', 1)
        << ", max " << QString::number(ms.back(), 'f', 1) << ")\n";
    return 0;
}
