#pragma once

#include "fontinfo/toolrunner.h"

#include <QString>
#include <QStringList>

#include <future>

// The tool runs that read one located face for its record, started
// together. The record builder judges their results; nothing here reads
// what they print.
namespace RecordRuns {

// The commands of one face: the tools, the file, and the options that name
// the face inside it (none for a single font).
struct FaceCommands
{
    QString spot;
    QString tx;
    QString path;         // absolute path of the font file
    QStringList spotFace; // spot's face option
    QStringList txFace;   // tx's face option

    ToolCommand spotCommand(const QStringList &args) const;
    ToolCommand txCommand(const QStringList &args) const;
    // The glyph listing and hmtx commands, exactly as the record stores them.
    ToolCommand afmMtxCommand() const;
    ToolCommand hmtxCommand() const;
};

// A run and how long it took, in milliseconds.
struct TimedRun
{
    ToolRunResult result;
    double ms = 0;
};

// The runs that read a located face. None needs another's output, so all
// start together; their results are still read, and judged, one by one in
// the order below, so the first failure in that order decides the record.
// Runs after a failed one are made but never read. A future of std::async
// waits for its run when it is destroyed, so no tool outlives the build.
struct FaceRuns
{
    std::future<ToolRunResult> fvar;
    std::future<ToolRunResult> head;
    std::future<ToolRunResult> os2;
    std::future<ToolRunResult> hhea;
    std::future<ToolRunResult> tableList;
    std::future<ToolRunResult> base;
    std::future<ToolRunResult> cmapListing;
    std::future<ToolRunResult> name;
    std::future<TimedRun> txDump; // only when asked for
};

// Starts the runs of the face `commands` names, each on a thread of its own
// or, when `concurrent` is false (or no thread is to be had), made on the
// reading thread when its result is first asked for. Each run takes a copy
// of `runner`: a runner is never shared between threads. `withTxDump` adds
// the face's tx -0 dump, timed; a single font's is its container test.
FaceRuns startFaceRuns(const FaceCommands &commands, const ToolRunner &runner, bool concurrent, bool withTxDump);

} // namespace RecordRuns
