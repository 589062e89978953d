#include "fontinfo/fontrecordbuilder.h"

#include "settings/localized.h"

#include "fontinfo/recorddump.h"
#include "fontinfo/suitcaseface.h"
#include "helpers/regexhelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <future>
#include <system_error>

using namespace RegexHelpers;
using namespace StringHelpers;

namespace FontRecordBuilder {

// ---------------------------------------------------------------- lookup

ToolLookup ToolLookup::standard()
{
    ToolLookup lookup;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        lookup.dataFolders << appDir
                           << QDir::cleanPath(appDir + QStringLiteral("/../share/glyvora"));
    }
    lookup.homeFolder = QDir::homePath();
    lookup.systemFolder = QStringLiteral("/usr/libexec/afdko");
    lookup.searchPath = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return lookup;
}

namespace {

bool isTool(const QString &path)
{
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

} // namespace

QString GetCommandPath(const QString &name, const ToolLookup &lookup)
{
    if (name.isEmpty())
        return QString();
    // Only an absolute name is taken as a path: a bare "spot" would otherwise
    // run whatever file of that name the working folder holds.
    if (QFileInfo(name).isAbsolute())
        return isTool(name) ? QDir::cleanPath(name) : QString();
    if (name.contains(QLatin1Char('/')))
        return QString();

    QStringList folders = lookup.dataFolders;
    if (!lookup.homeFolder.isEmpty())
        folders << lookup.homeFolder + QStringLiteral("/bin/FDK/Tools/linux");
    if (!lookup.systemFolder.isEmpty())
        folders << lookup.systemFolder;
    folders << lookup.searchPath;
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir::isAbsolutePath(folder)) // an empty or relative PATH entry means the working folder
            continue;
        const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + name);
        if (isTool(candidate))
            return candidate;
    }
    return QString();
}

// ---------------------------------------------------------------- cmap

QString chooseCMapIndex(const QString &listing)
{
    // The full-repertoire subtables come first: a font with (3,1) and (3,10)
    // subtables would otherwise lose every code point above U+FFFF.
    static const char *const rows[] = {
        "^\\[\\s*\\d+\\]=\\{Unicode,UTF-32,Default\\}",
        "^\\[\\s*\\d+\\]=\\{Microsoft,Unicode UCS-4,--vers--\\}",
        "^\\[\\s*\\d+\\]=\\{Unicode,UTF-16 BMP,Default\\}",
        "^\\[\\s*\\d+\\]=\\{Microsoft,Unicode BMP only,--vers--\\}",
    };
    for (const char *row : rows) {
        const QString line = RegExMBS_MatchStr(listing, QString::fromLatin1(row), 0, false);
        if (line.isEmpty())
            continue;
        const QString index = RegExMBS_MatchStr(line, QStringLiteral("\\d+"), 0, false);
        if (!index.isEmpty())
            return index;
    }
    return QStringLiteral("0");
}

namespace {

QString cmapIndexOf(const ToolRunResult &listing)
{
    if (listing.failedWhenGreaterThan0())
        return QStringLiteral("0");
    return chooseCMapIndex(listing.stdOut);
}

} // namespace

QString getCMapIndex(const ToolCommand &command, const ToolRunner &runner)
{
    return cmapIndexOf(runner.run(command));
}

// ---------------------------------------------------------------- BASE

namespace {

// The cells after a line's key, split at white space, without the angle
// brackets spot puts around the default baseline.
QStringList cellsOf(QString rest)
{
    rest.remove(QLatin1Char('<'));
    rest.remove(QLatin1Char('>'));
    return rest.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString valueFor(const QStringList &tags, const QStringList &values, const QString &tag)
{
    const qsizetype i = tags.indexOf(tag);
    return (i >= 0 && i < values.size()) ? values.at(i) : QString();
}

} // namespace

void readBASE(FontRecord &r, const QString &stdOut, const QString &stdErr)
{
    if (IsInStrBFast(stdOut, QStringLiteral("WARNING")) || IsInStrBFast(stdErr, QStringLiteral("WARNING"))) {
        r.has_BASE = r.has_BASE_ICF = r.has_BASE_Embox = r.has_BASE_romn = false;
        return;
    }
    r.has_BASE = true;

    // Rows are placed by their key, not by their position: spot prints a
    // script row per script, and a blank line between the axes when an axis
    // has only one script. The first script row of an axis is taken (DFLT
    // when there is one, since script records come in tag order); its script
    // tag is not a value.
    QStringList tags[2];
    QStringList values[2];
    bool haveTags[2] = {false, false};
    bool haveValues[2] = {false, false};
    const QStringList lines = stdOut.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        for (int axis = 0; axis < 2; ++axis) {
            const QString prefix = axis == 0 ? QStringLiteral("horizAxis.") : QStringLiteral("vertAxis.");
            if (!line.startsWith(prefix))
                continue;
            const QString rest = line.mid(prefix.size());
            const QString tagKey = QStringLiteral("BaseTagList");
            const QString scriptKey = QStringLiteral("BaseScriptList");
            if (rest.startsWith(tagKey) && rest.size() > tagKey.size() && rest.at(tagKey.size()).isSpace()) {
                if (!haveTags[axis]) {
                    tags[axis] = cellsOf(rest.mid(tagKey.size()));
                    haveTags[axis] = true;
                }
            } else if (rest.startsWith(scriptKey) && rest.size() > scriptKey.size()
                       && rest.at(scriptKey.size()).isSpace()) {
                if (!haveValues[axis]) {
                    QStringList cells = rest.mid(scriptKey.size()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    if (!cells.isEmpty())
                        cells.removeFirst(); // the script tag
                    values[axis] = cellsOf(cells.join(QLatin1Char(' ')));
                    haveValues[axis] = true;
                }
            }
        }
    }

    r.horizAxis_icfb = valueFor(tags[0], values[0], QStringLiteral("icfb"));
    r.horizAxis_icft = valueFor(tags[0], values[0], QStringLiteral("icft"));
    r.vertAxis_icfb = valueFor(tags[1], values[1], QStringLiteral("icfb"));
    r.vertAxis_icft = valueFor(tags[1], values[1], QStringLiteral("icft"));
    r.has_BASE_ICF = !r.horizAxis_icfb.isEmpty();
    r.horizAxis_ideo = valueFor(tags[0], values[0], QStringLiteral("ideo"));
    r.horizAxis_idtp = valueFor(tags[0], values[0], QStringLiteral("idtp"));
    r.vertAxis_ideo = valueFor(tags[1], values[1], QStringLiteral("ideo"));
    r.vertAxis_idtp = valueFor(tags[1], values[1], QStringLiteral("idtp"));
    r.has_BASE_Embox = !r.horizAxis_ideo.isEmpty() && !r.vertAxis_ideo.isEmpty();
    r.horizAxis_romn = valueFor(tags[0], values[0], QStringLiteral("romn"));
    r.vertAxis_romn = valueFor(tags[1], values[1], QStringLiteral("romn"));
    r.has_BASE_romn = !r.horizAxis_romn.isEmpty() && !r.vertAxis_romn.isEmpty();
}

// ---------------------------------------------------------------- builder

namespace {

enum class Road { Single, Collection, Suitcase };

// One tool run, started now on a thread of its own, or, when `concurrent` is
// false, made on the reading thread when its result is first asked for. The
// run takes a copy of the runner: a runner is never shared between threads.
std::future<ToolRunResult> startRun(const ToolRunner &runner, const ToolCommand &command, bool concurrent)
{
    auto job = [runner, command] { return runner.run(command); };
    if (concurrent) {
        try {
            return std::async(std::launch::async, job);
        } catch (const std::system_error &) {
            // No thread to be had: the run is made when it is read, as in a
            // sequential build.
        }
    }
    return std::async(std::launch::deferred, job);
}

// A run and how long it took, in milliseconds.
struct TimedRun
{
    ToolRunResult result;
    double ms = 0;
};

// The same for a run whose time is wanted.
std::future<TimedRun> startTimedRun(const ToolRunner &runner, const ToolCommand &command, bool concurrent)
{
    auto job = [runner, command] {
        QElapsedTimer clock;
        clock.start();
        ToolRunResult result = runner.run(command);
        return TimedRun{std::move(result), clock.nsecsElapsed() / 1e6};
    };
    if (concurrent) {
        try {
            return std::async(std::launch::async, job);
        } catch (const std::system_error &) {
        }
    }
    return std::async(std::launch::deferred, job);
}

// The runs that read a located face. None needs another's output, so all
// start together; their results are still read, and judged, one by one in
// the order below, so the first failure in that order decides the record.
// Runs after a failed one are made but never read. A future of std::async
// waits for its run when it is destroyed, so no tool outlives the build.
struct FaceRuns
{
    std::future<ToolRunResult> fvar;
    std::future<ToolRunResult> head;
    std::future<ToolRunResult> os2;
    std::future<ToolRunResult> hhea;
    std::future<ToolRunResult> tableList;
    std::future<ToolRunResult> base;
    std::future<ToolRunResult> cmapListing;
    std::future<ToolRunResult> name;
    std::future<TimedRun> txDump; // collections and suitcases only
};

// The state of one build: one runner, the tool paths and the face options.
struct Builder
{
    Builder(FontRecord &record, const BuildOptions &options)
        : r(record),
          options(options),
          runner(options.timeLimit, options.outputCap, options.runObserver),
          concurrent(options.concurrentRuns)
    {
    }

    FontRecord &r;
    const BuildOptions &options;
    ToolRunner runner;
    bool concurrent = true;
    QString spot;
    QString tx;
    QString path;        // absolute path of the font file
    QStringList fs;      // spot face option
    QStringList ft;      // tx face option
    Road road = Road::Single;
    ToolRunResult containerTest; // first tx -0, reused as the single font's tx dump
    FaceLocated located;         // as last told

    ToolCommand spotCommand(const QStringList &args) const
    {
        return ToolCommand{spot, fs + args + QStringList{path}};
    }
    ToolCommand txCommand(const QStringList &args) const
    {
        return ToolCommand{tx, ft + args + QStringList{path}};
    }
    ToolCommand afmMtxCommand() const { return txCommand({QStringLiteral("-mtx"), QStringLiteral("-x")}); }
    ToolCommand hmtxCommand() const { return spotCommand({QStringLiteral("-t"), QStringLiteral("hmtx")}); }

    // Ends the build short of complete. Only a failed name run or tx dump
    // leaves the face usable: its metrics, tables and command lines are read.
    void stop(FontBuildStatus status, FontBuildStep step, const QString &detail = QString())
    {
        r.buildStatus = status;
        r.buildStep = step;
        r.buildDetail = detail;
        r.isSupportedFont = (status == FontBuildStatus::RunFailed
                             && (step == FontBuildStep::Name || step == FontBuildStep::TxDump));
    }

    // head, OS/2 and hhea exit 0 with only a warning on standard error when
    // the table is missing, and with nothing at all for a wrong face offset;
    // so a run also fails when its key is absent.
    bool tableRunFailed(const ToolRunResult &run, const QString &key) const
    {
        const bool codeFailed = road == Road::Single ? run.failedWhenNotZero() : run.failedWhenGreaterThan0();
        return codeFailed || !IsInStrBFast(run.stdOut, key) || ToolOutput::saysUnreadable(run.stdErr);
    }

    static QString withoutBlanks(const QString &text)
    {
        return ReplaceAllBFast(text, QStringLiteral(" "), QString());
    }

    // Starts the runs of the face the face options name.
    FaceRuns startFaceRuns() const
    {
        const auto spotRun = [this](const QStringList &args) { return startRun(runner, spotCommand(args), concurrent); };
        const QString t = QStringLiteral("-t");
        FaceRuns runs;
        runs.fvar = spotRun({t, QStringLiteral("fvar")});
        runs.head = spotRun({t, QStringLiteral("head")});
        runs.os2 = spotRun({t, QStringLiteral("OS/2")});
        runs.hhea = spotRun({t, QStringLiteral("hhea")});
        runs.tableList = spotRun({});
        runs.base = spotRun({t, QStringLiteral("BASE=5")});
        runs.cmapListing = spotRun({t, QStringLiteral("cmap=11")});
        runs.name = spotRun({t, QStringLiteral("name=3")});
        // A single font's dump is the container test's output: the same
        // command, which takes a second on large fonts.
        if (road != Road::Single)
            runs.txDump = startTimedRun(runner, txCommand({QStringLiteral("-0")}), concurrent);
        return runs;
    }

    // Tells whoever starts the glyph listing where the face is: the one the
    // face options name, whose FreeType facts are given.
    void tellLocated(const RecordDump::FaceFacts &facts, bool confirmed, double txStartMs)
    {
        if (!options.faceLocated)
            return;
        located.command_afm_mtx = afmMtxCommand();
        located.command_hmtx = hmtxCommand();
        located.faceGlyphCount = facts.glyphCount;
        located.isTTC = r.isTTC;
        located.isMultiple_dfont = r.isMultiple_dfont;
        located.cffOutlines = facts.cffOutlines;
        located.confirmed = confirmed;
        located.txStartMs = txStartMs;
        options.faceLocated(located);
    }

    void readVariableFont(std::future<ToolRunResult> &fvar)
    {
        const ToolRunResult run = fvar.get();
        // Decided positively: spot prints nothing at all for a file it cannot
        // read as one face, and that is no variable font.
        r.isVF = IsInStrBFast(run.stdOut, QStringLiteral("### [fvar]"))
            && !run.anyChannelContains(QStringLiteral("can't read fvar"), Qt::CaseInsensitive);
    }

    // Why a head, OS/2 or hhea run gave nothing usable. A run that exits 0
    // without a reason of its own (an ignored warning is none) has one
    // elsewhere: spot lists a suitcase's resources instead of a table when
    // it holds no sfnt, and the container test may have said why the file
    // is no font.
    QString tableFailure(const ToolRunResult &run) const
    {
        if (!run.finished() || run.exitCode != 0 || !run.reasonLine().isEmpty())
            return run.describeFailure();
        if (IsInStrBFast(run.stdOut, QStringLiteral("### Macintosh resource map")))
            return QCoreApplication::translate("Glyvora", "the suitcase holds no sfnt resource");
        if (containerTest.finished()) {
            if (const QString reason = containerTest.reasonLine(); !reason.isEmpty())
                return reason;
        }
        return run.describeFailure();
    }

    bool readFace(FaceRuns &runs);
};

bool Builder::readFace(FaceRuns &runs)
{
    // head
    ToolRunResult run = runs.head.get();
    if (tableRunFailed(run, QStringLiteral("unitsPerEm"))) {
        stop(FontBuildStatus::TableUnreadable, FontBuildStep::Head, tableFailure(run));
        return false;
    }
    RecordDump::readHead(r, run.stdOut);

    // OS/2
    run = runs.os2.get();
    if (tableRunFailed(run, QStringLiteral("TypoAscender"))) {
        stop(FontBuildStatus::TableUnreadable, FontBuildStep::OS2, tableFailure(run));
        return false;
    }
    RecordDump::readOS2(r, run.stdOut);

    // hhea
    run = runs.hhea.get();
    if (tableRunFailed(run, QStringLiteral("ascender"))) {
        stop(FontBuildStatus::TableUnreadable, FontBuildStep::Hhea, tableFailure(run));
        return false;
    }
    RecordDump::readHhea(r, run.stdOut);

    // table list
    run = runs.tableList.get();
    const bool listFailed = road == Road::Single ? run.failedWhenNotZero() : run.failedWhenGreaterThan0();
    if (!listFailed) {
        r.has_VORG = IsInStrBFast(run.stdOut, QStringLiteral("VORG"));
        r.has_vmtx = IsInStrBFast(run.stdOut, QStringLiteral("vmtx"));
    } else if (road != Road::Single) {
        stop(FontBuildStatus::TableUnreadable, FontBuildStep::TableList, run.describeFailure());
        return false;
    }

    // BASE
    run = runs.base.get();
    if (run.failedWhenGreaterThan0()) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::Base, run.describeFailure());
        return false;
    }
    readBASE(r, run.stdOut, run.stdErr);

    // The glyph table's command lines; the face is read from here on.
    r.command_hmtx = hmtxCommand();
    r.command_vmtx = spotCommand({QStringLiteral("-t"), QStringLiteral("vmtx")});
    r.command_afm_mtx = afmMtxCommand();
    r.command_VORG = spotCommand({QStringLiteral("-t"), QStringLiteral("VORG")});
    const QString cmapIndex = cmapIndexOf(runs.cmapListing.get());
    r.command_cmap = spotCommand({QStringLiteral("-t"), QStringLiteral("cmap=5"), QStringLiteral("-C") + cmapIndex});
    r.isSupportedFont = true;

    // name: the Macintosh version record, else the Windows one (collection
    // members such as Noto Sans CJK have no Macintosh records at all).
    run = runs.name.get();
    if (run.failedWhenGreaterThan0()) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::Name, run.describeFailure());
        return false;
    }
    r.FontVersion = RecordDump::readFontVersion(run.stdOut);

    // tx dump
    if (road == Road::Single) {
        run = containerTest;
    } else {
        TimedRun dump = runs.txDump.get();
        run = std::move(dump.result);
        // The member's dump read the face through as every tx start on it
        // will: its time is what such a start costs.
        if (options.faceLocated && run.finished() && run.exitCode == 0) {
            located.txStartMs = dump.ms;
            options.faceLocated(located);
        }
    }
    if (run.failedWhenGreaterThan0()) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::TxDump, run.describeFailure());
        return false;
    }
    const RecordDump::TxDumpValues values = RecordDump::readTxDump(run.stdOut);
    if (!values.problem.isEmpty()) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::TxDump, values.problem);
        return false;
    }
    // tx's count is believed only when the face's own maxp table agrees: the
    // glyph list is checked against that count.
    if (r.FaceGlyphCount >= 0 && values.TotalGlyphs != QString::number(r.FaceGlyphCount)) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::TxDump,
             QCoreApplication::translate("Glyvora", "tx counts %1 glyphs, the font's maxp table %2")
                 .arg(values.TotalGlyphs)
                 .arg(r.FaceGlyphCount));
        return false;
    }
    r.isCID = values.isCID;
    r.ROS = values.ROS;
    r.FontType = values.FontType;
    r.TotalGlyphs = values.TotalGlyphs;

    r.buildStatus = FontBuildStatus::Complete;
    r.buildStep = FontBuildStep::None;
    r.buildDetail.clear();
    return true;
}

// Whether the file begins with the version tag of a single sfnt font.
bool beginsAsSingleFont(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tag = file.read(4);
    return tag == QByteArray("\x00\x01\x00\x00", 4) || tag == "OTTO" || tag == "true";
}

// The members to look at for the face, in order: the catalogue's own face
// index first, so that when two members share a PostScript name the chosen
// one is read, then the others in file order.
QList<qsizetype> memberOrder(qsizetype count, int faceIndex)
{
    QList<qsizetype> order;
    order.reserve(count);
    if (faceIndex >= 0 && faceIndex < count)
        order << faceIndex;
    for (qsizetype j = 0; j < count; ++j) {
        if (j != faceIndex)
            order << j;
    }
    return order;
}

QString notSupportedMessage()
{
    return Localized::This_font_is_not_supported_All_information_is_not_acquired();
}

} // namespace

FontRecordPtr makeRecord(const std::optional<FontFace> &font, const BuildOptions &options,
                                   BuildAlert *alert)
{
    if (!font)
        return nullptr;

    auto record = std::make_shared<FontRecord>();
    FontRecord &r = *record;
    r.TTC_Index = -1;
    r.isSupportedFont = true;
    r.NSFont = *font;
    r.file = font->filePath;
    r.NSNamePS = font->postScriptName;
    r.NSNameDisplay = font->displayName;

    Builder b(r, options);
    b.spot = GetCommandPath(QStringLiteral("spot"), options.lookup);
    b.tx = b.spot.isEmpty() ? QString() : GetCommandPath(QStringLiteral("tx"), options.lookup);
    if (b.spot.isEmpty() || b.tx.isEmpty()) {
        b.stop(FontBuildStatus::ToolsMissing, FontBuildStep::ToolLookup,
               b.spot.isEmpty() ? QStringLiteral("spot") : QStringLiteral("tx"));
        return record;
    }

    const QFileInfo info(font->filePath);
    if (font->filePath.isEmpty() || !info.isFile()) {
        b.stop(FontBuildStatus::NoFile, FontBuildStep::FileCheck, font->filePath);
        return record;
    }
    // The tools say little of a file they may not read: spot calls it a bad
    // file and ignores it. The system's own reason says what to change.
    QFile readable(font->filePath);
    if (!readable.open(QIODevice::ReadOnly)) {
        b.stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::FileCheck, readable.errorString());
        return record;
    }
    readable.close();
    // Absolute, so that a name beginning with "-" can never be read as an option.
    b.path = info.absoluteFilePath();
    b.runner = ToolRunner(options.timeLimit, std::min(options.outputCap, OutputCaps::forRecordRun(info.size())),
                          options.runObserver);

    // A plain single font, the common case, reads its face with no face
    // option: when the file begins like one, its runs start together with
    // the container test. The container test still decides; runs it proves
    // wrong are dropped unread. A collection is not guessed at: spot without
    // a face option reads every member, which costs more than it saves.
    FaceRuns singleFontRuns;
    if (b.concurrent && beginsAsSingleFont(b.path)) {
        // The glyph listing may start on the same guess; it is the longest
        // run of all, so it starts before them.
        if (options.faceLocated)
            b.tellLocated(RecordDump::faceFacts(QFile::encodeName(b.path), 0), false, -1);
        singleFontRuns = b.startFaceRuns();
    }

    // Container test.
    QElapsedTimer containerClock;
    containerClock.start();
    b.containerTest = b.runner.run(b.txCommand({QStringLiteral("-0")}));
    const double containerMs = containerClock.nsecsElapsed() / 1e6;
    if (b.containerTest.failedWhenGreaterThan1()) {
        b.stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::ContainerTest, b.containerTest.describeFailure());
        return record;
    }
    r.isTTC = b.containerTest.anyChannelContains(QStringLiteral("### TrueType Collection"));
    r.isMultiple_dfont = b.containerTest.anyChannelContains(QStringLiteral("### Macintosh Resource Fork"));

    int faceIndex = 0; // the face inside the file, as FreeType counts them
    if (r.isTTC) {
        b.road = Road::Collection;
        // Member offsets from the collection header.
        const ToolRunResult header = b.runner.run(ToolCommand{b.spot, {QStringLiteral("-tttcf"), b.path}});
        if (header.failedWhenGreaterThan0()) {
            b.stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::CollectionHeader, header.describeFailure());
            return record;
        }
        const QStringList offsets = RecordDump::memberOffsets(header.stdOut);
        if (offsets.isEmpty()) {
            b.stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::CollectionHeader,
                   QCoreApplication::translate("Glyvora", "no member offsets"));
            return record;
        }
        // The member whose name table holds the PostScript name. An empty
        // name identifies no face.
        if (!r.NSNamePS.isEmpty()) {
            const QString needle = QLatin1Char('<') + r.NSNamePS + QLatin1Char('>');
            for (const qsizetype j : memberOrder(offsets.size(), font->collectionIndex())) {
                QString offset = RegExMBS_Replace(offsets.at(j), QStringLiteral("^0+"), QStringLiteral("0x"), 0, false);
                // An offset beyond 256 MB has no leading zero; spot still needs the prefix.
                if (!offset.startsWith(QStringLiteral("0x")))
                    offset.prepend(QStringLiteral("0x"));
                const ToolRunResult names = b.runner.run(
                    ToolCommand{b.spot, {QStringLiteral("-o") + offset, QStringLiteral("-t"), QStringLiteral("name"), b.path}});
                if (names.failedWhenNotZero()) {
                    if (alert)
                        *alert = BuildAlert{notSupportedMessage(), QStringLiteral("error 06")};
                    return nullptr;
                }
                if (IsInStrBFast(names.stdOut, needle)) {
                    r.TTC_Index = j;
                    r.TTC_Offset = offset;
                    break;
                }
            }
        }
        if (r.TTC_Index < 0) {
            b.stop(FontBuildStatus::FaceNotFound, FontBuildStep::MemberName, r.NSNamePS);
            return record;
        }
        faceIndex = int(r.TTC_Index);
        b.fs = QStringList{QStringLiteral("-o") + r.TTC_Offset};
        b.ft = QStringList{QStringLiteral("-i"), QString::number(r.TTC_Index)};
    } else if (r.isMultiple_dfont) {
        b.road = Road::Suitcase;
        const SuitcaseFace::Location where = SuitcaseFace::locate(*font, b.path, b.spot, b.runner);
        if (!where.found || where.sfntId.isEmpty()) {
            b.stop(where.status, where.step, where.detail);
            return record;
        }
        r.sfnt_Id = where.sfntId;
        faceIndex = where.position;
        b.fs = QStringList{QStringLiteral("-i"), r.sfnt_Id};
        b.ft = QStringList{QStringLiteral("-i"), r.sfnt_Id};
    }

    // Every run from here on names the located face (the variable-font test
    // too: not whatever face spot picks when none is named).
    FaceRuns runs = b.road == Road::Single && singleFontRuns.head.valid() ? std::move(singleFontRuns) : b.startFaceRuns();
    const RecordDump::FaceFacts facts = RecordDump::faceFacts(QFile::encodeName(b.path), faceIndex);
    r.FaceGlyphCount = facts.glyphCount;
    // A single font's container test read the face through, as every tx
    // start on it will.
    const bool containerReadFace = b.road == Road::Single && b.containerTest.finished() && b.containerTest.exitCode == 0;
    b.tellLocated(facts, true, containerReadFace ? containerMs : -1);

    b.readVariableFont(runs.fvar);
    b.readFace(runs);
    return record;
}

QString buildStatusText(const FontRecord &r)
{
    switch (r.buildStatus) {
    case FontBuildStatus::NotBuilt:
        return QCoreApplication::translate("Glyvora", "The font has not been read.");
    case FontBuildStatus::Complete:
        return QString();
    case FontBuildStatus::ToolsMissing:
        return QCoreApplication::translate("Glyvora", "The font tools spot and tx were not found.");
    case FontBuildStatus::NoFile:
        return QCoreApplication::translate("Glyvora", "The font file was not found.");
    case FontBuildStatus::ContainerUnreadable:
        return QCoreApplication::translate("Glyvora", "The font file could not be read.");
    case FontBuildStatus::FaceNotFound:
        return QCoreApplication::translate("Glyvora", "The face was not found in the font file.");
    case FontBuildStatus::TableUnreadable:
        return QCoreApplication::translate("Glyvora", "A font-wide table of the face could not be read.");
    case FontBuildStatus::RunFailed:
        switch (r.buildStep) {
        case FontBuildStep::Name:
            // The build stops at the name run, so tx's count and type after
            // it are never read. The face is still read: its glyph list
            // follows maxp, and the build job names the type after the
            // file's kind.
            return QCoreApplication::translate("Glyvora",
                                               "The name run failed; the version and the total glyph count are "
                                               "missing, and the font type is taken from the file's kind.");
        case FontBuildStep::TxDump:
            return QCoreApplication::translate("Glyvora", "The font dump failed; font type and glyph count are missing.");
        default:
            return QCoreApplication::translate("Glyvora", "The BASE table could not be read.");
        }
    }
    return QString();
}

QString buildAccount(const FontRecord &r)
{
    if (r.buildStatus == FontBuildStatus::Complete || r.buildStatus == FontBuildStatus::NotBuilt)
        return QString();
    QStringList lines;
    const QString reason = buildStatusText(r);
    if (!reason.isEmpty())
        lines << reason;
    if (!r.buildDetail.isEmpty())
        lines << r.buildDetail;
    return lines.join(u'\n');
}

} // namespace FontRecordBuilder
