// Times the tool runner against the tools alone: the same command started
// with posix_spawn and waited for with its output thrown away, in the same
// run, in turns. What the runner adds is reading both pipes to their end and
// its limits. With many threads the runner's start comes out cheaper than
// posix_spawn's, which maps and unmaps a stack for every child.
//
// Then how soon a cancel lets go: of a tool that prints nothing, and of one
// that floods its standard output (the run holds up to the cap, 512 MB, of
// it by then), cancelled after waits that spread the flood over 0-200 MB.
//
// Usage: bench_toolruns [RUNS]   (runs a round of the short commands; default 100)
#include "toolsalone.h"

#include "fontinfo/toolrunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Milliseconds for `runs` runs, `threads` at a time.
template<typename Run>
double timed(int runs, int threads, Run run)
{
    QElapsedTimer clock;
    clock.start();
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            while (next.fetch_add(1) < runs)
                run();
        });
    }
    for (std::thread &w : workers)
        w.join();
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Cancels
{
    std::vector<double> ms; // from the cancel to the run's end, its result let go included
    qint64 mostRead = 0;    // bytes of standard output read by a cancel
};

// A cancel after each of the waits.
Cancels cancelTimes(const ToolCommand &command, const std::vector<int> &waitsMs)
{
    Cancels cancels;
    for (const int wait : waitsMs) {
        std::atomic<bool> cancel{false};
        std::atomic<qint64> read{0};
        RunLimits limits;
        limits.sharedOutput = &read;
        std::chrono::steady_clock::time_point ended;
        std::thread run([&] {
            runToolCancellable(command, limits, cancel);
            ended = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        const auto cancelled = std::chrono::steady_clock::now();
        cancel = true;
        cancels.mostRead = std::max(cancels.mostRead, read.load());
        run.join();
        cancels.ms.push_back(std::chrono::duration<double, std::milli>(ended - cancelled).count());
    }
    return cancels;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100;
    constexpr int kRounds = 7;
    const QString spot = QStringLiteral("/usr/libexec/afdko/spot");
    const QString tx = QStringLiteral("/usr/libexec/afdko/tx");
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QString noto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    struct Case
    {
        const char *name;
        ToolCommand command;
        int share; // of the runs: a listing takes twenty times as long as the others
    };
    const std::vector<Case> cases{
        {"spot -t head (a few lines)", {spot, {"-t", "head", dejavu}}, 1},
        {"tx -0 on a collection (302 bytes, exit 1)", {tx, {"-0", noto}}, 1},
        {"tx -mtx -x (DejaVu Sans, 6,253 glyphs)", {tx, {"-mtx", "-x", dejavu}}, 10},
    };
    const int cores = std::max(1, QThread::idealThreadCount());

    QTextStream out(stdout);
    out << "load average " << [] {
        QFile f(QStringLiteral("/proc/loadavg"));
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray("?");
    }() << "; " << runs << " runs a round, " << kRounds << " rounds, in turns with the tools alone\n";
    const std::atomic<bool> never{false};
    for (const Case &c : cases) {
        for (const int threads : {1, cores}) {
            const int n = std::max(threads, runs / c.share);
            std::vector<double> runner, alone;
            for (int round = 0; round < kRounds; ++round) {
                runner.push_back(timed(n, threads, [&] { runToolCancellable(c.command, RunLimits(), never); }));
                alone.push_back(timed(n, threads, [&] { runDiscarding(c.command); }));
            }
            const double r = median(runner) / n, a = median(alone) / n;
            out << c.name << ", " << threads << " at a time: runner median " << QString::number(r, 'f', 3)
                << " ms a run, tools alone " << QString::number(a, 'f', 3) << " ms, ratio "
                << QString::number(r / a, 'f', 2) << "\n";
            out.flush();
        }
    }

    std::vector<int> waits;
    for (int i = 0; i < 24; ++i)
        waits.push_back(5 + i * 20);
    for (const auto &[name, command] :
         {std::pair{"idle tool (sleep)", ToolCommand{QStringLiteral("/bin/sleep"), {QStringLiteral("30")}}},
          std::pair{"flooding tool (cat /dev/zero)",
                    ToolCommand{QStringLiteral("/bin/cat"), {QStringLiteral("/dev/zero")}}}}) {
        const Cancels c = cancelTimes(command, waits);
        out << "cancel, " << name << ": median " << QString::number(median(c.ms), 'f', 1) << " ms, worst "
            << QString::number(*std::max_element(c.ms.begin(), c.ms.end()), 'f', 1) << " ms of " << c.ms.size()
            << " cancels, up to " << c.mostRead / (1024 * 1024) << " MB read\n";
        out.flush();
    }
    return 0;
}
