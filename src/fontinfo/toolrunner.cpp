#include "fontinfo/toolrunner.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>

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

ToolRunner::ToolRunner(std::chrono::milliseconds timeLimit, qint64 outputCap)
    : m_timeLimit(timeLimit), m_outputCap(outputCap)
{
}

ToolRunResult ToolRunner::run(const ToolCommand &command) const
{
    ToolRunResult result;
    if (command.program.isEmpty())
        return result;

    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(std::max<qint64>(1, m_timeLimit.count())))) {
        process.kill();
        process.waitForFinished(-1);
        return result; // FailedToStart
    }

    QByteArray out;
    QByteArray err;
    auto drain = [&] {
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
    };

    ToolRunResult::Ending stopped = ToolRunResult::Ending::Finished;
    while (process.state() != QProcess::NotRunning) {
        const qint64 left = m_timeLimit.count() - clock.elapsed();
        if (left <= 0) {
            stopped = ToolRunResult::Ending::TimedOut;
            break;
        }
        // Short slices keep both pipes drained and the limits checked while
        // the tool runs.
        process.waitForFinished(int(std::min<qint64>(left, 100)));
        drain();
        if (out.size() + err.size() > m_outputCap) {
            stopped = ToolRunResult::Ending::OutputCapped;
            break;
        }
    }

    if (stopped != ToolRunResult::Ending::Finished) {
        process.kill();
        process.waitForFinished(-1);
        result.ending = stopped;
        // What was read so far is kept for diagnostics; no test trusts it.
        result.stdOut = ToolOutput::decodeDroppingInvalid(out.left(m_outputCap));
        result.stdErr = ToolOutput::decodeDroppingInvalid(err.left(m_outputCap));
        return result;
    }

    drain();
    result.stdOut = ToolOutput::decodeDroppingInvalid(out);
    result.stdErr = ToolOutput::decodeDroppingInvalid(err);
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
