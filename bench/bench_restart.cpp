// A restart as a user makes it: the real program launched on a fresh
// configuration whose preferences say Noto Sans CJK JP Regular (65,535
// glyphs) was on show at the last quit, timed from launch until its glyph
// count is shown (the window on screen and the list filled, whichever comes
// later), with the longest the interface thread went without an event-loop
// turn until then. Runs alternate between the last-used face built during
// the splash and built by the window (GLYVORA_START_BUILD=0).
//
// Usage: bench_restart [--rounds N]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Launch
{
    bool ok = false;
    double shownMs = 0;   // the window on screen
    double listedMs = 0;  // the glyph list filled
    double countMs = 0;   // the later of the two
    double longestBlockMs = 0;
    bool tookStartBuild = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Launch launch(bool startBuild)
{
    Launch result;
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/glyvora"));
    QFile prefs(config + QStringLiteral("/glyvora/glyvora.pref"));
    if (!prefs.open(QIODevice::WriteOnly))
        return result;
    const QJsonObject store{{QStringLiteral("prefsVer"), 9},
                            {QStringLiteral("LastUsedFamily"), QStringLiteral("Noto Sans CJK JP")},
                            {QStringLiteral("LastUsedStyle"), QStringLiteral("Regular")},
                            {QStringLiteral("Setting:MainWindow"), QJsonArray{60, 80, 1200, 750}}};
    prefs.write(QJsonDocument(store).toJson());
    prefs.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GLYVORA_TRACE"), QStringLiteral("1"));
    env.insert(QStringLiteral("GLYVORA_START_BUILD"), startBuild ? QStringLiteral("1") : QStringLiteral("0"));
    QProcess program;
    program.setProcessEnvironment(env);
    // The trace is on standard error; waitForReadyRead() waits on this channel.
    program.setReadChannel(QProcess::StandardError);

    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(GLYVORA_EXECUTABLE), {});
    QByteArray pending;
    while (clock.elapsed() < 60000 && (result.shownMs == 0 || result.listedMs == 0)) {
        if (!program.waitForReadyRead(1000) && program.state() != QProcess::Running)
            break;
        // Stamped on arrival: the program's own clock starts after it was loaded.
        const double now = clock.nsecsElapsed() / 1e6;
        pending += program.readAll();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> fields = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (fields.size() < 4 || fields.at(0) != "glyvora-trace")
                continue;
            const QByteArray &event = fields.at(2);
            if (event == "shown")
                result.shownMs = now;
            else if (event == "glyphs-listed" && result.listedMs == 0)
                result.listedMs = now;
            else if (event == "start-build-taken")
                result.tookStartBuild = true;
            result.longestBlockMs = fields.at(3).mid(qstrlen("longest-block=")).toDouble();
        }
    }
    program.kill();
    program.waitForFinished();
    result.ok = result.shownMs > 0 && result.listedMs > 0;
    result.countMs = std::max(result.shownMs, result.listedMs);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 7;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--rounds")); i >= 0 && i + 1 < args.size())
        rounds = std::max(1, args.at(i + 1).toInt());

    // One warm-up of each: fonts and the program in the page cache.
    launch(true);
    launch(false);

    struct Series
    {
        const char *name;
        bool startBuild;
        std::vector<double> count, shown, listed, block;
        int taken = 0;
    } series[] = {{"built during the splash", true, {}, {}, {}, {}}, {"built by the window", false, {}, {}, {}, {}}};
    for (int round = 0; round < rounds; ++round) {
        for (Series &s : series) {
            const Launch l = launch(s.startBuild);
            if (!l.ok) {
                std::printf("%s: no glyph count within 60 s\n", s.name);
                return 1;
            }
            s.count.push_back(l.countMs);
            s.shown.push_back(l.shownMs);
            s.listed.push_back(l.listedMs);
            s.block.push_back(l.longestBlockMs);
            s.taken += l.tookStartBuild;
            std::printf("  %-24s glyph count %.0f ms (shown %.0f, listed %.0f), longest block %.0f ms\n", s.name,
                        l.countMs, l.shownMs, l.listedMs, l.longestBlockMs);
            std::fflush(stdout);
        }
    }
    std::printf("Noto Sans CJK JP Regular, restart to glyph count, median of %d (cores: %d)\n", rounds,
                QThread::idealThreadCount());
    for (const Series &s : series)
        std::printf("%-24s %6.0f ms  (window shown %.0f, list filled %.0f; longest block %.0f ms; taken over %d/%d)\n",
                    s.name, median(s.count), median(s.shown), median(s.listed), median(s.block), s.taken, rounds);
    return 0;
}
