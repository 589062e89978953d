// Times the "All Glyphs" CSV export of Noto Sans CJK JP (face 0 of the
// collection, 65,535 glyphs) from the save dialog's answer to the committed
// file: making the bytes from the glyph table, then writing them atomically.
// The table is built once with the real tools first (not timed).
//
// Usage: bench_csvexport [repeats] [folder]   (folder: where the file goes,
// default a fresh temporary folder)

#include "../tests/support/glyphtesttools.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphcsv.h"
#include "helpers/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Stats
{
    double min = 0, median = 0, max = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    return {v.front(), v[v.size() / 2], v.back()};
}

void print(const char *what, const std::vector<double> &times)
{
    const Stats s = stats(times);
    std::printf("%-34s min %7.2f ms   median %7.2f ms   max %7.2f ms\n", what, s.min, s.median, s.max);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();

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
    writeGlyphBuildToRecord(built, *ft);
    const GlyphTable &table = built.table;
    const QString path = QDir(folder).filePath(
        SaveFile::suggestedFileName(ft->NSNamePS, GlyphCsv::fileNameSuffix(GlyphCsv::Rows::AllGlyphs)) + ".csv");

    std::vector<double> makeTimes, writeTimes, totalTimes;
    qsizetype bytes = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray csv = GlyphCsv::glyphListCsv(table, ft->has_VORG, ft->isEmptyVORG, GlyphCsv::Rows::AllGlyphs);
        const qint64 made = timer.nsecsElapsed();
        const SaveFile::Result saved = SaveFile::writeAtomically(path, csv);
        const qint64 written = timer.nsecsElapsed();
        if (!saved.saved) {
            std::printf("write failed: %s\n", qPrintable(saved.reason));
            return 1;
        }
        bytes = csv.size();
        makeTimes.push_back(made / 1e6);
        writeTimes.push_back((written - made) / 1e6);
        totalTimes.push_back(written / 1e6);
    }

    std::printf("Noto Sans CJK JP face 0: %d rows, %lld bytes, %d runs, file %s\n", table.glyphCount(),
                static_cast<long long>(bytes), repeats, qPrintable(path));
    print("bytes from the table", makeTimes);
    print("atomic write and commit", writeTimes);
    print("dialog answer to committed file", totalTimes);
    return 0;
}
