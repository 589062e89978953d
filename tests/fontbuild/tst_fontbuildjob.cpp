// The build job: the concurrent glyph-data runs give what the sequential
// runs give (failures included), a newer request wins, the event loop keeps
// running during a build, and a cached build equals a fresh one.

#include "buildtesttools.h"
#include "support/glyphtesttools.h"

#include "fontbuild/fontbuildjob.h"
#include "fontbuild/glyphdataruns.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>
#include <utime.h>

using namespace BuildTestTools;

namespace {

QByteArray fixture(const QString &name)
{
    return GlyphTestTools::readFixtureBytes(name);
}

// The tools of a 4-glyph name-keyed face with vmtx and VORG, as canned
// outputs; a failing run exits 1 with a message on standard error.
struct FakeTools
{
    QHash<QString, QByteArray> outputs{
        {"tx", fixture("namekeyed_vorg.mtx.txt")},   {"cmap", fixture("namekeyed_vorg.cmap.txt")},
        {"hmtx", fixture("namekeyed_vorg.hmtx.txt")}, {"vmtx", fixture("namekeyed_vorg.vmtx.txt")},
        {"VORG", fixture("namekeyed_vorg.VORG.txt")},
    };
    QSet<QString> failing;
    quint32 seed = 1;
    std::atomic<int> calls{0};
    std::atomic<int> cancelledRuns{0};
    std::atomic<bool> hold{false}; // runs on a path holding "slow" wait while set
    std::atomic<int> held{0};      // runs that have come to that wait
    mutable QMutex logLock;
    QStringList log;

    static QString program(GlyphRun run)
    {
        switch (run) {
        case GlyphRun::AfmMtx: return "tx";
        case GlyphRun::Cmap: return "cmap";
        case GlyphRun::Hmtx: return "hmtx";
        case GlyphRun::Vmtx: return "vmtx";
        case GlyphRun::VORG: return "VORG";
        }
        return QString();
    }

    FontRecord record(const QString &path = "/fonts/fake.otf") const
    {
        FontRecord r;
        r.file = path;
        r.isSupportedFont = true;
        r.buildStatus = FontBuildStatus::Complete;
        r.has_vmtx = true;
        r.has_VORG = true;
        r.TotalGlyphs = "4";
        r.RealUPM = "1000";
        r.RealTypoAscender = "880";
        r.command_afm_mtx = {"tx", {"-mtx", "-x", path}};
        r.command_cmap = {"cmap", {"-t", "cmap=5", "-C1", path}};
        r.command_hmtx = {"hmtx", {"-t", "hmtx", path}};
        r.command_vmtx = {"vmtx", {"-t", "vmtx", path}};
        r.command_VORG = {"VORG", {"-t", "VORG", path}};
        return r;
    }

    // The listing of GIDs first..last, as tx -g prints it.
    QByteArray mtxRange(int first, int last) const
    {
        const QList<QByteArray> lines = outputs.value("tx").split('\n');
        QByteArray out = lines.value(0) + '\n';
        for (int g = first; g <= last && g + 1 < lines.size(); ++g) {
            if (!lines.at(g + 1).isEmpty())
                out += lines.at(g + 1) + '\n';
        }
        return out;
    }

    ToolExecutor executor()
    {
        return [this](const ToolCommand &c, const RunLimits &, const std::atomic<bool> &cancel) {
            ++calls;
            {
                QMutexLocker lock(&logLock);
                log << c.printable();
            }
            // Finish in an order that differs from run to run.
            QThread::msleep((qHash(c.printable()) ^ seed) % 25);
            if (hold.load() && c.arguments.last().contains("slow")) {
                ++held;
                while (hold.load() && !cancel.load())
                    QThread::msleep(2);
            }
            RawToolRun r;
            if (cancel.load()) {
                ++cancelledRuns;
                r.cancelled = true;
                return r;
            }
            r.ending = ToolRunResult::Ending::Finished;
            const qsizetype g = c.arguments.indexOf("-g");
            int first = 0;
            if (g >= 0) {
                const QStringList ends = c.arguments.at(g + 1).split('-');
                first = ends.at(0).toInt();
                r.stdOut = mtxRange(first, ends.at(1).toInt());
            } else {
                r.stdOut = outputs.value(c.program);
            }
            // A failing listing fails in one of its later ranges only.
            const bool fails = failing.contains(c.program) && (g < 0 || first > 0);
            r.exitCode = fails ? 1 : 0;
            if (fails)
                r.stdErr = c.program.toUtf8() + ": can't read\n";
            return r;
        };
    }

    // What the glyph-table build gives when the runs follow one another.
    GlyphBuildResult sequential(const FontRecord &r) const
    {
        return buildGlyphTable(glyphBuildInputFromRecord(r), [&](GlyphRun run) {
            GlyphRunOutput out;
            out.succeeded = !failing.contains(program(run));
            if (out.succeeded)
                out.standardOutput = QString::fromUtf8(outputs.value(program(run)));
            else
                out.failure = program(run) + QStringLiteral(": can't read"); // the executor's line
            return out;
        });
    }
};

// The job's build of `record` on the fake tools, `parts` runs at a time and
// listing ranges as short as one glyph.
FontBuildResultPtr buildOnFakeTools(const FontRecord &record, FakeTools &tools, int parts)
{
    FontBuildJob::Options options;
    options.parts = parts;
    options.minimumRange = 1;
    const std::atomic<bool> never{false};
    return FontBuildJob::build(
        FontFace{}, options,
        [&](const FontFace &, FontRecordBuilder::BuildAlert *) { return std::make_shared<FontRecord>(record); },
        tools.executor(), never);
}

// Waits on a thread without an event loop until `done` says so; gives up
// after two minutes, so that a run that never comes fails the checks after it
// instead of hanging the test.
template <typename Done>
void waitUntil(Done done)
{
    const QDeadlineTimer deadline(120000);
    while (!done() && !deadline.hasExpired())
        QThread::msleep(1);
}

bool hasChildRunningOn(const QString &path)
{
    const QByteArray needle = QFile::encodeName(path);
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // Fields after the parenthesised name: state, then the parent's pid.
        const QByteArray s = stat.readAll();
        const QList<QByteArray> rest = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (rest.size() < 2 || rest.at(1) != self.toUtf8())
            continue;
        QFile cmd("/proc/" + pid + "/cmdline");
        if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains(needle))
            return true;
    }
    return false;
}

FontBuildResultPtr resultOf(QSignalSpy &finished, QSignalSpy &failed)
{
    QSignalSpy &spy = finished.isEmpty() ? failed : finished;
    return spy.isEmpty() ? nullptr : spy.last().at(0).value<FontBuildResultPtr>();
}

} // namespace

class TestFontBuildJob : public QObject
{
    Q_OBJECT

private slots:
    void concurrentEqualsSequential_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("hasVmtx");
        QTest::addColumn<bool>("hasVORG");
        QTest::addColumn<QString>("alert");

        QTest::newRow("no failure, one listing run") << QStringList{} << 1 << true << true << "";
        QTest::newRow("no failure, no vmtx") << QStringList{} << 3 << false << false << "";
        // A later range lists a glyph line tx would never print: read whole, it says where.
        QTest::newRow("a range lists a malformed line") << QStringList{"malformed"} << 3 << true << true << "error 01";
        QTest::newRow("no failure, 3 ranges") << QStringList{} << 3 << true << true << "";
        QTest::newRow("listing fails") << QStringList{"tx"} << 1 << true << true << "error 01";
        QTest::newRow("a range fails") << QStringList{"tx"} << 3 << true << true << "error 01";
        QTest::newRow("cmap fails") << QStringList{"cmap"} << 3 << true << true << "error 05";
        QTest::newRow("hmtx fails") << QStringList{"hmtx"} << 3 << true << true << "error 02";
        QTest::newRow("vmtx fails") << QStringList{"vmtx"} << 3 << true << true << "error 03";
        QTest::newRow("VORG fails") << QStringList{"VORG"} << 3 << true << true << "error 04";
        QTest::newRow("VORG and cmap fail: cmap decides") << QStringList{"VORG", "cmap"} << 3 << true << true
                                                          << "error 05";
        QTest::newRow("vmtx and hmtx fail: hmtx decides") << QStringList{"vmtx", "hmtx"} << 3 << true << true
                                                          << "error 02";
        QTest::newRow("all fail: listing decides") << QStringList{"VORG", "vmtx", "hmtx", "cmap", "tx"} << 3 << true
                                                   << true << "error 01";
        QTest::newRow("no vmtx: its failure is never met") << QStringList{"vmtx", "VORG"} << 3 << false << true << "";
        QTest::newRow("vmtx without VORG: VORG never run") << QStringList{"VORG"} << 3 << true << false << "";
    }

    void concurrentEqualsSequential()
    {
        QFETCH(QStringList, failing);
        QFETCH(int, parts);
        QFETCH(bool, hasVmtx);
        QFETCH(bool, hasVORG);
        QFETCH(QString, alert);

        for (quint32 seed : {1u, 7u, 1234u}) {
            FakeTools tools;
            tools.failing = QSet<QString>(failing.begin(), failing.end());
            tools.seed = seed;
            if (tools.failing.remove("malformed"))
                tools.outputs["tx"].replace("{50,-120,950,760}", "{50,-120,950}");
            FontRecord base = tools.record();
            base.has_vmtx = hasVmtx;
            base.has_VORG = hasVORG;

            FontRecord sequentialRecord = base;
            const GlyphBuildResult expected = tools.sequential(sequentialRecord);
            writeGlyphBuildToRecord(expected, sequentialRecord);
            QCOMPARE(expected.alertExplanation(), alert);

            const FontBuildResultPtr got = buildOnFakeTools(base, tools, parts);
            QVERIFY(got && got->record && got->glyphBuildRan);
            QCOMPARE(differenceBetween(got->glyphs, expected), QString());
            QCOMPARE(differenceBetween(*got->record, sequentialRecord), QString());
            QCOMPARE(got->mtxRanges(), parts > 1 ? parts : 0);
            // Outputs parsed as their runs ended give the table only when
            // everything succeeded; otherwise the joined outputs are read whole.
            QCOMPARE(got->parsedAsRunsEnded, alert.isEmpty());

            // Only the runs the sequential build could make were made.
            for (const QString &line : tools.log) {
                QVERIFY2(hasVmtx || !line.startsWith("vmtx"), qPrintable(line));
                QVERIFY2((hasVmtx && hasVORG) || !line.startsWith("VORG"), qPrintable(line));
            }
        }
    }

    // A listing of the header only: the ranges do not add up to the glyph
    // count, so one unsplit run decides; it lists no glyph of a face that
    // has some, and is refused.
    void emptyListingFallsBackToOneRun()
    {
        FakeTools tools;
        tools.outputs["tx"] = "### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n";
        const FontRecord base = tools.record();
        const FontBuildResultPtr got = buildOnFakeTools(base, tools, 3);
        QVERIFY(got && got->splitRejected);
        QCOMPARE(got->glyphs.outcome, GlyphBuildResult::Outcome::RunFailed);
        QCOMPARE(got->glyphs.alertExplanation(), QStringLiteral("error 01"));
        QCOMPARE(differenceBetween(got->glyphs, tools.sequential(base)), QString());
        QCOMPARE(tools.log.count(base.command_afm_mtx.printable()), 1);
    }

    // Ranges with a suitcase's face option are unverified: one run. A
    // collection member (its own face option) is split.
    void suitcaseFacesAreNotSplit_data()
    {
        QTest::addColumn<bool>("suitcase");
        QTest::addColumn<bool>("collection");
        QTest::addColumn<int>("ranges");
        QTest::newRow("suitcase") << true << false << 0;
        QTest::newRow("collection") << false << true << 3;
        QTest::newRow("collection that is also a suitcase") << true << true << 3;
    }

    void suitcaseFacesAreNotSplit()
    {
        QFETCH(bool, suitcase);
        QFETCH(bool, collection);
        QFETCH(int, ranges);
        FakeTools tools;
        FontRecord base = tools.record();
        base.isMultiple_dfont = suitcase;
        base.isTTC = collection;
        const FontBuildResultPtr got = buildOnFakeTools(base, tools, 3);
        QVERIFY(got);
        QCOMPARE(got->mtxRanges(), ranges);
        QCOMPARE(differenceBetween(got->glyphs, tools.sequential(base)), QString());
    }

    // The real tools on the Debian faces and on a 3-glyph font made here:
    // the pool (ranges parsed as they end, the listing started as soon as
    // the face is located, or only after the record) and the sequential,
    // unsplit runs give the same table and record. Where a tx start is taken
    // to be cheap the listing is split; where it is dear, one run is made
    // from the start; as timed, the plan is the build's own, and at most the
    // one run started before the start was timed is dropped.
    void realFontsParallelEqualsSequential_data()
    {
        QTest::addColumn<FontFace>("face");
        QTest::addColumn<int>("minimumRange");
        QTest::addColumn<bool>("earlyStart");
        QTest::addColumn<double>("startMs"); // -1: as the build times it
        QTest::addColumn<QString>("ranges");  // "split", "one" or "either"
        QTest::newRow("DejaVu Sans") << dejavuFace() << 512 << true << 2.0 << "split";
        QTest::newRow("DejaVu Sans, started after the record") << dejavuFace() << 512 << false << 2.0 << "split";
        QTest::newRow("DejaVu Sans, dear starts") << dejavuFace() << 512 << true << 1000.0 << "one";
        QTest::newRow("DejaVu Sans, dear starts, started after the record")
            << dejavuFace() << 512 << false << 1000.0 << "one";
        QTest::newRow("DejaVu Sans, starts as timed") << dejavuFace() << 512 << true << -1.0 << "either";
        QTest::newRow("three glyphs") << FontFace{"Three", "Regular", "Three-Regular", "Three", "three", 0} << 1
                                      << true << 0.0 << "split";
        QTest::newRow("Noto Sans CJK JP (slow)") << notoFace() << 2048 << true << 30.0 << "split";
    }

    void realFontsParallelEqualsSequential()
    {
        QFETCH(FontFace, face);
        QFETCH(int, minimumRange);
        QFETCH(bool, earlyStart);
        QFETCH(double, startMs);
        QFETCH(QString, ranges);
        QTemporaryDir dir;
        if (face.filePath == "three") {
            face.filePath = dir.filePath("three.ttf");
            QProcess p;
            p.start(QStringLiteral(GLYVORA_PYTHON), {GLYVORA_FIXTURES "/fontbuild/make_three.py", face.filePath});
            QVERIFY(p.waitForFinished(-1));
            QCOMPARE(p.exitCode(), 0);
        }
        FontRecordBuilder::BuildAlert alert;
        const FontRecordPtr built = FontRecordBuilder::makeRecord(face, FontRecordBuilder::BuildOptions(), &alert);
        QVERIFY(built && built->isSupportedFont && alert.isEmpty());

        FontRecord sequentialRecord = *built;
        const GlyphBuildResult expected =
            buildGlyphTable(glyphBuildInputFromRecord(sequentialRecord), glyphRunnerForRecord(sequentialRecord, ToolRunner()));
        writeGlyphBuildToRecord(expected, sequentialRecord);
        QCOMPARE(expected.outcome, GlyphBuildResult::Outcome::Complete);

        FontBuildJob::Options options;
        options.parts = 8;
        options.minimumRange = minimumRange;
        options.earlyStart = earlyStart;
        options.assumedStartMs = startMs;
        const std::atomic<bool> never{false};
        FontRecordBuilder::FaceLocated lastLocated;
        const FontBuildResultPtr got = FontBuildJob::build(
            face, options,
            [&](const FontFace &f, FontRecordBuilder::BuildAlert *a, const FontBuildJob::FaceLocatedHook &hook) {
                return FontBuildJob::standardRecordBuilder({})(f, a, [&](const FontRecordBuilder::FaceLocated &l) {
                    lastLocated = l;
                    hook(l);
                });
            },
            runToolCancellable, never);
        QVERIFY(got && got->glyphBuildRan);
        QVERIFY(lastLocated.confirmed && lastLocated.txStartMs >= 0);
        if (ranges == "split")
            QVERIFY(got->mtxRanges() > 1);
        if (ranges == "one")
            QCOMPARE(got->mtxRanges(), 0);
        QCOMPARE(got->timedCost.isKnown(), startMs < 0);
        QVERIFY(!got->splitRejected);
        QVERIFY(got->parsedAsRunsEnded);
        QVERIFY(got->earlyRunsDropped <= (startMs < 0 ? 1 : 0));
        QCOMPARE(differenceBetween(got->glyphs, expected), QString());
        QCOMPARE(differenceBetween(*got->record, sequentialRecord), QString());
        QCOMPARE(got->glyphs.table.glyphCount(), built->TotalGlyphs.toInt());

        // Boxes that only the exact TrueType conversion (-x) gets right: the
        // ranges must keep every option of the stored command.
        if (face == dejavuFace()) {
            const GlyphTable &t = got->glyphs.table;
            const qsizetype pointer = t.arr_codepoint.indexOf("U+25BA");
            const qsizetype diamond = t.arr_codepoint.indexOf("U+25C6");
            QVERIFY(pointer > 0 && diamond > 0);
            QCOMPARE(t.arr_xMax.at(pointer), "1569");
            QCOMPARE(t.arr_yMin.at(diamond), "-252");
            QCOMPARE(t.arr_yMax.at(diamond), "1316");
        }
    }

    // The listing and hmtx start from the located face; the finished record
    // decides. Whatever it does not confirm is killed (the runs on a "slow"
    // path end only when killed) and never read, and the build ends as the
    // one that started nothing early.
    void earlyStartEndsAsWithout_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("dropped");
        QTest::newRow("record confirms everything") << "" << 0;
        QTest::newRow("another listing command") << "listing command" << 3;
        QTest::newRow("another hmtx command") << "hmtx command" << 1;
        QTest::newRow("another glyph count (hmtx cap too)") << "glyph count" << 4;
        QTest::newRow("a suitcase face: one listing run") << "suitcase" << 3;
        QTest::newRow("unsupported record") << "unsupported" << -1;
        QTest::newRow("no record") << "none" << -1;
    }

    void earlyStartEndsAsWithout()
    {
        QFETCH(QString, change);
        QFETCH(int, dropped);

        auto buildWith = [&](bool early, FakeTools &tools) {
            tools.hold = true;
            FontBuildJob::Options options;
            options.parts = 3;
            options.minimumRange = 1;
            options.earlyStart = early;
            const std::atomic<bool> never{false};
            return FontBuildJob::build(
                FontFace{}, options,
                [&](const FontFace &, FontRecordBuilder::BuildAlert *alert, const FontBuildJob::FaceLocatedHook &hook) {
                    const FontRecord r = tools.record();
                    FontRecordBuilder::FaceLocated located;
                    located.command_afm_mtx = r.command_afm_mtx;
                    located.command_hmtx = r.command_hmtx;
                    located.faceGlyphCount = 4;
                    // Starts timed as free: the early plan is the cheap one.
                    located.txStartMs = 0;
                    if (change == "listing command")
                        located.command_afm_mtx.arguments.last() = "/fonts/slow.otf";
                    if (change == "hmtx command")
                        located.command_hmtx.arguments.last() = "/fonts/slow.otf";
                    if (change == "glyph count")
                        located.faceGlyphCount = 3;
                    if (change == "unsupported" || change == "none") {
                        located.command_afm_mtx.arguments.last() = "/fonts/slow.otf";
                        located.command_hmtx.arguments.last() = "/fonts/slow.otf";
                    }
                    hook(located);
                    // The record is done only once the early runs are under
                    // way: a run on the slow path has come to its wait, or
                    // else some run has started.
                    const bool slowEarly = change == "listing command" || change == "hmtx command"
                                           || change == "unsupported" || change == "none";
                    if (early)
                        waitUntil([&] { return slowEarly ? tools.held.load() > 0 : tools.calls.load() > 0; });
                    auto record = std::make_shared<FontRecord>(r);
                    if (change == "suitcase")
                        record->isMultiple_dfont = true;
                    if (change == "unsupported") {
                        record->isSupportedFont = false;
                        record->buildStatus = FontBuildStatus::RunFailed;
                    }
                    if (change == "none") {
                        alert->message = "This font is not supported.";
                        alert->explanation = "error 06";
                        return FontRecordPtr();
                    }
                    return FontRecordPtr(record);
                },
                tools.executor(), never);
        };

        FakeTools withoutTools;
        const FontBuildResultPtr without = buildWith(false, withoutTools);
        FakeTools tools;
        const FontBuildResultPtr got = buildWith(true, tools);
        QVERIFY(got && without);
        QCOMPARE(got->glyphBuildRan, without->glyphBuildRan);
        QCOMPARE(got->recordAlert.explanation, without->recordAlert.explanation);
        QCOMPARE(bool(got->record), bool(without->record));
        QCOMPARE(differenceBetween(got->glyphs, without->glyphs), QString());
        if (got->record)
            QCOMPARE(differenceBetween(*got->record, *without->record), QString());
        if (dropped >= 0) {
            QCOMPARE(got->earlyRunsDropped, dropped);
            QCOMPARE(got->glyphs.outcome, GlyphBuildResult::Outcome::Complete);
        }
        // Each range and hmtx ran once when the record confirmed them.
        if (dropped == 0) {
            QCOMPARE(tools.calls.load(), withoutTools.calls.load());
            QCOMPARE(tools.cancelledRuns.load(), 0);
        }
        if (dropped != 0)
            QVERIFY(tools.cancelledRuns.load() >= 1 || change == "glyph count" || change == "suitcase");
        // What was dropped left no run behind: build() returned, so every
        // executor call (the held ones only end when killed) has returned.
        QCOMPARE(withoutTools.cancelledRuns.load(), 0);
    }

    // A listing started before tx's start on the face was timed is one run.
    // The time then decides: where starts are cheap that run is ended and
    // the ranges are made, where they are dear it is the listing; and when
    // no time comes, it stays. Ranges chosen on a known cost stay when the
    // start is timed again a little differently. The table is the
    // sequential one each time.
    void listingStartedBeforeItsCostIsTimed_data()
    {
        QTest::addColumn<double>("firstStartMs"); // what the first notice says; -1: not timed
        QTest::addColumn<double>("startMs");      // what the second notice says; -1: no second notice
        QTest::addColumn<int>("ranges");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("listingRuns");
        QTest::newRow("cheap: the ranges replace it") << -1.0 << 0.0 << 4 << 1 << 5;
        QTest::newRow("dear: it is the listing") << -1.0 << 1.0 << 0 << 0 << 1;
        QTest::newRow("never timed: it stays") << -1.0 << -1.0 << 0 << 0 << 1;
        // 0.005 ms: two glyphs' worth of starts a range, so two ranges; 0: four.
        QTest::newRow("timed again: the ranges under way stay") << 0.005 << 0.0 << 2 << 0 << 2;
    }

    void listingStartedBeforeItsCostIsTimed()
    {
        QFETCH(double, firstStartMs);
        QFETCH(double, startMs);
        QFETCH(int, ranges);
        QFETCH(int, dropped);
        QFETCH(int, listingRuns);
        FakeTools tools;
        tools.hold = true; // the first run goes on until it is ended or the hold is let go
        const FontRecord base = tools.record("/fonts/slow.otf");
        FontBuildJob::Options options;
        options.parts = 4; // two early runs at once: hmtx and the listing
        options.minimumRange = 1;
        const std::atomic<bool> never{false};
        const FontBuildResultPtr got = FontBuildJob::build(
            FontFace{}, options,
            [&](const FontFace &, FontRecordBuilder::BuildAlert *, const FontBuildJob::FaceLocatedHook &hook) {
                FontRecordBuilder::FaceLocated located;
                located.command_afm_mtx = base.command_afm_mtx;
                located.command_hmtx = base.command_hmtx;
                located.faceGlyphCount = 4;
                located.txStartMs = firstStartMs;
                hook(located);
                // The first listing run is under way before the second notice.
                waitUntil([&] { return tools.held.load() > 0; });
                if (startMs >= 0) {
                    // 4 glyphs at the typical TrueType cost take 0.04 ms:
                    // a start of 1 ms is dear.
                    located.txStartMs = startMs;
                    hook(located);
                }
                tools.hold = false;
                return std::make_shared<FontRecord>(base);
            },
            tools.executor(), never);
        QVERIFY(got && got->glyphBuildRan);
        QCOMPARE(got->mtxRanges(), ranges);
        QCOMPARE(got->earlyRunsDropped, dropped);
        QCOMPARE(tools.cancelledRuns.load(), dropped);
        QCOMPARE(int(tools.log.filter(QRegularExpression("^tx ")).size()), listingRuns);
        QVERIFY(got->parsedAsRunsEnded);
        QCOMPARE(differenceBetween(got->glyphs, tools.sequential(base)), QString());
    }

    // What a build timed is kept per file: the next build of the face plans
    // on it, and a file that changed is a face not timed yet.
    void costTimedOnceIsKeptForTheFile()
    {
        ListingCosts costs;
        const FontFileKey key{"/fonts/a.ttf", 100, 5, 0, 0};
        costs.store(key, {1000, 0.002});
        costs.store(FontFileKey{"/fonts/a.ttf", 100, 5, 0, 1}, {30, 0.06});
        QCOMPARE(costs.find(key), std::optional<MtxSplit::ListingCost>({1000, 0.002}));
        FontFileKey touched = key;
        touched.mtimeSeconds = 6;
        QCOMPARE(costs.find(touched), std::nullopt);
        // The changed file's time replaces the old one.
        costs.store(touched, {900, 0.003});
        QCOMPARE(costs.find(key), std::nullopt);
        QCOMPARE(costs.find(touched), std::optional<MtxSplit::ListingCost>({900, 0.003}));

        // Through the build, on the real tools.
        QTemporaryDir dir;
        FontFace face = dejavuFace();
        face.filePath = dir.filePath("DejaVuSans.ttf");
        QVERIFY(QFile::copy(dejavuFace().filePath, face.filePath));
        FontBuildJob::Options options;
        options.parts = 4;
        options.listingCosts = std::make_shared<ListingCosts>();
        const std::atomic<bool> never{false};
        const FontBuildResultPtr first =
            FontBuildJob::build(face, options, FontBuildJob::standardRecordBuilder({}), runToolCancellable, never);
        QVERIFY(first && first->timedCost.isKnown());
        QCOMPARE(options.listingCosts->find(*FontFileKey::of(face)), first->timedCost);
        const FontBuildResultPtr second =
            FontBuildJob::build(face, options, FontBuildJob::standardRecordBuilder({}), runToolCancellable, never);
        QVERIFY(second && second->plannedCost.isKnown());
        QCOMPARE(second->plannedCost.glyphMs, first->timedCost.glyphMs);
        QCOMPARE(differenceBetween(second->glyphs, first->glyphs), QString());
    }

    void newerRequestWins()
    {
        FakeTools tools;
        tools.hold = true;
        FontBuildJob::Options options;
        options.parts = 3;
        options.minimumRange = 1;
        FontBuildJob job(
            options,
            [&](const FontFace &face, FontRecordBuilder::BuildAlert *) {
                return std::make_shared<FontRecord>(tools.record(face.filePath));
            },
            tools.executor());
        QSignalSpy started(&job, &FontBuildJob::started);
        QSignalSpy finished(&job, &FontBuildJob::finished);
        QSignalSpy failed(&job, &FontBuildJob::failed);

        FontFace slow{"Slow", "Regular", "Slow-Regular", "Slow", "/fonts/slow.otf", 0};
        FontFace fast{"Fast", "Regular", "Fast-Regular", "Fast", "/fonts/fast.otf", 0};
        const quint64 first = job.request(slow);
        QTRY_COMPARE(started.size(), 1);
        QTRY_VERIFY(tools.calls.load() >= 3); // the slow runs are under way
        const quint64 second = job.request(fast);
        QVERIFY(second > first);

        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(resultOf(finished, failed)->buildNumber, second);
        QCOMPARE(resultOf(finished, failed)->face, fast);
        QCOMPARE(started.last().at(0).toULongLong(), second);
        QTRY_VERIFY(tools.cancelledRuns.load() >= 3);
        // The first build never shows up, not even late.
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(failed.size(), 0);
        QVERIFY(!job.isBusy());
    }

    void newerRequestEndsTheToolProcesses()
    {
        FontBuildJob::Options options;
        options.useCache = false;
        FontBuildJob job(options, {}, {});
        QSignalSpy progress(&job, &FontBuildJob::progress);
        QSignalSpy finished(&job, &FontBuildJob::finished);
        QSignalSpy failed(&job, &FontBuildJob::failed);

        job.request(notoFace());
        // Once the record is read, the glyph-data tools run for seconds (far
        // longer on a busy machine): the newer request comes while one runs.
        QTRY_VERIFY_WITH_TIMEOUT(progress.size() >= 2, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(hasChildRunningOn(notoFace().filePath), 120000);
        const quint64 second = job.request(dejavuFace());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120000);
        const FontBuildResultPtr result = resultOf(finished, failed);
        QCOMPARE(result->buildNumber, second);
        QCOMPARE(result->face, dejavuFace());
        QCOMPARE(result->glyphs.table.glyphCount(), 6253);
        QTRY_VERIFY(!hasChildRunningOn(notoFace().filePath));
        QTest::qWait(100);
        QCOMPARE(finished.size() + failed.size(), 1);
    }

    void eventLoopRunsDuringABuild()
    {
        FakeTools tools;
        tools.hold = true;
        FontBuildJob job(
            FontBuildJob::Options(),
            [&](const FontFace &face, FontRecordBuilder::BuildAlert *) {
                return std::make_shared<FontRecord>(tools.record(face.filePath));
            },
            tools.executor());
        QSignalSpy finished(&job, &FontBuildJob::finished);
        QSignalSpy progress(&job, &FontBuildJob::progress);

        bool answered = false;
        job.request(FontFace{"Slow", "Regular", "Slow-Regular", "Slow", "/fonts/slow.otf", 0});
        QTimer::singleShot(0, this, [&] { answered = job.isBusy(); });
        QTRY_VERIFY(answered);
        QTRY_VERIFY(!progress.isEmpty());
        QVERIFY(finished.isEmpty());
        tools.hold = false;
        QTRY_COMPARE(finished.size(), 1);
        // The record build first; then the first run still under way; the
        // counts end at the total, every run reported.
        QCOMPARE(progress.first().at(0).toString(), "Reading the font");
        const QStringList runTexts{"Reading glyph names and boxes", "Reading code points", "Reading advance widths",
                                   "Reading vertical metrics", "Reading vertical origins"};
        for (qsizetype i = 1; i + 1 < progress.size(); ++i)
            QVERIFY2(runTexts.contains(progress.at(i).at(0).toString()), qPrintable(progress.at(i).at(0).toString()));
        const QList<QVariant> last = progress.last();
        QCOMPARE(last.at(0).toString(), "Making the glyph list");
        QCOMPARE(last.at(1).toInt(), last.at(2).toInt());
        QCOMPARE(last.at(2).toInt(), 5); // listing, cmap, hmtx, vmtx, VORG
    }

    void chosenAgainComesFromMemory()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("DejaVuSans.ttf");
        QVERIFY(QFile::copy(dejavuFace().filePath, copy));
        FontFace face = dejavuFace();
        face.filePath = copy;

        std::atomic<int> records{0};
        std::atomic<int> runs{0};
        FontBuildJob job(
            FontBuildJob::Options(),
            [&](const FontFace &f, FontRecordBuilder::BuildAlert *alert) {
                ++records;
                return FontRecordBuilder::makeRecord(f, FontRecordBuilder::BuildOptions(), alert);
            },
            [&](const ToolCommand &c, const RunLimits &l, const std::atomic<bool> &cancel) {
                ++runs;
                return runToolCancellable(c, l, cancel);
            });
        QSignalSpy finished(&job, &FontBuildJob::finished);

        job.request(face);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120000);
        const FontBuildResultPtr fresh = resultOf(finished, finished);
        QVERIFY(!fresh->fromCache);
        const int runsOfOneBuild = runs.load();

        // The record is finished and shared; check marks written into the
        // shown table must not reach the cache.
        fresh->glyphs.table.arr_checkbox[5] = "0";

        job.request(face);
        QTRY_COMPARE(finished.size(), 2);
        const FontBuildResultPtr hit = finished.last().at(0).value<FontBuildResultPtr>();
        QVERIFY(hit->fromCache);
        QCOMPARE(records.load(), 1);
        QCOMPARE(runs.load(), runsOfOneBuild);
        QCOMPARE(hit->record, fresh->record);
        QVERIFY(hit->glyphs.table.arr_checkbox[5].isEmpty());
        fresh->glyphs.table.arr_checkbox[5].clear();
        QCOMPARE(differenceBetween(hit->glyphs, fresh->glyphs), QString());
        QCOMPARE(differenceBetween(*hit->record, *fresh->record), QString());

        // A changed file is read again.
        const qint64 later = QFileInfo(copy).lastModified().toSecsSinceEpoch() + 10;
        struct utimbuf times{later, later};
        QCOMPARE(::utime(QFile::encodeName(copy).constData(), &times), 0);
        job.request(face);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 120000);
        QVERIFY(!finished.last().at(0).value<FontBuildResultPtr>()->fromCache);
        QCOMPARE(records.load(), 2);
    }

    void failedBuildsAreNotKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fake.otf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();

        FakeTools tools;
        tools.failing = {"cmap"};
        FontBuildJob job(
            FontBuildJob::Options(),
            [&](const FontFace &face, FontRecordBuilder::BuildAlert *) {
                return std::make_shared<FontRecord>(tools.record(face.filePath));
            },
            tools.executor());
        QSignalSpy failed(&job, &FontBuildJob::failed);
        const FontFace face{"Fake", "Regular", "Fake-Regular", "Fake", path, 0};
        job.request(face);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.last().at(0).value<FontBuildResultPtr>()->glyphs.alertExplanation(), "error 05");
        job.request(face);
        QTRY_COMPARE(failed.size(), 2);
        QVERIFY(!failed.last().at(0).value<FontBuildResultPtr>()->fromCache);
        QCOMPARE(job.cachedBuilds(), 0);
    }

    void noRecordIsAFailure()
    {
        FontBuildJob job(
            FontBuildJob::Options(),
            [](const FontFace &, FontRecordBuilder::BuildAlert *alert) {
                alert->message = "This font is not supported.";
                alert->explanation = "error 06";
                return FontRecordPtr();
            },
            [](const ToolCommand &, const RunLimits &, const std::atomic<bool> &) {
                QTest::qFail("no glyph-data run without a record", __FILE__, __LINE__);
                return RawToolRun();
            });
        QSignalSpy failed(&job, &FontBuildJob::failed);
        job.request(FontFace{"X", "Y", "X-Y", "X Y", "/nonexistent/x.otf", 1});
        QTRY_COMPARE(failed.size(), 1);
        const FontBuildResultPtr r = failed.last().at(0).value<FontBuildResultPtr>();
        QVERIFY(!r->record);
        QVERIFY(!r->glyphBuildRan);
        QCOMPARE(r->recordAlert.explanation, "error 06");
    }
};

QTEST_GUILESS_MAIN(TestFontBuildJob)
#include "tst_fontbuildjob.moc"
