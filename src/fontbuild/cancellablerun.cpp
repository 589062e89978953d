/*
 * Runs one external tool under a time limit, an output cap and a cancel flag, collecting its
 * stdout and stderr separately. The process is polled in slices of at most 20 ms. After each slice
 * both pipes are drained and the bytes counted, either for this run alone or on a counter shared
 * with concurrent runs. Every stop other than a normal finish kills the process and waits for it,
 * so no child outlives the call.
 */
#include "fontbuild/cancellablerun.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>

RawToolRun runToolCancellable(const ToolCommand &command, const RunLimits &limits, const std::atomic<bool> &cancel)
{
    RawToolRun result;
    // An empty program gives the default result without starting any process.
    if (command.program.isEmpty())
        return result;
    if (cancel.load()) {
        result.cancelled = true;
        return result;
    }

    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard input is the null device, so a tool that reads input gets end of file instead of
    // waiting.
    process.setStandardInputFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    process.start(QIODevice::ReadOnly);
    // The start wait is at least 1 ms: a time limit of 0 still waits 1 ms rather than passing 0 to
    // waitForStarted.
    if (!process.waitForStarted(int(std::max<qint64>(1, limits.timeLimit.count())))) {
        process.kill();
        process.waitForFinished(-1);
        return result; // FailedToStart
    }

    qint64 counted = 0; // what this run added to the shared count
    auto drain = [&] {
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        result.stdOut += out;
        result.stdErr += err;
        const qint64 added = out.size() + err.size();
        counted += added;
        if (limits.sharedOutput)
            return limits.sharedOutput->fetch_add(added) + added;
        return counted;
    };

    ToolRunResult::Ending stopped = ToolRunResult::Ending::Finished;
    while (process.state() != QProcess::NotRunning) {
        if (cancel.load()) {
            result.cancelled = true;
            break;
        }
        // This is the remaining budget. With a 5000 ms limit and 4990 ms elapsed, the next wait is
        // 10 ms rather than 20.
        const qint64 left = limits.timeLimit.count() - clock.elapsed();
        if (left <= 0) {
            stopped = ToolRunResult::Ending::TimedOut;
            break;
        }
        // Short slices: a superseded build must let go of its processes at
        // once, and both pipes stay drained while the limits are checked.
        process.waitForFinished(int(std::min<qint64>(left, 20)));
        if (drain() > limits.outputCap) {
            stopped = ToolRunResult::Ending::OutputCapped;
            break;
        }
    }

    // Killed and waited for so the child is reaped before QProcess is destroyed at return.
    if (result.cancelled || stopped != ToolRunResult::Ending::Finished) {
        process.kill();
        process.waitForFinished(-1);
        result.ending = stopped;
        return result;
    }

    // A last drain picks up what remained in the pipes after exit; going over the cap here
    // discards the exit code.
    if (drain() > limits.outputCap) {
        result.ending = ToolRunResult::Ending::OutputCapped;
        return result;
    }
    // The exit code is read only for a normal finish. A crash is checked before a failure to
    // start.
    if (process.exitStatus() == QProcess::CrashExit) {
        result.ending = ToolRunResult::Ending::Crashed;
    } else if (process.error() == QProcess::FailedToStart) {
        result.ending = ToolRunResult::Ending::FailedToStart;
    } else {
        result.ending = ToolRunResult::Ending::Finished;
        result.exitCode = process.exitCode();
    }
    return result;
}
