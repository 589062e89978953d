// Style choice to filled glyph list, through the tools as the program does it
// (record build, concurrent glyph-data runs with the listing split over
// glyph ranges, parse, table installed in the list model, rows made), side by
// side with the in-process FreeType floor; plus the longest the event loop
// went without a tick during a build.
//
// The tools alone, in the same run: the commands the last build made (but
// those it stopped), started in the same order and as many at a time
// as the build's pool, their output discarded; and the same with the
// listing's ranges made one unsplit run. Their medians say how far the
// program is from what the tools themselves take.
//
// Usage: bench_stylechoice [--rounds N] [--parts P] [--minimum M] [--no-early]
//                          [--no-sequential] [--faces sans,serif,dejavu,hanamin,wqy]
// Rounds alternate floor and build (A B A B ...), then the tools alone split
// and unsplit (A B A B ...); medians are printed, and one line per face
// beginning "summary" for scripts.
// Run under `taskset -c 0,1` to see two cores (parts then defaults to 2).
// --minimum sets the smallest listing range, --no-early starts the listing
// only once the record is finished.

#include "glyphfloor.h"
#include "toolsalone.h"

#include "fontbuild/fontbuildjob.h"
#include "fontbuild/glyphdataruns.h"
#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

QTextStream out(stdout);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// CPU time of the calling thread: a gap between ticks in which the interface
// thread itself computed is a block; the rest of a gap is waiting for a core.
qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Times every event the interface thread dispatches, to name what blocked it.
class TimingApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        const qint64 cpu0 = threadCpuNs();
        QElapsedTimer t;
        t.start();
        const int type = int(event->type());
        const QByteArray cls = receiver ? QByteArray(receiver->metaObject()->className()) : QByteArray();
        const bool result = QCoreApplication::notify(receiver, event);
        const qint64 wall = t.nsecsElapsed();
        const qint64 cpu = threadCpuNs() - cpu0;
        ++eventsSinceTick;
        cpuInEventsSinceTick += cpu;
        if (wall > longestNs && depth == 0) {
            longestNs = wall;
            longestCpuNs = cpu;
            longestWhat = cls + " event " + QByteArray::number(type);
        }
        return result;
    }
    static inline qint64 longestNs = 0;
    static inline qint64 longestCpuNs = 0;
    static inline QByteArray longestWhat;
    static inline int depth = 0;
    static inline qint64 eventsSinceTick = 0;
    static inline qint64 cpuInEventsSinceTick = 0;
};

QString ms(double v) { return QString::number(v, 'f', v < 100 ? 1 : 0); }

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QString();
}

// "18 ranges: 8192 7168 ... 2796"
QString planText(const QList<MtxSplit::GlyphRange> &plan)
{
    if (plan.isEmpty())
        return QStringLiteral("one run");
    QString t = QString::number(plan.size()) + QStringLiteral(" ranges:");
    for (const MtxSplit::GlyphRange &g : plan)
        t += u' ' + QString::number(g.last - g.first + 1);
    return t;
}

struct BuildTiming
{
    double total = 0;     // request to filled list
    double maxGap = 0;    // longest time between two event-loop ticks
    double maxBusy = 0;   // most CPU time the interface thread spent between two ticks
    double apply = 0;     // installing the table and making the rows (interface thread)
    int ranges = 0;
    QList<MtxSplit::GlyphRange> plan;
    bool parsedAsRunsEnded = false;
    int rows = 0;
    double recordMs = 0, runsMs = 0, parseMs = 0;
    GlyphTable table;
};

BuildTiming timedBuild(FontBuildJob &job, const FontFace &face)
{
    BuildTiming t;
    GlyphTable table;
    GlyphListModel model(&table);
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 maxGap = 0;
    qint64 lastCpu = threadCpuNs();
    qint64 maxBusy = 0;

    // A timer that wants to fire every millisecond: any stretch without a
    // tick is time the interface thread could not answer.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        maxGap = std::max(maxGap, now - lastTick);
        if (cpu - lastCpu > 20000000 && qEnvironmentVariableIsSet("GLYVORA_BENCH_TRACE"))
            out << "      busy " << (cpu - lastCpu) / 1e6 << " ms of CPU, ending at " << now / 1e6 << " ms; "
                << TimingApplication::eventsSinceTick << " events used "
                << TimingApplication::cpuInEventsSinceTick / 1e6 << " ms of it\n";
        TimingApplication::eventsSinceTick = 0;
        TimingApplication::cpuInEventsSinceTick = 0;
        maxBusy = std::max(maxBusy, cpu - lastCpu);
        lastTick = now;
        lastCpu = cpu;
    });

    auto done = [&](const FontBuildResultPtr &r) {
        const qint64 before = clock.nsecsElapsed();
        t.ranges = r->mtxRanges();
        t.plan = r->rangePlan;
        t.parsedAsRunsEnded = r->parsedAsRunsEnded;
        t.recordMs = r->recordMs;
        t.runsMs = r->runsMs;
        t.parseMs = r->parseMs;
        if (r->glyphBuildRan && applyGlyphBuild(std::move(r->glyphs), model))
            t.rows = model.setRowsToAllGlyphs();
        const qint64 after = clock.nsecsElapsed();
        t.apply = (after - before) / 1e6;
        t.total = after / 1e6;
        maxGap = std::max(maxGap, after - lastTick);
        maxBusy = std::max(maxBusy, threadCpuNs() - lastCpu);
        loop.quit();
    };
    const auto c1 = QObject::connect(&job, &FontBuildJob::finished, done);
    const auto c2 = QObject::connect(&job, &FontBuildJob::failed, done);

    TimingApplication::longestNs = 0;
    clock.start();
    ticker.start();
    job.request(face);
    loop.exec();
    ticker.stop();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    if (qEnvironmentVariableIsSet("GLYVORA_BENCH_TRACE"))
        out << "      longest event: " << TimingApplication::longestWhat << " " << TimingApplication::longestNs / 1e6
            << " ms (" << TimingApplication::longestCpuNs / 1e6 << " ms CPU); longest gap " << maxGap / 1e6
            << " ms, most CPU between ticks " << maxBusy / 1e6 << " ms\n";
    t.maxGap = maxGap / 1e6;
    t.maxBusy = maxBusy / 1e6;
    t.table = table;
    return t;
}

// Every tool run a build makes, as it ends (from any thread).
struct RunLog
{
    std::mutex lock;
    std::vector<ToolRunSpan> spans;

    void add(const ToolRunSpan &span)
    {
        std::lock_guard guard(lock);
        spans.push_back(span);
    }
    void clear()
    {
        std::lock_guard guard(lock);
        spans.clear();
    }
    // Each run's start and end from the first start, in milliseconds.
    void print()
    {
        std::lock_guard guard(lock);
        if (spans.empty())
            return;
        auto first = spans.front().started;
        for (const ToolRunSpan &span : spans)
            first = std::min(first, span.started);
        for (const ToolRunSpan &span : spans) {
            out << "      run " << ms((span.started - first).count() / 1e6) << " - "
                << ms((span.ended - first).count() / 1e6) << " ms" << (span.endedByItself ? "  " : " (stopped) ")
                << span.command.printable() << '\n';
        }
    }
    // The runs that ended by themselves, in the order they started.
    QList<ToolCommand> commands()
    {
        std::lock_guard guard(lock);
        std::vector<ToolRunSpan> sorted = spans;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const ToolRunSpan &a, const ToolRunSpan &b) { return a.started < b.started; });
        QList<ToolCommand> out;
        for (const ToolRunSpan &span : sorted) {
            if (span.endedByItself)
                out << span.command;
        }
        return out;
    }
};

// The same commands with every listing range ("-g first-last") made the one
// unsplit listing it came from.
QList<ToolCommand> unsplit(const QList<ToolCommand> &commands)
{
    QList<ToolCommand> out;
    bool listed = false;
    for (ToolCommand c : commands) {
        const qsizetype g = c.arguments.indexOf(QStringLiteral("-g"));
        if (g >= 0 && c.arguments.contains(QStringLiteral("-mtx"))) {
            c.arguments.remove(g, 2);
            if (std::exchange(listed, true))
                continue;
        }
        out << c;
    }
    return out;
}

// Milliseconds for `commands`, at most `parts` at once, started in order.
double toolsAlone(const QList<ToolCommand> &commands, int parts)
{
    QElapsedTimer clock;
    clock.start();
    std::atomic<qsizetype> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < std::max(1, parts); ++w) {
        workers.emplace_back([&] {
            for (qsizetype i = next++; i < commands.size(); i = next++)
                runDiscarding(commands.at(i));
        });
    }
    for (std::thread &t : workers)
        t.join();
    return clock.nsecsElapsed() / 1e6;
}

// Glyphs where a column of the tools' table and of another (the floor, or
// the table of one sequential build) differ.
template <class Other>
void compareWith(const char *what, const GlyphTable &t, const Other &f)
{
    struct Col
    {
        const char *name;
        const QStringList &a;
        const QStringList &b;
    };
    const Col cols[] = {
        {"name", t.arr_Name, f.arr_Name},
        {"xMin", t.arr_xMin, f.arr_xMin},
        {"yMin", t.arr_yMin, f.arr_yMin},
        {"xMax", t.arr_xMax, f.arr_xMax},
        {"yMax", t.arr_yMax, f.arr_yMax},
        {"advanceWidth", t.arr_advanceWidth, f.arr_advanceWidth},
        {"advanceHeight", t.arr_advanceHeight, f.arr_advanceHeight},
        {"vmtxTSB", t.arr_vmtxTSB, f.arr_vmtxTSB},
        {"codepoint", t.arr_codepoint, f.arr_codepoint},
    };
    out << "    glyphs differing from " << what << ':';
    for (const Col &c : cols) {
        int diff = 0;
        const qsizetype n = std::max(c.a.size(), c.b.size());
        for (qsizetype g = 0; g < n; ++g)
            diff += c.a.value(g) != c.b.value(g);
        out << ' ' << c.name << ' ' << diff;
    }
    out << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    TimingApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rounds = 5;
    int parts = 0;
    bool sequential = !args.contains(QStringLiteral("--no-sequential"));
    if (const qsizetype i = args.indexOf(QStringLiteral("--rounds")); i > 0)
        rounds = std::max(1, args.value(i + 1).toInt());
    if (const qsizetype i = args.indexOf(QStringLiteral("--parts")); i > 0)
        parts = args.value(i + 1).toInt();
    int minimum = MtxSplit::DefaultMinimumRange;
    if (const qsizetype i = args.indexOf(QStringLiteral("--minimum")); i > 0)
        minimum = std::max(1, args.value(i + 1).toInt());
    QStringList only;
    if (const qsizetype i = args.indexOf(QStringLiteral("--faces")); i > 0)
        only = args.value(i + 1).split(u',');

    const QList<std::pair<QString, FontFace>> allFaces{
        {"sans", FontFace{"Noto Sans CJK JP", "Regular", "NotoSansCJKjp-Regular", "Noto Sans CJK JP Regular",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0}},
        {"serif", FontFace{"Noto Serif CJK JP", "Regular", "NotoSerifCJKjp-Regular", "Noto Serif CJK JP",
                           "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 0}},
        {"dejavu", FontFace{"DejaVu Sans", "Book", "DejaVuSans", "DejaVu Sans",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}},
        {"hanamin", FontFace{"HanaMinA", "Regular", "HanaMinA", "HanaMinA",
                             "/usr/share/fonts/truetype/hanazono/HanaMinA.ttf", 0}},
        {"wqy", FontFace{"WenQuanYi Zen Hei Mono", "Regular", "WenQuanYiZenHeiMono", "WenQuanYi Zen Hei Mono",
                         "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 1}},
    };
    QList<FontFace> faces;
    for (const auto &[key, face] : allFaces) {
        if (only.isEmpty() || only.contains(key))
            faces << face;
    }

    RunLog runLog;
    FontBuildJob::Options options;
    options.parts = parts > 0 ? parts : std::max(1, QThread::idealThreadCount());
    options.record.runObserver = [&runLog](const ToolRunSpan &span) { runLog.add(span); };
    options.limits.observer = options.record.runObserver;
    options.minimumRange = minimum;
    options.earlyStart = !args.contains(QStringLiteral("--no-early"));
    options.useCache = false;
    FontBuildJob job(options, {}, {});
    FontBuildJob::Options cached = options;
    cached.useCache = true;
    cached.record.runObserver = {};
    cached.limits.observer = {};
    FontBuildJob cachingJob(cached, {}, {});

    out << "cores available: " << QThread::idealThreadCount() << ", runs at a time: " << options.parts
        << ", rounds: " << rounds << ", minimum range "
        << minimum << (options.earlyStart ? ", listing started once the face is located" : ", no early start")
        << ", load average " << loadAverage() << "\n";
    for (const FontFace &face : faces) {
        // Warm-up: the font file into the page cache, the tools once.
        computeGlyphFloor(face.filePath, face.faceIndex);
        timedBuild(job, face);

        std::vector<double> floorMs, buildMs, gapMs, busyMs, applyMs, recordMs, runsMs, parseMs;
        BuildTiming last;
        std::optional<GlyphFloor> floor;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            floor = computeGlyphFloor(face.filePath, face.faceIndex);
            floorMs.push_back(t.nsecsElapsed() / 1e6);
            runLog.clear();
            last = timedBuild(job, face);
            buildMs.push_back(last.total);
            gapMs.push_back(last.maxGap);
            busyMs.push_back(last.maxBusy);
            applyMs.push_back(last.apply);
            recordMs.push_back(last.recordMs);
            runsMs.push_back(last.runsMs);
            parseMs.push_back(last.parseMs);
        }

        out << face.family << " (" << last.rows << " rows, listing in " << planText(last.plan)
            << (last.parsedAsRunsEnded ? "; parsed as runs ended" : "; parsed whole") << ")\n";
        out << "    floor (FreeType in process) median " << ms(median(floorMs)) << " ms\n";
        out << "    style choice to filled list median " << ms(median(buildMs)) << " ms"
            << "  (min " << ms(*std::min_element(buildMs.begin(), buildMs.end())) << ", max "
            << ms(*std::max_element(buildMs.begin(), buildMs.end())) << ")\n";
        out << "      of which record build " << ms(median(recordMs)) << " ms, glyph-data runs " << ms(median(runsMs))
            << " ms, parse " << ms(median(parseMs)) << " ms (medians)\n";
        out << "    ratio to the floor " << QString::number(median(buildMs) / median(floorMs), 'f', 2) << "\n";
        out << "    longest event-loop gap during a build: median " << ms(median(gapMs)) << " ms, worst "
            << ms(*std::max_element(gapMs.begin(), gapMs.end())) << " ms (table install and rows: median "
            << ms(median(applyMs)) << " ms, worst " << ms(*std::max_element(applyMs.begin(), applyMs.end()))
            << " ms)\n";
        out << "    most CPU time of the interface thread between two ticks: worst "
            << ms(*std::max_element(busyMs.begin(), busyMs.end())) << " ms\n";

        if (qEnvironmentVariableIsSet("GLYVORA_BENCH_TRACE"))
            runLog.print();
        // The tools alone: the last build's commands, then the same unsplit.
        const QList<ToolCommand> made = runLog.commands();
        const QList<ToolCommand> oneListing = unsplit(made);
        std::vector<double> splitMs, unsplitMs;
        for (int r = 0; r < rounds; ++r) {
            splitMs.push_back(toolsAlone(made, options.parts));
            unsplitMs.push_back(toolsAlone(oneListing, options.parts));
        }
        const double build = median(buildMs), split = median(splitMs), whole = median(unsplitMs);
        out << "    tools alone, " << made.size() << " runs as the build made them, " << options.parts
            << " at a time: median " << ms(split) << " ms\n";
        out << "    tools alone, the listing one unsplit run (" << oneListing.size() << " runs): median "
            << ms(whole) << " ms\n";
        out << "    ratio to the faster of the two " << QString::number(build / std::min(split, whole), 'f', 2) << "\n";
        out << "summary\t" << face.family << '\t' << options.parts << '\t' << ms(build) << '\t' << ms(split) << '\t'
            << ms(whole) << '\t' << ms(median(floorMs)) << '\t' << ms(*std::max_element(gapMs.begin(), gapMs.end()))
            << '\t' << (last.plan.isEmpty() ? 1 : int(last.plan.size())) << '\n';

        // Chosen again, unchanged: from memory.
        timedBuild(cachingJob, face);
        const BuildTiming hit = timedBuild(cachingJob, face);
        out << "    chosen again (from memory): " << ms(hit.total) << " ms, longest gap " << ms(hit.maxGap) << " ms\n";

        if (sequential) {
            QElapsedTimer t;
            t.start();
            FontRecordBuilder::BuildAlert alert;
            FontRecordPtr record = FontRecordBuilder::makeRecord(face, FontRecordBuilder::BuildOptions(), &alert);
            GlyphTable table;
            if (record && record->isSupportedFont) {
                GlyphBuildResult result =
                    buildGlyphTable(glyphBuildInputFromRecord(*record), glyphRunnerForRecord(*record, ToolRunner()));
                GlyphListModel model(&table);
                if (applyGlyphBuild(std::move(result), model))
                    model.setRowsToAllGlyphs();
            }
            out << "    sequential runs on one thread (one round): " << ms(t.nsecsElapsed() / 1e6) << " ms\n";
            // The tools' own table, each run whole: the split build must give it exactly.
            compareWith("the sequential build", last.table, table);
        }
        // Where the tools themselves read a face otherwise than FreeType (tx
        // names glyphs of a TrueType face from its own list, and rounds the
        // box of a quadratic outline on its own), the floor differs by that.
        if (floor)
            compareWith("the floor", last.table, *floor);
        out << "    load average now " << loadAverage() << "\n";
        out.flush();
    }
    return 0;
}
