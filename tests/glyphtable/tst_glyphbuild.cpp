// The glyph-table build: the order of the runs, their failures and alerts,
// the values written back into the record, and whole builds with the real
// tools checked against values read independently with fontTools.

#include "glyphtable/glyphbuild.h"
#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphnumbers.h"
#include "helpers/alertsink.h"
#include "support/glyphtesttools.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace GlyphTestTools;

namespace {

// A record as the builder leaves a supported face, for the fields the build
// reads; everything it writes back keeps a new record's value.
FontRecord supportedRecord()
{
    // RealUPM and RealTypoAscender are the fields the build reads; the 880 comes back as EmboxTop
    // in completeCanned, with OS/2.TypoAscender as its reason.
    FontRecord ft;
    ft.isSupportedFont = true;
    ft.RealUPM = "1000";
    ft.RealTypoAscender = "880";
    return ft;
}

// What the window would show of the builds made while it lives; the builder
// itself shows nothing (a sink catches anything it would).
struct Alerts
{
    // buildInto, a free function, reaches the live instance through this pointer; a second Alerts
    // would take it over and clear it on destruction, so only one should live at a time.
    static inline Alerts *current = nullptr;
    QStringList said;
    AlertSink::Sink previous;
    Alerts()
    {
        current = this;
        // Anything the builder sends through the sink is kept with a "sink: " prefix, so a test
        // expecting only the build's alert fails if the builder shows something itself; install
        // hands back the sink it replaces, restored in the destructor.
        previous = AlertSink::install([this](const QString &m, const QString &e) { said << "sink: " + m + " / " + e; });
    }
    ~Alerts()
    {
        AlertSink::install(previous);
        current = nullptr;
    }
};

// Canned outputs of the name-keyed font with vmtx and VORG; `failing` fails.
struct CannedRunner
{
    // The run that fails, or none; made lists every call in order, so a test can count the runs
    // made up to a failure.
    std::optional<GlyphRun> failing;
    QList<GlyphRun> made;
    GlyphRunOutput operator()(GlyphRun run)
    {
        made << run;
        // The failed output still carries standard output text, so the build must go by the
        // failure flag, not by empty text.
        if (failing && *failing == run)
            return {false, QStringLiteral("partial output [0]={1,1}"), QStringLiteral("tx: the canned failure")};
        switch (run) {
        case GlyphRun::AfmMtx: return {true, readFixture("namekeyed_vorg.mtx.txt"), {}};
        case GlyphRun::Cmap: return {true, readFixture("namekeyed_vorg.cmap.txt"), {}};
        case GlyphRun::Hmtx: return {true, readFixture("namekeyed_vorg.hmtx.txt"), {}};
        case GlyphRun::Vmtx: return {true, readFixture("namekeyed_vorg.vmtx.txt"), {}};
        case GlyphRun::VORG: return {true, readFixture("namekeyed_vorg.VORG.txt"), {}};
        }
        // Reached only for a value outside the five runs.
        return {};
    }
};

// Builds through the window's steps: build, install, write back.
bool buildInto(FontRecord &ft, const GlyphRunner &runner, GlyphListModel &model)
{
    // Write-back comes before the move into the model, since applyGlyphBuild takes the result by
    // move; the return value is applyGlyphBuild's, false in every failure test here.
    const GlyphBuildInput in = glyphBuildInputFromRecord(ft);
    GlyphBuildResult result = buildGlyphTable(in, runner);
    writeGlyphBuildToRecord(result, ft);
    const FontRecordBuilder::BuildAlert alert = glyphBuildAlert(result);
    // A build alert is recorded as message / explanation only while an Alerts lives; without one
    // it is dropped.
    if (!alert.isEmpty() && Alerts::current)
        Alerts::current->said << alert.message + " / " + alert.explanation;
    return applyGlyphBuild(std::move(result), model);
}

// Rows of an expected-values file: gid, name, box, widths, tsb, VORG, code points.
QList<QStringList> expectedRows(const QString &name)
{
    QList<QStringList> rows;
    // SkipEmptyParts drops the empty piece after a final newline, so no row of one empty field
    // reaches e[0].
    for (const QString &line : readFixture(name).split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u'\t');
    return rows;
}

// Only GIDs listed in the file are checked, column by column in the file's order; hasGID comes
// first because a failed QtTest check returns from this helper before the arrays are indexed with
// g.
void compareWithExpected(const GlyphTable &t, const QString &expectedFile)
{
    for (const QStringList &e : expectedRows(expectedFile)) {
        const int g = e[0].toInt();
        QVERIFY2(t.hasGID(g), qPrintable(e[0]));
        const QStringList actual{QString::number(g), t.arr_Name[g], t.arr_xMin[g], t.arr_yMin[g],
                                 t.arr_xMax[g], t.arr_yMax[g], t.arr_advanceWidth[g], t.arr_advanceHeight[g],
                                 t.arr_vmtxTSB[g], t.arr_VORG[g], t.arr_codepoint[g]};
        QCOMPARE(actual, e);
    }
}

} // namespace

class TestGlyphBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void failures_data();
    void failures();
    void completeCanned();
    void noGlyphLine();
    void withoutVmtx();

    void toolFailures_data();
    void toolFailures();
    void tinyFonts_data();
    void tinyFonts();
    void dejaVuSans();
    void notoSansCJKFace0();

private:
    // Holds the tiny fonts made in initTestCase and the stub scripts of toolFailures for the whole
    // test run.
    QTemporaryDir m_dir;
};

// If the fonts cannot be made here, QtTest runs none of the test functions.
void TestGlyphBuild::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(makeTinyFonts(m_dir.path()));
}

// runsMade counts the calls up to and including the failing one in the build's run order;
// supported is false only in the vmtx row, the one failure here that clears isSupportedFont. The
// error numbers do not follow that order: cmap, the second run, is error 05.
void TestGlyphBuild::failures_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<int>("runsMade");
    QTest::addColumn<bool>("supported");
    // The error number, then the run and the runner's reason for the user.
    QTest::newRow("tx -mtx") << int(GlyphRun::AfmMtx)
                             << "error 01\n\nThe glyph names and boxes could not be read.\ntx: the canned failure" << 1
                             << true;
    QTest::newRow("cmap") << int(GlyphRun::Cmap) << "error 05\n\nThe code points could not be read.\ntx: the canned failure"
                          << 2 << true;
    QTest::newRow("hmtx") << int(GlyphRun::Hmtx)
                          << "error 02\n\nThe advance widths could not be read.\ntx: the canned failure" << 3 << true;
    QTest::newRow("vmtx") << int(GlyphRun::Vmtx)
                          << "error 03\n\nThe vertical metrics could not be read.\ntx: the canned failure" << 4 << false;
    QTest::newRow("VORG") << int(GlyphRun::VORG)
                          << "error 04\n\nThe vertical origins could not be read.\ntx: the canned failure" << 5 << true;
}

void TestGlyphBuild::failures()
{
    QFETCH(int, failing);
    QFETCH(QString, explanation);
    QFETCH(int, runsMade);
    QFETCH(bool, supported);

    Alerts alerts;
    GlyphTable table;
    GlyphListModel model(&table);
    // A table and rows from an earlier build must not survive a failure.
    table.resizeAll(9);
    // The model gets nine rows here, so a row count of 0 afterwards shows the failed build cleared
    // them.
    model.setRowsToAllGlyphs();
    FontRecord ft = supportedRecord();
    ft.has_vmtx = ft.has_VORG = true;
    // std::ref keeps the runner pointing at this CannedRunner, so the calls land in canned.made
    // rather than in a copy's list.
    CannedRunner canned{GlyphRun(failing), {}};
    QVERIFY(!buildInto(ft, std::ref(canned), model));

    QCOMPARE(canned.made.size(), runsMade); // no run after the failed one
    // Exactly one alert, from glyphBuildAlert, and nothing through the sink.
    QCOMPARE(alerts.said, QStringList{"This font is not supported. All information is not acquired. / " + explanation});
    QVERIFY(table.isEmpty());
    QCOMPARE(table.arr_checkbox.size(), 0);
    QCOMPARE(model.rowCount(), 0);
    // -1 is the last GID of a face with no table; isEmptyVORG and the embox fields keep a new
    // record's values.
    QCOMPARE(ft.GID_LastIndex, -1);
    QCOMPARE(ft.isSupportedFont, supported);
    QCOMPARE(ft.isEmptyVORG, false);
    QCOMPARE(ft.EmboxTop, QString());
    QCOMPARE(ft.EmboxTop_reason, QString());
}

// The fixtures describe four glyphs, GIDs 0 to 3, so GID_LastIndex is 3; all five runs are made
// because the record has both vmtx and VORG.
void TestGlyphBuild::completeCanned()
{
    Alerts alerts;
    GlyphTable table;
    GlyphListModel model(&table);
    FontRecord ft = supportedRecord();
    ft.has_vmtx = ft.has_VORG = true;
    CannedRunner canned;
    const quint64 before = table.generation;
    QVERIFY(buildInto(ft, std::ref(canned), model));
    QVERIFY(alerts.said.isEmpty());
    QCOMPARE(canned.made, (QList<GlyphRun>{GlyphRun::AfmMtx, GlyphRun::Cmap, GlyphRun::Hmtx, GlyphRun::Vmtx,
                                           GlyphRun::VORG}));
    QCOMPARE(ft.GID_LastIndex, 3);
    QVERIFY(ft.isSupportedFont);
    QCOMPARE(ft.isEmptyVORG, false);
    // EmboxTop is RealTypoAscender's 880, with that field named as the reason.
    QCOMPARE(ft.EmboxTop, QStringLiteral("880"));
    QCOMPARE(ft.EmboxTop_reason, QStringLiteral("OS/2.TypoAscender"));
    QCOMPARE(table.arr_VORG, (QStringList{"", "", "800", "870"}));
    QCOMPARE(table.arr_codepoint, (QStringList{"", "U+0020", "U+4E00", "U+4E01"}));
    QCOMPARE(table.arr_checkbox, QStringList(4, QString()));
    // generation must rise when the new table is installed.
    QVERIFY(table.generation > before);
}

// The listing has its header line and no glyph line: the build stops after the first run and fails
// without any alert, unlike a tool failure.
void TestGlyphBuild::noGlyphLine()
{
    Alerts alerts;
    GlyphTable table;
    GlyphListModel model(&table);
    FontRecord ft = supportedRecord();
    int calls = 0;
    auto runner = [&](GlyphRun) {
        ++calls;
        return GlyphRunOutput{true, QStringLiteral("### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n"), {}};
    };
    QVERIFY(!buildInto(ft, runner, model));
    QCOMPARE(calls, 1);
    QVERIFY(alerts.said.isEmpty());
    QCOMPARE(ft.GID_LastIndex, -1);
    QVERIFY(table.isEmpty());
}

void TestGlyphBuild::withoutVmtx()
{
    // has_VORG without has_vmtx: neither vertical run is made.
    GlyphTable table;
    GlyphListModel model(&table);
    FontRecord ft = supportedRecord();
    ft.has_VORG = true;
    CannedRunner canned;
    QVERIFY(buildInto(ft, std::ref(canned), model));
    // Three runs: names and boxes, cmap and hmtx; both vertical columns stay empty for all four
    // glyphs.
    QCOMPARE(canned.made.size(), 3);
    QCOMPARE(table.arr_advanceHeight, QStringList(4, QString()));
    QCOMPARE(table.arr_VORG, QStringList(4, QString()));
    QCOMPARE(ft.EmboxTop, QString());
    QCOMPARE(ft.EmboxTop_reason, QString());
}

// Four stubs times three runs make twelve rows, named by the stub and the first eight characters
// of the explanation, as in "exit1 at error 01"; each explanation ends with the runner's words for
// how the tool failed.
void TestGlyphBuild::toolFailures_data()
{
    QTest::addColumn<QString>("stub");
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("explanation");
    // Stub tools: each prints something on standard output first, so a
    // failure is never mistaken for an empty success. The alert says which
    // run failed and how.
    const QList<QPair<QString, QString>> stubs{{"exit1", "exit code 1"},
                                               {"segv", "the tool crashed"},
                                               {"missing", "the tool could not be started"},
                                               {"timeout", "the tool did not finish in time"}};
    const QList<QPair<GlyphRun, QString>> runs{
        {GlyphRun::AfmMtx, "error 01\n\nThe glyph names and boxes could not be read.\n"},
        {GlyphRun::Cmap, "error 05\n\nThe code points could not be read.\n"},
        {GlyphRun::Hmtx, "error 02\n\nThe advance widths could not be read.\n"}};
    for (const auto &[stub, how] : stubs)
        for (const auto &[run, explanation] : runs)
            QTest::addRow("%s at %s", qPrintable(stub), qPrintable(explanation.left(8)))
                << stub << int(run) << explanation + how;
}

void TestGlyphBuild::toolFailures()
{
    QFETCH(QString, stub);
    QFETCH(int, failing);
    QFETCH(QString, explanation);

    const QString stubDir = m_dir.filePath("stubs");
    QDir().mkpath(stubDir);
    // "missing" has no script, so its path names no file and the program cannot be started.
    const QMap<QString, QString> scripts{
        {"exit1", "echo 'glyph[0] {A,-,1,{1,2,3,4}}'\nexit 1\n"},
        {"segv", "echo 'glyph[0] {A,-,1,{1,2,3,4}}'\nkill -SEGV $$\n"},
        {"timeout", "echo 'glyph[0] {A,-,1,{1,2,3,4}}'\nexec sleep 60\n"},
    };
    for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) {
        QFile f(stubDir + "/" + it.key());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + it.value().toUtf8());
        f.close();
        // Owner-executable, so the system can run the script through its #!/bin/sh line.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A real record of the tiny name-keyed font, so the runs before the failing one use the real
    // tools.
    const FontRecordPtr record = recordOf(fileFace(m_dir.filePath("namekeyed_vorg.otf"), "NameKeyedVorg"));
    QVERIFY(record && record->isSupportedFont);
    FontRecord &ft = *record;
    // failing indexes this array directly, so its order must match the numbers of AfmMtx, Cmap and
    // Hmtx.
    ToolCommand *commands[] = {&ft.command_afm_mtx, &ft.command_cmap, &ft.command_hmtx};
    commands[failing]->program = stubDir + "/" + stub;

    Alerts alerts;
    GlyphTable table;
    GlyphListModel model(&table);
    QList<GlyphRun> made;
    // Only the stub that hangs meets a short limit: the real runs before it
    // keep the program's own, so a busy machine cannot end one of them first.
    const GlyphRunner tools = glyphRunnerForRecord(ft, ToolRunner());
    // The timeout stub replaces its shell with sleep 60 through exec, so the process this
    // one-second limit ends is the sleep itself.
    const GlyphRunner hanging = glyphRunnerForRecord(ft, ToolRunner(std::chrono::seconds(1)));
    auto counting = [&](GlyphRun run) {
        made << run;
        return stub == "timeout" && int(run) == failing ? hanging(run) : tools(run);
    };
    QVERIFY(!buildInto(ft, counting, model));
    // Each run is counted before it is made, so failing + 1 calls means the failing run was the
    // last.
    QCOMPARE(made.size(), failing + 1); // nothing runs after the failed run
    QCOMPARE(alerts.said, QStringList{"This font is not supported. All information is not acquired. / " + explanation});
    QVERIFY(table.isEmpty());
    QCOMPARE(ft.GID_LastIndex, -1);
}

// The oddnames row has names with a comma, a quote and a space, a glyph with two code points and
// one with none; the last row forces has_VORG on a font without VORG, where the VORG run succeeds
// listing nothing and isEmptyVORG becomes true.
void TestGlyphBuild::tinyFonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<bool>("has_vmtx");
    QTest::addColumn<bool>("has_VORG");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("widths");
    QTest::addColumn<QStringList>("codepoints");
    QTest::addColumn<QStringList>("vorg");
    QTest::addColumn<bool>("emptyVORG");
    QTest::addColumn<QString>("emboxTop");

    const QStringList nk{".notdef", "space", "uni4E00", "uni4E01"};
    const QStringList nkCodes{"", "U+0020", "U+4E00", "U+4E01"};
    QTest::newRow("TrueType without vmtx")
        << "oddnames.ttf" << "Oddnames-Regular" << false << false << QStringList{".notdef", "space", "A", "a,b", "q\"t", "B", "x y"}
        << QStringList{"600", "250", "600", "500", "500", "500", "500"}
        << QStringList{"", "U+0020", "U+0041,U+0061", "U+0042", "", "U+1F600", "U+0043"} << QStringList(7, QString())
        << false << QString();
    QTest::newRow("name-keyed CFF with VORG") << "namekeyed_vorg.otf" << "NameKeyedVorg" << true << true << nk
                                              << QStringList(4, "1000") << nkCodes
                                              << QStringList{"", "", "800", "870"} << false << "880";
    // GID 2 still gets 800 with no VORG table: the simulated origins of the row's name.
    QTest::newRow("vmtx without VORG: simulated origins") << "namekeyed_novorg.otf" << "NameKeyedVorg" << true << false << nk
                                                          << QStringList(4, "1000") << nkCodes
                                                          << QStringList{"", "", "800", ""} << false << "880";
    // spot reports the missing table on standard error and exits 0.
    QTest::newRow("VORG run listing no record") << "namekeyed_novorg.otf" << "NameKeyedVorg" << true << true << nk
                                                << QStringList(4, "1000") << nkCodes
                                                << QStringList{"", "", "800", ""} << true << "880";
}

void TestGlyphBuild::tinyFonts()
{
    QFETCH(QString, font);
    QFETCH(QString, postScriptName);
    QFETCH(bool, has_vmtx);
    QFETCH(bool, has_VORG);
    QFETCH(QStringList, names);
    QFETCH(QStringList, widths);
    QFETCH(QStringList, codepoints);
    QFETCH(QStringList, vorg);
    QFETCH(bool, emptyVORG);
    QFETCH(QString, emboxTop);

    Alerts alerts;
    GlyphTable table;
    GlyphListModel model(&table);
    const FontRecordPtr record = recordOf(fileFace(m_dir.filePath(font), postScriptName));
    QVERIFY(record && record->isSupportedFont);
    FontRecord &ft = *record;
    // has_vmtx comes from the font itself and must match the row; has_VORG is then taken from the
    // row.
    QCOMPARE(ft.has_vmtx, has_vmtx);
    // The last case pretends the face has a VORG table that lists nothing.
    ft.has_VORG = has_VORG;
    QVERIFY(buildInto(ft, glyphRunnerForRecord(ft, ToolRunner()), model));
    QVERIFY(alerts.said.isEmpty());
    QCOMPARE(table.arr_Name, names);
    QCOMPARE(table.arr_advanceWidth, widths);
    QCOMPARE(table.arr_codepoint, codepoints);
    QCOMPARE(table.arr_VORG, vorg);
    QCOMPARE(ft.isEmptyVORG, emptyVORG);
    QCOMPARE(ft.EmboxTop, emboxTop);
    QCOMPARE(ft.GID_LastIndex, names.size() - 1);
}

void TestGlyphBuild::dejaVuSans()
{
    // Includes U+25BA and U+25C6, whose boxes tx gets wrong without -x, and
    // "u", whose one-point contour tx ignores.
    GlyphTable table;
    GlyphListModel model(&table);
    const FontRecordPtr record = recordOf(dejavuFace());
    QVERIFY(record && record->isSupportedFont);
    FontRecord &ft = *record;
    QVERIFY(buildInto(ft, glyphRunnerForRecord(ft, ToolRunner()), model));
    // 6252 is the last GID, so the face has 6253 glyphs; only the GIDs in the expected file are
    // compared.
    QCOMPARE(ft.GID_LastIndex, 6252);
    compareWithExpected(table, "dejavu.expected.tsv");
}

void TestGlyphBuild::notoSansCJKFace0()
{
    GlyphTable table;
    GlyphListModel model(&table);
    const FontRecordPtr record = recordOf(notoFace0());
    QVERIFY(record && record->isSupportedFont);
    FontRecord &ft = *record;
    QVERIFY(ft.isCID && ft.has_vmtx && ft.has_VORG);
    QVERIFY(buildInto(ft, glyphRunnerForRecord(ft, ToolRunner()), model));
    QCOMPARE(ft.GID_LastIndex, 65534);
    QCOMPARE(ft.EmboxTop, QStringLiteral("880"));
    // Here the embox comes from BASE rather than OS/2: the reason names BASE.horizAxis.ideo plus
    // the UPM.
    QCOMPARE(ft.EmboxTop_reason, QStringLiteral("BASE.horizAxis.ideo + UPM"));
    QVERIFY(!ft.isEmptyVORG);
    compareWithExpected(table, "noto0.expected.tsv");

    int withBox = 0, boxZero = 0;
    for (int g = 0; g < table.glyphCount(); ++g) {
        // In this CID face every glyph's name is CID+ its GID, checked for all 65535 glyphs; QFAIL
        // ends the test at the first mismatch.
        if (table.arr_Name[g] != QStringLiteral("CID+%1").arg(g))
            QFAIL(qPrintable(QStringLiteral("GID %1 named %2").arg(g).arg(table.arr_Name[g])));
        // A box counts only with all four values present; the bool adds to the int as 0 or 1.
        const bool box = !table.arr_xMin[g].isEmpty() && !table.arr_yMin[g].isEmpty()
                         && !table.arr_xMax[g].isEmpty() && !table.arr_yMax[g].isEmpty();
        withBox += box;
        boxZero += table.arr_xMin[g] == "0" && table.arr_yMin[g] == "0" && table.arr_xMax[g] == "0"
                   && table.arr_yMax[g] == "0";
        QVERIFY(!table.arr_advanceWidth[g].isEmpty());
        QVERIFY(!table.arr_advanceHeight[g].isEmpty());
    }
    // Every glyph has four box values, eleven of them all zero.
    QCOMPARE(withBox, 65535);
    QCOMPARE(boxZero, 11);
    // setRowsToAllGlyphs returns the row count, one row per glyph.
    QCOMPARE(model.setRowsToAllGlyphs(), 65535);
}

// QTEST_GUILESS_MAIN runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestGlyphBuild)
#include "tst_glyphbuild.moc"
