#include "helpers/alertsink.h"
#include "settings/preferences.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Preferences;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString prefsFile(const QTemporaryDir &root)
{
    return root.path() + QStringLiteral("/glyvora/glyvora.pref");
}

ReadServices services(const QTemporaryDir &root, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    ReadServices s;
    s.configRoot = root.path();
    s.modifiers = [held] { return held; };
    return s;
}

// Every value, as the test compares them, in the order the file lists them.
QStringList snapshot()
{
    using K = Settings::Key;
    const Settings &s = Settings::instance();
    auto b = [&s](K key) { return QString::fromLatin1(s.flag(key) ? "true" : "false"); };
    auto n = [](auto v) { return QString::number(v); };
    const QRect win = s.mainWindowRect();
    const QRect info = s.fontInfoPanelRect();
    const QPoint slideshow = s.slideshowPanelPos();
    const QPoint pan = s.startPan();
    return {b(K::FontBBox), b(K::Axes), b(K::Ascender), b(K::Descender),
            n(s.kindAscenderDescender()), b(K::CapHeight), b(K::XHeight), b(K::Vertical),
            b(K::Advance), b(K::Rect), b(K::ICF), b(K::Embox), b(K::BaseAlphabetic),
            b(K::Outline), n(s.colorMode()), n(s.transparency()), n(s.zoom()),
            n(pan.x()), n(pan.y()), n(s.splitterPosition()), b(K::ShowViewSettingPanel),
            b(K::ShowFontInfoPanel), b(K::ShowSlideshowPanel), n(s.searchMode()), n(s.slideshowStartWait()),
            n(s.slideshowDelay()), n(win.y()), n(win.x()), n(win.width()), n(win.height()), n(info.y()),
            n(info.x()), n(info.width()), n(info.height()), n(slideshow.y()),
            n(slideshow.x()), s.lastUsedFamily(), s.lastUsedStyle()};
}

const QStringList kDefaults = {
    "true", "true", "true", "true", "0", "false", "false", "false", "false", "true", "false", "false", "false",
    "false", "2", "1", "250", "0", "0", "329", "true", "false", "false", "0", "0", "0.5", "70", "100", "1200",
    "750", "70", "700", "300", "500", "100", "480", "", ""};

// A version-9 file in which every value differs from its default and from
// the others, so a key read into the wrong value shows.
const QByteArray kFullFile = R"({
  "prefsVer": 9,
  "view:FontBBox": false,
  "view:axes": false,
  "view:ascender": false,
  "view:descender": false,
  "view:KindAscenderDescender": 2,
  "view:capHeight": true,
  "view:xHeight": true,
  "view:Vertical": true,
  "view:advance": true,
  "view:rect": false,
  "view:baseICF": true,
  "view:baseEmbox": true,
  "view:baceAlphabetic": true,
  "view:Outline": true,
  "view:ColorMode": 1,
  "view:TransparencySelectedGlyphShape": 0.3,
  "view:SliderValue": 640,
  "view:StartPosX": -17,
  "view:StartPosY": 23,
  "splitPosition": 412,
  "showViewSettingPanel": false,
  "showFonInfoPanel": true,
  "showSlideshowPanel": true,
  "searchGlyphMode": 4,
  "slideshow:StartWait": 1.5,
  "slideshow:Delay": 2.25,
  "Setting:MainWindow": [11, 12, 1301, 801],
  "Setting:FontInfoPanel": [21, 22, 331, 502],
  "Setting:SlideshowPanel": [31, 32],
  "openRecent": ["DejaVu Sans - Bold", "IPAGothic - Regular"],
  "LastUsedFamily": "DejaVu Serif",
  "LastUsedStyle": "Bold Italic"
})";

const QStringList kFullValues = {
    "false", "false", "false", "false", "2", "true", "true", "true", "true", "false", "true", "true", "true",
    "true", "1", "0.3", "640", "-17", "23", "412", "false", "true", "true", "4", "1.5", "2.25", "11", "12",
    "1301", "801", "21", "22", "331", "502", "31", "32", "DejaVu Serif", "Bold Italic"};

class RecordingSink
{
public:
    RecordingSink()
        : m_previous(AlertSink::install([this](const QString &m, const QString &) { messages.append(m); }))
    {
    }
    ~RecordingSink() { AlertSink::install(m_previous); }
    QStringList messages;

private:
    AlertSink::Sink m_previous;
};

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesEveryKey();
    void readsEveryKey();
    void versionTable_data();
    void versionTable();
    void newerVersionIsNotDowngraded();
    void absentKeysReadAsZeroThenChecked();
    void badValuesTakeDefaults_data();
    void badValuesTakeDefaults();
    void recentEntriesRoundTrip();
    void recentEntriesAppendInOrder();
    void resetWithCtrlShift();
    void setDefaultKeepsPanFamilyAndRecent();
    void saveFailure();
};

void TestPreferences::saveWritesEveryKey()
{
    QTemporaryDir root;
    QStringList recent;
    Read(recent, services(root));
    QCOMPARE(snapshot(), kDefaults);
    QVERIFY(recent.isEmpty());
    QVERIFY(Save(recent));

    const QJsonObject saved = readObject(prefsFile(root));
    QStringList expectedKeys = {"prefsVer", "view:FontBBox", "view:axes", "view:ascender", "view:descender",
                                "view:KindAscenderDescender", "view:capHeight", "view:xHeight", "view:Vertical",
                                "view:advance", "view:rect", "view:baseICF", "view:baseEmbox",
                                "view:baceAlphabetic", "view:Outline", "view:ColorMode",
                                "view:TransparencySelectedGlyphShape", "view:SliderValue", "view:StartPosX",
                                "view:StartPosY", "splitPosition", "showViewSettingPanel", "showFonInfoPanel",
                                "showSlideshowPanel", "searchGlyphMode", "slideshow:StartWait",
                                "slideshow:Delay", "Setting:MainWindow", "Setting:FontInfoPanel",
                                "Setting:SlideshowPanel", "openRecent", "LastUsedFamily", "LastUsedStyle"};
    QCOMPARE(expectedKeys.size(), 33);
    expectedKeys.sort();
    QStringList keys = saved.keys();
    keys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(saved.value("prefsVer").toInt(), 9);
    QCOMPARE(saved.value("openRecent").toArray(), QJsonArray());
    QCOMPARE(saved.value("Setting:MainWindow").toArray(), (QJsonArray{70, 100, 1200, 750}));
}

void TestPreferences::readsEveryKey()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), kFullFile));
    QStringList recent{"already there"};
    Read(recent, services(root));
    QCOMPARE(snapshot(), kFullValues);
    QCOMPARE(recent, (QStringList{"already there", "DejaVu Sans - Bold", "IPAGothic - Regular"}));

    // What was read is written back unchanged.
    QVERIFY(Save(recent.mid(1)));
    QCOMPARE(readObject(prefsFile(root)), QJsonDocument::fromJson(kFullFile).object());
}

void TestPreferences::versionTable_data()
{
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<QByteArray>("content");
    const QByteArray rest = R"("view:axes": false, "openRecent": ["A - a"], "LastUsedFamily": "F",
                                "view:StartPosX": 5, "future:key": [1, "x"]})";
    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("unparsable") << true << QByteArray("{\"prefsVer\": 9, ");
    QTest::newRow("no prefsVer") << true << "{" + rest;
    QTest::newRow("prefsVer 8") << true << "{\"prefsVer\": 8, " + rest;
    QTest::newRow("prefsVer as text") << true << "{\"prefsVer\": \"9\", " + rest;
}

void TestPreferences::versionTable()
{
    QFETCH(bool, createFile);
    QFETCH(QByteArray, content);
    QTemporaryDir root;
    if (createFile)
        QVERIFY(writeFile(prefsFile(root), content));
    QStringList recent;
    Read(recent, services(root));
    QCOMPARE(snapshot(), kDefaults);
    QVERIFY(recent.isEmpty());

    QVERIFY(Save(recent));
    const QJsonObject saved = readObject(prefsFile(root));
    QCOMPARE(saved.value("prefsVer").toInt(), 9);
    QCOMPARE(saved.value("view:axes").toBool(), true);
    if (content.contains("future:key"))
        QCOMPARE(saved.value("future:key").toArray(), (QJsonArray{1, "x"}));
}

void TestPreferences::newerVersionIsNotDowngraded()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 10, "view:SliderValue": 300, "future:key": 1})"));
    QStringList recent;
    Read(recent, services(root));
    QCOMPARE(Settings::instance().zoom(), 300);
    QVERIFY(Save(recent));
    const QJsonObject saved = readObject(prefsFile(root));
    QCOMPARE(saved.value("prefsVer").toInt(), 10);
    QCOMPARE(saved.value("future:key").toInt(), 1);

    // The next start reads a fresh file as version 9 again.
    QTemporaryDir fresh;
    Read(recent, services(fresh));
    QVERIFY(Save(recent));
    QCOMPARE(readObject(prefsFile(fresh)).value("prefsVer").toInt(), 9);
}

void TestPreferences::absentKeysReadAsZeroThenChecked()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 9})"));
    QStringList recent;
    Read(recent, services(root));
    const QStringList expected = {
        "false", "false", "false", "false", "0", "false", "false", "false", "false", "false", "false", "false",
        "false", "false", "0",
        "1",   // transparency 0 means opaque
        "250", // a zoom of 0 fails its check
        "0", "0", "0", "false", "false", "false", "0", "0",
        "0.5", // a step period of 0 fails its check
        "70", "100", "1200", "750", // a zero-sized window fails its check
        "70", "700", "300", "500",
        "0", "0", "", ""};
    QCOMPARE(snapshot(), expected);
    QVERIFY(recent.isEmpty());
}

void TestPreferences::badValuesTakeDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("index"); // first entry of snapshot() that the key sets
    QTest::addColumn<QStringList>("expected");

    auto row = [](const char *name, const char *key, const char *value, int index, QStringList expected) {
        QTest::newRow(name) << QString::fromLatin1(key) << QByteArray(value) << index << expected;
    };
    row("ColorMode 3", "view:ColorMode", "3", 14, {"2"});
    row("ColorMode 1.5", "view:ColorMode", "1.5", 14, {"2"});
    row("Kind -1", "view:KindAscenderDescender", "-1", 4, {"0"});
    row("searchGlyphMode 5", "searchGlyphMode", "5", 23, {"0"});
    row("SliderValue 49", "view:SliderValue", "49", 16, {"250"});
    row("SliderValue 1001", "view:SliderValue", "1001", 16, {"250"});
    row("SliderValue 50 stays", "view:SliderValue", "50", 16, {"50"});
    row("SliderValue 1000 stays", "view:SliderValue", "1000", 16, {"1000"});
    row("SliderValue as text", "view:SliderValue", "\"300\"", 16, {"250"});
    row("transparency 1.5", "view:TransparencySelectedGlyphShape", "1.5", 15, {"1"});
    row("transparency 0", "view:TransparencySelectedGlyphShape", "0", 15, {"1"});
    row("transparency 0.05", "view:TransparencySelectedGlyphShape", "0.05", 15, {"1"});
    row("transparency 0.3 stays", "view:TransparencySelectedGlyphShape", "0.3", 15, {"0.3"});
    row("Delay 0", "slideshow:Delay", "0", 25, {"0.5"});
    row("Delay -1", "slideshow:Delay", "-1", 25, {"0.5"});
    row("Delay 1e300", "slideshow:Delay", "1e300", 25, {"0.5"});
    row("Delay 0.01 stays", "slideshow:Delay", "0.01", 25, {"0.01"});
    row("StartWait 0 stays", "slideshow:StartWait", "0", 24, {"0"});
    row("StartWait -2", "slideshow:StartWait", "-2", 24, {"0"});
    row("boolean as text", "view:rect", "\"abc\"", 9, {"true"});
    row("boolean as number", "view:FontBBox", "1", 0, {"true"});
    row("StartPosX beyond int", "view:StartPosX", "3000000000", 17, {"0"});
    row("splitPosition -1", "splitPosition", "-1", 19, {"329"});
    row("MainWindow [1,2]", "Setting:MainWindow", "[1,2]", 26, {"70", "100", "1200", "750"});
    row("MainWindow width 0", "Setting:MainWindow", "[70,100,0,750]", 26, {"70", "100", "1200", "750"});
    row("MainWindow width 623", "Setting:MainWindow", "[70,100,623,750]", 26, {"70", "100", "1200", "750"});
    row("MainWindow height 299", "Setting:MainWindow", "[70,100,800,299]", 26, {"70", "100", "1200", "750"});
    row("MainWindow 624x300 stays", "Setting:MainWindow", "[-5,-6,624,300,9]", 26, {"-5", "-6", "624", "300"});
    row("MainWindow as text", "Setting:MainWindow", "\"70,100\"", 26, {"70", "100", "1200", "750"});
    row("MainWindow beyond int", "Setting:MainWindow", "[3000000000,0,800,600]", 26,
        {"70", "100", "1200", "750"});
    // Right or bottom edges past int overflowed the window's rectangle arithmetic.
    row("MainWindow right edge past int", "Setting:MainWindow", "[70,2147483000,1200,750]", 26,
        {"70", "100", "1200", "750"});
    row("MainWindow bottom edge past int", "Setting:MainWindow", "[2147483000,70,1200,750]", 26,
        {"70", "100", "1200", "750"});
    row("MainWindow width near int", "Setting:MainWindow", "[70,-100,2147483647,750]", 26,
        {"70", "100", "1200", "750"});
    row("MainWindow far off but summable stays", "Setting:MainWindow", "[-16000000,16000000,700,400]", 26,
        {"-16000000", "16000000", "700", "400"});
    row("FontInfoPanel right edge past int", "Setting:FontInfoPanel", "[70,2147483600,300,500]", 30,
        {"70", "700", "300", "500"});
    row("SlideshowPanel at int limit", "Setting:SlideshowPanel", "[2147483647,5]", 34, {"100", "480"});
    row("FontInfoPanel width 259", "Setting:FontInfoPanel", "[70,700,259,500]", 30, {"70", "700", "300", "500"});
    row("SlideshowPanel [5]", "Setting:SlideshowPanel", "[5]", 34, {"100", "480"});
    row("LastUsedFamily as number", "LastUsedFamily", "7", 36, {""});
}

void TestPreferences::badValuesTakeDefaults()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(int, index);
    QFETCH(QStringList, expected);

    QTemporaryDir root;
    // The raw value goes in as text, so forms QJsonObject would not write
    // (1e300) reach the reader as they stand.
    QJsonObject file = QJsonDocument::fromJson(kFullFile).object();
    file.remove(key);
    QByteArray text = QJsonDocument(file).toJson(QJsonDocument::Compact);
    text.chop(1);
    text += ",\"" + key.toUtf8() + "\":" + value + "}";
    QVERIFY(writeFile(prefsFile(root), text));

    QStringList recent;
    Read(recent, services(root));
    QCOMPARE(snapshot().mid(index, expected.size()), expected);
    // Every other value is read as written.
    QStringList others = snapshot();
    QStringList expectedOthers = kFullValues;
    others.remove(index, expected.size());
    expectedOthers.remove(index, expected.size());
    QCOMPARE(others, expectedOthers);
}

void TestPreferences::recentEntriesRoundTrip()
{
    QTemporaryDir root;
    const QStringList awkward = {"say \"hi\" - Regular", "A\\B - Bold", "A/B - C", "x\",\"y - z",
                                 "明朝体 - 標準", "[] - []", "", "Tab\there - Line\nbreak"};
    QStringList recent;
    Read(recent, services(root));
    for (int cycle = 0; cycle < 2; ++cycle) {
        QVERIFY(Save(awkward));
        recent.clear();
        Read(recent, services(root));
        QCOMPARE(recent, awkward);
    }
}

void TestPreferences::recentEntriesAppendInOrder()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 9, "openRecent": ["A - a", "B - b"]})"));
    QStringList recent;
    Read(recent, services(root));
    QCOMPARE(recent, (QStringList{"A - a", "B - b"}));

    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 9, "openRecent": []})"));
    recent.clear();
    Read(recent, services(root));
    QVERIFY(recent.isEmpty());

    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 9, "openRecent": "A - a"})"));
    Read(recent, services(root));
    QVERIFY(recent.isEmpty());
}

void TestPreferences::resetWithCtrlShift()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), kFullFile));
    QVERIFY(writeFile(root.path() + QStringLiteral("/glyvora/extra/file"), "x"));
    QVERIFY(writeFile(root.path() + QStringLiteral("/sibling/keep"), "k"));

    // One of the two keys is not enough.
    QStringList recent;
    Read(recent, services(root, Qt::ControlModifier));
    QCOMPARE(snapshot(), kFullValues);

    RecordingSink sink;
    recent.clear();
    Read(recent, services(root, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier));
    QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("/glyvora")));
    QVERIFY(QFile::exists(root.path() + QStringLiteral("/sibling/keep")));
    QCOMPARE(snapshot(), kDefaults);
    QVERIFY(recent.isEmpty());
    QVERIFY(sink.messages.isEmpty());

    // The next quit writes a fresh file.
    QVERIFY(Save(recent));
    QCOMPARE(readObject(prefsFile(root)).value("prefsVer").toInt(), 9);
}

void TestPreferences::setDefaultKeepsPanFamilyAndRecent()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), kFullFile));
    QStringList recent;
    Read(recent, services(root));
    SetDefault();
    QStringList expected = kDefaults;
    expected[17] = "-17";
    expected[18] = "23";
    expected[36] = "DejaVu Serif";
    expected[37] = "Bold Italic";
    QCOMPARE(snapshot(), expected);
    QCOMPARE(recent.size(), 2);
}

void TestPreferences::saveFailure()
{
    QTemporaryDir root;
    QStringList recent;
    Read(recent, services(root));
    // Tests run as root: a file where our folder belongs makes the save fail.
    QVERIFY(writeFile(root.path() + QStringLiteral("/glyvora"), "not a folder"));
    QVERIFY(!Save(recent));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
