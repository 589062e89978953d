// The glyph-data runner: limits and cancellation end a tool run as failed,
// and a cancelled run leaves no process behind.

#include "fontbuild/cancellablerun.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <future>

#include <sys/wait.h>

namespace {
const QString tx = QStringLiteral("/usr/libexec/afdko/tx");
const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Whether this process has a child, running or a zombie.
bool hasChildren()
{
    siginfo_t info{};
    // WNOWAIT leaves any exited child unreaped, so the check does not change what it looks at.
    // With WNOHANG, waitid returns 0 whenever a child exists, even one still running, and fails
    // with ECHILD only when there is none.
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
}
} // namespace

// Declaring the metatype lets Ending serve as a QTest data column and be read back with QFETCH.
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

        // Rows that are not testing a limit use the runner's own defaults, so only the limit under
        // test can end them.
        const qint64 big = ToolRunner::kDefaultOutputCap;
        const int own = int(ToolRunner::kDefaultTimeLimit.count());
        QTest::newRow("listing") << ToolCommand{tx, {"-mtx", "-x", dejavu}} << own << big
                                 << ToolRunResult::Ending::Finished << 0;
        QTest::newRow("exit code kept") << ToolCommand{"/bin/sh", {"-c", "exit 3"}} << own << big
                                        << ToolRunResult::Ending::Finished << 3;
        // A 10000-byte cap is below the full DejaVu listing, so the runner stops the run and
        // reports no exit code (-1).
        QTest::newRow("output cap") << ToolCommand{tx, {"-mtx", "-x", dejavu}} << own << qint64(10000)
                                    << ToolRunResult::Ending::OutputCapped << -1;
        QTest::newRow("time limit") << ToolCommand{"/bin/sleep", {"60"}} << 200 << big
                                    << ToolRunResult::Ending::TimedOut << -1;
        // The shell sends SIGKILL to itself, so the run ends by signal rather than by exiting.
        QTest::newRow("signal") << ToolCommand{"/bin/sh", {"-c", "kill -9 $$"}} << own << big
                                << ToolRunResult::Ending::Crashed << -1;
        QTest::newRow("no such program") << ToolCommand{"/nonexistent/tx", {}} << own << big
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
        // Taking the clock on both sides of the run lets the check below confirm that the reported
        // span lies inside it.
        const auto before = std::chrono::steady_clock::now();
        const RawToolRun r = runToolCancellable(command, limits, never);
        const auto after = std::chrono::steady_clock::now();
        QCOMPARE(r.ending, ending);
        QCOMPARE(r.exitCode, exitCode);
        // The "exit code kept" row shows that a finished run exiting with 3 is still not a
        // success.
        QCOMPARE(r.succeeded(), ending == ToolRunResult::Ending::Finished && exitCode == 0);
        // Whoever measures the tools is told of the run once, whatever its end.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().command, command);
        QVERIFY(before <= told.first().started && told.first().started <= told.first().ended
                && told.first().ended <= after);
        // The flag is true only for Finished rows, so a crash or a failed start counts as not
        // ending by itself, just like a run the runner stops.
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
        // The cap is three quarters of a whole listing. Suppose a whole listing prints 400000
        // bytes: the cap is then 300000. Range a prints about 200000 and stays under it, but the
        // shared counter carries that over, so b pushes the total to about 400000 and is capped.
        // The two ranges split DejaVu's glyphs 0 to 6252.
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
        // A tool that runs far longer than the wait below, cancelled once it runs.
        auto run = std::async(std::launch::async, [&] {
            return runToolCancellable(ToolCommand{"/bin/sleep", {"60"}}, limits, cancel);
        });
        // The loop polls every millisecond until the child exists or the run has already returned.
        // Cancelling before the process starts would not exercise the kill.
        while (!hasChildren() && run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        cancel = true;
        // Thirty seconds is well under the 60-second sleep, so a ready future means the cancel
        // ended the run.
        QCOMPARE(run.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        const RawToolRun r = run.get();
        QVERIFY(r.cancelled);
        QVERIFY(!r.succeeded());
        // The observer is still told about a cancelled run, with endedByItself false.
        QCOMPARE(endedByItself.load(), 0);
        // hasChildren also counts zombies, so this checks that the runner both killed and reaped
        // the tool.
        QVERIFY2(!hasChildren(), "the tool was left running or unreaped");
    }
};

QTEST_GUILESS_MAIN(TestCancellableRun)
#include "tst_cancellablerun.moc"
