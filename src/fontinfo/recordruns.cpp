/*
 * Builds the spot and tx command lines for one face and starts that face's reading runs as
 * futures. Each run gets its own thread when concurrency is allowed and a thread can be had;
 * otherwise it is deferred. Every command puts the face option first, then the run's arguments,
 * and the file path last. startFaceRuns starts all runs before the caller reads any future.
 */
#include "fontinfo/recordruns.h"

#include <QElapsedTimer>

#include <system_error>
#include <utility>

namespace RecordRuns {

ToolCommand FaceCommands::spotCommand(const QStringList &args) const
{
    // For example, spotFace "-i 128" with args "-t head" gives: spot -i 128 -t head <path>.
    return ToolCommand{spot, spotFace + args + QStringList{path}};
}

ToolCommand FaceCommands::txCommand(const QStringList &args) const
{
    return ToolCommand{tx, txFace + args + QStringList{path}};
}

ToolCommand FaceCommands::afmMtxCommand() const
{
    return txCommand({QStringLiteral("-mtx"), QStringLiteral("-x")});
}

ToolCommand FaceCommands::hmtxCommand() const
{
    return spotCommand({QStringLiteral("-t"), QStringLiteral("hmtx")});
}

namespace {

template <typename Job>
auto startJob(Job job, bool concurrent)
{
    if (concurrent) {
        try {
            return std::async(std::launch::async, std::move(job));
        } catch (const std::system_error &) {
            // No thread to be had: the run is made when it is read, as in a
            // sequential build.
        }
    }
    // A deferred job runs on whichever thread first calls get() or wait() on its future.
    return std::async(std::launch::deferred, std::move(job));
}

std::future<ToolRunResult> startRun(const ToolRunner &runner, const ToolCommand &command, bool concurrent)
{
    // The lambda copies the runner and the command, so each job owns its own copies and does not
    // depend on the temporaries its caller built.
    return startJob([runner, command] { return runner.run(command); }, concurrent);
}

std::future<TimedRun> startTimedRun(const ToolRunner &runner, const ToolCommand &command, bool concurrent)
{
    return startJob(
        [runner, command] {
            QElapsedTimer clock;
            clock.start();
            ToolRunResult result = runner.run(command);
            // Elapsed time is converted to fractional milliseconds, so 2,500,000 ns becomes 2.5.
            // Only runner.run is timed, from the moment the job starts; for a deferred job, that
            // is when it is read.
            return TimedRun{std::move(result), clock.nsecsElapsed() / 1e6};
        },
        concurrent);
}

} // namespace

FaceRuns startFaceRuns(const FaceCommands &commands, const ToolRunner &runner, bool concurrent, bool withTxDump)
{
    // Capturing by reference is fine here because startRun copies the runner and command before
    // this function returns.
    const auto spotRun = [&](const QStringList &args) { return startRun(runner, commands.spotCommand(args), concurrent); };
    const QString t = QStringLiteral("-t");
    FaceRuns runs;
    runs.fvar = spotRun({t, QStringLiteral("fvar")});
    runs.head = spotRun({t, QStringLiteral("head")});
    runs.os2 = spotRun({t, QStringLiteral("OS/2")});
    runs.hhea = spotRun({t, QStringLiteral("hhea")});
    // With no arguments, spot is given only the face option and the path.
    runs.tableList = spotRun({});
    runs.base = spotRun({t, QStringLiteral("BASE=5")});
    runs.cmapListing = spotRun({t, QStringLiteral("cmap=11")});
    runs.name = spotRun({t, QStringLiteral("name=3")});
    if (withTxDump)
        runs.txDump = startTimedRun(runner, commands.txCommand({QStringLiteral("-0")}), concurrent);
    return runs;
}

} // namespace RecordRuns
