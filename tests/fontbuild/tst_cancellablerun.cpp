// The glyph-data runner: limits and cancellation end a tool run as failed,
// and a cancelled run leaves no process behind.

#include "fontbuild/cancellablerun.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <future>

namespace {
const QString tx = QStringLiteral("/usr/libexec/afdko/tx");
const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString noto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
} // namespace

Q_DECLARE_METATYPE(ToolRunResult::Ending)

class TestCancellableRun : public QObject
{
    Q_OBJECT

private slots:
    void endings_data()
    {
        QTest::addColumn<ToolCommand>("command");
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<ToolRunResult::Ending>("ending");
        QTest::addColumn<int>("exitCode");

        const qint64 big = ToolRunner::kDefaultOutputCap;
        QTest::newRow("listing") << ToolCommand{tx, {"-mtx", "-x", dejavu}} << 60000 << big
                                 << ToolRunResult::Ending::Finished << 0;
        QTest::newRow("exit code kept") << ToolCommand{"/bin/sh", {"-c", "exit 3"}} << 60000 << big
                                        << ToolRunResult::Ending::Finished << 3;
        QTest::newRow("output cap") << ToolCommand{tx, {"-mtx", "-x", dejavu}} << 60000 << qint64(10000)
                                    << ToolRunResult::Ending::OutputCapped << -1;
        QTest::newRow("time limit") << ToolCommand{"/bin/sleep", {"5"}} << 200 << big
                                    << ToolRunResult::Ending::TimedOut << -1;
        QTest::newRow("signal") << ToolCommand{"/bin/sh", {"-c", "kill -9 $$"}} << 60000 << big
                                << ToolRunResult::Ending::Crashed << -1;
        QTest::newRow("no such program") << ToolCommand{"/nonexistent/tx", {}} << 60000 << big
                                         << ToolRunResult::Ending::FailedToStart << -1;
    }

    void endings()
    {
        QFETCH(ToolCommand, command);
        QFETCH(int, timeLimitMs);
        QFETCH(qint64, cap);
        QFETCH(ToolRunResult::Ending, ending);
        QFETCH(int, exitCode);
        RunLimits limits;
        limits.timeLimit = std::chrono::milliseconds(timeLimitMs);
        limits.outputCap = cap;
        QList<ToolRunSpan> told;
        limits.observer = [&told](const ToolRunSpan &span) { told << span; };
        const std::atomic<bool> never{false};
        const auto before = std::chrono::steady_clock::now();
        const RawToolRun r = runToolCancellable(command, limits, never);
        const auto after = std::chrono::steady_clock::now();
        QCOMPARE(r.ending, ending);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.succeeded(), ending == ToolRunResult::Ending::Finished && exitCode == 0);
        // Whoever measures the tools is told of the run once, whatever its end.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().command, command);
        QVERIFY(before <= told.first().started && told.first().started <= told.first().ended
                && told.first().ended <= after);
        QCOMPARE(told.first().endedByItself, ending == ToolRunResult::Ending::Finished);
    }

    // Ranges that each stay below the cap fail once together they print more
    // than one run may.
    void sharedCap()
    {
        const std::atomic<bool> never{false};
        const RawToolRun whole = runToolCancellable(ToolCommand{tx, {"-mtx", "-x", dejavu}}, RunLimits(), never);
        QVERIFY(whole.succeeded());
        std::atomic<qint64> shared{0};
        RunLimits limits;
        limits.outputCap = whole.stdOut.size() * 3 / 4;
        limits.sharedOutput = &shared;
        const RawToolRun a = runToolCancellable(ToolCommand{tx, {"-mtx", "-x", "-g", "0-3125", dejavu}}, limits, never);
        const RawToolRun b = runToolCancellable(ToolCommand{tx, {"-mtx", "-x", "-g", "3126-6252", dejavu}}, limits, never);
        QVERIFY(a.succeeded());
        QCOMPARE(b.ending, ToolRunResult::Ending::OutputCapped);
    }

    void cancelKillsTheTool()
    {
        std::atomic<bool> cancel{false};
        std::atomic<int> endedByItself{-1};
        RunLimits limits;
        limits.observer = [&endedByItself](const ToolRunSpan &span) { endedByItself = span.endedByItself; };
        auto run = std::async(std::launch::async, [&] {
            return runToolCancellable(ToolCommand{tx, {"-i", "0", "-mtx", "-x", noto}}, limits, cancel);
        });
        QThread::msleep(300);
        cancel = true;
        QCOMPARE(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        const RawToolRun r = run.get();
        QVERIFY(r.cancelled);
        QVERIFY(!r.succeeded());
        QCOMPARE(endedByItself.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCancellableRun)
#include "tst_cancellablerun.moc"
