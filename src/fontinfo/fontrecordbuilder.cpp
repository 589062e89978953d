#include "fontinfo/fontrecordbuilder.h"

#include "settings/localized.h"

#include "fontinfo/recorddump.h"
#include "fontinfo/recordruns.h"
#include "fontinfo/suitcaseface.h"
#include "helpers/regexhelpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace RecordRuns;
using namespace RegexHelpers;
using namespace StringHelpers;

namespace FontRecordBuilder {

namespace {

QString cmapIndexOf(const ToolRunResult &listing)
{
    if (listing.failedWhenGreaterThan0())
        return QStringLiteral("0");
    return RecordDump::chooseCMapIndex(listing.stdOut);
}

enum class Road { Single, Collection, Suitcase };

// How the search for the face in its file ended.
enum class Located {
    Found,
    Stopped, // the record says why
    Refused, // a collection member's name table cannot be read: no record, an alert
};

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

// spot's member offset as its face option takes it: "00000034" as "0x34".
QString offsetOption(const QString &offset)
{
    QString option = RegExMBS_Replace(offset, QStringLiteral("^0+"), QStringLiteral("0x"), 0, false);
    // An offset beyond 256 MB has no leading zero; spot still needs the prefix.
    if (!option.startsWith(QStringLiteral("0x")))
        option.prepend(QStringLiteral("0x"));
    return option;
}

// The state of one build: one runner, the face's commands and how it was found.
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
    FaceCommands face;
    Road road = Road::Single;
    int faceIndex = 0;           // the face inside the file, as FreeType counts them
    ToolRunResult containerTest; // first tx -0, reused as the single font's tx dump
    double containerMs = 0;      // how long the container test took
    FaceLocated located;         // as last told

    // Ends the build short of complete; whether the face is still usable is
    // leavesFaceRead's to say.
    void stop(FontBuildStatus status, FontBuildStep step, const QString &detail = QString())
    {
        r.buildStatus = status;
        r.buildStep = step;
        r.buildDetail = detail;
        r.isSupportedFont = leavesFaceRead(status, step);
    }

    // head, OS/2 and hhea exit 0 with only a warning on standard error when
    // the table is missing, and with nothing at all for a wrong face offset;
    // so a run also fails when its key is absent.
    bool tableRunFailed(const ToolRunResult &run, const QString &key) const
    {
        const bool codeFailed = road == Road::Single ? run.failedWhenNotZero() : run.failedWhenGreaterThan0();
        return codeFailed || !IsInStrBFast(run.stdOut, key) || ToolOutput::saysUnreadable(run.stdErr);
    }

    // A single font's dump is the container test's output: the same
    // command, which takes a second on large fonts.
    FaceRuns startFaceRuns() const { return RecordRuns::startFaceRuns(face, runner, concurrent, road != Road::Single); }

    bool findTools();
    bool openFile(const QString &filePath);
    bool runContainerTest();
    Located locateFace(const FontFace &font, BuildAlert *alert);
    Located locateMember(const FontFace &font, BuildAlert *alert);
    Located locateSuitcaseFace(const FontFace &font);
    void tellLocated(const RecordDump::FaceFacts &facts, bool confirmed, double txStartMs);
    void readLocatedFace(FaceRuns &singleFontRuns);
    void readVariableFont(std::future<ToolRunResult> &fvar);
    QString tableFailure(const ToolRunResult &run) const;
    bool readFace(FaceRuns &runs);
    bool readMetrics(FaceRuns &runs);
    bool readTableList(std::future<ToolRunResult> &tableList);
    void storeCommands(std::future<ToolRunResult> &cmapListing);
    bool readDump(std::future<TimedRun> &txDump);
};

bool Builder::findTools()
{
    face.spot = GetCommandPath(QStringLiteral("spot"), options.lookup);
    face.tx = face.spot.isEmpty() ? QString() : GetCommandPath(QStringLiteral("tx"), options.lookup);
    if (face.spot.isEmpty() || face.tx.isEmpty()) {
        stop(FontBuildStatus::ToolsMissing, FontBuildStep::ToolLookup,
             face.spot.isEmpty() ? QStringLiteral("spot") : QStringLiteral("tx"));
        return false;
    }
    return true;
}

bool Builder::openFile(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.isFile()) {
        stop(FontBuildStatus::NoFile, FontBuildStep::FileCheck, filePath);
        return false;
    }
    // The tools say little of a file they may not read: spot calls it a bad
    // file and ignores it. The system's own reason says what to change.
    QFile readable(filePath);
    if (!readable.open(QIODevice::ReadOnly)) {
        stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::FileCheck, readable.errorString());
        return false;
    }
    readable.close();
    // Absolute, so that a name beginning with "-" can never be read as an option.
    face.path = info.absoluteFilePath();
    runner = ToolRunner(options.timeLimit, std::min(options.outputCap, OutputCaps::forRecordRun(info.size())),
                        options.runObserver);
    return true;
}

bool Builder::runContainerTest()
{
    QElapsedTimer clock;
    clock.start();
    containerTest = runner.run(face.txCommand({QStringLiteral("-0")}));
    containerMs = clock.nsecsElapsed() / 1e6;
    if (containerTest.failedWhenGreaterThan1()) {
        stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::ContainerTest, containerTest.describeFailure());
        return false;
    }
    r.isTTC = containerTest.anyChannelContains(QStringLiteral("### TrueType Collection"));
    r.isMultiple_dfont = containerTest.anyChannelContains(QStringLiteral("### Macintosh Resource Fork"));
    return true;
}

Located Builder::locateFace(const FontFace &font, BuildAlert *alert)
{
    if (r.isTTC) {
        road = Road::Collection;
        return locateMember(font, alert);
    }
    if (r.isMultiple_dfont) {
        road = Road::Suitcase;
        return locateSuitcaseFace(font);
    }
    return Located::Found;
}

Located Builder::locateMember(const FontFace &font, BuildAlert *alert)
{
    // Member offsets from the collection header.
    const ToolRunResult header = runner.run(ToolCommand{face.spot, {QStringLiteral("-tttcf"), face.path}});
    if (header.failedWhenGreaterThan0()) {
        stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::CollectionHeader, header.describeFailure());
        return Located::Stopped;
    }
    const QStringList offsets = RecordDump::memberOffsets(header.stdOut);
    if (offsets.isEmpty()) {
        stop(FontBuildStatus::ContainerUnreadable, FontBuildStep::CollectionHeader,
             QCoreApplication::translate("Glyvora", "no member offsets"));
        return Located::Stopped;
    }
    // The member whose name table holds the PostScript name. An empty
    // name identifies no face.
    if (!r.NSNamePS.isEmpty()) {
        const QString needle = QLatin1Char('<') + r.NSNamePS + QLatin1Char('>');
        for (const qsizetype j : memberOrder(offsets.size(), font.collectionIndex())) {
            const QString offset = offsetOption(offsets.at(j));
            const ToolRunResult names = runner.run(
                ToolCommand{face.spot, {QStringLiteral("-o") + offset, QStringLiteral("-t"), QStringLiteral("name"), face.path}});
            if (names.failedWhenNotZero()) {
                if (alert)
                    *alert = BuildAlert{Localized::This_font_is_not_supported_All_information_is_not_acquired(),
                                        QStringLiteral("error 06")};
                return Located::Refused;
            }
            if (IsInStrBFast(names.stdOut, needle)) {
                r.TTC_Index = j;
                r.TTC_Offset = offset;
                break;
            }
        }
    }
    if (r.TTC_Index < 0) {
        stop(FontBuildStatus::FaceNotFound, FontBuildStep::MemberName, r.NSNamePS);
        return Located::Stopped;
    }
    faceIndex = int(r.TTC_Index);
    face.spotFace = QStringList{QStringLiteral("-o") + r.TTC_Offset};
    face.txFace = QStringList{QStringLiteral("-i"), QString::number(r.TTC_Index)};
    return Located::Found;
}

Located Builder::locateSuitcaseFace(const FontFace &font)
{
    const SuitcaseFace::Location where = SuitcaseFace::locate(font, face.path, face.spot, runner);
    if (!where.found || where.sfntId.isEmpty()) {
        stop(where.status, where.step, where.detail);
        return Located::Stopped;
    }
    r.sfnt_Id = where.sfntId;
    faceIndex = where.position;
    face.spotFace = QStringList{QStringLiteral("-i"), r.sfnt_Id};
    face.txFace = QStringList{QStringLiteral("-i"), r.sfnt_Id};
    return Located::Found;
}

// Tells whoever starts the glyph listing where the face is: the one the
// face options name, whose FreeType facts are given.
void Builder::tellLocated(const RecordDump::FaceFacts &facts, bool confirmed, double txStartMs)
{
    if (!options.faceLocated)
        return;
    located.command_afm_mtx = face.afmMtxCommand();
    located.command_hmtx = face.hmtxCommand();
    located.faceGlyphCount = facts.glyphCount;
    located.isTTC = r.isTTC;
    located.isMultiple_dfont = r.isMultiple_dfont;
    located.cffOutlines = facts.cffOutlines;
    located.confirmed = confirmed;
    located.txStartMs = txStartMs;
    options.faceLocated(located);
}

// Every run from here on names the located face (the variable-font test
// too: not whatever face spot picks when none is named).
void Builder::readLocatedFace(FaceRuns &singleFontRuns)
{
    FaceRuns runs = road == Road::Single && singleFontRuns.head.valid() ? std::move(singleFontRuns) : startFaceRuns();
    const RecordDump::FaceFacts facts = RecordDump::faceFacts(QFile::encodeName(face.path), faceIndex);
    r.FaceGlyphCount = facts.glyphCount;
    // A single font's container test read the face through, as every tx
    // start on it will.
    const bool containerReadFace = road == Road::Single && containerTest.finished() && containerTest.exitCode == 0;
    tellLocated(facts, true, containerReadFace ? containerMs : -1);

    readVariableFont(runs.fvar);
    readFace(runs);
}

void Builder::readVariableFont(std::future<ToolRunResult> &fvar)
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
QString Builder::tableFailure(const ToolRunResult &run) const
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

bool Builder::readFace(FaceRuns &runs)
{
    if (!readMetrics(runs) || !readTableList(runs.tableList))
        return false;

    ToolRunResult run = runs.base.get();
    if (run.failedWhenGreaterThan0()) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::Base, run.describeFailure());
        return false;
    }
    RecordDump::readBASE(r, run.stdOut, run.stdErr);

    storeCommands(runs.cmapListing);

    // name: the Macintosh version record, else the Windows one (collection
    // members such as Noto Sans CJK have no Macintosh records at all).
    run = runs.name.get();
    if (run.failedWhenGreaterThan0()) {
        stop(FontBuildStatus::RunFailed, FontBuildStep::Name, run.describeFailure());
        return false;
    }
    r.FontVersion = RecordDump::readFontVersion(run.stdOut);

    if (!readDump(runs.txDump))
        return false;
    r.buildStatus = FontBuildStatus::Complete;
    r.buildStep = FontBuildStep::None;
    r.buildDetail.clear();
    return true;
}

bool Builder::readMetrics(FaceRuns &runs)
{
    const struct {
        std::future<ToolRunResult> &run;
        const char *key; // the run fails without it
        FontBuildStep step;
        void (*read)(FontRecord &, const QString &);
    } tables[] = {
        {runs.head, "unitsPerEm", FontBuildStep::Head, RecordDump::readHead},
        {runs.os2, "TypoAscender", FontBuildStep::OS2, RecordDump::readOS2},
        {runs.hhea, "ascender", FontBuildStep::Hhea, RecordDump::readHhea},
    };
    for (const auto &table : tables) {
        const ToolRunResult run = table.run.get();
        if (tableRunFailed(run, QString::fromLatin1(table.key))) {
            stop(FontBuildStatus::TableUnreadable, table.step, tableFailure(run));
            return false;
        }
        table.read(r, run.stdOut);
    }
    return true;
}

bool Builder::readTableList(std::future<ToolRunResult> &tableList)
{
    const ToolRunResult run = tableList.get();
    const bool listFailed = road == Road::Single ? run.failedWhenNotZero() : run.failedWhenGreaterThan0();
    if (!listFailed) {
        r.has_VORG = IsInStrBFast(run.stdOut, QStringLiteral("VORG"));
        r.has_vmtx = IsInStrBFast(run.stdOut, QStringLiteral("vmtx"));
    } else if (road != Road::Single) {
        stop(FontBuildStatus::TableUnreadable, FontBuildStep::TableList, run.describeFailure());
        return false;
    }
    return true;
}

// The glyph table's command lines; the face is read from here on.
void Builder::storeCommands(std::future<ToolRunResult> &cmapListing)
{
    r.command_hmtx = face.hmtxCommand();
    r.command_vmtx = face.spotCommand({QStringLiteral("-t"), QStringLiteral("vmtx")});
    r.command_afm_mtx = face.afmMtxCommand();
    r.command_VORG = face.spotCommand({QStringLiteral("-t"), QStringLiteral("VORG")});
    const QString cmapIndex = cmapIndexOf(cmapListing.get());
    r.command_cmap = face.spotCommand({QStringLiteral("-t"), QStringLiteral("cmap=5"), QStringLiteral("-C") + cmapIndex});
    r.isSupportedFont = true;
}

bool Builder::readDump(std::future<TimedRun> &txDump)
{
    ToolRunResult run;
    if (road == Road::Single) {
        run = containerTest;
    } else {
        TimedRun dump = txDump.get();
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
    return true;
}

} // namespace

bool leavesFaceRead(FontBuildStatus status, FontBuildStep step)
{
    return status == FontBuildStatus::Complete
        || (status == FontBuildStatus::RunFailed && (step == FontBuildStep::Name || step == FontBuildStep::TxDump));
}

QString getCMapIndex(const ToolCommand &command, const ToolRunner &runner)
{
    return cmapIndexOf(runner.run(command));
}

FontRecordPtr makeRecord(const std::optional<FontFace> &font, const BuildOptions &options, BuildAlert *alert)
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
    if (!b.findTools() || !b.openFile(font->filePath))
        return record;

    // A plain single font, the common case, reads its face with no face
    // option: when the file begins like one, its runs start together with
    // the container test. The container test still decides; runs it proves
    // wrong are dropped unread. A collection is not guessed at: spot without
    // a face option reads every member, which costs more than it saves.
    FaceRuns singleFontRuns;
    if (b.concurrent && beginsAsSingleFont(b.face.path)) {
        // The glyph listing may start on the same guess; it is the longest
        // run of all, so it starts before them.
        if (options.faceLocated)
            b.tellLocated(RecordDump::faceFacts(QFile::encodeName(b.face.path), 0), false, -1);
        singleFontRuns = b.startFaceRuns();
    }

    if (!b.runContainerTest())
        return record;
    switch (b.locateFace(*font, alert)) {
    case Located::Refused:
        return nullptr;
    case Located::Stopped:
        return record;
    case Located::Found:
        break;
    }
    b.readLocatedFace(singleFontRuns);
    return record;
}

} // namespace FontRecordBuilder
