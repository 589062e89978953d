// Times the tool runner against the tools alone: the same command started
// with posix_spawn and waited for with its output thrown away, in the same
// run, in turns. What the runner adds is reading both pipes to their end and
// its limits. With many threads the runner's start comes out cheaper than
// posix_spawn's, which maps and unmaps a stack for every child.
//
// Usage: bench_toolruns [RUNS]   (runs a round of the short commands; default 100)
#include "fontinfo/toolrunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Runs the command with both channels on the null device; waits for it.
void runAlone(const ToolCommand &command)
{
    std::vector<QByteArray> args{QFile::encodeName(command.program)};
    for (const QString &a : command.arguments)
        args.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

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
                alone.push_back(timed(n, threads, [&] { runAlone(c.command); }));
            }
            const double r = median(runner) / n, a = median(alone) / n;
            out << c.name << ", " << threads << " at a time: runner median " << QString::number(r, 'f', 3)
                << " ms a run, tools alone " << QString::number(a, 'f', 3) << " ms, ratio "
                << QString::number(r / a, 'f', 2) << "\n";
            out.flush();
        }
    }
    return 0;
}
