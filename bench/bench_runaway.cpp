// A font whose cmap makes spot print without end (argv[1], made by
// tests/fontinfo/makehostile.py as runaway_cmap.ttf): how long the cmap run
// takes to be stopped and how much memory the process reaches, with the cap
// derived from the font and with the old fixed cap of 512 MB (argv[2] "old").
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphbuild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: bench_runaway runaway_cmap.ttf [old]\n";
        return 2;
    }
    const FontFace face{"Runaway", "Regular", "Runaway-Regular", "Runaway", QString::fromLocal8Bit(argv[1]), 0};
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face);
    if (!r || !r->isSupportedFont) {
        out << "the record could not be built\n";
        return 1;
    }
    const bool old = argc > 2 && QByteArray(argv[2]) == "old";
    RunLimits limits;
    limits.outputCap = old ? 512LL * 1024 * 1024 : glyphRunOutputCap(GlyphRun::Cmap, int(r->FaceGlyphCount));
    const std::atomic<bool> never{false};
    QElapsedTimer clock;
    clock.start();
    const RawToolRun raw = runToolCancellable(r->command_cmap, limits, never);
    const double ms = clock.nsecsElapsed() / 1e6;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    out << (old ? "fixed cap 512 MB" : "derived cap") << " (" << limits.outputCap / (1024 * 1024) << " MB): "
        << (raw.ending == ToolRunResult::Ending::OutputCapped ? "stopped at the cap" : "not stopped") << " after "
        << ms << " ms, peak RSS " << usage.ru_maxrss / 1024 << " MB\n";
    return 0;
}
