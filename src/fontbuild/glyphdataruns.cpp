#include "fontbuild/glyphdataruns.h"

#include "fontbuild/runpool.h"
#include "glyphtable/glyphparse.h"

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <mutex>
#include <vector>

const ToolCommand &glyphRunCommand(const FontRecord &record, GlyphRun run)
{
    switch (run) {
    case GlyphRun::AfmMtx: return record.command_afm_mtx;
    case GlyphRun::Cmap: return record.command_cmap;
    case GlyphRun::Hmtx: return record.command_hmtx;
    case GlyphRun::Vmtx: return record.command_vmtx;
    case GlyphRun::VORG: return record.command_VORG;
    }
    return record.command_afm_mtx;
}

namespace {

using MtxSplit::GlyphRange;
using MtxSplit::ListingPlan;

constexpr std::array<GlyphRun, 5> runOrder{GlyphRun::AfmMtx, GlyphRun::Cmap, GlyphRun::Hmtx, GlyphRun::Vmtx,
                                           GlyphRun::VORG};

// Ranges with the suitcase face option are unverified: such faces get one run.
bool maySplit(bool isTTC, bool isMultiple_dfont)
{
    return !(isMultiple_dfont && !isTTC);
}

struct Listing
{
    ListingPlan plan;
    std::atomic<qint64> sharedOutput{0};
    std::vector<int> tasks;
    std::vector<RawToolRun> raws;                   // one per range (one for an unsplit run)
    std::vector<double> ms;                         // how long each run took
    std::vector<std::optional<QByteArray>> headers; // a range that listed exactly its glyphs
    std::vector<GlyphParse::NamesAndBoxes> parts;
    std::vector<char> parsed;
    int ended = 0;
};

struct SpotRun
{
    GlyphRun run = GlyphRun::Cmap;
    ToolCommand command;
    qint64 outputCap = 0;
    int task = -1;
    bool ended = false;
    RawToolRun raw;
    // Parsed as it ended, for `parsedFor` glyphs (0: not parsed).
    int parsedFor = 0;
    QStringList column, column2;
    int records = 0;
};

// Parses a spot run's output into the columns it fills, sized for n glyphs.
void parseSpot(SpotRun &s, const QString &text, int n)
{
    s.column = QStringList();
    s.column2 = QStringList();
    s.column.resize(n);
    switch (s.run) {
    case GlyphRun::Cmap: GlyphParse::parseCodepoints(text, n, s.column); break;
    case GlyphRun::Hmtx: GlyphParse::parseAdvanceWidths(text, n, s.column); break;
    case GlyphRun::Vmtx:
        s.column2.resize(n);
        GlyphParse::parseVerticalMetrics(text, n, s.column, s.column2);
        break;
    case GlyphRun::VORG: s.records = GlyphParse::parseVORG(text, n, s.column); break;
    case GlyphRun::AfmMtx: break;
    }
    s.parsedFor = n;
}

} // namespace

struct GlyphDataSession::State
{
    GlyphDataOptions options;
    ToolExecutor executor;
    const std::atomic<bool> &cancel;
    RunPool pool;

    std::mutex lock; // guards what the tasks write and the progress counts
    std::shared_ptr<Listing> listing;
    std::array<std::shared_ptr<SpotRun>, 5> spots; // by GlyphRun; none for AfmMtx
    int dropped = 0;
    GlyphDataProgress progress; // set once finish() knows every run
    bool reporting = false;
    // Whether the face is CID-keyed, once the record says (0: not yet known),
    // so that ranges ending later give their names in their final form.
    std::atomic<int> cidKnown{0};
    // What the record's runs said of the face (faceLocated).
    double timedStartMs = -1;
    bool cffOutlines = false;

    State(const GlyphDataOptions &o, ToolExecutor e, const std::atomic<bool> &c)
        : options(o), executor(std::move(e)), cancel(c), pool(std::max(1, o.parts), c)
    {
    }

    RunLimits limitsWithCap(qint64 cap) const
    {
        RunLimits limits = options.limits;
        limits.outputCap = std::min(limits.outputCap, cap);
        return limits;
    }

    // The listing of `count` glyphs (0: not known) with `command`, at the
    // cost known now.
    ListingPlan planListing(const ToolCommand &command, int count, qint64 outputCap, bool splittable,
                            bool early) const
    {
        const MtxSplit::ListingCost cost =
            MtxSplit::costToPlanFor(options.knownCost, options.assumedStartMs, timedStartMs, cffOutlines);
        return MtxSplit::planListing(command, count, outputCap, splittable, early, cost, options.parts,
                                     options.minimumRange);
    }

    bool listingServes(const ListingPlan &plan, bool splittable) const
    {
        return listing && MtxSplit::listingServes(listing->plan, plan, splittable);
    }

    // Called with `lock` held after a run of the current set ended.
    void report()
    {
        if (!reporting || !progress || !listing || cancel.load())
            return;
        int done = 0, total = 0;
        std::optional<GlyphRun> running;
        for (GlyphRun r : runOrder) {
            int left = 0;
            if (r == GlyphRun::AfmMtx) {
                const int n = int(listing->tasks.size());
                total += n;
                done += listing->ended;
                left = n - listing->ended;
            } else if (const auto &s = spots[size_t(r)]) {
                ++total;
                done += s->ended;
                left = !s->ended;
            }
            if (left > 0 && !running)
                running = r;
        }
        progress(running, done, total);
    }

    void startListing(const ListingPlan &plan)
    {
        auto l = std::make_shared<Listing>();
        l->plan = plan;
        const QList<GlyphRange> runs = plan.runRanges();
        const size_t count = size_t(runs.size());
        l->raws.resize(count);
        l->ms.resize(count, 0);
        l->headers.resize(count);
        l->parts.resize(count);
        l->parsed.resize(count, 0);
        {
            std::lock_guard guard(lock);
            listing = l;
        }
        RunLimits limits = limitsWithCap(plan.outputCap);
        const bool split = !plan.ranges.isEmpty();
        if (split)
            limits.sharedOutput = &l->sharedOutput;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const GlyphRange range = runs.at(i);
            const ToolCommand command = split ? MtxSplit::rangeCommand(plan.command, range) : plan.command;
            // One unsplit run is the longest of the build: it goes before
            // the spot runs still waiting (ranges go after them).
            l->tasks.push_back(pool.submit([this, l, limits, command, range, i](const std::atomic<bool> &stop) {
                QElapsedTimer clock;
                clock.start();
                RawToolRun raw = executor(command, limits, stop);
                l->ms[size_t(i)] = clock.nsecsElapsed() / 1e6;
                // Read on this worker at once, while other runs still go on.
                if (l->plan.glyphCount > 0 && raw.succeeded() && !stop.load()) {
                    if (std::optional<QByteArray> header = MtxSplit::rangeHeader(raw.stdOut, range)) {
                        const QString text = ToolOutput::decodeDroppingInvalid(raw.stdOut);
                        l->parsed[size_t(i)] = GlyphParse::parseNamesAndBoxesRange(
                            text, range.first, range.last, cidKnown.load() == 1, l->parts[size_t(i)]);
                        l->headers[size_t(i)] = std::move(header);
                    }
                }
                std::lock_guard guard(lock);
                l->raws[size_t(i)] = std::move(raw);
                ++l->ended;
                if (listing == l)
                    report();
            }, !split));
        }
    }

    // `columnsFor`: the glyph count to parse the output for (0: not parsed here).
    void startSpot(GlyphRun run, const ToolCommand &command, qint64 cap, int columnsFor, bool urgent)
    {
        auto s = std::make_shared<SpotRun>();
        s->run = run;
        s->command = command;
        s->outputCap = cap;
        {
            std::lock_guard guard(lock);
            spots[size_t(run)] = s;
        }
        const RunLimits limits = limitsWithCap(cap);
        s->task = pool.submit(
            [this, s, limits, columnsFor](const std::atomic<bool> &stop) {
                RawToolRun raw = executor(s->command, limits, stop);
                if (columnsFor > 0 && raw.succeeded() && !stop.load())
                    parseSpot(*s, ToolOutput::decodeDroppingInvalid(raw.stdOut), columnsFor);
                std::lock_guard guard(lock);
                s->raw = std::move(raw);
                s->ended = true;
                if (spots[size_t(s->run)] == s)
                    report();
            },
            urgent);
    }

    void dropListing()
    {
        std::shared_ptr<Listing> old;
        {
            std::lock_guard guard(lock);
            old.swap(listing);
        }
        if (!old)
            return;
        for (int t : old->tasks)
            pool.stop(t);
        dropped += int(old->tasks.size());
    }

    void dropSpot(GlyphRun run)
    {
        std::shared_ptr<SpotRun> old;
        {
            std::lock_guard guard(lock);
            old.swap(spots[size_t(run)]);
        }
        if (!old)
            return;
        pool.stop(old->task);
        ++dropped;
    }

    void startEarly(const FontRecordBuilder::FaceLocated &located);
    GlyphDataOutputs collect(const FontRecord &record);
    // The listing's run into `result`; false when its columns are of no use
    // (a run failed, or the ranges were not believed).
    bool collectListing(const FontRecord &record, GlyphDataOutputs &result);
    // The columns parsed as each run ended, taken over into one table.
    std::shared_ptr<GlyphColumns> parsedColumns(const FontRecord &record);
    MtxSplit::ListingCost timedCost(const Listing &l) const;
};

GlyphDataSession::GlyphDataSession(const GlyphDataOptions &options, ToolExecutor executor,
                                   const std::atomic<bool> &cancel)
    : d(std::make_unique<State>(options, std::move(executor), cancel))
{
}

GlyphDataSession::~GlyphDataSession()
{
    abandon();
}

void GlyphDataSession::abandon()
{
    d->pool.stopAll();
    d->pool.waitAll();
}

void GlyphDataSession::faceLocated(const FontRecordBuilder::FaceLocated &located, bool startRuns)
{
    if (located.txStartMs >= 0)
        d->timedStartMs = located.txStartMs;
    d->cffOutlines = located.cffOutlines;
    if (startRuns)
        d->startEarly(located);
}

void GlyphDataSession::State::startEarly(const FontRecordBuilder::FaceLocated &located)
{
    const qint64 n = located.faceGlyphCount;
    if (cancel.load() || n < 1 || n > MtxSplit::MaxGlyphCount || located.command_afm_mtx.isEmpty())
        return;
    const int count = int(n);
    const bool splittable = maySplit(located.isTTC, located.isMultiple_dfont);
    const ListingPlan plan =
        planListing(located.command_afm_mtx, count, glyphRunOutputCap(GlyphRun::AfmMtx, count), splittable, true);
    const qint64 hmtxCap = glyphRunOutputCap(GlyphRun::Hmtx, count);
    const std::shared_ptr<SpotRun> &hmtx = spots[size_t(GlyphRun::Hmtx)];
    const bool hmtxHolds = hmtx && hmtx->command == located.command_hmtx && hmtx->outputCap == hmtxCap;
    const bool listingHolds = listingServes(plan, splittable);
    if (hmtxHolds && listingHolds)
        return;
    // The record is still being read by short tool runs of its own (several
    // at once): early runs on every core slowed the record down by more than
    // they gained (measured on a loaded 8-core machine: record build 0.45 s
    // with 2 early runs at a time, 0.6-0.7 s with 7). Half the workers start
    // at once; all of them once the record is finished.
    pool.setActiveLimit(options.parts / 2);
    // The spot runs go first: each costs about as much as a small range. An
    // unsplit listing goes before them: it ends the build.
    const bool listingFirst = plan.ranges.isEmpty();
    if (!listingHolds && listingFirst) {
        dropListing();
        startListing(plan);
    }
    if (!hmtxHolds) {
        dropSpot(GlyphRun::Hmtx);
        if (!located.command_hmtx.isEmpty())
            startSpot(GlyphRun::Hmtx, located.command_hmtx, hmtxCap, count, true);
    }
    if (!listingHolds && !listingFirst) {
        dropListing();
        startListing(plan);
    }
}

GlyphDataOutputs GlyphDataSession::finish(const FontRecord &record, const GlyphDataProgress &progress)
{
    State &s = *d;
    // Each run is capped by what the face can honestly make it print.
    const int capCount = glyphBuildInputFromRecord(record).glyphCount;

    const bool splittable = maySplit(record.isTTC, record.isMultiple_dfont);
    const ListingPlan plan = s.planListing(record.command_afm_mtx,
                                           MtxSplit::glyphCountFromText(record.TotalGlyphs).value_or(0),
                                           glyphRunOutputCap(GlyphRun::AfmMtx, capCount), splittable,
                                           bool(s.listing));

    QList<GlyphRun> spotRuns{GlyphRun::Cmap, GlyphRun::Hmtx};
    if (record.has_vmtx) {
        spotRuns << GlyphRun::Vmtx;
        if (record.has_VORG)
            spotRuns << GlyphRun::VORG;
    }

    // What was started early is kept only where it is exactly what the
    // record asks for; the rest is ended and its output never looked at.
    if (s.listing && !s.listingServes(plan, splittable))
        s.dropListing();
    if (const auto &hmtx = s.spots[size_t(GlyphRun::Hmtx)]) {
        if (hmtx->command != record.command_hmtx
            || hmtx->outputCap != glyphRunOutputCap(GlyphRun::Hmtx, capCount))
            s.dropSpot(GlyphRun::Hmtx);
    }
    s.cidKnown.store(record.isCID ? 1 : 2);
    if (!s.listing && plan.ranges.isEmpty())
        s.startListing(plan);
    for (GlyphRun run : spotRuns) {
        if (!s.spots[size_t(run)])
            s.startSpot(run, glyphRunCommand(record, run), glyphRunOutputCap(run, capCount), plan.glyphCount, true);
    }
    if (!s.listing)
        s.startListing(plan);
    s.pool.setActiveLimit(s.options.parts);

    {
        std::lock_guard guard(s.lock);
        s.progress = progress;
        s.reporting = true;
        // Said before waiting: the listing alone can take seconds, and
        // nothing else is reported until a run ends.
        if (progress && !s.cancel.load()) {
            int done = s.listing->ended, total = int(s.listing->tasks.size());
            for (GlyphRun run : spotRuns) {
                ++total;
                done += s.spots[size_t(run)]->ended;
            }
            progress(GlyphRun::AfmMtx, done, total);
        }
    }
    s.pool.waitAll();
    {
        std::lock_guard guard(s.lock);
        s.reporting = false;
    }
    return s.collect(record);
}

MtxSplit::ListingCost GlyphDataSession::State::timedCost(const Listing &l) const
{
    QList<MtxSplit::TimedListingRun> runs;
    if (l.plan.glyphCount > 0) {
        const QList<GlyphRange> ranges = l.plan.runRanges();
        for (qsizetype i = 0; i < ranges.size(); ++i)
            runs.append({ranges.at(i).last - ranges.at(i).first + 1, l.ms[size_t(i)], l.raws[size_t(i)].succeeded()});
    }
    return MtxSplit::costOfRuns(timedStartMs, runs);
}

GlyphDataOutputs GlyphDataSession::State::collect(const FontRecord &record)
{
    GlyphDataOutputs result;
    result.earlyRunsDropped = dropped;
    if (cancel.load()) {
        result.cancelled = true;
        return result;
    }
    result.plannedCost = listing->plan.cost;
    if (options.assumedStartMs < 0)
        result.timedCost = timedCost(*listing);
    bool allSucceeded = true;
    for (GlyphRun run : runOrder) {
        if (run == GlyphRun::AfmMtx || !spots[size_t(run)])
            continue;
        GlyphDataRun &r = result.runs[size_t(run)];
        r.made = true;
        r.raw = spots[size_t(run)]->raw;
        allSucceeded = allSucceeded && r.raw.succeeded();
    }
    if (!collectListing(record, result))
        return result;

    // Every run listed exactly its glyphs under one heading, and every run
    // succeeded: the outputs parsed as they ended are the table.
    const Listing &l = *listing;
    bool clean = allSucceeded;
    for (size_t i = 0; clean && i < l.raws.size(); ++i)
        clean = l.parsed[i] && l.headers[i] == l.headers[0];
    if (clean)
        result.columns = parsedColumns(record);
    return result;
}

bool GlyphDataSession::State::collectListing(const FontRecord &record, GlyphDataOutputs &result)
{
    Listing &l = *listing;
    GlyphDataRun &mtx = result.runs[size_t(GlyphRun::AfmMtx)];
    mtx.made = true;
    if (l.plan.ranges.isEmpty()) {
        // One run: its output as it printed it.
        mtx.raw = l.raws[0];
        return l.plan.glyphCount >= 1 && mtx.raw.succeeded();
    }
    result.rangePlan = l.plan.ranges;
    // The first range that did not succeed fails the listing, and what it
    // said is why. The other ranges name the file again and say what they
    // found on their own glyphs (tx notes what it corrects, a line per
    // glyph), which would bury the reason.
    RawToolRun joined;
    joined.ending = ToolRunResult::Ending::Finished;
    joined.exitCode = 0;
    QList<QByteArray> outs;
    for (const RawToolRun &r : l.raws) {
        if (!r.succeeded() && joined.succeeded()) {
            joined.ending = r.ending;
            joined.exitCode = r.exitCode;
            joined.cancelled = r.cancelled;
            joined.stdErr = r.stdErr;
        }
        outs << r.stdOut;
    }
    if (!joined.succeeded()) {
        mtx.raw = std::move(joined);
        return false;
    }
    std::optional<QByteArray> bytes = MtxSplit::join(outs, l.plan.glyphCount);
    outs.clear();
    if (!bytes) {
        // The ranges did not add up to the face's glyphs: believe one run.
        result.splitRejected = true;
        l.raws.clear();
        mtx.raw = executor(record.command_afm_mtx, limitsWithCap(l.plan.outputCap), cancel);
        if (cancel.load())
            result.cancelled = true;
        return false;
    }
    joined.stdOut = std::move(*bytes);
    mtx.raw = std::move(joined);
    return true;
}

std::shared_ptr<GlyphColumns> GlyphDataSession::State::parsedColumns(const FontRecord &record)
{
    const int n = listing->plan.glyphCount;
    auto columns = std::make_shared<GlyphColumns>();
    columns->glyphCount = n;
    GlyphParse::NamesAndBoxes &all = columns->listing;
    for (QStringList *c : {&all.name, &all.xMin, &all.yMin, &all.xMax, &all.yMax})
        c->reserve(n);
    all.namesCID = record.isCID;
    for (GlyphParse::NamesAndBoxes &part : listing->parts) {
        // A range read before the record said the face is CID-keyed.
        if (record.isCID && !part.namesCID) {
            for (QString &name : part.name)
                name.prepend(QStringLiteral("CID+"));
        }
        all.name += std::move(part.name);
        all.xMin += std::move(part.xMin);
        all.yMin += std::move(part.yMin);
        all.xMax += std::move(part.xMax);
        all.yMax += std::move(part.yMax);
    }
    for (GlyphRun run : runOrder) {
        SpotRun *sp = run == GlyphRun::AfmMtx ? nullptr : spots[size_t(run)].get();
        if (!sp)
            continue;
        // A run started before the count was known is read here instead.
        if (sp->parsedFor != n)
            parseSpot(*sp, ToolOutput::decodeDroppingInvalid(sp->raw.stdOut), n);
        switch (run) {
        case GlyphRun::Cmap: columns->codepoint = std::move(sp->column); break;
        case GlyphRun::Hmtx: columns->advanceWidth = std::move(sp->column); break;
        case GlyphRun::Vmtx:
            columns->advanceHeight = std::move(sp->column);
            columns->vmtxTSB = std::move(sp->column2);
            break;
        case GlyphRun::VORG:
            columns->VORG = std::move(sp->column);
            columns->VORGRecords = sp->records;
            break;
        case GlyphRun::AfmMtx: break;
        }
    }
    return columns;
}

GlyphDataOutputs runGlyphData(const FontRecord &record, const GlyphDataOptions &options,
                              const ToolExecutor &executor, const std::atomic<bool> &cancel,
                              const GlyphDataProgress &progress)
{
    GlyphDataSession session(options, executor, cancel);
    return session.finish(record, progress);
}

GlyphBuildResult buildGlyphTableFrom(const GlyphBuildInput &input, GlyphDataOutputs &&outputs)
{
    if (outputs.columns) {
        // Taken over, not copied: a column still shared would be copied
        // whole by the first change made to the table.
        GlyphColumns columns = std::move(*outputs.columns);
        outputs.columns.reset();
        if (std::optional<GlyphBuildResult> fast = buildGlyphTableFromColumns(input, std::move(columns)))
            return std::move(*fast);
    }
    return buildGlyphTableFrom(input, std::as_const(outputs));
}

GlyphBuildResult buildGlyphTableFrom(const GlyphBuildInput &input, const GlyphDataOutputs &outputs)
{
    if (outputs.columns) {
        if (std::optional<GlyphBuildResult> fast = buildGlyphTableFromColumns(input, GlyphColumns(*outputs.columns)))
            return std::move(*fast);
    }
    return buildGlyphTable(input, [&outputs](GlyphRun run) {
        GlyphRunOutput out;
        const GlyphDataRun &r = outputs.run(run);
        // A run the concurrent build did not make cannot be asked for by the
        // build (both follow has_vmtx and has_VORG); should it be, it fails.
        if (!r.made)
            return out;
        if (!r.raw.succeeded()) {
            ToolRunResult ended;
            ended.ending = r.raw.ending;
            ended.exitCode = r.raw.exitCode;
            ended.stdErr = ToolOutput::decodeDroppingInvalid(r.raw.stdErr);
            out.failure = ended.describeFailure();
            return out;
        }
        out.succeeded = true;
        out.standardOutput = ToolOutput::decodeDroppingInvalid(r.raw.stdOut);
        return out;
    });
}
