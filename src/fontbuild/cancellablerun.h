#pragma once

#include "fontinfo/toolrunner.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <functional>

// One tool run that another thread can stop: the glyph-data runs of a build
// must end as soon as a newer style choice supersedes the build.
struct RawToolRun
{
    ToolRunResult::Ending ending = ToolRunResult::Ending::FailedToStart;
    int exitCode = -1;       // only meaningful when ending is Finished
    bool cancelled = false;  // stopped because the build was superseded
    QByteArray stdOut;       // raw bytes: range outputs are joined before decoding
    QByteArray stdErr;

    bool succeeded() const
    {
        return !cancelled && ending == ToolRunResult::Ending::Finished && exitCode == 0;
    }
};

struct RunLimits
{
    std::chrono::milliseconds timeLimit = ToolRunner::kDefaultTimeLimit;
    qint64 outputCap = ToolRunner::kDefaultOutputCap;
    // When set, the output of several runs counts against one cap, so the
    // ranges of a split listing together may not print more than one run.
    std::atomic<qint64> *sharedOutput = nullptr;
};

// Runs commands; the build's worker threads call it concurrently.
// `cancel` is polled while the tool runs; once it is set the tool is killed.
using ToolExecutor =
    std::function<RawToolRun(const ToolCommand &, const RunLimits &, const std::atomic<bool> &cancel)>;

// Runs the real program through QProcess (no shell, stdin from /dev/null),
// synchronously on the calling thread, which needs no event loop.
RawToolRun runToolCancellable(const ToolCommand &command, const RunLimits &limits, const std::atomic<bool> &cancel);
