// Writing a chosen file all or nothing, and the name a save dialog suggests.

#include "helpers/savefile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Reads the whole file, or returns a marker when it cannot be opened, so a failed read never
// compares equal to the expected bytes, including an empty expectation.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// True only if the file opened and every byte was written; a short write counts as failure.
bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Drives SaveFile through a clean write and replace, failures that must leave earlier files
// intact, the wording of the error detail, and the file name a save dialog suggests.
class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReplaces();
    void failures_data();
    void failures();
    void explanationNamesFileAndReason();
    void suggestedFileName_data();
    void suggestedFileName();
};

void TestSaveFile::writesAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("x.csv");
    SaveFile::Result r = SaveFile::writeAtomically(path, "first\nfile");
    QVERIFY(r.saved);
    QVERIFY(r.reason.isEmpty());
    QCOMPARE(contents(path), QByteArray("first\nfile"));

    // A shorter file replaces a longer one whole, with no tail left over.
    r = SaveFile::writeAtomically(path, "2");
    QVERIFY(r.saved);
    QCOMPARE(contents(path), QByteArray("2"));
    r = SaveFile::writeAtomically(path, QByteArray());
    QVERIFY(r.saved);
    QCOMPARE(QFileInfo(path).size(), 0);
    // Only the target remains, hidden entries included, so no temporary file outlives a successful
    // save.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.csv"});
}

void TestSaveFile::failures_data()
{
    QTest::addColumn<QString>("target");   // relative to a fresh folder
    // Written as "kind path": the kind is file, full, folder or read-only, and an empty string
    // means the folder starts empty.
    QTest::addColumn<QString>("prepare");  // what the folder holds first
    QTest::addColumn<bool>("failCommit");
    QTest::addColumn<QString>("reason"); // the system's words; empty: any

    QTest::newRow("missing folder") << "missing/x.csv" << "" << false << "No such file or directory";
    QTest::newRow("below a regular file") << "plain/x.csv" << "file plain" << false << "Not a directory";
    QTest::newRow("target is a folder") << "x.csv" << "folder x.csv" << false << "";
    QTest::newRow("read-only folder with an earlier file")
        << "ro/x.csv" << "read-only ro/x.csv" << false << "Permission denied";
    QTest::newRow("failed commit over an earlier file") << "x.csv" << "file x.csv" << true << "";
    // The disk fills up halfway (a file-size limit, which binds root too):
    // the first bytes fit, the rest do not.
    QTest::newRow("disk full over an earlier file") << "x.csv" << "full x.csv" << false << "File too large";
}

void TestSaveFile::failures()
{
    QFETCH(QString, target);
    QFETCH(QString, prepare);
    QFETCH(bool, failCommit);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray earlier = "earlier file";
    // An empty prepare splits into one empty string, so how[1] exists only when how[0] is not
    // empty, and the later checks read how[1] only in that case.
    const QStringList how = prepare.split(' ');
    QString kept; // a file that must come out unchanged
    // A "full" row also needs an earlier file, written here before the size limit is lowered
    // below.
    if (how[0] == "file" || how[0] == "full") {
        kept = dir.filePath(how[1]);
        QVERIFY(put(kept, earlier));
    } else if (how[0] == "folder") {
        QVERIFY(QDir(dir.path()).mkdir(how[1]));
    } else if (how[0] == "read-only") {
        // A process with effective user id 0 ignores folder permissions, so the row would not fail
        // there.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        kept = dir.filePath(how[1]);
        QVERIFY(QDir(dir.path()).mkdir(QFileInfo(kept).dir().dirName()));
        QVERIFY(put(kept, earlier));
        // Owner read and search but no write, so nothing new can be created in the folder; this is
        // undone before any assertion runs.
        QVERIFY(QFile::setPermissions(QFileInfo(kept).path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    const QString path = dir.filePath(target);
    std::function<void(QSaveFile &)> beforeCommit;
    // Cancelling inside the hook makes the commit fail after all bytes have been written to the
    // temporary file.
    if (failCommit)
        beforeCommit = [](QSaveFile &file) { file.cancelWriting(); };
    rlimit limit{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &limit) == 0);
    // The original limits, restored right after the write.
    const rlimit unlimited = limit;
    auto previousHandler = SIG_DFL;
    if (how[0] == "full") {
        // Ignoring SIGXFSZ turns writing past the limit into a write error ("File too large")
        // rather than a signal that ends the test process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // A 4-byte limit lets the first 4 of the 9 bytes in "new bytes" fit and fails the rest.
        limit.rlim_cur = 4;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    const SaveFile::Result r = SaveFile::writeAtomically(path, "new bytes", beforeCommit);
    // Restored before any check, so a failing check cannot leave the limit in force for later
    // rows.
    if (how[0] == "full") {
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, previousHandler);
    }

    // Write permission comes back before the first QVERIFY, because a failed check returns at once
    // and QTemporaryDir must still be able to delete the folder.
    if (how[0] == "read-only")
        QFile::setPermissions(QFileInfo(kept).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!r.saved);
    QVERIFY(!r.reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(r.reason, reason);
    if (!kept.isEmpty())
        QCOMPARE(contents(kept), earlier);
    if (how[0] == "folder")
        QVERIFY(QFileInfo(path).isDir());
    if (how[0].isEmpty())
        QVERIFY(!QFileInfo::exists(path));
    // No temporary file is left beside the target.
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only the top-level name from prepare should remain; for example "ro/x.csv" leaves just "ro",
    // and an empty folder stays empty.
    QCOMPARE(left, how[0].isEmpty() ? QStringList() : QStringList{how[1].section('/', 0, 0)});
}

void TestSaveFile::explanationNamesFileAndReason()
{
    // The detail is the message, a blank line, then the path, with ": reason" added only when the
    // reason is not empty.
    QCOMPARE(SaveFile::explanationWithDetail("Check it.", "/home/u/x.csv", "Permission denied"),
             QString("Check it.\n\n/home/u/x.csv: Permission denied"));
    QCOMPARE(SaveFile::explanationWithDetail("Check it.", "/home/u/x.csv", ""), QString("Check it.\n\n/home/u/x.csv"));
}

void TestSaveFile::suggestedFileName_data()
{
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    // Only the first leading dot becomes an underscore, and every slash does; so "../../etc/x"
    // gives "_._.._etc_x". With no name, a dotted suffix such as ".x" also loses its leading dot.
    QTest::newRow("plain") << "NotoSansCJKjp-Regular" << "_AllGlyphs" << "NotoSansCJKjp-Regular_AllGlyphs";
    QTest::newRow("leading dot") << ".Foo" << "_AllGlyphs" << "_Foo_AllGlyphs";
    QTest::newRow("leading dot, checked") << ".Foo" << "_CheckedGlyphs" << "_Foo_CheckedGlyphs";
    QTest::newRow("inner dot kept") << "A.B" << "_AllGlyphs" << "A.B_AllGlyphs";
    QTest::newRow("two leading dots") << "..Foo" << "_AllGlyphs" << "_.Foo_AllGlyphs";
    QTest::newRow("slash") << "A/B" << "_AllGlyphs" << "A_B_AllGlyphs";
    QTest::newRow("parent folder") << "../../etc/x" << "_AllGlyphs" << "_._.._etc_x_AllGlyphs";
    QTest::newRow("absolute") << "/tmp" << "" << "_tmp";
    QTest::newRow("no name") << "" << "_CheckedGlyphs" << "_CheckedGlyphs";
    QTest::newRow("no name, dotted suffix") << "" << ".x" << "_x";
}

void TestSaveFile::suggestedFileName()
{
    QFETCH(QString, postScriptName);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(SaveFile::suggestedFileName(postScriptName, suffix), expected);
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
