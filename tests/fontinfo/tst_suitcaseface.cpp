/*
 * Tests how SuitcaseFace reads spot's resource-map listing, finds a face's sfnt resource id inside
 * a data-fork suitcase, and how FontRecordBuilder builds records for such faces. initTestCase runs
 * once first: it writes the fixture suitcases with a Python script and installs a shell wrapper
 * named spot. The wrapper logs each call's arguments to calls.log, then either replays a canned
 * answer or runs the real spot. init runs before every test and clears the canned answers and the
 * log, so calls() counts only the current test's runs. can() writes a canned answer that the
 * wrapper picks up by name.
 */
#include "fontinfo/fontrecordbuilder.h"
#include "fontinfo/suitcaseface.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Faces inside data-fork suitcases, on suitcases written at test time. spot
// is reached through a wrapper that logs its calls, and answers with canned
// output where a test has put some.
class TestSuitcaseFace : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test; each test relies on the fonts folder and the wrapper it sets up.
    void initTestCase();
    void init();
    void candidateLines_data();
    void candidateLines();
    void idOfLine_data();
    void idOfLine();
    void idByResourceName_data();
    void idByResourceName();
    void locate_data();
    void locate();
    void locateCanned_data();
    void locateCanned();
    void build_data();
    void build();
    void buildWithoutSfnt();

private:
    QStringList calls() const;
    void can(const QString &name, const QString &text, int exitCode);

    // Holds both the fonts and tools folders; everything under it is removed with the test object.
    QTemporaryDir m_dir;
    QString m_fonts;
    QString m_tools;
    // Path of the logging wrapper, passed to locate as the spot program.
    QString m_spot;
};

void TestSuitcaseFace::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fonts = m_dir.filePath("fonts");
    // The fixture script must exit 0, or no suitcase exists for the later tests.
    QCOMPARE(QProcess::execute(GLYVORA_PYTHON, {GLYVORA_FIXTURES "/make_suitcase_fonts.py", m_fonts}), 0);

    m_tools = m_dir.filePath("tools");
    QVERIFY(QDir().mkpath(m_tools));
    m_spot = m_tools + "/spot";
    QFile script(m_spot);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The wrapper appends "$*" as one line to calls.log. For -tttcf it looks for listing.txt. For
    // "-i <id> -t name" it looks for name-<id>.txt. When that file exists, it prints it and exits
    // with the code stored in the matching .rc file. Otherwise it execs the real spot with the
    // same arguments.
    script.write(R"sh(#!/bin/sh
here=$(dirname "$0")
printf '%s\n' "$*" >> "$here/calls.log"
case "$1" in
-tttcf) canned=listing ;;
-i) [ "$3 $4" = "-t name" ] && canned="name-$2" ;;
esac
if [ -n "$canned" ] && [ -f "$here/$canned.txt" ]; then
  cat "$here/$canned.txt"
  exit "$(cat "$here/$canned.rc")"
fi
exec /usr/libexec/afdko/spot "$@"
)sh");
    script.close();
    // Owner execute permission is needed so locate and the builder can start the wrapper.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestSuitcaseFace::init()
{
    // Removing canned .txt/.rc files keeps locateCanned's answers out of later tests; removing the
    // log resets the run count.
    for (const QString &name : QDir(m_tools).entryList({"*.txt", "*.rc", "*.log"}, QDir::Files))
        QFile::remove(m_tools + '/' + name);
}

QStringList TestSuitcaseFace::calls() const
{
    QFile log(m_tools + "/calls.log");
    // With no log yet, meaning spot was never called, the list is empty.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the trailing empty piece after the last line feed.
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestSuitcaseFace::can(const QString &name, const QString &text, int exitCode)
{
    // The base name must match the wrapper's choice, e.g. "name-300" gives name-300.txt and
    // name-300.rc for "-i 300 -t name".
    QFile out(m_tools + '/' + name + ".txt");
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    QFile rc(m_tools + '/' + name + ".rc");
    QVERIFY(rc.open(QIODevice::WriteOnly));
    // Written as decimal text, because the wrapper passes the file's content straight to exit.
    rc.write(QByteArray::number(exitCode));
}

// Two sfnt rows: id 256 has no resource name (--none--), id 257 is named.
static const char kTwoListing[] =
    "### Macintosh resource map\n"
    "Type   Id  Attr  Offset        Length         Name\n"
    "---- ----- ---- -------- ------------------ --------\n"
    "sfnt   256  00  00000104     796 (0000031c) --none--\n"
    "sfnt   257  00  00000424     796 (0000031c) FixTTCTwo-Regular\n";

void TestSuitcaseFace::candidateLines_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("candidates");

    // Each candidate is what follows "sfnt" and its spaces on a row; the header and column lines
    // are not candidates.
    QTest::newRow("spot's listing") << QString(kTwoListing)
                                    << QStringList{"256  00  00000104     796 (0000031c) --none--",
                                                   "257  00  00000424     796 (0000031c) FixTTCTwo-Regular"};
    // The trailing CR is dropped, so the candidates equal those of the LF listing.
    QTest::newRow("CR LF line ends") << QString(kTwoListing).replace("\n", "\r\n")
                                     << QStringList{"256  00  00000104     796 (0000031c) --none--",
                                                    "257  00  00000424     796 (0000031c) FixTTCTwo-Regular"};
    // A tab after sfnt, and capitals, are no sfnt lines; an empty line, a
    // one-character line and a last line without line end are kept.
    QTest::newRow("odd lines") << QString("### Macintosh resource map\n"
                                          "sfnt\t300  00  00000104 TabFace\n"
                                          "SFNT 301  00  00000104 Upper\n"
                                          "FOND   128  00  00000104 Family\n"
                                          "sfnt   302  00  00000104 Kept\n"
                                          "\n"
                                          "x\n"
                                          "sfnt 303 00 Last")
                               << QStringList{"302  00  00000104 Kept", "", "x", "303 00 Last"};
    // A final line with no line end is kept even when it is no sfnt row.
    QTest::newRow("other last line without line end") << QString("### header\nFOND 128 00 Family")
                                                       << QStringList{"FOND 128 00 Family"};
    QTest::newRow("no sfnt line") << QString("### Macintosh resource map\nFOND   128  00  00000104 Family\n")
                                  << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestSuitcaseFace::candidateLines()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, candidates);
    QCOMPARE(SuitcaseFace::candidateLines(listing), candidates);
}

void TestSuitcaseFace::idOfLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("id");
    // The id is the leading digits, with an optional minus sign; anything before the digits gives
    // an empty id.
    QTest::newRow("listing line") << "257  00  00000424     796 (0000031c) FixTTCTwo-Regular" << "257";
    QTest::newRow("negative id") << "-3  00  00000424 Name" << "-3";
    QTest::newRow("id alone") << "258" << "258";
    QTest::newRow("text before the digits") << "id 300 Name" << "";
    QTest::newRow("no digits") << "FOND Family" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSuitcaseFace::idOfLine()
{
    QFETCH(QString, line);
    QFETCH(QString, id);
    QCOMPARE(SuitcaseFace::idOfLine(line), id);
}

void TestSuitcaseFace::idByResourceName_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<QString>("id");

    // These rows take their input from candidateLines, so they also depend on its output.
    const QStringList two = SuitcaseFace::candidateLines(kTwoListing);
    QTest::newRow("named") << two << "FixTTCTwo-Regular" << "257";
    QTest::newRow("unnamed") << two << "FixTTCOne-Regular" << "";
    // The name match is case-sensitive.
    QTest::newRow("letter case differs") << two << "fixttctwo-regular" << "";
    QTest::newRow("empty name") << two << "" << "";
    // A candidate whose name only ends with the wanted name is passed over, even when it comes
    // first.
    QTest::newRow("longer name ending alike comes first")
        << QStringList{"100  00  00000104 XFixTTCTwo-Regular", "257  00  00000424 FixTTCTwo-Regular"}
        << "FixTTCTwo-Regular" << "257";
    // With two matches, the first candidate's id is returned.
    QTest::newRow("first of two") << QStringList{"300  00  0 Face", "301  00  0 Face"} << "Face" << "300";
}

void TestSuitcaseFace::idByResourceName()
{
    QFETCH(QStringList, candidates);
    QFETCH(QString, postScriptName);
    QFETCH(QString, id);
    QCOMPARE(SuitcaseFace::idByResourceName(candidates, postScriptName), id);
}

void TestSuitcaseFace::locate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<QString>("id");
    // Number of spot calls logged: one listing, plus one name run per resource queried.
    QTest::addColumn<int>("runs");

    // The listing names the face: no name run.
    QTest::newRow("named resource") << "two.dfont" << "FixTTCTwo-Regular" << "257" << 1;
    // The name is not in the listing, so one name run on 256 finds it.
    QTest::newRow("unnamed, first") << "two.dfont" << "FixTTCOne-Regular" << "256" << 2;
    // Neither resource is named, so name runs go to 256 and then 257: three calls.
    QTest::newRow("unnamed, second") << "two_noname.dfont" << "FixTTCTwo-Regular" << "257" << 3;
    QTest::newRow("letter case differs") << "two_noname.dfont" << "fixttctwo-regular" << "" << 3;
    QTest::newRow("in no resource") << "two_noname.dfont" << "Nothing-Regular" << "" << 3;
    // Without any sfnt row there is nothing to query after the listing.
    QTest::newRow("no sfnt resource") << "nosfnt.dfont" << "FixTTCOne-Regular" << "" << 1;
    // An empty name stops after the listing, with no name runs.
    QTest::newRow("no name") << "two_noname.dfont" << "" << "" << 1;
}

void TestSuitcaseFace::locate()
{
    QFETCH(QString, file);
    QFETCH(QString, postScriptName);
    QFETCH(QString, id);
    QFETCH(int, runs);

    const QString path = m_fonts + '/' + file;
    FontFace face{"FixTTC", "Regular", postScriptName, postScriptName, path, 0};
    const SuitcaseFace::Location where = SuitcaseFace::locate(face, path, m_spot, ToolRunner());
    QCOMPARE(where.found, !id.isEmpty());
    QCOMPARE(where.sfntId, id);
    // The status is checked only on a miss; a found location's status is not pinned here.
    if (id.isEmpty())
        QCOMPARE(where.status, FontBuildStatus::FaceNotFound);
    const QStringList log = calls();
    QCOMPARE(log.size(), runs);
    // The listing is always the first call.
    QCOMPARE(log.first(), "-tttcf " + path);
    for (qsizetype i = 1; i < log.size(); ++i)
        QVERIFY(log.at(i).startsWith("-i ") && log.at(i).endsWith(" -t name " + path));
}

void TestSuitcaseFace::locateCanned_data()
{
    QTest::addColumn<int>("listingExit");
    QTest::addColumn<int>("firstNameExit");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("runs");
    QTest::addColumn<FontBuildStatus>("status");

    // A listing that exits 1 gives ContainerUnreadable, and no name run follows.
    QTest::newRow("listing fails") << 1 << 0 << "" << "" << 1 << FontBuildStatus::ContainerUnreadable;
    // A name run that exits 1 still has its output read, so 300 matches after two calls.
    QTest::newRow("name run exit 1 still read") << 0 << 1 << "<Face-Regular>" << "300" << 2
                                                 << FontBuildStatus::FaceNotFound;
    // A name run that exits 2 is passed over, so the search goes on to 301.
    QTest::newRow("name run exit 2 skipped") << 0 << 2 << "<Face-Regular>" << "301" << 3
                                              << FontBuildStatus::FaceNotFound;
    QTest::newRow("other names") << 0 << 0 << "<Face-Bold>" << "301" << 3 << FontBuildStatus::FaceNotFound;
}

void TestSuitcaseFace::locateCanned()
{
    QFETCH(int, listingExit);
    QFETCH(int, firstNameExit);
    QFETCH(QString, firstName);
    QFETCH(QString, id);
    QFETCH(int, runs);
    QFETCH(FontBuildStatus, status);

    can("listing",
        "### Macintosh resource map\n"
        "sfnt   300  00  00000104     796 (0000031c) --none--\n"
        "sfnt   301  00  00000424     796 (0000031c) --none--\n",
        listingExit);
    // Only id 300's name table varies by row; id 301 always carries the wanted name.
    can("name-300", "[ 6]={ 3, 1, 409,   6,  26,0000} [0000]=" + firstName + "\n", firstNameExit);
    can("name-301", "[ 6]={ 3, 1, 409,   6,  26,0000} [0000]=<Face-Regular>\n", 0);

    const QString path = m_fonts + "/two.dfont";
    FontFace face{"Face", "Regular", "Face-Regular", "Face Regular", path, 0};
    const SuitcaseFace::Location where = SuitcaseFace::locate(face, path, m_spot, ToolRunner());
    QCOMPARE(where.sfntId, id);
    QCOMPARE(where.found, !id.isEmpty());
    // The status column is checked only on a miss; found rows carry a value that is not used.
    if (!where.found)
        QCOMPARE(where.status, status);
    QCOMPARE(calls().size(), runs);
}

void TestSuitcaseFace::build_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<bool>("suitcase");
    QTest::addColumn<QString>("id");

    QTest::newRow("two.dfont, first face") << "two.dfont" << "FixTTCOne-Regular" << true << "256";
    QTest::newRow("two.dfont, named face") << "two.dfont" << "FixTTCTwo-Regular" << true << "257";
    QTest::newRow("unnamed resources") << "two_noname.dfont" << "FixTTCTwo-Regular" << true << "257";
    // One sfnt resource: tx reads it as a single font.
    QTest::newRow("one face") << "one.dfont" << "FixTTCOne-Regular" << false << "";
}

void TestSuitcaseFace::build()
{
    QFETCH(QString, file);
    QFETCH(QString, postScriptName);
    QFETCH(bool, suitcase);
    QFETCH(QString, id);

    FontRecordBuilder::BuildOptions options;
    // dataFolders points at the tools folder, so spot resolves to the logging wrapper, and the
    // search path list is emptied.
    options.lookup.dataFolders = QStringList{m_tools};
    options.lookup.searchPath.clear();
    const QString path = m_fonts + '/' + file;
    const FontFace face{"FixTTC", "Regular", postScriptName, postScriptName, path, 0};
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face, options);
    QVERIFY(r);
    QCOMPARE(r->buildStatus, FontBuildStatus::Complete);
    QVERIFY(r->isSupportedFont);
    QCOMPARE(r->isMultiple_dfont, suitcase);
    QVERIFY(!r->isTTC);
    // -1 marks a record with no TTC index.
    QCOMPARE(r->TTC_Index, qint64(-1));
    QVERIFY(r->TTC_Offset.isEmpty());
    QCOMPARE(r->sfnt_Id, id);
    QVERIFY(!r->isVF);
    QCOMPARE(r->RealUPM, QStringLiteral("1000"));
    QCOMPARE(r->RealTypoAscender, QStringLiteral("800"));
    QCOMPARE(r->RealAscender, QStringLiteral("800"));
    QCOMPARE(r->FontVersion, QStringLiteral("Version 1.000"));
    QCOMPARE(r->TotalGlyphs, QStringLiteral("2"));

    // Commands for a face in a suitcase must begin with "-i <id>". For a single-face file the
    // prefix is empty, and mid(0, 0) compares empty to empty.
    const QStringList face_option = suitcase ? QStringList{"-i", id} : QStringList{};
    for (const ToolCommand *command : {&r->command_hmtx, &r->command_vmtx, &r->command_afm_mtx,
                                       &r->command_VORG, &r->command_cmap}) {
        QVERIFY(!command->isEmpty());
        QCOMPARE(command->arguments.mid(0, face_option.size()), face_option);
        QCOMPARE(command->arguments.last(), path);
    }

    // The record's hmtx command reads the face that was asked for.
    QProcess hmtx;
    hmtx.start(r->command_hmtx.program, r->command_hmtx.arguments);
    // -1 waits with no time limit.
    QVERIFY(hmtx.waitForFinished(-1));
    QCOMPARE(hmtx.exitCode(), 0);
    QVERIFY(hmtx.readAllStandardOutput().contains("[0]={600,100}"));
}

// A suitcase that holds no sfnt resource gives an unsupported record.
void TestSuitcaseFace::buildWithoutSfnt()
{
    const QString path = m_fonts + "/nosfnt.dfont";
    const FontFace face{"FixTTC One", "Regular", "FixTTCOne-Regular", "FixTTC One", path, 0};
    // Built with default options, so the standard tool lookup applies.
    const FontRecordPtr r = FontRecordBuilder::makeRecord(face);
    QVERIFY(r);
    QVERIFY(!r->isSupportedFont);
    // Only a build that did not complete is required; the exact status is not pinned.
    QVERIFY(r->buildStatus != FontBuildStatus::Complete);
    QVERIFY(r->sfnt_Id.isEmpty());
    // An unsupported record gets no tool commands.
    QVERIFY(r->command_hmtx.isEmpty());
}

QTEST_GUILESS_MAIN(TestSuitcaseFace)
#include "tst_suitcaseface.moc"
