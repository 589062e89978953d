/*
 * Exercises FontRecordBuilder::makeRecord from end to end: it builds records for installed system
 * fonts and for small fonts that makeTestFonts writes into a temporary folder, then checks each
 * record's status, stopping step, metric strings and the spot and tx command lines it stores.
 * checkInvariants holds the rules every returned record must keep, and most tests call it before
 * their own checks. Tests that need a tool to misbehave point the build's dataFolders at a
 * FakeFontTools folder. That folder answers calls matching a pattern with a set exit code and
 * output, or with a crash or a hang, and the test then reads back the calls it logged.
 */
#include "fakefonttools.h"
#include "fontfilesupport.h"

#include "fontinfo/fontrecordbuilder.h"
#include "helpers/alertsink.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace std::chrono_literals;

namespace {

// Absolute paths to installed system fonts. notoBaseValues, toolsMissing and buildsOnWorkerThreads
// use them directly, so those tests need these fonts installed at exactly these places.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kIPA = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
const QString kNoto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

// Fixes the family and style, uses ps as the PostScript name and ps plus " display" as the display
// name, and passes the index through; unreadable checks both names against these forms.
FontFace face(const QString &path, const QString &ps, int index = 0)
{
    return FontFace{QStringLiteral("Family"), QStringLiteral("Regular"), ps, ps + QStringLiteral(" display"), path, index};
}

// Gathers the five command lines of a record in one list, so checkInvariants can test them
// together.
QList<ToolCommand> commands(const FontRecord &r)
{
    return {r.command_hmtx, r.command_vmtx, r.command_afm_mtx, r.command_VORG, r.command_cmap};
}

// Reads fixtures/fontinfo/<name>.expected as key=value lines, skipping empty lines and lines that
// start with '#'. A missing fixture aborts the whole run through qFatal rather than failing one
// row.
QMap<QString, QString> readExpected(const QString &name)
{
    QMap<QString, QString> m;
    QFile f(QStringLiteral(GLYVORA_FIXTURES "/fontinfo/") + name + QStringLiteral(".expected"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    // A trailing newline yields a last empty entry, which the isEmpty check skips.
    for (const QString &line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Splits at the first '=' only, so a value may itself hold '='.
        const qsizetype eq = line.indexOf('=');
        m.insert(line.left(eq), line.mid(eq + 1));
    }
    return m;
}

QString field(const FontRecord &r, const QString &name)
{
    // Maps each key an .expected file may hold to a pointer to the matching QString member, so
    // realFonts checks every listed key without a case written per field.
    static const QMap<QString, QString FontRecord::*> fields{
        {"NSNamePS", &FontRecord::NSNamePS},
        {"RealUPM", &FontRecord::RealUPM},
        {"RealFontBBox_xMin", &FontRecord::RealFontBBox_xMin},
        {"RealFontBBox_yMin", &FontRecord::RealFontBBox_yMin},
        {"RealFontBBox_xMax", &FontRecord::RealFontBBox_xMax},
        {"RealFontBBox_yMax", &FontRecord::RealFontBBox_yMax},
        {"RealTypoAscender", &FontRecord::RealTypoAscender},
        {"RealTypoDescender", &FontRecord::RealTypoDescender},
        {"RealxHeight", &FontRecord::RealxHeight},
        {"RealCapHeight", &FontRecord::RealCapHeight},
        {"RealWinAscent", &FontRecord::RealWinAscent},
        {"RealWinDescent", &FontRecord::RealWinDescent},
        {"RealAscender", &FontRecord::RealAscender},
        {"RealDescender", &FontRecord::RealDescender},
        {"TotalGlyphs", &FontRecord::TotalGlyphs},
        {"FontVersion", &FontRecord::FontVersion},
    };
    const auto it = fields.find(name);
    // An unknown key gives a marker string that names it, so the QCOMPARE in realFonts fails and
    // shows that key instead of the row passing quietly.
    return it == fields.end() ? QStringLiteral("<no such field %1>").arg(name) : r.*(it.value());
}

// What every record the builder hands back must satisfy.
void checkInvariants(const FontRecord &r)
{
    // A face outside a collection keeps TTC_Index at -1 and has no offset.
    if (!r.isTTC) {
        QCOMPARE(r.TTC_Index, -1);
        QVERIFY(r.TTC_Offset.isEmpty());
    }
    if (!r.isMultiple_dfont)
        QVERIFY(r.sfnt_Id.isEmpty());
    // Each has_BASE_ flag may only be set when BASE was read and the values it depends on are
    // present: ICF needs the horizontal icfb value, while Embox and romn need their value on both
    // axes.
    QVERIFY(!r.has_BASE_ICF || (r.has_BASE && !r.horizAxis_icfb.isEmpty()));
    QVERIFY(!r.has_BASE_Embox || (r.has_BASE && !r.horizAxis_ideo.isEmpty() && !r.vertAxis_ideo.isEmpty()));
    QVERIFY(!r.has_BASE_romn || (r.has_BASE && !r.horizAxis_romn.isEmpty() && !r.vertAxis_romn.isEmpty()));
    // An ROS string implies a CID-keyed font; a CID font without ROS is still allowed.
    QVERIFY(r.ROS.isEmpty() || r.isCID);
    // Every record handed back has gone through a build, whatever its outcome.
    QVERIFY(r.buildStatus != FontBuildStatus::NotBuilt);

    // The command lines are all there or none is, and they are there exactly
    // when the face was read.
    const QList<ToolCommand> cmds = commands(r);
    const bool all = std::all_of(cmds.begin(), cmds.end(), [](const ToolCommand &c) { return !c.isEmpty(); });
    const bool none = std::all_of(cmds.begin(), cmds.end(), [](const ToolCommand &c) { return c.isEmpty(); });
    QVERIFY(all || none);
    // isSupportedFont must be set on exactly the records whose command lines were filled.
    QCOMPARE(all, r.isSupportedFont);
    for (const ToolCommand &c : cmds) {
        if (!c.isEmpty()) {
            // The font file always ends the argument list, given as an absolute path.
            QCOMPARE(c.arguments.last(), QFileInfo(r.file).absoluteFilePath());
            // A member is picked by spot's -o offset option or by tx's index, so each command must
            // name one of the two.
            if (r.isTTC)
                QVERIFY(c.arguments.contains("-o" + r.TTC_Offset) || c.arguments.contains(QString::number(r.TTC_Index)));
        }
    }
    // Ties isSupportedFont to the builder's own rule of which status and step pairs leave the face
    // read; whichEndsLeaveTheFaceRead pins that rule down row by row.
    QCOMPARE(r.isSupportedFont, FontRecordBuilder::leavesFaceRead(r.buildStatus, r.buildStep));
    // Complete comes with step None, and any other status names the step where the build stopped.
    QCOMPARE(r.buildStatus == FontBuildStatus::Complete, r.buildStep == FontBuildStep::None);
}

} // namespace

// Qt Test runs the private slots as test functions in the order they are declared, and each _data
// slot feeds rows to the slot of the same name without that suffix.
class TstFontRecordBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void realFonts_data();
    void realFonts();
    void notoBaseValues();
    void tinyFonts();
    void unreadable_data();
    void unreadable();
    void awkwardPaths_data();
    void awkwardPaths();
    void noFontObject();
    void toolsMissing();
    void failureLadder_data();
    void failureLadder();
    void whichEndsLeaveTheFaceRead_data();
    void whichEndsLeaveTheFaceRead();
    void variableFontTest_data();
    void variableFontTest();
    void collectionFaces_data();
    void collectionFaces();
    void variableMember_data();
    void variableMember();
    void collectionHeader_data();
    void collectionHeader();
    void memberNameRunFails();
    void buildsOnWorkerThreads();

private:
    // Holds the fonts that makeTestFonts writes; the folder lives as long as the test object and
    // is removed with it.
    QTemporaryDir m_fonts;
    // Joins a name to that folder whether or not such a file exists, so unreadable can also build
    // the path of a missing file.
    QString font(const QString &name) const { return m_fonts.filePath(name); }
};

// Runs before every other test. If the folder or the fonts can't be made, Qt Test skips all the
// remaining tests.
void TstFontRecordBuilder::initTestCase()
{
    QVERIFY(m_fonts.isValid());
    QVERIFY(makeTestFonts(m_fonts.path()));
}

// Each row names an .expected fixture plus the values that fixture doesn't hold: the cmap subtable
// index used in the -C option, CID state, ROS, font type and whether vmtx, VORG and BASE are
// present.
void TstFontRecordBuilder::realFonts_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("cmapIndex");
    QTest::addColumn<bool>("isCID");
    QTest::addColumn<QString>("ROS");
    QTest::addColumn<QString>("FontType");
    QTest::addColumn<bool>("hasVmtx");
    QTest::addColumn<bool>("hasVORG");
    QTest::addColumn<bool>("hasBASE");

    QTest::newRow("DejaVu Sans") << "dejavusans" << "1" << false << "" << "TrueType" << false << false << false;
    QTest::newRow("IPAGothic") << "ipag" << "2" << false << "" << "TrueType" << true << false << false;
    // Ten rows cover members 0 to 9 of the collection, each read from its own notosanscjk-<i>
    // fixture; all ten share the same type and table values.
    for (int i = 0; i < 10; ++i) {
        QTest::addRow("Noto Sans CJK member %d", i)
            << QStringLiteral("notosanscjk-%1").arg(i) << "1" << true << "Adobe-Identity-0" << "CFF (cid-keyed)"
            << true << true << true;
    }
}

void TstFontRecordBuilder::realFonts()
{
    QFETCH(QString, expected);
    QFETCH(QString, cmapIndex);
    QFETCH(bool, isCID);
    QFETCH(QString, ROS);
    QFETCH(QString, FontType);
    QFETCH(bool, hasVmtx);
    QFETCH(bool, hasVORG);
    QFETCH(bool, hasBASE);

    // The fixture supplies the file path and face index as well as the expected field values.
    const QMap<QString, QString> want = readExpected(expected);
    const QString path = want.value("file");
    const int index = want.value("faceIndex").toInt();
    // The .ttc extension alone decides whether the collection fields and the -o and -i options are
    // expected.
    const bool collection = path.endsWith(".ttc");
    // Passing an alert shows that a readable face raises none.
    FontRecordBuilder::BuildAlert alert;
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(path, want.value("NSNamePS"), index), {}, &alert);
    QVERIFY(r);
    QVERIFY(alert.isEmpty());
    checkInvariants(*r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QVERIFY(r->isSupportedFont);

    // Every other fixture key goes through field(), so adding a line to an .expected file adds a
    // check without changing this code.
    for (auto it = want.begin(); it != want.end(); ++it) {
        if (it.key() == "file" || it.key() == "faceIndex")
            continue;
        QCOMPARE(field(*r, it.key()), it.value());
    }
    QCOMPARE(r->isCID, isCID);
    QCOMPARE(r->ROS, ROS);
    QCOMPARE(r->FontType, FontType);
    QCOMPARE(r->has_vmtx, hasVmtx);
    QCOMPARE(r->has_VORG, hasVORG);
    QCOMPARE(r->has_BASE, hasBASE);
    QVERIFY(!r->isVF);
    QCOMPARE(r->isTTC, collection);
    QVERIFY(!r->isMultiple_dfont);

    // With default options the commands must name the tools at these absolute paths.
    const QString spot = QStringLiteral("/usr/libexec/afdko/spot");
    const QString tx = QStringLiteral("/usr/libexec/afdko/tx");
    QStringList fs, ft;
    // For a member, spot's commands start with -o and the offset that ttcOffsets reads for that
    // index, and tx's start with -i and the index; a single font gets neither.
    if (collection) {
        QCOMPARE(r->TTC_Index, index);
        QCOMPARE(r->TTC_Offset, ttcOffsets(path).value(index));
        fs = {"-o" + r->TTC_Offset};
        ft = {"-i", QString::number(index)};
    } else {
        QCOMPARE(r->TTC_Index, -1);
    }
    QCOMPARE(r->command_hmtx, (ToolCommand{spot, fs + QStringList{"-t", "hmtx", path}}));
    QCOMPARE(r->command_vmtx, (ToolCommand{spot, fs + QStringList{"-t", "vmtx", path}}));
    QCOMPARE(r->command_VORG, (ToolCommand{spot, fs + QStringList{"-t", "VORG", path}}));
    // The row's cmapIndex lands in the option just before the path; for example, the second row
    // expects -C2.
    QCOMPARE(r->command_cmap, (ToolCommand{spot, fs + QStringList{"-t", "cmap=5", "-C" + cmapIndex, path}}));
    QCOMPARE(r->command_afm_mtx, (ToolCommand{tx, ft + QStringList{"-mtx", "-x", path}}));
}

// For member 0 of kNoto, idtp is absent on both axes, so its strings stay empty, yet all three
// has_BASE flags are set because the values they need are present.
void TstFontRecordBuilder::notoBaseValues()
{
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(kNoto, "NotoSansCJKjp-Regular", 0));
    QVERIFY(r);
    QCOMPARE(r->TTC_Offset, QStringLiteral("0x34"));
    QCOMPARE((QStringList{r->horizAxis_icfb, r->horizAxis_icft, r->horizAxis_ideo, r->horizAxis_idtp, r->horizAxis_romn}),
             (QStringList{"-74", "834", "-120", "", "0"}));
    QCOMPARE((QStringList{r->vertAxis_icfb, r->vertAxis_icft, r->vertAxis_ideo, r->vertAxis_idtp, r->vertAxis_romn}),
             (QStringList{"46", "954", "0", "", "120"}));
    QVERIFY(r->has_BASE_ICF && r->has_BASE_Embox && r->has_BASE_romn);
}

void TstFontRecordBuilder::tinyFonts()
{
    // Name-keyed CFF with vmtx, VORG, BASE of scripts hani and latn, and a
    // Latin-1 byte in its Notice that tx prints raw.
    FontRecordPtr r = FontRecordBuilder::makeRecord(face(font("cffbase.otf"), "FixCFF-Regular"));
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QCOMPARE(r->FontType, QStringLiteral("CFF (name-keyed)"));
    QCOMPARE(r->TotalGlyphs, QStringLiteral("4"));
    QVERIFY(!r->isCID);
    QVERIFY(r->ROS.isEmpty());
    QVERIFY(r->has_vmtx && r->has_VORG && r->has_BASE);
    // Only the ideo, idtp and romn values are filled on each axis here, and has_BASE_ICF must stay
    // false.
    QCOMPARE((QStringList{r->horizAxis_ideo, r->horizAxis_idtp, r->horizAxis_romn}), (QStringList{"-120", "880", "0"}));
    QCOMPARE((QStringList{r->vertAxis_ideo, r->vertAxis_idtp, r->vertAxis_romn}), (QStringList{"0", "1000", "120"}));
    QVERIFY(!r->has_BASE_ICF);
    QVERIFY(r->has_BASE_Embox);
    QCOMPARE(r->RealxHeight, QStringLiteral("500"));
    QCOMPARE(r->FontVersion, QStringLiteral("Version 1.000"));

    // Windows name records only, and a BASE with one DFLT script per axis.
    r = FontRecordBuilder::makeRecord(face(font("dfltbase.otf"), "FixDflt-Regular"));
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(r->FontVersion, QStringLiteral("Version 1.234"));
    // In this font all five values are filled on both axes, idtp included, so all three flags
    // hold.
    QCOMPARE((QStringList{r->horizAxis_icfb, r->horizAxis_icft, r->horizAxis_ideo, r->horizAxis_idtp, r->horizAxis_romn}),
             (QStringList{"-70", "830", "-120", "880", "0"}));
    QCOMPARE((QStringList{r->vertAxis_icfb, r->vertAxis_icft, r->vertAxis_ideo, r->vertAxis_idtp, r->vertAxis_romn}),
             (QStringList{"50", "950", "0", "1000", "120"}));
    QVERIFY(r->has_BASE_ICF && r->has_BASE_Embox && r->has_BASE_romn);

    // A one-glyph variable TrueType.
    r = FontRecordBuilder::makeRecord(face(font("var.ttf"), "FixVar-Regular"));
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QVERIFY(r->isVF);
    QCOMPARE(r->RealUPM, QStringLiteral("1000"));
}

// Each row pairs a broken or absent input with the status and the build step where the build must
// stop.
void TstFontRecordBuilder::unreadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("step");
    QTest::newRow("truncated") << "trunc.ttf" << int(FontBuildStatus::ContainerUnreadable) << int(FontBuildStep::ContainerTest);
    QTest::newRow("no OS/2") << "noos2.ttf" << int(FontBuildStatus::TableUnreadable) << int(FontBuildStep::OS2);
    // tx refuses a font without hhea (exit code 9) before spot is asked.
    QTest::newRow("no hhea") << "nohhea.ttf" << int(FontBuildStatus::ContainerUnreadable) << int(FontBuildStep::ContainerTest);
    // A text file is expected to get past the container test and to stop only at the head table.
    QTest::newRow("text file named .ttf") << "notfont.ttf" << int(FontBuildStatus::TableUnreadable) << int(FontBuildStep::Head);
    QTest::newRow("missing file") << "missing.ttf" << int(FontBuildStatus::NoFile) << int(FontBuildStep::FileCheck);
    QTest::newRow("no file") << "" << int(FontBuildStatus::NoFile) << int(FontBuildStep::FileCheck);
    // "." is joined to the font folder, so the path names a folder; like a missing file, it must
    // stop at the file check.
    QTest::newRow("a folder") << "." << int(FontBuildStatus::NoFile) << int(FontBuildStep::FileCheck);
}

void TstFontRecordBuilder::unreadable()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(int, step);
    // An empty row value stays an empty path rather than being joined to the font folder.
    const QString path = file.isEmpty() ? QString() : font(file);
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(path, "FixTTCOne-Regular"));
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(int(r->buildStatus), status);
    QCOMPARE(int(r->buildStep), step);
    QVERIFY(!r->isSupportedFont);
    QVERIFY(!r->isVF);
    // A failed build still keeps the names from the FontFace and the path it was given.
    QCOMPARE(r->NSNamePS, QStringLiteral("FixTTCOne-Regular"));
    QCOMPARE(r->NSNameDisplay, QStringLiteral("FixTTCOne-Regular display"));
    QCOMPARE(r->file, path);
    // Every failure must have a status text for the user.
    QVERIFY(!FontRecordBuilder::buildStatusText(*r).isEmpty());
    // head is read before OS/2, so the unitsPerEm value from that run survives the OS/2 failure
    // while the OS/2 fields stay empty.
    if (step == int(FontBuildStep::OS2)) {
        QCOMPARE(r->RealUPM, QStringLiteral("1000")); // the run before it was read
        QVERIFY(r->RealTypoAscender.isEmpty());
    }
    if (step == int(FontBuildStep::Hhea))
        QVERIFY(r->RealAscender.isEmpty());
}

// File names that a shell would split, expand or quote, and names that start with a dash; the last
// name has the same form as spot's offset option, as built in realFonts.
void TstFontRecordBuilder::awkwardPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blank") << "with blank.ttf";
    QTest::newRow("shell characters") << "q'\"()$`;&|*?x.ttf";
    QTest::newRow("newline") << "new\nline.ttf";
    QTest::newRow("Japanese") << QString::fromUtf8("日本語フォント.ttf");
    QTest::newRow("leading dash") << "-t head.ttf";
    QTest::newRow("leading dash, option-like") << "-o0x34";
}

void TstFontRecordBuilder::awkwardPaths()
{
    QFETCH(QString, name);
    // Each row gets its own folder, holding a copy of one.ttf under the row's name.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(QFile::copy(font("one.ttf"), path));
    // A decoy that a shell would read instead of a name holding a newline.
    QVERIFY(QFile::copy(font("cffbase.otf"), dir.filePath("newline.ttf")));

    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(path, "FixTTCOne-Regular"));
    QVERIFY(r);
    checkInvariants(*r);
    // The decoy is the CFF font, so a build that read it would report a different font type than
    // TrueType.
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QCOMPARE(r->RealUPM, QStringLiteral("1000"));
    QCOMPARE(r->FontType, QStringLiteral("TrueType"));
    // The path must reach the tools unchanged, as a single argument.
    QCOMPARE(r->command_hmtx.arguments.last(), path);
}

void TstFontRecordBuilder::noFontObject()
{
    // Without a FontFace, makeRecord returns no record at all instead of a failed one.
    QVERIFY(!FontRecordBuilder::makeRecord(std::nullopt));
}

void TstFontRecordBuilder::toolsMissing()
{
    QTemporaryDir empty;
    FontRecordBuilder::BuildOptions options;
    // Every tool place points at an empty folder, so neither spot nor tx can be found.
    options.lookup = FontRecordBuilder::ToolLookup{{empty.path()}, empty.path(), empty.path(), {empty.path()}};
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(kDejaVu, "DejaVuSans"), options);
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(r->buildStatus, FontBuildStatus::ToolsMissing);
    QVERIFY(!r->isSupportedFont);
    QCOMPARE(r->NSNamePS, QStringLiteral("DejaVuSans"));
    // The record keeps only its inputs, and no metric is read.
    QCOMPARE(r->file, kDejaVu);
    QCOMPARE(r->NSFont.filePath, kDejaVu);
    QVERIFY(r->RealUPM.isEmpty());

    // spot alone is not enough.
    QVERIFY(QFile::link("/usr/libexec/afdko/spot", empty.filePath("spot")));
    const FontRecordPtr onlySpot = FontRecordBuilder::makeRecord(face(kDejaVu, "DejaVuSans"), options);
    QVERIFY(onlySpot);
    QCOMPARE(onlySpot->buildStatus, FontBuildStatus::ToolsMissing);
    QCOMPARE(onlySpot->buildDetail, QStringLiteral("tx"));
    QVERIFY(!onlySpot->isSupportedFont);
}

// Each row makes the calls of one tool that match a glob misbehave, then states where the build
// must stop. The glob is matched against the call's arguments with a space added on each side. The
// two rows that end Complete show failures the build tolerates.
void TstFontRecordBuilder::failureLadder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ps");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("match");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("step");

    const int answer = int(FakeFontTools::Mode::Answer);
    const int complete = int(FontBuildStatus::Complete);
    const int none = int(FontBuildStep::None);
    const int unreadable = int(FontBuildStatus::TableUnreadable);
    const int runFailed = int(FontBuildStatus::RunFailed);

    // Exit code 1 on tx calls with -0 doesn't end the build at the container test; this row ends
    // later, at TxDump. Exit code 2 ends it at the container test.
    QTest::newRow("container test rc 1 goes on") << "one.ttf" << "FixTTCOne-Regular" << "tx" << "* -0 *" << 1 << QByteArray()
        << answer << runFailed << int(FontBuildStep::TxDump);
    QTest::newRow("container test rc 2 ends") << "one.ttf" << "FixTTCOne-Regular" << "tx" << "* -0 *" << 2 << QByteArray()
        << answer << int(FontBuildStatus::ContainerUnreadable) << int(FontBuildStep::ContainerTest);
    // head fails with exit code 1 even though it printed a value, and fails with exit code 0 when
    // it printed nothing; the crash and hang rows end at the same step.
    QTest::newRow("head rc 1") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t head *" << 1 << QByteArray("unitsPerEm=1000\n")
        << answer << unreadable << int(FontBuildStep::Head);
    QTest::newRow("head rc 0, nothing printed") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t head *" << 0 << QByteArray()
        << answer << unreadable << int(FontBuildStep::Head);
    QTest::newRow("head crashes") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t head *" << 0 << QByteArray()
        << int(FakeFontTools::Mode::Crash) << unreadable << int(FontBuildStep::Head);
    QTest::newRow("head hangs") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t head *" << 0 << QByteArray()
        << int(FakeFontTools::Mode::Hang) << unreadable << int(FontBuildStep::Head);
    QTest::newRow("hhea rc 0, nothing printed") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t hhea *" << 0 << QByteArray()
        << answer << unreadable << int(FontBuildStep::Hhea);
    QTest::newRow("table list rc 1 goes on") << "one.ttf" << "FixTTCOne-Regular" << "spot" << " /*" << 1 << QByteArray()
        << answer << complete << none;
    // %OFFSET1% is replaced in failureLadder by the offset of member 1 of two.ttc.
    QTest::newRow("member table list rc 1 ends") << "two.ttc" << "FixTTCTwo-Regular" << "spot" << " -o%OFFSET1% /*" << 1 << QByteArray()
        << answer << unreadable << int(FontBuildStep::TableList);
    QTest::newRow("member head rc 0, nothing printed") << "two.ttc" << "FixTTCTwo-Regular" << "spot" << "* -t head *" << 0 << QByteArray()
        << answer << unreadable << int(FontBuildStep::Head);
    QTest::newRow("BASE rc 1") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t BASE=5 *" << 1 << QByteArray()
        << answer << runFailed << int(FontBuildStep::Base);
    QTest::newRow("name rc 1") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t name=3 *" << 1 << QByteArray()
        << answer << runFailed << int(FontBuildStep::Name);
    QTest::newRow("member tx dump rc 1") << "two.ttc" << "FixTTCTwo-Regular" << "tx" << "* -i 1 -0 *" << 1 << QByteArray()
        << answer << runFailed << int(FontBuildStep::TxDump);
    // A failed cmap listing still completes; failureLadder then expects -C0 just before the path.
    QTest::newRow("cmap listing rc 1") << "one.ttf" << "FixTTCOne-Regular" << "spot" << "* -t cmap=11 *" << 1 << QByteArray()
        << answer << complete << none;
}

void TstFontRecordBuilder::failureLadder()
{
    QFETCH(QString, file);
    QFETCH(QString, ps);
    QFETCH(QString, tool);
    QFETCH(QString, match);
    QFETCH(int, rc);
    QFETCH(QByteArray, out);
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(int, step);

    // Makes the member row's pattern hit only the call for member 1 of two.ttc.
    match.replace("%OFFSET1%", ttcOffsets(font("two.ttc")).value(1));
    FakeFontTools fake;
    fake.answer(tool, match, rc, out, {}, FakeFontTools::Mode(mode));
    FontRecordBuilder::BuildOptions options;
    // Only dataFolders is changed, and the other lookup places keep their defaults.
    options.lookup.dataFolders = {fake.folder()};
    // A short limit only where the tool hangs: a busy machine must not fail
    // the others. The build has one limit for all its runs, so that row's
    // other runs, tiny ones, share it; the hang outlasts it by far, and the
    // detail below tells a stopped run from one that ended by itself.
    if (mode == int(FakeFontTools::Mode::Hang))
        options.timeLimit = 10s;

    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(font(file), ps), options);
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(int(r->buildStatus), status);
    QCOMPARE(int(r->buildStep), step);
    // The fake answered (the shell pattern matched a logged call).
    QString pattern = QRegularExpression::escape(match);
    pattern.replace("\\*", ".*").replace("\\?", ".");
    const QRegularExpression glob(QRegularExpression::anchoredPattern(pattern), QRegularExpression::DotMatchesEverythingOption);
    const QStringList calls = fake.calls(tool);
    // The added spaces let "* -t head *" match "-t head /x.ttf": the first .* matches nothing and
    // the second matches "/x.ttf ".
    QVERIFY(std::any_of(calls.begin(), calls.end(), [&](const QString &c) { return glob.match(" " + c + " ").hasMatch(); }));

    // Checks what each stopping step leaves behind: a failure at head leaves no UPM, a failure at
    // BASE comes before the command lines are made, and failures at name or at the tx dump come
    // after the face is read, so only later fields stay empty.
    switch (FontBuildStep(step)) {
    case FontBuildStep::Head:
        QVERIFY(r->RealUPM.isEmpty());
        break;
    case FontBuildStep::Base:
        QVERIFY(r->command_hmtx.isEmpty());
        QVERIFY(!r->isSupportedFont);
        break;
    case FontBuildStep::Name:
        QVERIFY(r->isSupportedFont);
        QVERIFY(r->FontVersion.isEmpty());
        QVERIFY(r->FontType.isEmpty());
        break;
    case FontBuildStep::TxDump:
        QVERIFY(r->isSupportedFont);
        QCOMPARE(r->FontVersion, QStringLiteral("Version 1.000"));
        QVERIFY(r->FontType.isEmpty());
        QVERIFY(r->TotalGlyphs.isEmpty());
        break;
    default:
        break;
    }
    if (match == " /*")
        QVERIFY(!r->has_vmtx && !r->has_VORG);
    // The cmap option sits second to last, just before the path.
    if (match.contains("cmap=11"))
        QCOMPARE(r->command_cmap.arguments.value(r->command_cmap.arguments.size() - 2), QStringLiteral("-C0"));
    // The detail tells a run that the time limit stopped from one that ended by itself.
    if (mode == int(FakeFontTools::Mode::Hang))
        QVERIFY(r->buildDetail.contains("in time"));
}

// Tests the rule directly, without any build. NotBuilt with step None is not read, so the rule
// can't be just a test for step None.
void TstFontRecordBuilder::whichEndsLeaveTheFaceRead_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("read");
    QTest::newRow("complete") << int(FontBuildStatus::Complete) << int(FontBuildStep::None) << true;
    // The face's metrics, tables and command lines are read before these two.
    QTest::newRow("name run failed") << int(FontBuildStatus::RunFailed) << int(FontBuildStep::Name) << true;
    QTest::newRow("tx dump failed") << int(FontBuildStatus::RunFailed) << int(FontBuildStep::TxDump) << true;
    QTest::newRow("BASE run failed") << int(FontBuildStatus::RunFailed) << int(FontBuildStep::Base) << false;
    QTest::newRow("head unreadable") << int(FontBuildStatus::TableUnreadable) << int(FontBuildStep::Head) << false;
    QTest::newRow("face not found") << int(FontBuildStatus::FaceNotFound) << int(FontBuildStep::MemberName) << false;
    QTest::newRow("container unreadable") << int(FontBuildStatus::ContainerUnreadable)
                                          << int(FontBuildStep::ContainerTest) << false;
    QTest::newRow("tools missing") << int(FontBuildStatus::ToolsMissing) << int(FontBuildStep::ToolLookup) << false;
    QTest::newRow("never built") << int(FontBuildStatus::NotBuilt) << int(FontBuildStep::None) << false;
}

void TstFontRecordBuilder::whichEndsLeaveTheFaceRead()
{
    QFETCH(int, status);
    QFETCH(int, step);
    QFETCH(bool, read);
    QCOMPARE(FontRecordBuilder::leavesFaceRead(FontBuildStatus(status), FontBuildStep(step)), read);
}

// isVF holds only when the fvar run prints the fvar header and no can't-read-fvar warning appears,
// in any letter case, on stderr.
void TstFontRecordBuilder::variableFontTest_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("isVF");
    QTest::newRow("fvar dumped") << QByteArray("### [fvar] (00000314)\n") << QByteArray() << true;
    QTest::newRow("warning on stderr") << QByteArray() << QByteArray("spot [WARNING]: sfnt can't read fvar because table missing\n") << false;
    QTest::newRow("warning in capitals") << QByteArray("### [fvar] (00000314)\n") << QByteArray("CAN'T READ FVAR\n") << false;
    QTest::newRow("nothing printed") << QByteArray() << QByteArray() << false;
}

void TstFontRecordBuilder::variableFontTest()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(bool, isVF);
    FakeFontTools fake;
    // Only calls with -t fvar get the row's output; the test checks nothing else about the record.
    fake.answer("spot", "* -t fvar *", 0, out, err);
    FontRecordBuilder::BuildOptions options;
    options.lookup.dataFolders = {fake.folder()};
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(font("one.ttf"), "FixTTCOne-Regular"), options);
    QVERIFY(r);
    QCOMPARE(r->isVF, isVF);
}

// faceIndex is the value the FontFace carries, and index is the member the build must settle on,
// with -1 for no member. The letter-case row carries faceIndex 1 and still finds nothing, so a
// matching index alone is not enough.
void TstFontRecordBuilder::collectionFaces_data()
{
    QTest::addColumn<QString>("ps");
    QTest::addColumn<int>("faceIndex"); // as the catalogue gives it
    QTest::addColumn<int>("index");
    QTest::newRow("second member") << "FixTTCTwo-Regular" << 1 << 1;
    QTest::newRow("first member") << "FixTTCOne-Regular" << 0 << 0;
    QTest::newRow("named instance of the second member") << "FixTTCTwo-Regular" << 0x30001 << 1;
    QTest::newRow("letter case differs") << "fixttctwo-regular" << 1 << -1;
    QTest::newRow("in no member") << "FixTTCThree-Regular" << 0 << -1;
    QTest::newRow("no name") << "" << 0 << -1;
}

void TstFontRecordBuilder::collectionFaces()
{
    QFETCH(QString, ps);
    QFETCH(int, faceIndex);
    QFETCH(int, index);
    const QString path = font("two.ttc");
    QList<QString> alerts;
    // The sink catches any alert shown during the build, and none may appear, not even when the
    // face is not found. The previous sink is put back right after the build.
    const AlertSink::Sink previous = AlertSink::install([&](const QString &m, const QString &) { alerts << m; });
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(path, ps, faceIndex));
    AlertSink::install(previous);
    QVERIFY(r);
    QVERIFY(alerts.isEmpty());
    checkInvariants(*r);
    QVERIFY(r->isTTC);
    QCOMPARE(r->TTC_Index, index);
    // With no member found, no offset is set, and the rest of the test doesn't apply.
    if (index < 0) {
        QCOMPARE(r->buildStatus, FontBuildStatus::FaceNotFound);
        QVERIFY(!r->isSupportedFont);
        QVERIFY(r->TTC_Offset.isEmpty());
        return;
    }
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QCOMPARE(r->TTC_Offset, ttcOffsets(path).value(index));
    // tx's first two arguments pick the member by index, and spot's first argument picks it by
    // offset.
    QCOMPARE(r->command_afm_mtx.arguments.mid(0, 2), (QStringList{"-i", QString::number(index)}));
    QCOMPARE(r->command_hmtx.arguments.first(), "-o" + r->TTC_Offset);
    QCOMPARE(r->RealUPM, QStringLiteral("1000"));
    QCOMPARE(r->FontVersion, QStringLiteral("Version 1.000"));
}

void TstFontRecordBuilder::variableMember_data()
{
    QTest::addColumn<QString>("ps");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("isVF");
    QTest::newRow("static first member") << "FixTTCTwo-Regular" << 0 << false;
    QTest::newRow("variable second member") << "FixVar-Regular" << 1 << true;
}

void TstFontRecordBuilder::variableMember()
{
    QFETCH(QString, ps);
    QFETCH(int, index);
    QFETCH(bool, isVF);
    // Whether the face is variable is decided per member: in mixed.ttc only the second member is.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(font("mixed.ttc"), ps, index));
    QVERIFY(r);
    checkInvariants(*r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QCOMPARE(r->TTC_Index, index);
    QCOMPARE(r->isVF, isVF);
}

// Each row replaces spot's answer for the ttcf header with crafted text, and offsets lists the -o
// options of the name runs, in order. The third row shows that an offset that is no number is
// skipped, and 0000000c is tried as -o0xc.
void TstFontRecordBuilder::collectionHeader_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QStringList>("offsets"); // the face options of the name runs, in order
    QTest::newRow("offset beyond 256 MB and offset 0")
        << QByteArray("### [ttcf] (00000000)\nDirectoryCount=2\n--- TableDirectory[index]=offset\n"
                      "[0]=10000000 [1]=00000000 \n")
        << QStringList{"-o0x10000000", "-o0x"};
    QTest::newRow("no offsets") << QByteArray("### [ttcf] (00000000)\nDirectoryCount=0\n") << QStringList{};
    QTest::newRow("an offset that is no number")
        << QByteArray("--- TableDirectory[index]=offset\n[0]=-t [1]=0000000c\n") << QStringList{"-o0xc"};
}

void TstFontRecordBuilder::collectionHeader()
{
    QFETCH(QByteArray, header);
    QFETCH(QStringList, offsets);
    FakeFontTools fake;
    fake.answer("spot", "* -tttcf *", 0, header);
    FontRecordBuilder::BuildOptions options;
    options.lookup.dataFolders = {fake.folder()};
    FontRecordBuilder::BuildAlert alert;
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face(font("two.ttc"), "FixTTCTwo-Regular"), options, &alert);
    QStringList tried;
    // Takes the first word, the -o option, of every spot call that reads a member's name table.
    for (const QString &call : fake.calls("spot")) {
        if (call.contains(" -t name /"))
            tried << call.section(' ', 0, 0);
    }
    // Whatever spot answers for such offsets, the face is not taken from them.
    QVERIFY(!r || r->buildStatus != FontBuildStatus::Complete);
    // With no offsets, the build ends as ContainerUnreadable before any name run.
    if (offsets.isEmpty()) {
        QVERIFY(r);
        QCOMPARE(r->buildStatus, FontBuildStatus::ContainerUnreadable);
        QVERIFY(tried.isEmpty());
    } else {
        // The build may stop before it tries every offset, but the offsets it tries must be a
        // leading part of the expected list, in order, and there must be at least one.
        QCOMPARE(tried, offsets.mid(0, tried.size()));
        QVERIFY(!tried.isEmpty());
    }
}

void TstFontRecordBuilder::memberNameRunFails()
{
    FakeFontTools fake;
    // Matches name runs that have an -o option before them, so every member's name run exits with
    // code 1.
    fake.answer("spot", "* -t name /*", 1);
    FontRecordBuilder::BuildOptions options;
    options.lookup.dataFolders = {fake.folder()};

    FontRecordBuilder::BuildAlert alert;
    // A failed member name run makes makeRecord return no record at all and fill the alert with a
    // code and a message.
    QVERIFY(!FontRecordBuilder::makeRecord(face(font("two.ttc"), "FixTTCTwo-Regular", 1), options, &alert));
    QCOMPARE(alert.explanation, QStringLiteral("error 06"));
    QCOMPARE(alert.message, QStringLiteral("This font is not supported. All information is not acquired."));
    // The first member's failure ends the search: the second is never tried.
    const QStringList nameRuns = fake.calls("spot").filter(" -t name /");
    QCOMPARE(nameRuns.size(), 1);
    QVERIFY(nameRuns.first().startsWith("-o0x"));

    // Without a place for the alert nothing is shown from the builder: alerts
    // are the windows' to show.
    QList<QStringList> shown;
    const AlertSink::Sink previous = AlertSink::install([&](const QString &m, const QString &e) { shown << QStringList{m, e}; });
    QVERIFY(!FontRecordBuilder::makeRecord(face(font("two.ttc"), "FixTTCTwo-Regular", 1), options));
    AlertSink::install(previous);
    QVERIFY(shown.isEmpty());
}

void TstFontRecordBuilder::buildsOnWorkerThreads()
{
    // Builds share nothing: four at once give what one alone gives.
    const QList<FontFace> faces{face(kDejaVu, "DejaVuSans"), face(kIPA, "IPAGothic"),
                                face(kNoto, "NotoSansCJKkr-Regular", 1), face(font("cffbase.otf"), "FixCFF-Regular")};
    // Builds each face on its own first, to get the reference records.
    QList<FontRecordPtr> alone;
    for (const FontFace &f : faces)
        alone << FontRecordBuilder::makeRecord(f);
    // Sized beforehand, so each thread writes only its own slot and the list never grows while the
    // threads run.
    QList<FontRecordPtr> together(faces.size());
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < faces.size(); ++i)
        threads.emplace_back([&, i] { together[i] = FontRecordBuilder::makeRecord(faces.at(i)); });
    for (auto &t : threads)
        t.join();
    // Compares a sample of fields that come from different steps: head, name, BASE, the cmap
    // command and the tx dump.
    for (qsizetype i = 0; i < faces.size(); ++i) {
        QVERIFY(alone[i] && together[i]);
        QCOMPARE(together[i]->buildStatus, FontBuildStatus::Complete);
        QCOMPARE(together[i]->RealUPM, alone[i]->RealUPM);
        QCOMPARE(together[i]->FontVersion, alone[i]->FontVersion);
        QCOMPARE(together[i]->horizAxis_ideo, alone[i]->horizAxis_ideo);
        QCOMPARE(together[i]->command_cmap, alone[i]->command_cmap);
        QCOMPARE(together[i]->TotalGlyphs, alone[i]->TotalGlyphs);
    }
}

// Creates a QCoreApplication rather than a GUI application, since the tests only use files and
// processes.
QTEST_GUILESS_MAIN(TstFontRecordBuilder)
#include "tst_fontrecordbuilder.moc"
