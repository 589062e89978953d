// Every byte a tool prints reaches the caller with its exit code, even when
// the waiting thread is held up between its look at the pipes and its look
// at the child just as the tool writes its last output and exits. The test
// runs only under support/pollstall.cpp, which opens that gap in every poll
// over pipes and other descriptors. A runner that never waits in such a poll
// has no gap to lose output in; its runs are made and checked all the same.

#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontrecordbuilder.h"
#include "fontinfo/recordtexts.h"
#include "fontinfo/toolrunner.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphcsv.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString kNoto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
constexpr int kThreads = 8;

// QtTest gives all the rows of a test function five minutes together, and
// the sanitizer build makes each run dearer. A quarter of the runs keeps the
// rows of the sanitizer build within a tenth of that on two cores beside two
// busy loops; a runner with the gap still loses output in every row there.
#ifdef GLYVORA_SANITIZED
constexpr int kRunShare = 4;
#else
constexpr int kRunShare = 1;
#endif

const unsigned long *stallCounter()
{
    return static_cast<const unsigned long *>(dlsym(RTLD_DEFAULT, "glyvora_poll_stalls"));
}

// A line per 64 bytes, each naming its offset, so a cut shows where.
QByteArray numberedBytes(int size)
{
    QByteArray bytes;
    for (int offset = 0; bytes.size() < size; offset += 64)
        bytes += QByteArray::number(offset).rightJustified(63, '.') + '\n';
    bytes.truncate(size);
    return bytes;
}

QString executable(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write a fake tool");
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString describe(const RawToolRun &run)
{
    return QStringLiteral("%1 bytes, ending %2, exit %3, cancelled %4")
        .arg(run.stdOut.size())
        .arg(int(run.ending))
        .arg(run.exitCode)
        .arg(run.cancelled);
}

// The decompressed fixture, through a file: a pipe would be read by the very
// kind of wait under test.
QByteArray gunzip(const QString &path, const QTemporaryDir &dir)
{
    const QString out = dir.filePath(QStringLiteral("fixture.csv"));
    QProcess p;
    p.setStandardOutputFile(out);
    p.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty when equal, else the first line that differs.
QString firstDifference(const QByteArray &got, const QByteArray &expected)
{
    if (got == expected)
        return QString();
    const QList<QByteArray> g = got.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < qMax(g.size(), e.size()); ++i) {
        if (g.value(i) != e.value(i))
            return QStringLiteral("line %1 of %2: \"%3\", expected \"%4\"")
                .arg(i + 1)
                .arg(e.size())
                .arg(QString::fromUtf8(g.value(i)), QString::fromUtf8(e.value(i)));
    }
    return QStringLiteral("the bytes differ");
}

} // namespace

class TstWholeOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRunWhole_data();
    void everyRunWhole();
    void allGlyphsExportOfACollectionFace();

private:
    QTemporaryDir m_dir;
};

void TstWholeOutput::initTestCase()
{
    QVERIFY2(stallCounter(), "support/pollstall.cpp is not preloaded: the runs would not be stalled");
    // A poll over a pipe and a descriptor of another kind, made here, must
    // be stalled: the test then cannot pass because the library was loaded
    // but not in the way of the calls.
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    pollfd set[2] = {{fds[0], POLLIN, 0}, {self.handle(), POLLIN, 0}};
    const unsigned long before = *stallCounter();
    QCOMPARE(::poll(set, 2, 0), 1);
    QVERIFY(*stallCounter() > before);
    ::close(fds[0]);
    ::close(fds[1]);
    QVERIFY(m_dir.isValid());
}

void TstWholeOutput::everyRunWhole_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QByteArray>("expected"); // empty: what the first run printed
    QTest::addColumn<int>("exitCode");

    // What tx -0 prints on a collection: a short listing, then exit 1. The
    // printf is the shell's own, so the write and the exit come microseconds
    // apart.
    const QByteArray shortOutput = numberedBytes(302);
    QTest::newRow("302 bytes, exit 1")
        << executable(m_dir.filePath(QStringLiteral("short")), "printf '%s' '" + shortOutput + "'\nexit 1\n")
        << QStringList() << 4000 << shortOutput << 1;

    // More than a pipe holds: the last write comes after the reader has
    // emptied the pipe a few times.
    const QByteArray longOutput = numberedBytes(200 * 1024);
    QFile data(m_dir.filePath(QStringLiteral("long.data")));
    QVERIFY(data.open(QIODevice::WriteOnly) && data.write(longOutput) == longOutput.size());
    data.close();
    QTest::newRow("200 KB, exit 0") << executable(m_dir.filePath(QStringLiteral("long")), "exec cat \"$0.data\"\n")
                                    << QStringList() << 2000 << longOutput << 0;

    QTest::newRow("tx -0 over a collection") << QStringLiteral("/usr/libexec/afdko/tx")
                                             << QStringList{QStringLiteral("-0"), kNoto} << 1600
                                             << QByteArray() << 1;
}

void TstWholeOutput::everyRunWhole()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, runs);
    QFETCH(QByteArray, expected);
    QFETCH(int, exitCode);
    runs /= kRunShare;

    const ToolCommand command{program, arguments};
    const std::atomic<bool> never{false};
    if (expected.isEmpty()) {
        // Checked against what tx is known to print, so a first run that
        // lost its output cannot become the reference.
        const RawToolRun first = runToolCancellable(command, RunLimits(), never);
        QVERIFY2(first.stdOut.startsWith("### TrueType Collection") && first.stdOut.endsWith("-y option.\n"),
                 qPrintable(describe(first)));
        expected = first.stdOut;
    }

    const unsigned long stallsBefore = *stallCounter();
    std::atomic<int> next{0};
    std::atomic<int> lost{0};
    QMutex lock;
    QString firstLoss;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            while (next.fetch_add(1) < runs) {
                const RawToolRun run = runToolCancellable(command, RunLimits(), never);
                if (run.stdOut == expected && run.ending == ToolRunResult::Ending::Finished
                    && run.exitCode == exitCode && !run.cancelled)
                    continue;
                if (lost.fetch_add(1) == 0) {
                    QMutexLocker locker(&lock);
                    firstLoss = describe(run);
                }
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    const unsigned long stalls = *stallCounter() - stallsBefore;
    if (stalls == 0)
        qInfo("No wait of the runner watched a pipe together with the child: it reads both pipes to their end "
              "before it looks at the child, so no gap between the looks can hide output from it.");
    else
        qInfo("%lu waits of %d runs were stalled between the pipes and the child.", stalls, runs);
    QVERIFY2(lost.load() == 0, qPrintable(QStringLiteral("%1 of %2 runs did not give all %3 bytes and exit %4; the first: %5")
                                              .arg(lost.load())
                                              .arg(runs)
                                              .arg(expected.size())
                                              .arg(exitCode)
                                              .arg(firstLoss)));
}

// The export the window saves: the glyph table of a collection member built
// the way the window builds it (the record's runs together, the listing
// split over the pool) and one run at a time. Both must be the whole file
// fontTools gives (fixtures/glyphtable/make_expected_csv.py); an export
// that lost the tail of a cmap run still builds, with code points missing.
void TstWholeOutput::allGlyphsExportOfACollectionFace()
{
    const FontFace face{"Noto Sans CJK JP", "Regular", "NotoSansCJKjp-Regular", "Noto Sans CJK JP Regular", kNoto, 0};
    const QByteArray expected = gunzip(QStringLiteral(GLYVORA_FIXTURES "/glyphtable/noto0.all.csv.gz"), m_dir);
    QVERIFY(!expected.isEmpty());

    // Either build's export, or how the build fell short.
    auto exported = [&](const FontRecord *record, const GlyphBuildResult &glyphs) {
        if (!record || !record->isSupportedFont)
            return QStringLiteral("no supported record: %1")
                .arg(record ? FontRecordBuilder::buildAccount(*record) : QStringLiteral("none"));
        if (glyphs.outcome != GlyphBuildResult::Outcome::Complete)
            return QStringLiteral("the glyph build failed: %1").arg(glyphs.alertExplanation());
        const QString difference = firstDifference(
            GlyphCsv::glyphListCsv(glyphs.table, record->has_VORG, record->isEmptyVORG, GlyphCsv::Rows::AllGlyphs),
            expected);
        return difference.isEmpty() ? QStringLiteral("whole") : difference;
    };

    FontBuildJob::Options options;
    options.parts = kThreads;
    options.useCache = false;
    const std::atomic<bool> never{false};
    const FontBuildResultPtr concurrent = FontBuildJob::build(
        face, options, FontBuildJob::standardRecordBuilder(options.record), runToolCancellable, never);
    QVERIFY(concurrent);

    FontRecordBuilder::BuildOptions one;
    one.concurrentRuns = false;
    FontRecordBuilder::BuildAlert alert;
    const FontRecordPtr record = FontRecordBuilder::makeRecord(face, one, &alert);
    GlyphBuildResult sequential;
    if (record && record->isSupportedFont) {
        sequential = buildGlyphTable(glyphBuildInputFromRecord(*record), glyphRunnerForRecord(*record, ToolRunner()));
        writeGlyphBuildToRecord(sequential, *record);
    }

    const QString got = QStringLiteral("concurrent build: %1; sequential build: %2")
                            .arg(exported(concurrent->record.get(), concurrent->glyphs),
                                 exported(record.get(), sequential));
    QCOMPARE(got, QStringLiteral("concurrent build: whole; sequential build: whole"));
}

QTEST_GUILESS_MAIN(TstWholeOutput)
#include "tst_wholeoutput.moc"
