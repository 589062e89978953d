/*
 * Tests PrefsFile, a JSON object held in memory and loaded from and saved to one file inside a
 * named folder under a configuration root. Tests stage files by hand or through the store. They
 * check the exact bytes written, what Load keeps when a file is missing or unreadable, and the
 * backup of an unreadable file taken before it is replaced. They also cover how arrays read back,
 * the text of a failed save, and that RemoveFolder deletes only its own folder. A recording sink
 * catches alerts for the length of a test, and an injected delete function makes removal fail on
 * purpose.
 */
#include "helpers/alertsink.h"
#include "settings/prefsfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names both the folder under the root and, with .pref added, the file inside it, as filePath()
// shows.
const QString kName = QStringLiteral("glyvora");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty result means either an empty file or one that could not be opened.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Alert
{
    QString message, explanation;
};

// Installed for its lifetime like the sink in the preferences tests, but this one keeps the
// explanation along with the message.
class RecordingSink
{
public:
    RecordingSink()
        : m_previous(AlertSink::install(
            [this](const QString &m, const QString &e) { alerts.append({m, e}); }))
    {
    }
    ~RecordingSink() { AlertSink::install(m_previous); }
    QList<Alert> alerts;

private:
    // The sink that was active before construction, reinstalled by the destructor.
    AlertSink::Sink m_previous;
};

} // namespace

class TestPrefsStore : public QObject
{
    Q_OBJECT

private slots:
    void firstRunWritesFolderAndText();
    void loadFailureLeavesStore_data();
    void loadFailureLeavesStore();
    void unreadableFileIsKept_data();
    void unreadableFileIsKept();
    void backupIsReplacedAndReadableFileNotCopied();
    void unknownKeysSurvive();
    void arrays_data();
    void arrays();
    void absentKey();
    void saveFailureIsReported_data();
    void saveFailureIsReported();
    void saveReplacesWholeFile();
    void removeFolderTouchesOnlyOurs();
    void removeFolderReportsFirstError();
    void removeFolderRefusesUnusableRoot();
    void configRoot_data();
    void configRoot();
};

void TestPrefsStore::firstRunWritesFolderAndText()
{
    QTemporaryDir root;
    // A fresh account: even the configuration folder is missing.
    const QString config = root.path() + QStringLiteral("/no/config/yet");
    // None of these folders exist yet, so Load fails and leaves the store empty, and Save must
    // create every missing level.
    PrefsFile store(kName, config);
    QVERIFY(!store.Load());
    QVERIFY(store.values().isEmpty());

    store.Set(QStringLiteral("prefsVer"), 9);
    // SetDouble keeps 1.0 a double, so it is written below as 1.0 rather than 1.
    store.SetDouble(QStringLiteral("view:TransparencySelectedGlyphShape"), 1.0);
    // As a double, 0.1 + 0.2 is not exactly 0.3, yet the file holds 0.3.
    store.SetDouble(QStringLiteral("slideshow:Delay"), 0.1 + 0.2);
    store.Set(QStringLiteral("LastUsedFamily"), QStringLiteral("A/B \"q\" \\ 明朝\t"));
    store.Set(QStringLiteral("Setting:MainWindow"), QJsonArray{70, 100, 1200, 750});
    store.Set(QStringLiteral("openRecent"), QJsonArray());
    QVERIFY(store.Save());

    QCOMPARE(store.filePath(), config + QStringLiteral("/glyvora/glyvora.pref"));
    // Keys come out sorted, indented by two spaces, with no newline after the closing brace. The
    // slash, quotes, backslash and tab in the family text are escaped, while its non-ASCII
    // characters are written as raw bytes.
    const QByteArray expected =
        "{\n"
        "  \"LastUsedFamily\": \"A\\/B \\\"q\\\" \\\\ \xE6\x98\x8E\xE6\x9C\x9D\\t\",\n"
        "  \"Setting:MainWindow\": [\n"
        "    70,\n"
        "    100,\n"
        "    1200,\n"
        "    750\n"
        "  ],\n"
        "  \"openRecent\": [],\n"
        "  \"prefsVer\": 9,\n"
        "  \"slideshow:Delay\": 0.3,\n"
        "  \"view:TransparencySelectedGlyphShape\": 1.0\n"
        "}";
    QCOMPARE(readFile(store.filePath()), expected);

    // A second store reading the same file gets the text and the double back exactly as they were
    // set.
    PrefsFile again(kName, config);
    QVERIFY(again.Load());
    QCOMPARE(again.Get(QStringLiteral("LastUsedFamily")).toString(), QStringLiteral("A/B \"q\" \\ 明朝\t"));
    QCOMPARE(again.Get(QStringLiteral("view:TransparencySelectedGlyphShape")).toDouble(), 1.0);
}

void TestPrefsStore::loadFailureLeavesStore_data()
{
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("empty") << true << QByteArray();
    QTest::newRow("blanks") << true << QByteArray("  \n\t ");
    QTest::newRow("truncated") << true << QByteArray("{\n  \"prefsVer\": 9,\n  \"view:axes\": tr");
    // Valid JSON that is not an object also makes Load fail.
    QTest::newRow("top-level array") << true << QByteArray("[1,2]");
    QTest::newRow("top-level string") << true << QByteArray("\"x\"");
}

void TestPrefsStore::loadFailureLeavesStore()
{
    QFETCH(bool, createFile);
    QFETCH(QByteArray, content);
    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    if (createFile)
        QVERIFY(writeFile(store.filePath(), content));
    // Set before the load, so the check below shows that no kind of failed load clears what the
    // store holds.
    store.Set(QStringLiteral("kept"), 1);
    QVERIFY(!store.Load());
    QCOMPARE(store.values(), QJsonObject({{QStringLiteral("kept"), 1}}));
}

void TestPrefsStore::unreadableFileIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    const QString json = QStringLiteral("{\"prefsVer\": 9}");
    QByteArray utf16("\xFF\xFE", 2); // little-endian, as Windows editors save it
    utf16.append(reinterpret_cast<const char *>(json.utf16()), json.size() * 2);
    QTest::newRow("UTF-16") << "bytes" << utf16;
    // A comment, a second top-level value, a broken UTF-8 sequence or 5000 nested arrays each make
    // a file unreadable, although each starts as valid JSON.
    QTest::newRow("comment") << "bytes" << QByteArray("{\n  // mine\n  \"prefsVer\": 9\n}");
    QTest::newRow("trailing data") << "bytes" << QByteArray("{\"prefsVer\": 9} {\"x\": 1}");
    QTest::newRow("invalid UTF-8") << "bytes" << QByteArray("{\"LastUsedFamily\": \"\xC3\x28\"}");
    QTest::newRow("nesting too deep") << "bytes"
                                      << QByteArray("{\"a\":") + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    // The fifo and zero rows carry no bytes; the test puts a named pipe, or a link to /dev/zero,
    // where the file belongs.
    QTest::newRow("named pipe") << "fifo" << QByteArray();
    QTest::newRow("endless device") << "zero" << QByteArray();
    // The filler alone is kMaxFileSize bytes, and the 11 bytes around it push the file past the
    // limit.
    QByteArray big = "{\"pad\": \"" + QByteArray(int(PrefsFile::kMaxFileSize), 'x') + "\"}";
    QTest::newRow("larger than the limit") << "bytes" << big;
}

void TestPrefsStore::unreadableFileIsKept()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    // The folder is made first, because mkfifo and symlink do not create parent folders.
    QVERIFY(QDir().mkpath(store.folderPath()));
    const QByteArray path = QFile::encodeName(store.filePath());
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    else
        QVERIFY(writeFile(store.filePath(), content));

    // Run apart, so a reader that blocks on the pipe fails the test instead
    // of hanging it; a writer that opens and closes the pipe lets it go.
    auto loading = std::async(std::launch::async, [&store] { return store.Load(); });
    if (loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Opening a pipe for writing without blocking succeeds only while a reader has it open, so
        // a failed open is simply skipped.
        const int w = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (w >= 0)
            ::close(w);
        // Waits for the thread before QFAIL returns, because the lambda holds a reference to
        // store, a local of this function.
        loading.wait();
        QFAIL("Load did not return");
    }
    QVERIFY(!loading.get());
    // Tells an unreadable file apart from a missing one, since both make Load return false.
    QVERIFY(store.loadedUnreadable());

    store.Set(QStringLiteral("prefsVer"), 9);
    // The save keeps the unreadable file at backupFilePath() and writes a fresh file, which a new
    // store then loads.
    QVERIFY(store.Save());
    PrefsFile again(kName, root.path());
    QVERIFY(again.Load());
    QCOMPARE(again.Get(QStringLiteral("prefsVer")).toInt(), 9);

    // What the user had is beside it, untouched.
    const QFileInfo backup(store.backupFilePath());
    // Either check accepts a link; the link case is examined on its own below.
    QVERIFY(backup.exists() || backup.isSymLink());
    if (kind == QLatin1String("bytes")) {
        QCOMPARE(readFile(store.backupFilePath()), content);
    } else if (kind == QLatin1String("zero")) {
        // The link itself is kept and still points at /dev/zero; nothing is copied from the
        // endless device.
        QVERIFY(backup.isSymLink());
        QCOMPARE(backup.symLinkTarget(), QStringLiteral("/dev/zero"));
    } else {
        struct stat st {};
        // lstat examines the backup itself rather than following it, and its mode must still be a
        // named pipe.
        QCOMPARE(::lstat(QFile::encodeName(store.backupFilePath()).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
}

void TestPrefsStore::backupIsReplacedAndReadableFileNotCopied()
{
    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    // Not JSON, so the load marks the file unreadable and the save backs it up.
    QVERIFY(writeFile(store.filePath(), "first //"));
    QVERIFY(!store.Load());
    QVERIFY(store.Save());
    QCOMPARE(readFile(store.backupFilePath()), QByteArray("first //"));

    QVERIFY(writeFile(store.filePath(), "second //"));
    // A new store meets a second unreadable file, and its backup replaces the earlier one instead
    // of adding another.
    PrefsFile next(kName, root.path());
    QVERIFY(!next.Load());
    QVERIFY(next.Save());
    QCOMPARE(readFile(store.backupFilePath()), QByteArray("second //"));

    // A readable file is simply replaced, and a missing one leaves no backup.
    QTemporaryDir clean;
    PrefsFile fresh(kName, clean.path());
    QVERIFY(!fresh.Load());
    // A missing file makes Load fail without counting as unreadable.
    QVERIFY(!fresh.loadedUnreadable());
    QVERIFY(fresh.Save());
    QVERIFY(fresh.Load());
    QVERIFY(fresh.Save());
    // Neither the save after a missing file nor the save after a good load leaves a backup.
    QVERIFY(!QFileInfo::exists(fresh.backupFilePath()));
}

void TestPrefsStore::unknownKeysSurvive()
{
    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    // Nested objects, a null, a string with an escaped newline and an accented letter, and an
    // integer above 2^53, none of which the preferences code reads.
    const QByteArray original = R"({
        "future:object": {"a": [1, 2.5, "x"], "b": {"c": null}, "d": true},
        "future:array": [{"k": "v"}, [], 12345678901234567],
        "future:number": 2.25,
        "future:string": "line\nbreak / \u00e9",
        "prefsVer": 9
    })";
    QVERIFY(writeFile(store.filePath(), original));
    QVERIFY(store.Load());
    store.Set(QStringLiteral("view:axes"), false);
    QVERIFY(store.Save());

    PrefsFile again(kName, root.path());
    QVERIFY(again.Load());
    QJsonObject expected = QJsonDocument::fromJson(original).object();
    expected.insert(QStringLiteral("view:axes"), false);
    // After one save, the unknown keys compare equal to the original, next to the one key that was
    // set.
    QCOMPARE(again.values(), expected);
    // A 64-bit integer beyond a double's precision is written digit for digit.
    QVERIFY(readFile(again.filePath()).contains("12345678901234567"));
}

void TestPrefsStore::arrays_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("asStrings");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("strings");
    // asStrings chooses GetArrayString or GetArrayInteger; present says whether that call returns
    // or throws PreferenceNotFoundException; the last two columns hold what a returning call
    // gives.
    QTest::addColumn<QList<qint64>>("integers");

    QTest::newRow("two texts") << QByteArray(R"(["a","b"])") << true << true << QStringList{"a", "b"}
                               << QList<qint64>();
    QTest::newRow("comma inside") << QByteArray(R"(["a,b","c"])") << true << true << QStringList{"a,b", "c"}
                                  << QList<qint64>();
    QTest::newRow("quote-comma-quote inside")
        << QByteArray(R"(["x\",\"y"])") << true << true << QStringList{"x\",\"y"} << QList<qint64>();
    QTest::newRow("empty array") << QByteArray("[]") << true << true << QStringList() << QList<qint64>();
    QTest::newRow("awkward texts")
        << QByteArray(R"(["say \"hi\"","A\\B","A\/B","明朝体 - 標準"])") << true << true
        << QStringList{"say \"hi\"", "A\\B", "A/B", "明朝体 - 標準"} << QList<qint64>();
    // A string array skips elements that are not text and keeps the text elements in order.
    QTest::newRow("non-text elements left out")
        << QByteArray(R"(["a",1,null,"b"])") << true << true << QStringList{"a", "b"} << QList<qint64>();
    QTest::newRow("text where an array belongs") << QByteArray(R"("x")") << true << false << QStringList()
                                                 << QList<qint64>();

    QTest::newRow("integers") << QByteArray("[70,100,1200,750]") << false << true << QStringList()
                              << QList<qint64>{70, 100, 1200, 750};
    // Fractions are truncated toward zero: 70.9 gives 70 and -3.7 gives -3, not -4.
    QTest::newRow("truncated toward zero") << QByteArray("[70.9,-3.7]") << false << true << QStringList()
                                           << QList<qint64>{70, -3};
    QTest::newRow("text read as integers") << QByteArray(R"("x")") << false << false << QStringList()
                                           << QList<qint64>();
    // Unlike the string reader, the integer reader refuses the whole array when one element has
    // the wrong type.
    QTest::newRow("text element") << QByteArray(R"([1,"2"])") << false << false << QStringList()
                                  << QList<qint64>();
    // 1e300 is far beyond the qint64 range, so the array is refused.
    QTest::newRow("beyond 64 bits") << QByteArray("[1e300]") << false << false << QStringList()
                                    << QList<qint64>();
}

void TestPrefsStore::arrays()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, asStrings);
    QFETCH(bool, present);
    QFETCH(QStringList, strings);
    QFETCH(QList<qint64>, integers);

    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    QVERIFY(writeFile(store.filePath(), "{\"k\": " + stored + "}"));
    QVERIFY(store.Load());
    // Two save-and-load cycles: what the reader gives must not drift.
    for (int cycle = 0; cycle < 2; ++cycle) {
        if (!present) {
            if (asStrings)
                QVERIFY_THROWS_EXCEPTION(PreferenceNotFoundException,
                                         store.GetArrayString(QStringLiteral("k")));
            else
                QVERIFY_THROWS_EXCEPTION(PreferenceNotFoundException,
                                         store.GetArrayInteger(QStringLiteral("k")));
            // An unreadable value is settled in the first cycle, and the test ends there.
            return;
        }
        if (asStrings) {
            const QStringList got = store.GetArrayString(QStringLiteral("k"));
            QCOMPARE(got, strings);
            // Writing back what was read makes the second cycle read the store's own output, so
            // escaping that altered the text would show.
            store.Set(QStringLiteral("k"), QJsonArray::fromStringList(got));
        } else {
            // The integer array is not set again; the save writes the loaded value as it is.
            QCOMPARE(store.GetArrayInteger(QStringLiteral("k")), integers);
        }
        QVERIFY(store.Save());
        QVERIFY(store.Load());
    }
}

void TestPrefsStore::absentKey()
{
    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    // The store was never loaded, so every key is absent.
    QVERIFY(!store.Has(QStringLiteral("view:axes")));
    try {
        store.Get(QStringLiteral("view:axes"));
        QFAIL("no exception");
    } catch (const PreferenceNotFoundException &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Preference value 'view:axes' does not exist."));
        // An absent key reports error number 0.
        QCOMPARE(e.errorNumber(), 0);
    }
    // The array readers throw the same exception for an absent key.
    QVERIFY_THROWS_EXCEPTION(PreferenceNotFoundException,
                             store.GetArrayString(QStringLiteral("openRecent")));
}

void TestPrefsStore::saveFailureIsReported_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("detail"); // after the config root; "" : any
    // Tests run as root, so permissions cannot make a folder unwritable.
    QTest::newRow("file where our folder belongs")
        << QStringLiteral("glyvora") << QStringLiteral("/glyvora/glyvora.pref: Not a directory");
    // An empty blocker puts a file where the configuration root itself belongs, and the failure
    // still names the pref file path below it.
    QTest::newRow("file where the config folder belongs")
        << QString() << QStringLiteral("/glyvora/glyvora.pref: Not a directory");
    // A trailing slash makes a folder, not a file, at the pref file's path; only the start of the
    // message is checked.
    QTest::newRow("folder where the file belongs") << QStringLiteral("glyvora/glyvora.pref/") << QString();
    // The disk fills part way through the write (a file size limit, which
    // binds root too): the earlier settings stay whole.
    QTest::newRow("disk full over earlier settings")
        << QStringLiteral("full") << QStringLiteral("/glyvora/glyvora.pref: File too large");
}

void TestPrefsStore::saveFailureIsReported()
{
    QFETCH(QString, blocker);
    QFETCH(QString, detail);
    QTemporaryDir root;
    QString config = root.path();
    const QByteArray earlier = "{\n  \"prefsVer\": 8\n}";
    // Blockers are staged before the store exists: an empty one makes the root a file, full writes
    // an earlier version-8 file, a trailing slash makes a folder, and any other name makes a file
    // under the root.
    if (blocker.isEmpty()) {
        config += QStringLiteral("/config");
        QVERIFY(writeFile(config, "x"));
    } else if (blocker == QLatin1String("full")) {
        QVERIFY(writeFile(root.path() + QStringLiteral("/glyvora/glyvora.pref"), earlier));
    } else if (blocker.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(root.path() + QLatin1Char('/') + blocker));
    } else {
        QVERIFY(writeFile(root.path() + QLatin1Char('/') + blocker, "x"));
    }
    PrefsFile store(kName, config);
    store.Set(QStringLiteral("prefsVer"), 9);

    rlimit before{};
    // The current limit is read first, so it can be restored right after the save.
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    auto previousHandler = SIG_DFL;
    if (blocker == QLatin1String("full")) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Four bytes is too small for the new text; the earlier file was written before the limit
        // was set.
        small.rlim_cur = 4;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    const bool saved = store.Save();
    // Limit and handler are restored before any QVERIFY, because a failed check returns from the
    // test at once.
    if (blocker == QLatin1String("full")) {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }

    QVERIFY(!saved);
    // The message begins with the file's full path; where detail is set, ": " and the system's
    // error text follow.
    QVERIFY(store.saveFailure().startsWith(config + QStringLiteral("/glyvora/glyvora.pref")));
    if (!detail.isEmpty())
        QCOMPARE(store.saveFailure(), config + detail);
    if (blocker == QLatin1String("full")) {
        // The failed write leaves the earlier file whole, and no temporary file remains beside it.
        QCOMPARE(readFile(store.filePath()), earlier);
        QCOMPARE(QDir(store.folderPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"glyvora.pref"});
    }
    // The next successful save forgets the failure.
    if (blocker == QLatin1String("full")) {
        // With the limit lifted, the same store saves, and its failure text is cleared.
        QVERIFY(store.Save());
        QVERIFY(store.saveFailure().isEmpty());
    }
}

void TestPrefsStore::saveReplacesWholeFile()
{
    QTemporaryDir root;
    PrefsFile store(kName, root.path());
    // 4096 leading blanks before {} still load as an empty object, and they make the old file
    // longer than the new text.
    QVERIFY(writeFile(store.filePath(), QByteArray(4096, ' ') + "{}"));
    QVERIFY(store.Load());
    store.Set(QStringLiteral("a"), 1);
    QVERIFY(store.Save());
    // The new file holds only the new text, and nothing of the old file's greater length is left
    // over.
    QCOMPARE(readFile(store.filePath()), QByteArray("{\n  \"a\": 1\n}"));
    // Nothing of the temporary file stays behind.
    QCOMPARE(QDir(store.folderPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"glyvora.pref"});
}

void TestPrefsStore::removeFolderTouchesOnlyOurs()
{
    QTemporaryDir root;
    RecordingSink sink;
    PrefsFile store(kName, root.path());

    store.RemoveFolder(); // absent: nothing to do, nothing to say
    QVERIFY(sink.alerts.isEmpty());

    const QString ours = store.folderPath();
    const QString outside = root.path() + QStringLiteral("/outside");
    const QString sibling = root.path() + QStringLiteral("/glyvora-other");
    // Our folder gets a hidden file, nested folders, a link to a folder outside and a link to
    // nothing; a folder whose name starts with ours sits beside it.
    QVERIFY(writeFile(ours + QStringLiteral("/glyvora.pref"), "{}"));
    QVERIFY(writeFile(ours + QStringLiteral("/.hidden"), "h"));
    QVERIFY(writeFile(ours + QStringLiteral("/sub/deeper/file"), "f"));
    QVERIFY(writeFile(outside + QStringLiteral("/precious"), "p"));
    QVERIFY(writeFile(sibling + QStringLiteral("/keep"), "k"));
    QVERIFY(QFile::link(outside, ours + QStringLiteral("/link-to-outside")));
    QVERIFY(QFile::link(root.path() + QStringLiteral("/nowhere"), ours + QStringLiteral("/broken-link")));

    // Removal must not follow links: the outside folder and its file survive, and the folder
    // sharing our name's prefix is untouched.
    store.RemoveFolder();
    QVERIFY(sink.alerts.isEmpty());
    QVERIFY(!QFileInfo(ours).exists());
    // Checked apart from exists(), which follows links and would report false for a dangling link
    // left in our place.
    QVERIFY(!QFileInfo(ours).isSymLink());
    QVERIFY(QFile::exists(outside + QStringLiteral("/precious")));
    QVERIFY(QFile::exists(sibling + QStringLiteral("/keep")));
    QVERIFY(QFile::exists(root.path()));

    // A link in our folder's place goes, never what it points to; so does a
    // stray file that would otherwise block every save.
    QVERIFY(QFile::link(outside, ours));
    store.RemoveFolder();
    QVERIFY(!QFileInfo(ours).isSymLink());
    QVERIFY(QFile::exists(outside + QStringLiteral("/precious")));
    QVERIFY(writeFile(ours, "stray"));
    store.RemoveFolder();
    QVERIFY(!QFileInfo::exists(ours));
    // With the stray file gone, a save can create the folder again, and none of these steps raised
    // an alert.
    QVERIFY(store.Save());
    QVERIFY(sink.alerts.isEmpty());
}

void TestPrefsStore::removeFolderReportsFirstError()
{
    QTemporaryDir root;
    RecordingSink sink;
    PrefsFile store(kName, root.path());
    QVERIFY(writeFile(store.folderPath() + QStringLiteral("/a"), "a"));
    QVERIFY(writeFile(store.folderPath() + QStringLiteral("/b"), "b"));
    QStringList attempts;
    // The injected delete function records each name and fails with EACCES, so nothing is removed;
    // its second argument is ignored.
    store.setDeleteEntry([&attempts](const QString &path, bool) {
        attempts.append(QFileInfo(path).fileName());
        return EACCES;
    });
    // The failure comes back as a RemoveAlert for the caller to show.
    const PrefsFile::RemoveAlert alert = store.RemoveFolder();
    // The deletion stops at the first failure and leaves the rest in place.
    QCOMPARE(attempts, QStringList{"a"});
    QVERIFY(QFile::exists(store.folderPath() + QStringLiteral("/b")));
    QCOMPARE(alert.message, QStringLiteral("環境設定ファイル削除時にエラーが発生しました。"));
    // The explanation carries the errno value, here EACCES, which is 13 on Linux.
    QCOMPARE(alert.explanation, QStringLiteral("Error Code: 13"));
    // Reported, never shown from here.
    QVERIFY(sink.alerts.isEmpty());
}

void TestPrefsStore::removeFolderRefusesUnusableRoot()
{
    QTemporaryDir root;
    QVERIFY(writeFile(root.path() + QStringLiteral("/glyvora/keep"), "k"));
    // With the root as working folder, a relative path would resolve to root/glyvora, the folder
    // holding keep.
    QVERIFY(QDir::setCurrent(root.path()));
    RecordingSink sink;
    // For an empty, a dot and a relative root, RemoveFolder leaves everything in place, Load and
    // Save return false, and no alert is raised.
    for (const QString &config : {QString(), QStringLiteral("."), QStringLiteral("relative")}) {
        PrefsFile store(kName, config);
        store.RemoveFolder();
        QVERIFY(!store.Load());
        QVERIFY(!store.Save());
    }
    QVERIFY(QFile::exists(root.path() + QStringLiteral("/glyvora/keep")));
    QVERIFY(sink.alerts.isEmpty());
}

void TestPrefsStore::configRoot_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QString>("expected"); // "~" stands for $HOME
    // The trailing slash of an absolute value is dropped.
    QTest::newRow("absolute") << QByteArray("/srv/conf/") << QStringLiteral("/srv/conf");
    QTest::newRow("unset") << QByteArray() << QStringLiteral("~/.config");
    // The XDG rules say a relative value is to be ignored.
    QTest::newRow("relative") << QByteArray("conf") << QStringLiteral("~/.config");
}

void TestPrefsStore::configRoot()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    if (xdgConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    const QString root = PrefsFile::defaultConfigRoot();
    // The variable is reset before the comparison, so a failing row cannot return early and skip
    // that reset.
    qputenv("XDG_CONFIG_HOME", saved);
    // Stands in for the home folder in the expected text, so the rows do not depend on the account
    // running them.
    expected.replace(QLatin1Char('~'), QDir::homePath());
    QCOMPARE(root, expected);
}

// Expands to a main that creates a QCoreApplication and runs these tests without a GUI.
QTEST_GUILESS_MAIN(TestPrefsStore)
#include "tst_prefsfile.moc"
