// Fonts made to mislead: text inside the font that makes the tools print
// lines of their own, tables that make them print without end, two faces
// with one name. None may forge a value, end as a short or shifted glyph
// list, or pass as a complete build.

#include "fakefonttools.h"
#include "fontfilesupport.h"

#include "fontbuild/fontbuildjob.h"
#include "fontinfo/fontinfotext.h"
#include "fontinfo/fontrecordbuilder.h"
#include "fontinfo/recorddump.h"
#include "fontinfo/recordtexts.h"
#include "fontinfo/toolrunner.h"
#include "glyphtable/glyphbuild.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

#include <grp.h>
#include <unistd.h>

namespace {

FontFace face(const QString &path, const QString &ps, int index = 0)
{
    return FontFace{QStringLiteral("Family"), QStringLiteral("Regular"), ps, ps, path, index};
}

GlyphBuildResult buildGlyphs(const FontRecord &record)
{
    return buildGlyphTable(glyphBuildInputFromRecord(record), glyphRunnerForRecord(record, ToolRunner()));
}

} // namespace

class TestHostileFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void forgedNotice();
    void forgedGlyphName();
    void zeroGlyphs();
    void versionReadWhole();
    void sharedPostScriptName_data();
    void sharedPostScriptName();
    void reasonOfARun_data();
    void reasonOfARun();
    void failureDetails_data();
    void failureDetails();
    void unreadableFile();
    void kindOfAnUnreadFile_data();
    void kindOfAnUnreadFile();
    void failedRunIsExplained_data();
    void failedRunIsExplained();
    void reasonTheUserSees_data();
    void reasonTheUserSees();
    void runawayOutputIsCapped();
    void warningsDoNotCountAsOutput();

private:
    QString font(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestHostileFonts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(runPython(QStringLiteral(GLYVORA_FONTINFO_TESTS "/makehostile.py"), m_dir.path()));
    QVERIFY(runPython(QStringLiteral(GLYVORA_FIXTURES "/make_suitcase_fonts.py"), m_dir.path()));
    QFile dejavu(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QFile trunc(font(QStringLiteral("trunc.ttf")));
    QVERIFY(dejavu.open(QIODevice::ReadOnly) && trunc.open(QIODevice::WriteOnly));
    trunc.write(dejavu.read(2000));
}

void TestHostileFonts::forgedNotice()
{
    // The Notice holds "sup.srcFontType TrueType" and "sup.nGlyphs 7" on lines
    // of their own, printed before the real ones.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(
        face(font(QStringLiteral("forged_notice.otf")), QStringLiteral("ForgedNotice-Regular")));
    QVERIFY(r);
    QCOMPARE(r->FaceGlyphCount, 3);
    QVERIFY(r->FontType.isEmpty());
    QVERIFY(r->TotalGlyphs.isEmpty());
    QCOMPARE(r->buildStatus, FontBuildStatus::RunFailed);
    QCOMPARE(r->buildStep, FontBuildStep::TxDump);
    QVERIFY2(r->buildDetail.contains(QStringLiteral("repeats")), qPrintable(r->buildDetail));
    QVERIFY(!FontRecordBuilder::buildStatusText(*r).isEmpty());

    // The face itself is sound: its glyph list is built from maxp's count.
    QVERIFY(r->isSupportedFont);
    const GlyphBuildResult glyphs = buildGlyphs(*r);
    QCOMPARE(glyphs.outcome, GlyphBuildResult::Outcome::Complete);
    QCOMPARE(glyphs.GID_LastIndex.value_or(-9), 2);
}

void TestHostileFonts::forgedGlyphName()
{
    // Glyph 1 is named "A<LF>glyph[2] {Z,0x0041,1,{1,2,3,4}}": tx prints a
    // broken line and a forged glyph 2 before the real one.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(
        face(font(QStringLiteral("forged_glyphname.otf")), QStringLiteral("ForgedName-Regular")));
    QVERIFY(r && r->isSupportedFont);
    QCOMPARE(r->FaceGlyphCount, 4);
    const GlyphBuildResult glyphs = buildGlyphs(*r);
    QCOMPARE(glyphs.outcome, GlyphBuildResult::Outcome::RunFailed);
    QCOMPARE(glyphs.failedRun, std::optional<GlyphRun>(GlyphRun::AfmMtx));
    QCOMPARE(glyphs.alertExplanation(), QStringLiteral("error 01"));
    QCOMPARE(glyphs.table.glyphCount(), 0);
    QVERIFY(!glyphs.detail.isEmpty());
    QVERIFY(glyphs.statusText().contains(glyphs.detail));
}

void TestHostileFonts::zeroGlyphs()
{
    const FontRecordPtr r = FontRecordBuilder::makeRecord(
        face(font(QStringLiteral("zero_glyphs.ttf")), QStringLiteral("ZeroGlyphs-Regular")));
    QVERIFY(r && r->isSupportedFont);
    QCOMPARE(r->FaceGlyphCount, 0);
    const GlyphBuildResult glyphs = buildGlyphs(*r);
    QCOMPARE(glyphs.outcome, GlyphBuildResult::Outcome::NoGlyphs);
    QVERIFY(glyphs.alertExplanation().isEmpty());
    // No alert, but the window has a sentence to show where the list is empty.
    QVERIFY(!glyphs.statusText().isEmpty());
}

void TestHostileFonts::versionReadWhole()
{
    const FontRecordPtr r = FontRecordBuilder::makeRecord(
        face(font(QStringLiteral("version_gt.ttf")), QStringLiteral("VersionGt-Regular")));
    QVERIFY(r);
    QCOMPARE(r->FontVersion, QStringLiteral("Version 1>2 <b>"));

    // A record line inside another record's value is no record.
    const QString dump = QStringLiteral(
        "[ 0]={ 1, 0,   0,   1,  30,0000} [0000]=<x{ 1, 0,   0,   5} [0]=<Forged>>\n"
        "[ 1]={ 3, 1, 409,   5,  22,0067} [0067]=<Version 3>\n");
    QCOMPARE(RecordDump::readFontVersion(dump), QStringLiteral("Version 3"));
}

void TestHostileFonts::sharedPostScriptName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("glyphs");
    QTest::newRow("member 0") << 0 << "Version 1.000" << 2;
    QTest::newRow("member 1") << 1 << "Version 2.000" << 3;
}

void TestHostileFonts::sharedPostScriptName()
{
    QFETCH(int, index);
    QFETCH(QString, version);
    QFETCH(int, glyphs);
    const FontRecordPtr r =
        FontRecordBuilder::makeRecord(face(font(QStringLiteral("same_ps.ttc")), QStringLiteral("Same-Regular"), index));
    QVERIFY(r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QCOMPARE(r->TTC_Index, index);
    QCOMPARE(r->FontVersion, version);
    QCOMPARE(r->TotalGlyphs, QString::number(glyphs));
}

void TestHostileFonts::reasonOfARun_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("options"); // the font's path follows
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // %1: the font's path
    QTest::newRow("no font: spot's one ignored warning")
        << "spot" << QStringList{"-t", "head"} << "no_font.ttf" << "spot [WARNING]: bad file [%1] (ignored)";
    QTest::newRow("no font: tx's line before its closing one")
        << "tx" << QStringList{"-0"} << "no_font.ttf" << "tx: bad font file: %1";
    // Out-of-order warnings on both sides of the one that names the cause.
    QTest::newRow("head missing: spot") << "spot" << QStringList{"-t", "head"} << "head_missing.ttf"
                                        << "spot [WARNING]: sfnt can't read head because table missing";
    QTest::newRow("head missing: tx") << "tx" << QStringList{"-0"} << "head_missing.ttf"
                                      << "tx: (ttr) head table missing";
    QTest::newRow("name table past the end: the fatal line after the warnings")
        << "spot" << QStringList{"-t", "name=3"} << "name_out_of_order.ttf"
        << "spot [FATAL]: file error <premature EOF> [%1]";
    QTest::newRow("ignored /BlueScale, then no cmap")
        << "tx" << QStringList{"-0"} << "bluescale_nocmap.otf" << "tx: OTF: can't find cmap";
}

void TestHostileFonts::reasonOfARun()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, options);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const QString program = FontRecordBuilder::GetCommandPath(tool);
    QVERIFY2(!program.isEmpty(), qPrintable(tool));
    const ToolRunResult run = ToolRunner().run(ToolCommand{program, options << font(file)});
    QVERIFY(run.finished());
    QCOMPARE(run.describeFailure(), reason.contains(QStringLiteral("%1")) ? reason.arg(font(file)) : reason);
}

void TestHostileFonts::failureDetails_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ps");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("detail"); // %1: the font's path
    // tx names the file first, then says what is wrong.
    QTest::newRow("truncated") << "trunc.ttf" << "DejaVuSans" << int(FontBuildStep::ContainerTest)
                               << "tx: (ttr) can't read source stream";
    QTest::newRow("suitcase without fonts") << "nosfnt.dfont" << "FixTTCOne-Regular" << int(FontBuildStep::Head)
                                            << "the suitcase holds no sfnt resource";
    // The container test's exit code 1 is no failure (a collection's test
    // exits 1); the head run's one ignored warning then says why.
    QTest::newRow("no font") << "no_font.ttf" << "NoFont-Regular" << int(FontBuildStep::Head)
                             << "spot [WARNING]: bad file [%1] (ignored)";
    // The line that ended the run, not a warning printed before it.
    QTest::newRow("ignored /BlueScale, then no cmap") << "bluescale_nocmap.otf" << "BlueNoCmap-Regular"
                                                      << int(FontBuildStep::TxDump) << "tx: OTF: can't find cmap";
    QTest::newRow("tables out of order, then a name table past the end")
        << "name_out_of_order.ttf" << "NameOutOfOrder-Regular" << int(FontBuildStep::Name)
        << "spot [FATAL]: file error <premature EOF> [%1]";
}

void TestHostileFonts::failureDetails()
{
    QFETCH(QString, file);
    QFETCH(QString, ps);
    QFETCH(int, step);
    QFETCH(QString, detail);
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(font(file), ps));
    QVERIFY(r);
    QCOMPARE(int(r->buildStep), step);
    QCOMPARE(r->isSupportedFont, FontRecordBuilder::leavesFaceRead(r->buildStatus, r->buildStep));
    QCOMPARE(r->buildDetail, detail.contains(QStringLiteral("%1")) ? detail.arg(font(file)) : detail);
}

void TestHostileFonts::unreadableFile()
{
    if (::geteuid() == 0) {
        // Root reads every file: the case runs again as an unprivileged user.
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("unreadableFile")});
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(77);
        });
        child.start();
        if (!child.waitForStarted(-1))
            QSKIP("the test program cannot be started as an unprivileged user");
        // The child's own watchdog ends it if it hangs.
        QVERIFY(child.waitForFinished(-1));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        if (child.exitCode() == 77 || output.contains("error while loading shared libraries"))
            QSKIP("the test program cannot run as an unprivileged user here");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestHostileFonts::unreadableFile()"), output.constData());
        return;
    }
    const QString path = font(QStringLiteral("unreadable.ttf"));
    QVERIFY(QFile::copy(font(QStringLiteral("version_gt.ttf")), path));
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user reads files that deny reading");
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(path, QStringLiteral("VersionGt-Regular")));
    QVERIFY(r && !r->isSupportedFont);
    QCOMPARE(r->buildStatus, FontBuildStatus::ContainerUnreadable);
    QCOMPARE(r->buildStep, FontBuildStep::FileCheck);
    // What the system says, not the tools' "bad file [...] (ignored)".
    QCOMPARE(r->buildDetail, probe.errorString());
    QVERIFY2(r->buildDetail.contains(QStringLiteral("Permission denied")), qPrintable(r->buildDetail));
}

void TestHostileFonts::kindOfAnUnreadFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("file"); // the source's copy under this name
    QTest::addColumn<QString>("ps");
    QTest::addColumn<QString>("kind");
    // A suitcase's resource header begins 00 00 01 00, as a Windows icon does.
    QTest::newRow("suitcase without fonts") << "nosfnt.dfont" << "nosfnt.dfont" << "FixTTCOne-Regular"
                                            << "Macintosh font suitcase";
    QTest::newRow("suitcase read as one, named without a suffix")
        << "two_noname.dfont" << "two_noname" << "Missing-Regular" << "Macintosh font suitcase";
    QTest::newRow("suitcase named .otf") << "nosfnt.dfont" << "nosfnt.otf" << "FixTTCOne-Regular"
                                         << "OpenType font";
    QTest::newRow("suitcase named .otc") << "nosfnt.dfont" << "nosfnt.otc" << "FixTTCOne-Regular"
                                         << "Font collection";
}

void TestHostileFonts::kindOfAnUnreadFile()
{
    QFETCH(QString, source);
    QFETCH(QString, file);
    QFETCH(QString, ps);
    QFETCH(QString, kind);
    if (file != source)
        QVERIFY(QFile::copy(font(source), font(file)));
    const std::atomic<bool> never{false};
    const FontBuildResultPtr built =
        FontBuildJob::build(face(font(file), ps), FontBuildJob::Options(),
                            FontBuildJob::standardRecordBuilder({}), runToolCancellable, never);
    QVERIFY(built && built->record);
    QVERIFY(!built->record->isSupportedFont);
    QCOMPARE(built->record->FontType, kind);
}

void TestHostileFonts::failedRunIsExplained_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ps");
    // The run a fake tool answers instead of the real one: tool, arguments,
    // exit code (-2: it crashes) and output. No tool: the real tools.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("match");
    QTest::addColumn<int>("fakeExit");
    QTest::addColumn<QByteArray>("fakeOut");
    QTest::addColumn<QString>("account"); // the first line
    QTest::addColumn<bool>("versionShown");
    QTest::addColumn<QString>("how");     // %1: the font's path
    const QString name = QStringLiteral("The name run failed; the version and the total glyph count are missing, "
                                        "and the font type is taken from the file's kind.");
    const QString dump = QStringLiteral("The font dump failed; the total glyph count is missing, and the font type "
                                        "is taken from the file's kind.");
    const QString nameRun = QStringLiteral("* -t name=3 *");
    QTest::newRow("name run: exit code") << "version_gt.ttf" << "VersionGt-Regular" << "spot" << nameRun << 1
                                         << QByteArray() << name << false << "exit code 1";
    QTest::newRow("name run: crash") << "version_gt.ttf" << "VersionGt-Regular" << "spot" << nameRun << -2
                                     << QByteArray() << name << false << "the tool crashed";
    QTest::newRow("name run: table past the end")
        << "name_out_of_order.ttf" << "NameOutOfOrder-Regular" << QString() << QString() << 0 << QByteArray() << name
        << false << "spot [FATAL]: file error <premature EOF> [%1]";
    // tx's count against the face's own: the dump is not believed.
    QTest::newRow("font dump: another count")
        << "version_gt.ttf" << "VersionGt-Regular" << "tx" << "* -0 *" << 0
        << QByteArray("sup.srcFontType     TrueType\nsup.UnitsPerEm      1000\nsup.nGlyphs         99\n") << dump
        << true << "tx counts 99 glyphs, the font's maxp table 2";
}

void TestHostileFonts::failedRunIsExplained()
{
    QFETCH(QString, file);
    QFETCH(QString, ps);
    QFETCH(QString, tool);
    QFETCH(QString, match);
    QFETCH(int, fakeExit);
    QFETCH(QByteArray, fakeOut);
    QFETCH(QString, account);
    QFETCH(bool, versionShown);
    QFETCH(QString, how);
    // Built as the window gets it: the account says which run failed and
    // how, and names only what the information panel leaves empty.
    FakeFontTools fake;
    FontBuildJob::Options options;
    if (!tool.isEmpty()) {
        fake.answer(tool, match, std::max(fakeExit, 0), fakeOut, {},
                    fakeExit == -2 ? FakeFontTools::Mode::Crash : FakeFontTools::Mode::Answer);
        options.record.lookup.dataFolders = {fake.folder()};
    }
    const std::atomic<bool> never{false};
    const FontBuildResultPtr built = FontBuildJob::build(
        face(font(file), ps), options, FontBuildJob::standardRecordBuilder(options.record), runToolCancellable, never);
    QVERIFY(built && built->record);
    const FontRecord &r = *built->record;
    QVERIFY(r.isSupportedFont);
    QCOMPARE(r.buildStatus, FontBuildStatus::RunFailed);
    QCOMPARE(FontRecordBuilder::buildAccount(r),
             account + u'\n' + (how.contains(QStringLiteral("%1")) ? how.arg(font(file)) : how));
    const QStringList panel = fontInfoText(r).split(u'\n');
    QCOMPARE(panel.contains(QStringLiteral("Version: ")), !versionShown);
    QVERIFY(panel.contains(QStringLiteral("Total Glyphs: ")));
    QVERIFY2(panel.contains(QStringLiteral("FontType: TrueType font")), qPrintable(panel.join(u'|')));
    // Beside it, the glyph list of the face.
    QVERIFY(built->glyphBuildRan);
    QCOMPARE(built->glyphs.outcome, GlyphBuildResult::Outcome::Complete);
    QCOMPARE(built->glyphs.table.glyphCount(), 2);
}

void TestHostileFonts::reasonTheUserSees_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ps");
    QTest::addColumn<QString>("explanation"); // the glyph list's alert; empty: the record stopped short
    QTest::addColumn<QString>("reason");      // the last line the user reads; %1: the font's path
    QTest::addColumn<bool>("flood");          // the listing is split, and a range prints past the kept amount
    // tx says what is wrong with which glyph, then closes with a summary.
    QTest::newRow("operand stack overflow") << "stack_overflow.otf" << "StackOverflow-Regular" << "error 01"
                                            << "tx: (cfr) (t2c) operand stack overflow <A>" << false;
    // ... after the depth it reached, which is no reason.
    QTest::newRow("deep subroutines") << "deep_subrs.otf" << "DeepSubrs-Regular" << "error 01"
                                      << "tx: (cfr) (t2c) subr recursion level limit exceeded <A>" << false;
    QTest::newRow("looping subroutine") << "looping_subrs.otf" << "LoopingSubrs-Regular" << "error 01"
                                        << "tx: (cfr) (t2c) subr recursion level limit exceeded <A>" << false;
    QTest::newRow("empty charstring") << "empty_charstring.otf" << "EmptyCharstring-Regular" << "error 01"
                                      << "tx: (cfr) (t2c) source stream error <space>" << false;
    QTest::newRow("CID-keyed: the glyph by its CID") << "cid_empty.otf" << "CidEmpty-Regular" << "error 01"
                                                     << "tx: (cfr) (t2c) source stream error <cid-2>" << false;
    // The first range fails on glyph A; the other lists glyphs whose hint
    // masks tx corrects, a line each, far past what is kept.
    QTest::newRow("the listing's ranges flood after the reason")
        << "hint_flood.otf" << "HintFlood-Regular" << "error 01" << "tx: (cfr) (t2c) operand stack overflow <A>"
        << true;
    // The range that fails corrects thousands of hint masks first, a line
    // each, and says why last.
    QTest::newRow("a flood before the reason")
        << "late_fail.otf" << "LateFail-Regular" << "error 01" << "tx: (cfr) (t2c) operand stack overflow <A>"
        << true;
    // spot warns that the tables are out of order before and after it.
    QTest::newRow("head missing") << "head_missing.otf" << "HeadMissingCff-Regular" << QString()
                                  << "spot [WARNING]: sfnt can't read head because table missing" << false;
    QTest::newRow("no font") << "no_font.ttf" << "NoFont-Regular" << QString()
                             << "spot [WARNING]: bad file [%1] (ignored)" << false;
}

void TestHostileFonts::reasonTheUserSees()
{
    QFETCH(QString, file);
    QFETCH(QString, ps);
    QFETCH(QString, explanation);
    QFETCH(QString, reason);
    QFETCH(bool, flood);
    // Two tool processes at a time, and tx starts taken to cost nothing:
    // a listing of thousands of glyphs is split over ranges, a few glyphs
    // are listed in one run.
    FontBuildJob::Options options;
    options.parts = 2;
    options.assumedStartMs = 0;
    // Whether a run's standard error reached the bound of what is kept.
    std::atomic<bool> flooded{false};
    const ToolExecutor executor = [&](const ToolCommand &command, const RunLimits &limits,
                                      const std::atomic<bool> &cancel) {
        RawToolRun raw = runToolCancellable(command, limits, cancel);
        if (raw.stdErr.size() > kKeptErrorOutput - 1024)
            flooded = true;
        return raw;
    };
    const std::atomic<bool> never{false};
    const FontBuildResultPtr built = FontBuildJob::build(face(font(file), ps), options,
                                                         FontBuildJob::standardRecordBuilder(options.record),
                                                         executor, never);
    QVERIFY(built && built->record);
    QCOMPARE(built->mtxRanges() > 1, flood);
    QCOMPARE(flooded.load(), flood);
    // What the window shows: the glyph list's alert, or the account of the
    // record that stopped short.
    QString told;
    if (explanation.isEmpty()) {
        QVERIFY(!built->glyphBuildRan);
        told = FontRecordBuilder::buildAccount(*built->record);
    } else {
        QVERIFY(built->glyphBuildRan);
        const FontRecordBuilder::BuildAlert alert = glyphBuildAlert(built->glyphs);
        QVERIFY2(alert.explanation.startsWith(explanation + u'\n'), qPrintable(alert.explanation));
        told = alert.explanation;
    }
    QCOMPARE(told.section(u'\n', -1), reason.contains(QStringLiteral("%1")) ? reason.arg(font(file)) : reason);
}

void TestHostileFonts::runawayOutputIsCapped()
{
    // A 1 KB font whose cmap group ends at 0xFFFFFFFF: spot prints its code
    // points without end.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(
        face(font(QStringLiteral("runaway_cmap.ttf")), QStringLiteral("Runaway-Regular")));
    QVERIFY(r && r->isSupportedFont);

    // The run is stopped at the cap, and nothing of it is held.
    RunLimits limits;
    limits.outputCap = glyphRunOutputCap(GlyphRun::Cmap, int(r->FaceGlyphCount));
    const std::atomic<bool> never{false};
    const RawToolRun raw = runToolCancellable(r->command_cmap, limits, never);
    QCOMPARE(raw.ending, ToolRunResult::Ending::OutputCapped);
    QVERIFY(raw.stdOut.isEmpty());
    QVERIFY(raw.stdErr.size() <= kKeptErrorOutput);

    const GlyphBuildResult glyphs = buildGlyphs(*r);
    QCOMPARE(glyphs.outcome, GlyphBuildResult::Outcome::RunFailed);
    QCOMPARE(glyphs.alertExplanation(), QStringLiteral("error 05"));

    // Whatever the face, no run may hold more than a few tens of MB.
    for (GlyphRun run : {GlyphRun::AfmMtx, GlyphRun::Cmap, GlyphRun::Hmtx, GlyphRun::Vmtx, GlyphRun::VORG})
        QVERIFY(glyphRunOutputCap(run, -1) <= 64LL * 1024 * 1024);
    QVERIFY(OutputCaps::forRecordRun(1024) <= 16LL * 1024 * 1024);
}

void TestHostileFonts::warningsDoNotCountAsOutput()
{
    // tx lists both glyphs and exits 0, with 3 MB of "(ttr) encoding for
    // nonexistent glyph (ignored)" on standard error: far past the listing's
    // cap for two glyphs, yet no reason to refuse the listing.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(
        face(font(QStringLiteral("warning_flood.ttf")), QStringLiteral("WarningFlood-Regular")));
    QVERIFY(r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    const GlyphBuildResult glyphs = buildGlyphs(*r);
    QCOMPARE(glyphs.outcome, GlyphBuildResult::Outcome::Complete);
    QVERIFY(glyphs.alertExplanation().isEmpty());
    QCOMPARE(glyphs.GID_LastIndex.value_or(-9), 1);
    QCOMPARE(glyphs.table.arr_Name, (QStringList{".notdef", "A"}));
}

QTEST_GUILESS_MAIN(TestHostileFonts)
#include "tst_hostilefonts.moc"
