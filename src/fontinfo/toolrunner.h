#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

// A font tool command: the program and its arguments. It is never handed to a
// shell, so a file name with blanks, quotes, a newline or a leading dash stays
// one argument and cannot change what the command does.
struct ToolCommand
{
    QString program;       // absolute path of the tool
    QStringList arguments; // the font path is always the last argument

    bool isEmpty() const { return program.isEmpty(); }

    // The command as a user would type it in a POSIX shell, for display and
    // for copying; arguments that need it are single-quoted.
    QString printable() const;

    bool operator==(const ToolCommand &) const = default;
};

// What one tool run gave. Both channels are kept apart: the tools print their
// warnings on standard error while exiting 0, and a merged stream could split
// a data line of standard output.
struct ToolRunResult
{
    enum class Ending {
        Finished,      // the tool exited by itself; exitCode is meaningful
        FailedToStart, // no such program, not executable, ...
        Crashed,       // ended by a signal
        TimedOut,      // stopped by the time limit
        OutputCapped,  // stopped because it printed more than the output cap
        StatusLost,    // it ended, but its exit status could not be collected
    };

    Ending ending = Ending::FailedToStart;
    int exitCode = -1;     // only meaningful when ending is Finished
    QString stdOut;        // decoded once; invalid UTF-8 sequences dropped
    QString stdErr;        // decoded the same way

    bool finished() const { return ending == Ending::Finished; }

    // The exit-code tests of the individual runs. A run that did not finish
    // by itself (signal, limit, failed start) fails every one of them.
    bool failedWhenNotZero() const { return !finished() || exitCode != 0; }
    bool failedWhenGreaterThan0() const { return !finished() || exitCode > 0; }
    bool failedWhenGreaterThan1() const { return !finished() || exitCode > 1; }

    // Why the run failed, in a line for the build's detail: how it ended, or
    // the tool's own reason on standard error, or its exit code.
    QString describeFailure() const;
    // The line of standard error that says why the run failed; empty when
    // none does. The fatal or error line when there is one (a warning that
    // says something cannot be read counts as one: spot only warns "sfnt
    // can't read head because table missing" and exits 0); else the last
    // warning before the exit; else, from a run that did not exit 0, the
    // last warning the tool marks "(ignored)". tx's banner naming the file
    // it reads ("tx: --- <path>") and a line that only gives a state ("subr
    // depth: 11") are never taken; the summaries tx closes a failed run with
    // after the line that says why ("fatal error", "charstring parse
    // error") only when nothing else was said.
    QString reasonLine() const;

    // Marker tests look at both channels.
    bool anyChannelContains(const QString &marker,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return stdOut.contains(marker, cs) || stdErr.contains(marker, cs);
    }
};

// One run as whoever measures the tools sees it: what ran, from when to
// when, and whether it ended by itself (with any exit code: a collection's
// container test exits 1) or was stopped.
struct ToolRunSpan
{
    ToolCommand command;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point ended;
    bool endedByItself = false;
};
// Told of every run once it has ended, on the thread that ran it.
using ToolRunObserver = std::function<void(const ToolRunSpan &)>;

// Runs one ToolCommand at a time, synchronously, without an event loop, so it
// can be used on a worker thread. A runner is not shared between threads.
class ToolRunner
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{120000};
    static constexpr qint64 kDefaultOutputCap = 512LL * 1024 * 1024; // bytes of standard output

    explicit ToolRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit,
                        qint64 outputCap = kDefaultOutputCap, ToolRunObserver observer = {});

    ToolRunResult run(const ToolCommand &command) const;

    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }
    qint64 outputCap() const { return m_outputCap; }

private:
    std::chrono::milliseconds m_timeLimit;
    qint64 m_outputCap;
    ToolRunObserver m_observer;
};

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
    // When set, the standard output of several runs counts against one cap,
    // so the ranges of a split listing together may not print more than one run.
    std::atomic<qint64> *sharedOutput = nullptr;
    ToolRunObserver observer;
};

// The most of a run's standard error that is kept, its first lines and its
// last, in whole lines; the rest is dropped and fails nothing (messages are
// short; a tool may repeat one per glyph).
constexpr qint64 kKeptErrorOutput = 64 * 1024;

// What is kept of a run's standard error. Up to the bound, all of it. Past
// the bound, the first whole lines up to the head's share (48 KB of 64) and
// the last whole lines in the rest: the first say what the tool found on the
// way in; a run that fails says why last, also after a flood of notes on the
// glyphs before (tx prints one per glyph whose hint mask it corrects). The
// line that crosses the head's share is finished in the head when it ends
// within half the tail's share after it, and so are the lines after it that
// do not begin with the tool's name (the rest of a glyph name with a line
// feed in it), as far as the same point. A line cut at the tail's start is
// dropped, so it can never be taken for the reason a run failed.
class KeptErrorOutput
{
public:
    explicit KeptErrorOutput(qint64 bound = kKeptErrorOutput, qint64 head = kKeptErrorOutput / 4 * 3);

    void add(const char *bytes, qint64 size);
    QByteArray take();

private:
    void cut();
    void trimTail();

    qint64 m_bound;
    qint64 m_headBound;
    qint64 m_tailBound = 0;        // set when the output is cut
    QByteArray m_head;             // all of it until cut, then whole lines
    QByteArray m_tail;
    bool m_cut = false;
    bool m_tailStartsLine = true;  // whether m_tail begins a line
};

// A run's standard output as it comes, read straight into blocks that are
// never moved: a flood (a malformed font can make spot print hundreds of MB)
// is not copied while it is read, so no regrowth of one buffer holds up the
// run's next look at its cancel flag, and a stopped run lets its blocks go
// as they are. A finished run's blocks are joined once.
class OutputBlocks
{
public:
    // Where the next read goes, and how much fits there: at least a whole
    // default pipe's worth. The bytes filled in stay where they are until
    // take().
    char *room();
    qsizetype roomSize() const;
    void filled(qsizetype n);

    qint64 size() const;
    // All of it in one array; the blocks are let go.
    QByteArray take();

private:
    static constexpr qsizetype kFirst = 64 * 1024;
    static constexpr qsizetype kLargest = 4 * 1024 * 1024;
    std::vector<QByteArray> m_blocks;
    qsizetype m_used = 0; // of the last block
};

// Output caps in proportion to what a font can honestly make the tools
// print, so that no font makes a run hold more than a few tens of MB or run
// on for more than a second or so before it is stopped.
namespace OutputCaps {
// A run of the record build (head, OS/2, hhea, name, BASE, the table list,
// tx -0): what these print grows with the tables, so with the file.
qint64 forRecordRun(qint64 fileSize);
} // namespace OutputCaps

// Runs the real program (no shell, stdin from /dev/null) synchronously on
// the calling thread, which needs no event loop. Every byte the tool wrote
// before it ended is delivered: the run ends only after both of its pipes
// were read to their end (ToolProcess). Standard output past
// limits.outputCap stops the run (OutputCapped) with its standard output
// dropped; standard error is kept as KeptErrorOutput keeps it. A cancel is
// seen between any two reads and drops the standard output read so far,
// as a cancelled run's output is never used; a run stopped by its time
// limit keeps what it read, for diagnostics.
RawToolRun runToolCancellable(const ToolCommand &command, const RunLimits &limits, const std::atomic<bool> &cancel);

namespace ToolOutput {
// Decodes tool output as UTF-8, dropping every byte sequence that is not
// valid UTF-8 (tx prints name strings in their raw encoding).
QString decodeDroppingInvalid(const QByteArray &bytes);
// Whether the text (a line or a whole channel) says that a table or file
// could not be read, however the tool marks the line.
bool saysUnreadable(QStringView text);
} // namespace ToolOutput
