#include "fontinfo/toolrunner.h"

#include "fontinfo/toolprocess.h"

#include <QCoreApplication>
#include <QByteArrayView>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>
#include <vector>

#include <cerrno>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A shell word that needs no quoting: letters, digits and a few punctuation
// characters that no POSIX shell treats specially.
bool isPlainShellWord(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '-' || u == '_' || u == '.' || u == '/' || u == '=' || u == ',' || u == ':'
            || u == '+' || u == '@' || u == '%';
        if (!plain)
            return false;
    }
    return true;
}

QString shellQuoted(const QString &s)
{
    if (isPlainShellWord(s))
        return s;
    QString out = QStringLiteral("'");
    for (QChar c : s) {
        if (c == QLatin1Char('\''))
            out += QStringLiteral("'\\''");
        else
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

// Length of the valid UTF-8 sequence starting at p (at most n bytes left),
// or 0 when the bytes there are not valid UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF included).
int validSequenceLength(const unsigned char *p, qsizetype n)
{
    const unsigned char b0 = p[0];
    if (b0 < 0x80)
        return 1;
    auto cont = [&](qsizetype i) { return i < n && (p[i] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (b0 == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (b0 == 0xED && p[1] >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (b0 == 0xF0 && p[1] < 0x90)
            return 0; // overlong
        if (b0 == 0xF4 && p[1] >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

} // namespace

QString ToolCommand::printable() const
{
    QStringList words;
    words.reserve(arguments.size() + 1);
    words << shellQuoted(program);
    for (const QString &a : arguments)
        words << shellQuoted(a);
    return words.join(QLatin1Char(' '));
}

QString ToolRunResult::describeFailure() const
{
    switch (ending) {
    case Ending::FailedToStart:
        return QCoreApplication::translate("Glyvora", "the tool could not be started");
    case Ending::Crashed:
        return QCoreApplication::translate("Glyvora", "the tool crashed");
    case Ending::TimedOut:
        return QCoreApplication::translate("Glyvora", "the tool did not finish in time");
    case Ending::OutputCapped:
        return QCoreApplication::translate("Glyvora", "the tool printed too much output");
    case Ending::StatusLost:
        return QCoreApplication::translate("Glyvora", "the tool's exit status could not be collected");
    case Ending::Finished:
        break;
    }
    const QString message = reasonLine();
    if (!message.isEmpty())
        return message;
    if (exitCode == 0)
        return QCoreApplication::translate("Glyvora", "the tool printed nothing that could be read");
    return QCoreApplication::translate("Glyvora", "exit code %1").arg(exitCode);
}

namespace {

// What a line of standard error says, without the tool's name ("tx: ",
// "spot [WARNING]: ") and the parts of tx it names ("(cfr) (t2c) ").
QStringView messageOf(QStringView line)
{
    const qsizetype colon = line.indexOf(u": ");
    QStringView message = colon >= 0 ? line.sliced(colon + 2) : line;
    while (message.startsWith(u'(')) {
        const qsizetype close = message.indexOf(u") ");
        if (close < 0)
            break;
        message = message.sliced(close + 2);
    }
    return message;
}

// tx closes a failed run with a summary after the line that says why:
// "fatal error" after "bad font file: <path>" or "file error <...>", and
// "charstring parse error" after "(t2c) operand stack overflow <A>" and
// every other fault it finds in a glyph's charstring.
bool isClosing(QStringView message)
{
    return message == u"fatal error" || message == u"charstring parse error";
}

// A name and a number ("subr depth: 11", printed before the subroutine
// recursion it stops) only says how far the tool had come.
bool isState(QStringView message)
{
    const qsizetype colon = message.indexOf(u": ");
    if (colon <= 0 || !message.front().isLetter())
        return false;
    for (QChar c : message.first(colon)) {
        if (!c.isLetter() && c != u' ')
            return false;
    }
    QStringView value = message.sliced(colon + 2);
    if (value.startsWith(u'-'))
        value = value.sliced(1);
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
}

// Whether a line begins with the name of the tool that printed it, as every
// line of spot's and tx's does ("tx: ", "spot [WARNING]: ", "OTFproof
// [WARNING]: "). On the raw bytes, so that what is kept of standard error
// and the lines read from it agree on where a line continues.
bool startsWithToolName(QByteArrayView line)
{
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype i = 0;
    while (i < line.size() && !blank(line[i]) && line[i] != ':')
        ++i;
    if (i == 0)
        return false;
    QByteArrayView rest = line.sliced(i);
    if (rest.startsWith(" [")) {
        const qsizetype close = rest.indexOf(']');
        if (close < 0)
            return false;
        rest = rest.sliced(close + 1);
    }
    return rest.startsWith(": ") || rest == ":";
}

// The lines of standard error as the tools meant them: a line without the
// tool's name is the rest of the line before, cut by a line feed inside a
// name it quotes (a glyph named "A\nB" gives "...overflow <A" and "B>").
QStringList toolLines(const QString &stdErr)
{
    QStringList lines;
    for (const QStringView line : QStringView(stdErr).split(QLatin1Char('\n'))) {
        const QStringView text = line.trimmed();
        if (text.isEmpty())
            continue;
        if (!lines.isEmpty() && !startsWithToolName(text.toUtf8()))
            lines.last().append(u' ').append(text);
        else
            lines.append(text.toString());
    }
    return lines;
}

} // namespace

QString ToolRunResult::reasonLine() const
{
    // Each kind keeps its last line: the tools stop at the line that ends
    // the run, so the last said is the cause, and warnings printed before
    // it ("sfnt table is out of order") rarely are.
    const QStringList lines = toolLines(stdErr);
    QStringView error, warning, ignored, closing;
    for (const QString &line : lines) {
        const QStringView text = line;
        // tx names the file it opens ("tx: --- <path>") before it says what
        // is wrong with it.
        if (text.startsWith(u"tx: --- "))
            continue;
        const QStringView message = messageOf(text);
        if (isState(message))
            continue;
        if (isClosing(message))
            closing = text;
        // A line the tool marks "(ignored)" did not stop it.
        else if (text.endsWith(u"ignored)"))
            ignored = text;
        else if (ToolOutput::saysUnreadable(text))
            error = text;
        else if (text.contains(u"[warning]", Qt::CaseInsensitive) || text.contains(u"warning:", Qt::CaseInsensitive))
            warning = text;
        else
            error = text;
    }
    if (!error.isEmpty())
        return error.toString();
    if (!warning.isEmpty())
        return warning.toString();
    // Only a run that failed by its own exit code has nothing but an ignored
    // warning to say why; after a run that exited 0, it explains nothing.
    if (!ignored.isEmpty() && !(finished() && exitCode == 0))
        return ignored.toString();
    return closing.toString();
}

bool ToolOutput::saysUnreadable(QStringView text)
{
    return text.contains(u"can't read") || text.contains(u"not found");
}

QString ToolOutput::decodeDroppingInvalid(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Most output is clean: decode it directly without a copy.
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = validSequenceLength(p + i, n - i);
        if (len == 0)
            break;
        i += len;
    }
    if (i == n)
        return QString::fromUtf8(bytes);

    QByteArray clean;
    clean.reserve(n);
    clean.append(bytes.constData(), i);
    while (i < n) {
        const int len = validSequenceLength(p + i, n - i);
        if (len == 0) {
            ++i;
            continue;
        }
        clean.append(reinterpret_cast<const char *>(p + i), len);
        i += len;
    }
    return QString::fromUtf8(clean);
}

qint64 OutputCaps::forRecordRun(qint64 fileSize)
{
    // Far above any real font (Noto Sans CJK's largest record dump is a few
    // kilobytes), and far below what would strain memory.
    constexpr qint64 base = 8LL * 1024 * 1024;
    constexpr qint64 most = 128LL * 1024 * 1024;
    return std::min(most, base + 4 * std::max<qint64>(0, fileSize));
}

ToolRunner::ToolRunner(std::chrono::milliseconds timeLimit, qint64 outputCap, ToolRunObserver observer)
    : m_timeLimit(timeLimit), m_outputCap(outputCap), m_observer(std::move(observer))
{
}

ToolRunResult ToolRunner::run(const ToolCommand &command) const
{
    static const std::atomic<bool> never{false};
    RunLimits limits;
    limits.timeLimit = m_timeLimit;
    limits.outputCap = m_outputCap;
    limits.observer = m_observer;
    const RawToolRun raw = runToolCancellable(command, limits, never);

    ToolRunResult result;
    result.ending = raw.ending;
    result.exitCode = raw.exitCode;
    // After a stop, what was read so far is kept for diagnostics; no test trusts it.
    result.stdOut = ToolOutput::decodeDroppingInvalid(raw.stdOut.left(m_outputCap));
    result.stdErr = ToolOutput::decodeDroppingInvalid(raw.stdErr.left(m_outputCap));
    return result;
}

KeptErrorOutput::KeptErrorOutput(qint64 bound, qint64 head) : m_bound(bound), m_headBound(head)
{
}

void KeptErrorOutput::add(const char *bytes, qint64 size)
{
    if (size <= 0)
        return;
    if (!m_cut) {
        const qint64 room = m_bound - m_head.size();
        if (size <= room) {
            m_head.append(bytes, size);
            return;
        }
        // Only now is it known that something must go: until the whole
        // bound is full, everything is kept.
        m_head.append(bytes, room);
        cut();
        bytes += room;
        size -= room;
    }
    m_tail.append(bytes, size);
    // Trimmed now and then rather than on every read.
    if (m_tail.size() > 4 * m_tailBound)
        trimTail();
}

void KeptErrorOutput::cut()
{
    m_cut = true;
    // The head ends after its last whole line; the line that crosses its
    // bound is finished in the head when it ends soon after (a tool's cause
    // is often that line), within what leaves the tail half its share.
    const qint64 reach = m_headBound + (m_bound - m_headBound) / 2;
    const qsizetype crossingEnd = m_head.indexOf('\n', m_headBound - 1);
    qsizetype headEnd = 0;
    if (crossingEnd >= 0 && crossingEnd < reach) {
        headEnd = crossingEnd + 1;
        // So is the rest of it: a line feed in a glyph name the tool quotes
        // starts a line without the tool's name, which would be dropped
        // with the tail's start otherwise, and the cause read cut short.
        for (qsizetype next; (next = m_head.indexOf('\n', headEnd)) >= 0 && next < reach; headEnd = next + 1) {
            if (startsWithToolName(QByteArrayView(m_head).sliced(headEnd, next - headEnd).trimmed()))
                break;
        }
    } else {
        headEnd = m_head.lastIndexOf('\n', m_headBound - 1) + 1;
    }
    m_tail = m_head.mid(headEnd);
    m_head.truncate(headEnd);
    m_tailBound = m_bound - headEnd;
    m_tailStartsLine = true;
}

QByteArray KeptErrorOutput::take()
{
    if (!m_cut)
        return std::move(m_head);
    trimTail();
    if (!m_tailStartsLine) {
        const qsizetype end = m_tail.indexOf('\n');
        m_tail.remove(0, end < 0 ? m_tail.size() : end + 1);
    }
    return m_head + m_tail;
}

void KeptErrorOutput::trimTail()
{
    if (m_tail.size() <= m_tailBound)
        return;
    m_tailStartsLine = m_tail.at(m_tail.size() - m_tailBound - 1) == '\n';
    m_tail = m_tail.right(m_tailBound);
}

char *OutputBlocks::room()
{
    if (m_blocks.empty() || m_used == m_blocks.back().size()) {
        const qsizetype last = m_blocks.empty() ? 0 : m_blocks.back().size();
        m_blocks.emplace_back(std::clamp<qsizetype>(2 * last, kFirst, kLargest), Qt::Uninitialized);
        m_used = 0;
    }
    return m_blocks.back().data() + m_used;
}

qsizetype OutputBlocks::roomSize() const
{
    return m_blocks.empty() ? 0 : m_blocks.back().size() - m_used;
}

void OutputBlocks::filled(qsizetype n)
{
    m_used += n;
}

qint64 OutputBlocks::size() const
{
    qint64 n = m_used;
    for (std::size_t i = 0; i + 1 < m_blocks.size(); ++i)
        n += m_blocks[i].size();
    return n;
}

QByteArray OutputBlocks::take()
{
    QByteArray whole;
    if (m_blocks.empty())
        return whole;
    whole.resize(size());
    char *to = whole.data();
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const qsizetype n = i + 1 < m_blocks.size() ? m_blocks[i].size() : m_used;
        to = std::copy_n(m_blocks[i].constData(), n, to);
    }
    m_blocks.clear();
    m_used = 0;
    return whole;
}

namespace {

// One run from its start to its end.
//
// Why this cannot lose output: the run owns both pipes and only ever asks
// the kernel whether they can be read. It reads each one until the tool's
// end of it reads as end of file, which happens once the tool (and anything
// it handed the pipe to) has closed it, exiting included, and only after
// every byte written into it has been read. Whether the child has ended is
// asked separately and decides nothing about the output: a poll that says
// the child is gone while a pipe still holds data just means another pass.
// (QProcess's own blocking wait took the child's end for the end of the run
// and closed the pipes unread when its poll happened to see the child exit
// before it saw the last data arrive.)
class ToolRun
{
public:
    ToolRun(const RunLimits &limits, const std::atomic<bool> &cancel) : m_limits(limits), m_cancel(cancel) {}

    RawToolRun run(const ToolCommand &command)
    {
        RawToolRun result;
        if (command.program.isEmpty())
            return result;
        if (m_cancel.load()) {
            result.cancelled = true;
            return result;
        }
        m_clock.start();
        if (!m_process.start(command.program, command.arguments))
            return result; // FailedToStart
        const Stop stop = follow();
        if (stop != Stop::None)
            m_process.kill();
        const std::optional<int> status = m_process.reap();
        result.stdErr = m_kept.take();
        switch (stop) {
        case Stop::Cancelled:
            result.cancelled = true;
            result.ending = ToolRunResult::Ending::Finished;
            return result;
        case Stop::OutputCapped:
            result.ending = ToolRunResult::Ending::OutputCapped; // nothing of it is trusted
            return result;
        case Stop::TimedOut:
            result.ending = ToolRunResult::Ending::TimedOut;
            break;
        case Stop::None:
            if (!status) {
                result.ending = ToolRunResult::Ending::StatusLost;
            } else if (WIFSIGNALED(*status)) {
                result.ending = ToolRunResult::Ending::Crashed;
            } else {
                result.ending = ToolRunResult::Ending::Finished;
                result.exitCode = WEXITSTATUS(*status);
            }
            break;
        }
        result.stdOut = m_out.take();
        return result;
    }

private:
    enum class Stop { None, Cancelled, TimedOut, OutputCapped };

    // Reads both pipes to their end and sees the child end, unless the run
    // is stopped first. The cancel flag and the time are looked at between
    // any two reads.
    Stop follow()
    {
        bool ended = false;
        while (m_process.outFd() >= 0 || m_process.errFd() >= 0 || !ended) {
            if (m_cancel.load())
                return Stop::Cancelled;
            const qint64 left = m_limits.timeLimit.count() - m_clock.elapsed();
            if (left <= 0)
                return Stop::TimedOut;
            // Short slices: a superseded build must let go of its process at
            // once. Without a pidfd the child's end is asked between slices,
            // which then only need to be short once both pipes are closed.
            const bool pipesOpen = m_process.outFd() >= 0 || m_process.errFd() >= 0;
            const int slice = int(std::min<qint64>(left, m_process.exitFd() < 0 && !pipesOpen ? 1 : 20));
            pollfd watched[3] = {{m_process.outFd(), POLLIN, 0},
                                 {m_process.errFd(), POLLIN, 0},
                                 {ended ? -1 : m_process.exitFd(), POLLIN, 0}};
            // With these descriptors poll fails only when interrupted or
            // short of memory: the next pass asks again, within the limit.
            if (::poll(watched, 3, slice) < 0)
                continue;
            if (watched[0].revents != 0 && !readOut())
                return Stop::OutputCapped;
            if (watched[1].revents != 0)
                readErr();
            if (!ended)
                ended = m_process.exitFd() >= 0 ? watched[2].revents != 0 : m_process.ended();
        }
        return Stop::None;
    }

    // False once the output cap is passed, by this run or by the runs that
    // share its count.
    bool readOut()
    {
        char *to = m_out.room();
        const ssize_t n = ::read(m_process.outFd(), to, size_t(m_out.roomSize()));
        if (n <= 0) {
            if (n == 0 || (errno != EINTR && errno != EAGAIN))
                m_process.closeOut();
            return true;
        }
        const qint64 total = m_limits.sharedOutput ? m_limits.sharedOutput->fetch_add(n) + n : m_counted + n;
        m_counted += n;
        m_out.filled(n);
        return total <= m_limits.outputCap;
    }

    // Standard error has a bound of its own (KeptErrorOutput) and never
    // fails the run: the tools print a warning per code point or glyph they
    // skip ("encoding for nonexistent glyph (ignored)"), megabytes of it
    // beside a correct listing.
    void readErr()
    {
        const ssize_t n = ::read(m_process.errFd(), m_errBuffer, sizeof m_errBuffer);
        if (n > 0)
            m_kept.add(m_errBuffer, n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            m_process.closeErr();
    }

    const RunLimits &m_limits;
    const std::atomic<bool> &m_cancel;
    QElapsedTimer m_clock;
    ToolProcess m_process;
    OutputBlocks m_out;
    qint64 m_counted = 0; // what this run added to the shared count
    KeptErrorOutput m_kept;
    char m_errBuffer[64 * 1024]; // a whole default pipe at a time
};

} // namespace

RawToolRun runToolCancellable(const ToolCommand &command, const RunLimits &limits, const std::atomic<bool> &cancel)
{
    if (!limits.observer)
        return ToolRun(limits, cancel).run(command);
    const auto started = std::chrono::steady_clock::now();
    RawToolRun result = ToolRun(limits, cancel).run(command);
    limits.observer(ToolRunSpan{command, started, std::chrono::steady_clock::now(),
                                !result.cancelled && result.ending == ToolRunResult::Ending::Finished});
    return result;
}
