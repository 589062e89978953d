#include "fontinfo/fontrecordbuilder.h"
#include "fontinfo/recorddump.h"
#include "fontinfo/toolrunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QString writeScript(const QTemporaryDir &dir, const QString &name, const QByteArray &body,
                    bool executable = true)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write script");
    f.write("#!/bin/sh\n" + body);
    f.close();
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        perms |= QFile::ExeOwner;
    f.setPermissions(perms);
    return path;
}

// Feeds the bytes in pieces of the given sizes, in turn, as reads of a pipe
// would bring them.
QByteArray keptOf(const QByteArray &bytes, const std::vector<qsizetype> &pieces)
{
    KeptErrorOutput kept;
    qsizetype at = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        const qsizetype n = std::min(pieces[i % pieces.size()], bytes.size() - at);
        kept.add(bytes.constData() + at, n);
        at += n;
    }
    return kept.take();
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// Whether this process has a child, running or a zombie.
bool hasChildren()
{
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
}

} // namespace

class TstToolRunner : public QObject
{
    Q_OBJECT

private slots:
    void printable_data();
    void printable();
    void decoding_data();
    void decoding();
    void channelsStayApart();
    void endings_data();
    void endings();
    void statusThatCannotBeCollected_data();
    void statusThatCannotBeCollected();
    void errorOutputHasItsOwnBound();
    void reasonAndAFlood_data();
    void reasonAndAFlood();
    void causeAroundTheBounds_data();
    void causeAroundTheBounds();
    void keptLinesAtRandom();
    void outputAfterTheToolEnded();
    void outputStaysWhereItWasRead();
    void toolStartsClean();
    void nothingLeftBehind();
    void failureMessage_data();
    void failureMessage();
    void lookupOrder();
    void cmapChoice_data();
    void cmapChoice();
    void cmapListingFails();
};

void TstToolRunner::printable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringList{"-t", "OS/2", "/f/a.ttf"} << "/t/spot -t OS/2 /f/a.ttf";
    QTest::newRow("blank") << QStringList{"-o0x34", "/f/a b.ttc"} << "/t/spot -o0x34 '/f/a b.ttc'";
    QTest::newRow("quote") << QStringList{"/f/it's.ttf"} << "/t/spot '/f/it'\\''s.ttf'";
    QTest::newRow("newline") << QStringList{"/f/a\nb.ttf"} << "/t/spot '/f/a\nb.ttf'";
    QTest::newRow("empty argument") << QStringList{""} << "/t/spot ''";
    QTest::newRow("dollar") << QStringList{"/f/$HOME;ls.ttf"} << "/t/spot '/f/$HOME;ls.ttf'";
}

void TstToolRunner::printable()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE((ToolCommand{"/t/spot", arguments}.printable()), expected);
}

void TstToolRunner::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << QByteArray("sup.nGlyphs 4\n") << "sup.nGlyphs 4\n";
    QTest::newRow("latin-1 byte") << QByteArray("Notice \"Copyright \xa9 test\"") << "Notice \"Copyright  test\"";
    QTest::newRow("valid utf-8 kept") << QByteArray("\xe3\x81\x82 \xf0\x9f\x98\x80") << QString::fromUtf8("\xe3\x81\x82 \xf0\x9f\x98\x80");
    QTest::newRow("overlong") << QByteArray("a\xc0\xaf" "b") << "ab";
    QTest::newRow("surrogate") << QByteArray("a\xed\xa0\x80" "b") << "ab";
    QTest::newRow("above U+10FFFF") << QByteArray("a\xf4\x90\x80\x80" "b") << "ab";
    QTest::newRow("cut at the end") << QByteArray("a\xe3\x81") << "a";
    QTest::newRow("lone continuation") << QByteArray("\x80x\xbf") << "x";
}

void TstToolRunner::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const QString got = ToolOutput::decodeDroppingInvalid(bytes);
    QCOMPARE(got, expected);
    QVERIFY(!got.contains(QChar(0xFFFD)));
}

void TstToolRunner::channelsStayApart()
{
    QTemporaryDir dir;
    const QString tool = writeScript(dir, "talk",
        "i=1\nwhile [ $i -le 10000 ]; do\n"
        "  echo \"line $i of the data\"\n"
        "  if [ $i -eq 5000 ]; then echo 'spot [WARNING]: sfnt can'\"'\"'t read fvar because table missing' >&2; fi\n"
        "  i=$((i+1))\ndone\n");
    const ToolRunResult r = ToolRunner().run(ToolCommand{tool, {}});
    QVERIFY(r.finished());
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.stdOut.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 10000);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), QStringLiteral("line %1 of the data").arg(i + 1));
    QVERIFY(!r.stdOut.contains("WARNING"));
    QVERIFY(r.stdErr.contains("can't read fvar"));
    QVERIFY(r.anyChannelContains("CAN'T READ FVAR", Qt::CaseInsensitive));
}

void TstToolRunner::endings_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: a program that does not exist
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("exit 0") << QByteArray("echo ok\n") << int(ToolRunResult::Ending::Finished) << 0;
    QTest::newRow("exit 1") << QByteArray("exit 1\n") << int(ToolRunResult::Ending::Finished) << 1;
    QTest::newRow("exit 9") << QByteArray("exit 9\n") << int(ToolRunResult::Ending::Finished) << 9;
    QTest::newRow("hangs") << QByteArray("exec sleep 60\n") << int(ToolRunResult::Ending::TimedOut) << -1;
    QTest::newRow("signal") << QByteArray("kill -SEGV $$\n") << int(ToolRunResult::Ending::Crashed) << -1;
    QTest::newRow("endless output") << QByteArray("exec yes 0123456789\n") << int(ToolRunResult::Ending::OutputCapped) << -1;
    QTest::newRow("missing program") << QByteArray() << int(ToolRunResult::Ending::FailedToStart) << -1;
}

void TstToolRunner::endings()
{
    QFETCH(QByteArray, script);
    QFETCH(int, ending);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString program = script.isEmpty() ? dir.filePath("nothing-here") : writeScript(dir, "tool", script);
    // A short limit only for the row that needs it, so a busy machine cannot fail the others.
    const bool hangs = ending == int(ToolRunResult::Ending::TimedOut);
    const ToolRunner runner(hangs ? 500ms : ToolRunner::kDefaultTimeLimit, 64 * 1024);
    QElapsedTimer clock;
    clock.start();
    const ToolRunResult r = runner.run(ToolCommand{program, {}});
    if (hangs)
        QVERIFY2(clock.elapsed() < 30000, "the run outlived its limit");
    QCOMPARE(int(r.ending), ending);
    if (ending == int(ToolRunResult::Ending::Finished)) {
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.failedWhenNotZero(), exitCode != 0);
        QCOMPARE(r.failedWhenGreaterThan1(), exitCode > 1);
    } else {
        QVERIFY(r.failedWhenNotZero());
        QVERIFY(r.failedWhenGreaterThan0());
        QVERIFY(r.failedWhenGreaterThan1());
    }
    if (ending == int(ToolRunResult::Ending::OutputCapped))
        QVERIFY(r.stdOut.size() <= 64 * 1024);
}

void TstToolRunner::statusThatCannotBeCollected_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("exit 3") << QStringLiteral("exit 3");
    QTest::newRow("killed") << QStringLiteral("kill -9 $$");
    QTest::newRow("exit 0") << QStringLiteral("echo listing; exit 0");
}

void TstToolRunner::statusThatCannotBeCollected()
{
    // With SIGCHLD ignored the kernel discards the status of every child
    // that ends, so nothing says how the tool ended: not a success, and no
    // exit code is made up for it.
    QFETCH(QString, script);
    struct sigaction ignore{}, before{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &before);
    const ToolRunResult r = ToolRunner().run(ToolCommand{"/bin/sh", {"-c", script}});
    ::sigaction(SIGCHLD, &before, nullptr);
    QCOMPARE(int(r.ending), int(ToolRunResult::Ending::StatusLost));
    QCOMPARE(r.exitCode, -1);
    QVERIFY(r.failedWhenNotZero() && r.failedWhenGreaterThan0() && r.failedWhenGreaterThan1());
    QCOMPARE(r.describeFailure(), QStringLiteral("the tool's exit status could not be collected"));
    QVERIFY(!hasChildren());
}

void TstToolRunner::errorOutputHasItsOwnBound()
{
    // A correct listing on standard output with megabytes of warnings on
    // standard error, as tx prints for a cmap that names missing glyphs.
    QTemporaryDir dir;
    const QString tool = writeScript(dir, "warn",
        "echo 'glyph[0] {.notdef,-,600,{100,0,500,700}}'\n"
        "yes 'tx: (ttr) encoding for nonexistent glyph (ignored)' | head -c 3000000 >&2\n"
        "echo 'glyph[1] {A,0x0041,600,{100,0,500,700}}'\n");
    const ToolRunResult r = ToolRunner(ToolRunner::kDefaultTimeLimit, 4096).run(ToolCommand{tool, {}});
    QCOMPARE(int(r.ending), int(ToolRunResult::Ending::Finished));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdOut.count(QStringLiteral("glyph[")), 2);
    QVERIFY(r.stdErr.startsWith(QStringLiteral("tx: (ttr) encoding")));
    QVERIFY(r.stdErr.size() <= kKeptErrorOutput);

    // Runs that share one cap count their standard output only.
    std::atomic<qint64> shared{0};
    RunLimits limits;
    limits.outputCap = 4096;
    limits.sharedOutput = &shared;
    const std::atomic<bool> never{false};
    for (int i = 0; i < 2; ++i) {
        const RawToolRun raw = runToolCancellable(ToolCommand{tool, {}}, limits, never);
        QVERIFY(raw.succeeded());
        QVERIFY(raw.stdErr.size() <= kKeptErrorOutput);
    }
    const qint64 perRun = QByteArray("glyph[0] {.notdef,-,600,{100,0,500,700}}\n"
                                     "glyph[1] {A,0x0041,600,{100,0,500,700}}\n").size();
    QCOMPARE(shared.load(), 2 * perRun);
}

void TstToolRunner::reasonAndAFlood_data()
{
    QTest::addColumn<bool>("floodFirst");
    // The run says why it fails, then repeats a line it ignores far past
    // what is kept.
    QTest::newRow("reason, then a flood") << false;
    // A line a glyph at a time, then the reason at the glyph that stops it.
    QTest::newRow("a flood, then the reason") << true;
}

void TstToolRunner::reasonAndAFlood()
{
    QFETCH(bool, floodFirst);
    const QByteArray reason = "tx: (ttr) gid[1]: max points exceeded (65536 > max 3)";
    const QByteArray flood = "tx: (ttr) encoding for nonexistent glyph (ignored)";
    // Both bounds of what is kept fall inside a line: those lines are
    // dropped, and the reason stands.
    QVERIFY((kKeptErrorOutput - reason.size() - 1) % (flood.size() + 1) != 0);
    const QByteArray floodLines = "yes '" + flood + "' | head -n 60000 >&2\n";
    const QByteArray reasonLine = "echo '" + reason + "' >&2\n";
    QTemporaryDir dir;
    const QString tool = writeScript(dir, "flood", (floodFirst ? floodLines + reasonLine : reasonLine + floodLines)
                                                       + "exit 20\n");
    const ToolRunResult r = ToolRunner().run(ToolCommand{tool, {}});
    QCOMPARE(int(r.ending), int(ToolRunResult::Ending::Finished));
    QCOMPARE(r.exitCode, 20);
    QVERIFY(r.stdErr.size() > kKeptErrorOutput - 2 * (flood.size() + 1) && r.stdErr.size() <= kKeptErrorOutput);
    for (const QStringView line : QStringView(r.stdErr).split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(line == QLatin1String(flood) || line == QLatin1String(reason), qPrintable(line.toString()));
    QCOMPARE(r.describeFailure(), QString::fromUtf8(reason));
}

void TstToolRunner::causeAroundTheBounds_data()
{
    QTest::addColumn<qint64>("causeAt");     // where the cause's line starts, from the head's bound
    QTest::addColumn<qint64>("after");       // bytes of notes the tool ignores, after the cause
    QTest::addColumn<QByteArray>("nameRest"); // the glyph name's rest after a line feed in it
    QTest::addColumn<qint64>("lastLine");    // bytes of one ignored line at the end
    const qint64 head = kKeptErrorOutput / 4 * 3;
    const qint64 tail = kKeptErrorOutput - head;
    // Under the bound everything is kept, wherever the head's share ends.
    QTest::newRow("before the head's bound") << qint64(-200) << qint64(0) << QByteArray() << qint64(0);
    QTest::newRow("across the head's bound") << qint64(-20) << qint64(0) << QByteArray() << qint64(0);
    QTest::newRow("at the head's bound") << qint64(0) << qint64(0) << QByteArray() << qint64(0);
    QTest::newRow("after the head's bound") << qint64(5000) << qint64(0) << QByteArray() << qint64(0);
    QTest::newRow("ending at the whole bound") << tail - 55 << qint64(0) << QByteArray() << qint64(0);
    // Over the bound: the tail keeps it, the head keeps it, or the head
    // finishes the line it cut.
    QTest::newRow("across the whole bound") << tail - 20 << qint64(0) << QByteArray() << qint64(0);
    QTest::newRow("far past the whole bound") << qint64(200000) << qint64(0) << QByteArray() << qint64(0);
    QTest::newRow("before the head's bound, then a flood") << qint64(-200) << qint64(100000) << QByteArray() << qint64(0);
    QTest::newRow("across the head's bound, then a flood") << qint64(-20) << qint64(100000) << QByteArray() << qint64(0);
    QTest::newRow("after the head's bound, then notes over the bound")
        << qint64(10000) << qint64(8000) << QByteArray() << qint64(0);
    QTest::newRow("across the head's bound, then just over") << qint64(-20) << tail + 100 << QByteArray() << qint64(0);
    // The rest of the name starts a line of its own, which the tail would
    // drop with its start once a line longer than its share comes last.
    QTest::newRow("a name with a line feed across the head's bound, then a long line")
        << qint64(-20) << qint64(0) << QByteArray("63>") << tail + 100;
    QTest::newRow("a name with a line feed at the head's bound, then a long line")
        << qint64(-48) << qint64(0) << QByteArray("63>") << tail + 100;
}

void TstToolRunner::causeAroundTheBounds()
{
    QFETCH(qint64, causeAt);
    QFETCH(qint64, after);
    QFETCH(QByteArray, nameRest);
    QFETCH(qint64, lastLine);
    // tx corrects a glyph's hint mask with a note each, then stops at a
    // glyph it cannot read; the notes read like causes, so only the cause's
    // own line names it.
    const QByteArray note = "tx: (cfr) invalid hint/cntr mask. Correcting...\n";
    QByteArray cause = "tx: (cfr) (t2c) operand stack overflow <glyph1023>\n";
    QString reason = QString::fromLatin1(cause.chopped(1));
    if (!nameRest.isEmpty()) {
        cause = "tx: (cfr) (t2c) operand stack overflow <glyph10\n" + nameRest + "\n";
        reason = QStringLiteral("tx: (cfr) (t2c) operand stack overflow <glyph10 63>");
    }
    const QByteArray ignored = "tx: (ttr) encoding for nonexistent glyph (ignored)\n";
    const qint64 start = kKeptErrorOutput / 4 * 3 + causeAt;
    // The banner takes up the odd bytes, so the cause starts where asked.
    const qint64 notes = (start - 40) / note.size();
    QByteArray err = "tx: --- /f/" + QByteArray(start - notes * note.size() - 12, 'a') + "\n";
    err += note.repeated(notes);
    QCOMPARE(err.size(), start);
    err += cause + ignored.repeated(after / ignored.size());
    if (lastLine > 0)
        err += "tx: (ttr) encoding for nonexistent glyph <" + QByteArray(lastLine, 'b') + "> (ignored)\n";
    err += "tx: (cfr) charstring parse error\n";

    ToolRunResult run;
    run.ending = ToolRunResult::Ending::Finished;
    run.exitCode = 1;
    for (const qsizetype piece : {qsizetype(4096), qsizetype(65536), qsizetype(1)}) {
        run.stdErr = QString::fromLatin1(keptOf(err, {piece}));
        QVERIFY(run.stdErr.size() <= kKeptErrorOutput);
        if (err.size() <= kKeptErrorOutput)
            QCOMPARE(run.stdErr, QString::fromLatin1(err));
        QCOMPARE(run.describeFailure(), reason);
    }
    // And as a tool prints it, through a pipe.
    QTemporaryDir dir;
    QFile file(dir.filePath("err"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(err) == err.size());
    file.close();
    const ToolRunResult printed = ToolRunner().run(ToolCommand{"/bin/sh", {"-c", "cat \"$0\" >&2; exit 1", file.fileName()}});
    QCOMPARE(printed.exitCode, 1);
    QCOMPARE(printed.describeFailure(), reason);
}

void TstToolRunner::keptLinesAtRandom()
{
    // Streams of lines of every length around both bounds, read in pieces of
    // every size: under the bound all of it is kept; over it, whole lines
    // from the start and from the end, every line within the head's share
    // and every line within half the tail's share of the end.
    const qint64 head = kKeptErrorOutput / 4 * 3;
    const qint64 tail = kKeptErrorOutput - head;
    // GLYVORA_TEST_SEED replays the streams of a seed a failure named.
    const quint32 seed = qEnvironmentVariableIsSet("GLYVORA_TEST_SEED")
        ? quint32(qEnvironmentVariable("GLYVORA_TEST_SEED").toULong())
        : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int round = 0; round < 1200; ++round) {
        const qint64 around = round % 2 ? kKeptErrorOutput : head;
        const qint64 total = std::max<qint64>(1, around + random.bounded(-3000, 3000));
        QByteArray err;
        std::vector<qsizetype> lineEnds;
        while (err.size() < total) {
            const int length = random.bounded(20) == 0 ? random.bounded(1, 6000) : random.bounded(1, 200);
            QByteArray line(length, char('a' + lineEnds.size() % 26));
            // Most lines name their tool, as the tools' own do; now and then
            // one is the rest of the line before (a line feed in a name).
            if (length > 4 && random.bounded(8) != 0)
                line.replace(0, 4, "tx: ");
            err += line + '\n';
            lineEnds.push_back(err.size());
        }
        if (random.bounded(4) == 0)
            err.chop(1); // the last line without its line feed
        std::vector<qsizetype> pieces;
        for (int i = 0; i < 5; ++i)
            pieces.push_back(random.bounded(2) ? random.bounded(1, 100) : random.bounded(1, 70000));

        const QByteArray kept = keptOf(err, pieces);
        const QByteArray where = "seed " + QByteArray::number(seed) + ", round " + QByteArray::number(round);
        if (err.size() <= kKeptErrorOutput) {
            QVERIFY2(kept == err, where.constData());
            continue;
        }
        QVERIFY2(kept.size() <= kKeptErrorOutput, where.constData());
        // Where the kept head can end: at a line's end within the bytes both
        // begin with, the rest being the stream's end from a line's start
        // on. Lines of one letter can allow more than one such place (the
        // line after the head and the tail's first may be alike); one of
        // them must keep every line within the head's share and every line
        // within half the tail's share of the end.
        const qsizetype same = std::mismatch(kept.begin(), kept.end(), err.begin(), err.end()).first - kept.begin();
        const qsizetype sameEnd = std::mismatch(kept.rbegin(), kept.rend(), err.rbegin(), err.rend()).first - kept.rbegin();
        const qsizetype lastHeadLine = err.lastIndexOf('\n', head - 1) + 1;
        const qsizetype firstTailLine = err.indexOf('\n', err.size() - tail / 2) + 1;
        bool whole = false;
        for (std::size_t i = 0; !whole && i <= lineEnds.size(); ++i) {
            const qsizetype headEnd = i == 0 ? 0 : lineEnds[i - 1];
            if (headEnd > same)
                break;
            const qsizetype restStart = err.size() - (kept.size() - headEnd);
            if (kept.size() - headEnd > sameEnd || (restStart > 0 && err.at(restStart - 1) != '\n'))
                continue;
            whole = headEnd >= lastHeadLine && restStart <= firstTailLine;
        }
        QVERIFY2(whole, where.constData());
    }
}

void TstToolRunner::outputAfterTheToolEnded()
{
    // The tool has ended long before the last bytes come, from a process it
    // left holding both channels: the run ends when they are closed, and
    // nothing written before then is lost.
    QTemporaryDir dir;
    const QString tool = writeScript(dir, "late",
        "echo early\n(sleep 0.3; echo late; echo 'tx: (cfr) late warning' >&2) &\nexit 1\n");
    const ToolRunResult r = ToolRunner().run(ToolCommand{tool, {}});
    QCOMPARE(int(r.ending), int(ToolRunResult::Ending::Finished));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.stdOut, QStringLiteral("early\nlate\n"));
    QCOMPARE(r.stdErr, QStringLiteral("tx: (cfr) late warning\n"));
}

void TstToolRunner::outputStaysWhereItWasRead()
{
    // A cancel is looked at between reads, so what lies between two reads
    // decides how soon a flooding tool is let go: no byte already read may
    // be moved on the way (a buffer that regrows copies all of it, 64 MB
    // at a time at the last doubling). Reads of every size until well past
    // the largest block; each read's bytes are looked for where they went.
    OutputBlocks blocks;
    struct Read
    {
        const char *at;
        qsizetype size;
        char byte;
    };
    std::vector<Read> reads;
    QByteArray expected;
    const qsizetype sizes[] = {1, 4095, 65536, 70000, 3};
    for (int i = 0; blocks.size() < 40 * 1024 * 1024; ++i) {
        char *to = blocks.room();
        QVERIFY(blocks.roomSize() > 0);
        const qsizetype n = std::min(sizes[i % 5], blocks.roomSize());
        const char byte = char('a' + i % 26);
        std::fill_n(to, n, byte);
        blocks.filled(n);
        reads.push_back({to, n, byte});
        expected.append(n, byte);
    }
    for (const Read &r : reads)
        QVERIFY(std::all_of(r.at, r.at + r.size, [&](char c) { return c == r.byte; }));
    QCOMPARE(blocks.size(), expected.size());
    QVERIFY(blocks.take() == expected);
    QCOMPARE(blocks.size(), 0);
}

void TstToolRunner::toolStartsClean()
{
    // Whatever the program has set up for itself: a descriptor open across
    // exec, SIGPIPE ignored, a signal blocked in the running thread.
    const int stray = ::open("/dev/null", O_RDONLY);
    QVERIFY(stray > 2);
    struct sigaction ignore{}, before{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    sigset_t usr1, mask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, &mask);

    // Each tool started directly, so that what it reports is what the
    // runner gave it (a shell's own state changes while it starts others).
    const ToolRunner runner;
    const ToolRunResult input = runner.run(ToolCommand{"/bin/cat", {}});
    const ToolRunResult signalState = runner.run(ToolCommand{"/bin/grep", {"-E", "^Sig(Blk|Ign)", "/proc/self/status"}});
    // ls's own listing of the folder is the one past the three.
    const ToolRunResult descriptors = runner.run(ToolCommand{"/bin/ls", {"/proc/self/fd"}});

    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    ::sigaction(SIGPIPE, &before, nullptr);
    ::close(stray);

    // Standard input reads as empty at once.
    QCOMPARE(input.exitCode, 0);
    QCOMPARE(input.stdOut, QString());
    QCOMPARE(signalState.exitCode, 0);
    const QStringList lines = signalState.stdOut.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("SigBlk:\t0000000000000000"));
    bool ok = false;
    const qulonglong ignored = lines.at(1).section(u'\t', 1).toULongLong(&ok, 16);
    QVERIFY(ok);
    QVERIFY2(!(ignored & (1ULL << (SIGPIPE - 1))), "SIGPIPE ignored in the tool");
    QCOMPARE(descriptors.exitCode, 0);
    QCOMPARE(descriptors.stdOut.split(u'\n', Qt::SkipEmptyParts), (QStringList{"0", "1", "2", "3"}));
}

void TstToolRunner::nothingLeftBehind()
{
    QTemporaryDir dir;
    const QString talk = writeScript(dir, "talk", "echo out; echo err >&2; exit 2\n");
    const QString hang = writeScript(dir, "hang", "exec sleep 30\n");
    const QString flood = writeScript(dir, "flood", "exec yes 0123456789\n");
    // Floods well below the output cap, then waits: a cancel ends it whenever
    // it comes, during the flood or after it.
    const QString floodThenWait = writeScript(dir, "floodthenwait", "head -c 50000000 /dev/zero\nexec sleep 60\n");
    const QString crash = writeScript(dir, "crash", "kill -SEGV $$\n");
    const QString missing = dir.filePath("missing");
    // Descriptors Qt opens once, on first use, are opened before the count.
    ToolRunner().run(ToolCommand{talk, {}});
    const int descriptors = openDescriptors();
    QVERIFY(!hasChildren());

    auto runs = [&](int from) {
        const std::atomic<bool> never{false};
        for (int i = from; i < from + 40; ++i) {
            RunLimits limits;
            switch (i % 6) {
            case 0:
                if (runToolCancellable(ToolCommand{talk, {}}, limits, never).exitCode != 2)
                    return false;
                break;
            case 1: {
                // Of a tool that waits, and of one that floods its output.
                const QString tool = i % 12 == 1 ? hang : floodThenWait;
                std::atomic<bool> cancel{false};
                auto run = std::async(std::launch::async, [&] { return runToolCancellable(ToolCommand{tool, {}}, limits, cancel); });
                std::this_thread::sleep_for(std::chrono::milliseconds(20 + i % 20));
                cancel = true;
                if (!run.get().cancelled)
                    return false;
                break;
            }
            case 2:
                limits.timeLimit = std::chrono::milliseconds(30);
                if (runToolCancellable(ToolCommand{hang, {}}, limits, never).ending != ToolRunResult::Ending::TimedOut)
                    return false;
                break;
            case 3:
                limits.outputCap = 100000;
                if (runToolCancellable(ToolCommand{flood, {}}, limits, never).ending != ToolRunResult::Ending::OutputCapped)
                    return false;
                break;
            case 4:
                if (runToolCancellable(ToolCommand{crash, {}}, limits, never).ending != ToolRunResult::Ending::Crashed)
                    return false;
                break;
            case 5:
                if (runToolCancellable(ToolCommand{missing, {}}, limits, never).ending != ToolRunResult::Ending::FailedToStart)
                    return false;
                break;
            }
        }
        return true;
    };
    std::vector<std::future<bool>> threads;
    for (int t = 0; t < 4; ++t)
        threads.push_back(std::async(std::launch::async, runs, t * 40));
    for (auto &t : threads)
        QVERIFY(t.get());
    QCOMPARE(openDescriptors(), descriptors);
    QVERIFY2(!hasChildren(), "a tool was left running or unreaped");
}

void TstToolRunner::failureMessage_data()
{
    QTest::addColumn<QString>("stdErr");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("message after banner and ignored warnings")
        << "tx: --- /f/a.otf\ntx: (cfr) /BlueScale too large/small (ignored)\n"
           "tx: (cfr) post 2.0: table truncated (table ignored)\ntx: OTF: can't find cmap\ntx: fatal error\n"
        << 1 << "tx: OTF: can't find cmap";
    QTest::newRow("message after a warning")
        << "OTFproof [WARNING]: sfnt table is out of order.\nspot [FATAL]: file error <premature EOF> [/f/a.ttf]\n"
        << 1 << "spot [FATAL]: file error <premature EOF> [/f/a.ttf]";
    QTest::newRow("nothing but warnings: the last")
        << "spot [WARNING]: bad file [/f/a.ttf] (ignored)\nspot [Warning]: ifont data is inconsistent\n"
           "OTFProof [WARNING]: Bad VertAxis.ideo value\n"
        << 1 << "OTFProof [WARNING]: Bad VertAxis.ideo value";
    QTest::newRow("a warning that a table cannot be read, among others")
        << "OTFproof [WARNING]: sfnt table is out of order.\nspot [WARNING]: sfnt can't read head because table missing\n"
           "OTFproof [WARNING]: sfnt table is out of order.\n"
        << 0 << "spot [WARNING]: sfnt can't read head because table missing";
    QTest::newRow("nothing but an ignored line, then an exit code")
        << "spot [WARNING]: bad file [/f/a.ttf] (ignored)\n" << 1 << "spot [WARNING]: bad file [/f/a.ttf] (ignored)";
    QTest::newRow("nothing but an ignored line, then exit 0")
        << "tx: --- /f/a.ttf\ntx: (ttr) /UnderlineThickness invalid (ignored)\n" << 0
        << "the tool printed nothing that could be read";
    QTest::newRow("nothing but tx's closing line") << "tx: --- /f/a.ttf\ntx: fatal error\n" << 1 << "tx: fatal error";
    QTest::newRow("nothing but the banner") << "tx: --- /f/a.ttf\n" << 2 << "exit code 2";
    // The depth tx reached in the subroutines, printed before it says that
    // they nest too deep.
    QTest::newRow("nothing but a state") << "tx: --- /f/a.otf\ntx: (cfr) subr depth: 11\n\n" << 3 << "exit code 3";
    // A line feed inside a glyph name splits the line that quotes it.
    QTest::newRow("a glyph name with a line feed")
        << "tx: --- /f/a.otf\ntx: (cfr) (t2c) operand stack overflow <A\nB>\ntx: (cfr) charstring parse error\n" << 1
        << "tx: (cfr) (t2c) operand stack overflow <A B>";
}

void TstToolRunner::failureMessage()
{
    QFETCH(QString, stdErr);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    ToolRunResult run;
    run.ending = ToolRunResult::Ending::Finished;
    run.exitCode = exitCode;
    run.stdErr = stdErr;
    QCOMPARE(run.describeFailure(), expected);
}

void TstToolRunner::lookupOrder()
{
    QTemporaryDir root;
    const QString data = root.filePath("data");
    const QString home = root.filePath("home");
    const QString system = root.filePath("system");
    const QString path1 = root.filePath("path1");
    for (const QString &d : {data, home, system, path1})
        QDir().mkpath(d);

    FontRecordBuilder::ToolLookup lookup;
    lookup.dataFolders = {data};
    lookup.homeFolder = home;
    lookup.systemFolder = system;
    lookup.searchPath = {QStringLiteral("relative"), QString(), path1};

    QCOMPARE(FontRecordBuilder::GetCommandPath("spot", lookup), QString());

    writeScript(root, "path1/spot", "exit 0\n");
    QCOMPARE(FontRecordBuilder::GetCommandPath("spot", lookup), path1 + "/spot");
    writeScript(root, "system/spot", "exit 0\n");
    QCOMPARE(FontRecordBuilder::GetCommandPath("spot", lookup), system + "/spot");
    writeScript(root, "home/bin/FDK/Tools/linux/spot", "exit 0\n");
    QCOMPARE(FontRecordBuilder::GetCommandPath("spot", lookup), home + "/bin/FDK/Tools/linux/spot");
    // Not executable: skipped.
    writeScript(root, "data/spot", "exit 0\n", false);
    QCOMPARE(FontRecordBuilder::GetCommandPath("spot", lookup), home + "/bin/FDK/Tools/linux/spot");
    QFile::setPermissions(data + "/spot", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(FontRecordBuilder::GetCommandPath("spot", lookup), data + "/spot");

    // An absolute name stands for itself; a relative one with a folder for nothing.
    QCOMPARE(FontRecordBuilder::GetCommandPath(system + "/spot", lookup), system + "/spot");
    QCOMPARE(FontRecordBuilder::GetCommandPath(root.filePath("missing/spot"), lookup), QString());
    QCOMPARE(FontRecordBuilder::GetCommandPath("data/spot", lookup), QString());
    QCOMPARE(FontRecordBuilder::GetCommandPath("tx", lookup), QString());

    // The standard lookup finds Debian's tools.
    QCOMPARE(FontRecordBuilder::GetCommandPath("tx"), QStringLiteral("/usr/libexec/afdko/tx"));
}

void TstToolRunner::cmapChoice_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("expected");
    const QString head = "--- encoding[index]={platform,script,language}\n";
    QTest::newRow("Noto") << head + "[ 0]={Unicode,UTF-16 BMP,Default}\n[ 1]={Unicode,UTF-32,Default}\n"
                                    "[ 2]={Unicode,Unicode Variation Sequences,Default}\n[ 3]={Macintosh,Japanese,Unspecific}\n"
                                    "[ 4]={Microsoft,Unicode BMP only,--vers--}\n[ 5]={Microsoft,Unicode UCS-4,--vers--}\n"
                          << "1";
    QTest::newRow("IPA: UCS-4 before the BMP subtables")
        << head + "[ 0]={Unicode,UTF-16 BMP,Default}\n[ 1]={Microsoft,Unicode BMP only,--vers--}\n"
                  "[ 2]={Microsoft,Unicode UCS-4,--vers--}\n"
        << "2";
    QTest::newRow("UTF-16 before Microsoft BMP")
        << head + "[ 0]={Microsoft,Unicode BMP only,--vers--}\n[ 1]={Unicode,UTF-16 BMP,Default}\n" << "1";
    QTest::newRow("Microsoft BMP only") << head + "[ 0]={Macintosh,Roman,Unspecific}\n[ 1]={Microsoft,Unicode BMP only,--vers--}" << "1";
    QTest::newRow("two digits") << head + "[12]={Unicode,UTF-32,Default}\n" << "12";
    QTest::newRow("Macintosh only") << head + "[ 0]={Macintosh,Roman,Unspecific}\n" << "0";
    QTest::newRow("UTF-32 in another wording") << head + "[ 0]={Unicode,UTF-32 something,Default}\n" << "0";
    QTest::newRow("empty") << QString() << "0";
}

void TstToolRunner::cmapChoice()
{
    QFETCH(QString, listing);
    QFETCH(QString, expected);
    QCOMPARE(RecordDump::chooseCMapIndex(listing), expected);
}

void TstToolRunner::cmapListingFails()
{
    QTemporaryDir dir;
    const QString tool = writeScript(dir, "spot", "echo '[ 1]={Unicode,UTF-32,Default}'\nexit 1\n");
    QCOMPARE(FontRecordBuilder::getCMapIndex(ToolCommand{tool, {}}), QStringLiteral("0"));
    // Real spot on DejaVu Sans and IPAGothic.
    const QString spot = QStringLiteral("/usr/libexec/afdko/spot");
    QCOMPARE(FontRecordBuilder::getCMapIndex(ToolCommand{spot, {"-t", "cmap=11", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}}),
             QStringLiteral("1"));
    QCOMPARE(FontRecordBuilder::getCMapIndex(ToolCommand{spot, {"-t", "cmap=11", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"}}),
             QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(TstToolRunner)
#include "tst_toolrunner.moc"
