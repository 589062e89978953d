/*
 * Tests the preference reader and writer against a temporary configuration root. Each test writes
 * a preferences file or leaves it out, then calls Read with a services bundle naming that root and
 * the held keyboard modifiers. It checks the Settings singleton through snapshot(), which turns
 * every Settings::Key into one "Key=value" line in enum order. Expected states start from
 * kDefaults or kFullValues, and withValues() swaps in the entries a case changes; mismatches are
 * named through nameListsDiffer. Read appends recent entries to the list it is given, so a test
 * that reads twice clears that list first; Save writes the file back for readObject or entriesOf
 * to inspect.
 */
#include "helpers/alertsink.h"
#include "settings/preferences.h"
#include "settings/settings.h"
#include "support/namelists.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTest>

using namespace Preferences;

namespace {

// Creates any missing parent folders first, so a file can be placed several levels below a fresh
// temporary root. Returns true only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives an empty object both when the file cannot be opened and when its text is not a JSON
// object, so value() lookups on the result return undefined values and toInt() gives 0.
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A file's entries as "key=value", sorted, so that a comparison names the
// keys that differ.
QStringList entriesOf(const QJsonObject &object)
{
    QStringList entries;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // A QJsonDocument holds only an object or an array, so each value is wrapped in a
        // one-element array, written compactly, and the brackets are cut off: 0.3 becomes [0.3]
        // and then 0.3, and a string keeps its quotes.
        const QByteArray value = QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact);
        entries << it.key() + u'=' + QString::fromUtf8(value.mid(1, value.size() - 2));
    }
    entries.sort();
    return entries;
}

QString prefsFile(const QTemporaryDir &root)
{
    // The file that Read and Save use under a given root; tests also write it directly to stage
    // input.
    return root.path() + QStringLiteral("/glyvora/glyvora.pref");
}

// held is captured by value, so the modifier callback keeps answering after this function returns.
// Passing Control with Shift here drives the reset path.
ReadServices services(const QTemporaryDir &root, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    ReadServices s;
    s.configRoot = root.path();
    s.modifiers = [held] { return held; };
    return s;
}

// Every value, one "Key=value" entry for each Settings::Key in its order, so
// that a comparison names the keys that differ, and a key added to Settings
// shows here by itself. A rectangle reads as the file holds it: top, left,
// width, height; a corner: top, left.
QStringList snapshot()
{
    const Settings &s = Settings::instance();
    // valueToKey(i) looks up each entry by its integer, which assumes Key's values run from 0 to
    // kKeyCount - 1 in declaration order.
    const QMetaEnum names = QMetaEnum::fromType<Settings::Key>();
    QStringList values;
    for (int i = 0; i < Settings::kKeyCount; ++i) {
        const QVariant v = s.value(Settings::Key(i));
        QString text;
        switch (v.typeId()) {
        case QMetaType::Bool: text = QString::fromLatin1(v.toBool() ? "true" : "false"); break;
        case QMetaType::Int: text = QString::number(v.toInt()); break;
        // QString::number prints doubles with six significant digits, so 0.3 and 2.25 print as
        // written in the file.
        case QMetaType::Double: text = QString::number(v.toDouble()); break;
        case QMetaType::QRect: {
            const QRect r = v.toRect();
            // QRect keeps left in x and top in y, so y prints first. The file's [11, 12, 1301,
            // 801] is top 11, left 12, and prints as "11 12 1301 801".
            text = QStringLiteral("%1 %2 %3 %4").arg(r.y()).arg(r.x()).arg(r.width()).arg(r.height());
            break;
        }
        case QMetaType::QPoint: text = QStringLiteral("%1 %2").arg(v.toPoint().y()).arg(v.toPoint().x()); break;
        // Strings such as the last used family and style fall through to here; an empty one prints
        // as nothing after the '='.
        default: text = v.toString();
        }
        values << QLatin1String(names.valueToKey(i)) + u'=' + text;
    }
    return values;
}

// `values` with the entries of the keys that `changes` names replaced.
QStringList withValues(QStringList values, const QStringList &changes)
{
    for (const QString &change : changes) {
        // The '=' is part of the prefix, so a change to one key cannot also match a longer key
        // that starts with the same name. A change naming a key that is not in values is dropped,
        // not appended.
        const QString key = change.section(u'=', 0, 0) + u'=';
        for (QString &value : values) {
            if (value.startsWith(key))
                value = change;
        }
    }
    return values;
}

// Lists the keys in Settings::Key order, because snapshot() output is compared as one ordered
// list. These are the values a read gives when there is no file, or when the file fails to parse
// or has an older or missing version.
const QStringList kDefaults = {
    "FontBBox=true",
    "Axes=true",
    "Ascender=true",
    "Descender=true",
    "CapHeight=false",
    "XHeight=false",
    "Vertical=false",
    "Advance=false",
    "Rect=true",
    "ICF=false",
    "Embox=false",
    "BaseAlphabetic=false",
    "Outline=false",
    "KindAscenderDescender=0",
    "ColorMode=2",
    "Transparency=1",
    "Zoom=250",
    "SearchMode=0",
    "SlideshowStartWait=0",
    "SlideshowDelay=0.5",
    "ShowViewSettingPanel=true",
    "ShowFontInfoPanel=false",
    "ShowSlideshowPanel=false",
    "MainWindowRect=70 100 1200 750",
    "FontInfoPanelRect=70 700 300 500",
    "SlideshowPanelPos=100 480",
    "SplitterPosition=329",
    "StartPanX=0",
    "StartPanY=0",
    "LastUsedFamily=",
    "LastUsedStyle=",
};

// A version-9 file holding every key, each value different from its default
// and from the others, so a key read into the wrong value shows.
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

// kFullFile as read.
const QStringList kFullValues = {
    "FontBBox=false",
    "Axes=false",
    "Ascender=false",
    "Descender=false",
    "CapHeight=true",
    "XHeight=true",
    "Vertical=true",
    "Advance=true",
    "Rect=false",
    "ICF=true",
    "Embox=true",
    "BaseAlphabetic=true",
    "Outline=true",
    "KindAscenderDescender=2",
    "ColorMode=1",
    "Transparency=0.3",
    "Zoom=640",
    "SearchMode=4",
    "SlideshowStartWait=1.5",
    "SlideshowDelay=2.25",
    "ShowViewSettingPanel=false",
    "ShowFontInfoPanel=true",
    "ShowSlideshowPanel=true",
    "MainWindowRect=11 12 1301 801",
    "FontInfoPanelRect=21 22 331 502",
    "SlideshowPanelPos=31 32",
    "SplitterPosition=412",
    "StartPanX=-17",
    "StartPanY=23",
    "LastUsedFamily=DejaVu Serif",
    "LastUsedStyle=Bold Italic",
};

// Installs itself as the alert sink for as long as it lives and keeps only each alert's message
// text, ignoring the explanation. The destructor reinstalls whatever sink was active before, so
// the next test starts with the earlier sink.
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
    // The sink that was active before construction, returned by install() and put back by the
    // destructor.
    AlertSink::Sink m_previous;
};

} // namespace

// QTest runs these private slots in the order declared, and each _data slot feeds rows to the test
// of the same name.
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
    // The root is empty, so Read finds no file and sets every default; the save below writes that
    // state out.
    Read(recent, services(root));
    const QStringList values = snapshot();
    QVERIFY2(values == kDefaults, nameListsDiffer(values, kDefaults).constData());
    QVERIFY(recent.isEmpty());
    QVERIFY(Save(recent));

    const QJsonObject saved = readObject(prefsFile(root));
    // Every key the writer knows, including openRecent even when the list is empty. Comparing the
    // sorted lists names any missing or extra key.
    QStringList expectedKeys = {"prefsVer", "view:FontBBox", "view:axes", "view:ascender", "view:descender",
                                "view:KindAscenderDescender", "view:capHeight", "view:xHeight", "view:Vertical",
                                "view:advance", "view:rect", "view:baseICF", "view:baseEmbox",
                                "view:baceAlphabetic", "view:Outline", "view:ColorMode",
                                "view:TransparencySelectedGlyphShape", "view:SliderValue", "view:StartPosX",
                                "view:StartPosY", "splitPosition", "showViewSettingPanel", "showFonInfoPanel",
                                "showSlideshowPanel", "searchGlyphMode", "slideshow:StartWait",
                                "slideshow:Delay", "Setting:MainWindow", "Setting:FontInfoPanel",
                                "Setting:SlideshowPanel", "openRecent", "LastUsedFamily", "LastUsedStyle"};
    expectedKeys.sort();
    QStringList keys = saved.keys();
    keys.sort();
    QVERIFY2(keys == expectedKeys, nameListsDiffer(keys, expectedKeys).constData());
    QCOMPARE(saved.value("prefsVer").toInt(), 9);
    QCOMPARE(saved.value("openRecent").toArray(), QJsonArray());
    // The default window rectangle is written in file order: top 70, left 100, width 1200, height
    // 750.
    QCOMPARE(saved.value("Setting:MainWindow").toArray(), (QJsonArray{70, 100, 1200, 750}));
}

void TestPreferences::readsEveryKey()
{
    QTemporaryDir root;
    QVERIFY(writeFile(prefsFile(root), kFullFile));
    // Read appends after what the list already holds, so this entry stays first and the file's two
    // entries follow it.
    QStringList recent{"already there"};
    Read(recent, services(root));
    const QStringList values = snapshot();
    QVERIFY2(values == kFullValues, nameListsDiffer(values, kFullValues).constData());
    QCOMPARE(recent, (QStringList{"already there", "DejaVu Sans - Bold", "IPAGothic - Regular"}));

    // What was read is written back unchanged.
    QVERIFY(Save(recent.mid(1)));
    // The save above passed recent.mid(1), dropping the entry that was never in the file, so
    // openRecent can match. Values compare as their compact JSON text, so 0.3 must come back as
    // 0.3 and 1.5 as 1.5.
    const QStringList written = entriesOf(readObject(prefsFile(root)));
    const QStringList full = entriesOf(QJsonDocument::fromJson(kFullFile).object());
    QVERIFY2(written == full, nameListsDiffer(written, full).constData());
}

void TestPreferences::versionTable_data()
{
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<QByteArray>("content");
    // Every row after the first two shares these entries: values unlike the defaults, one recent
    // entry and a key the reader does not know. A row whose values were taken would therefore
    // differ from kDefaults.
    const QByteArray rest = R"("view:axes": false, "openRecent": ["A - a"], "LastUsedFamily": "F",
                                "view:StartPosX": 5, "future:key": [1, "x"]})";
    QTest::newRow("no file") << false << QByteArray();
    // Cut off after the first entry, so the text does not parse at all.
    QTest::newRow("unparsable") << true << QByteArray("{\"prefsVer\": 9, ");
    QTest::newRow("no prefsVer") << true << "{" + rest;
    QTest::newRow("prefsVer 8") << true << "{\"prefsVer\": 8, " + rest;
    // The version must be a JSON number; the text "9" counts the same as no version.
    QTest::newRow("prefsVer as text") << true << "{\"prefsVer\": \"9\", " + rest;
}

// Each row must read as all defaults with no recent entries. Saving then writes version 9 and the
// default axes value true over the file's false, while a key the reader does not know is kept.
void TestPreferences::versionTable()
{
    QFETCH(bool, createFile);
    QFETCH(QByteArray, content);
    QTemporaryDir root;
    if (createFile)
        QVERIFY(writeFile(prefsFile(root), content));
    QStringList recent;
    Read(recent, services(root));
    const QStringList values = snapshot();
    QVERIFY2(values == kDefaults, nameListsDiffer(values, kDefaults).constData());
    QVERIFY(recent.isEmpty());

    QVERIFY(Save(recent));
    const QJsonObject saved = readObject(prefsFile(root));
    QCOMPARE(saved.value("prefsVer").toInt(), 9);
    QCOMPARE(saved.value("view:axes").toBool(), true);
    // Only the rows built from rest carry future:key, so this check runs just for files that
    // parsed as an object.
    if (content.contains("future:key"))
        QCOMPARE(saved.value("future:key").toArray(), (QJsonArray{1, "x"}));
}

void TestPreferences::newerVersionIsNotDowngraded()
{
    QTemporaryDir root;
    // Version 10 is above the 9 this code writes, yet the known values are still read, as the zoom
    // of 300 shows.
    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 10, "view:SliderValue": 300, "future:key": 1})"));
    QStringList recent;
    Read(recent, services(root));
    QCOMPARE(Settings::instance().zoom(), 300);
    QVERIFY(Save(recent));
    const QJsonObject saved = readObject(prefsFile(root));
    // The save keeps the file's higher version and its unknown key instead of writing 9.
    QCOMPARE(saved.value("prefsVer").toInt(), 10);
    QCOMPARE(saved.value("future:key").toInt(), 1);

    // The next start reads a fresh file as version 9 again.
    QTemporaryDir fresh;
    // recent is reused without clearing; it is still empty because the version-10 file held no
    // openRecent.
    Read(recent, services(fresh));
    QVERIFY(Save(recent));
    // The higher version seen by the earlier read is not carried into the new file.
    QCOMPARE(readObject(prefsFile(fresh)).value("prefsVer").toInt(), 9);
}

void TestPreferences::absentKeysReadAsZeroThenChecked()
{
    QTemporaryDir root;
    // Only the version is present, so each other key reads as zero, false or empty. The same range
    // checks used for written values then decide which of those zeros stand.
    QVERIFY(writeFile(prefsFile(root), R"({"prefsVer": 9})"));
    QStringList recent;
    Read(recent, services(root));
    // Where this differs from kDefaults, the zero passed its check, as ColorMode 0 and panel
    // position 0 0 do. The commented entries and the font info panel rectangle failed their checks
    // and took their defaults.
    const QStringList expected = {
        "FontBBox=false",
        "Axes=false",
        "Ascender=false",
        "Descender=false",
        "CapHeight=false",
        "XHeight=false",
        "Vertical=false",
        "Advance=false",
        "Rect=false",
        "ICF=false",
        "Embox=false",
        "BaseAlphabetic=false",
        "Outline=false",
        "KindAscenderDescender=0",
        "ColorMode=0",
        "Transparency=1", // transparency 0 means opaque
        "Zoom=250",       // a zoom of 0 fails its check
        "SearchMode=0",
        "SlideshowStartWait=0",
        "SlideshowDelay=0.5", // a step period of 0 fails its check
        "ShowViewSettingPanel=false",
        "ShowFontInfoPanel=false",
        "ShowSlideshowPanel=false",
        "MainWindowRect=70 100 1200 750", // a zero-sized window fails its check
        "FontInfoPanelRect=70 700 300 500",
        "SlideshowPanelPos=0 0",
        "SplitterPosition=0",
        "StartPanX=0",
        "StartPanY=0",
        "LastUsedFamily=",
        "LastUsedStyle=",
    };
    const QStringList values = snapshot();
    QVERIFY2(values == expected, nameListsDiffer(values, expected).constData());
    QVERIFY(recent.isEmpty());
}

void TestPreferences::badValuesTakeDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("expected"); // the values that key sets, as snapshot() shows them

    // Each row gives one key, its raw JSON value and the single snapshot entry expected from it;
    // every other key keeps its kFullFile value.
    auto row = [](const char *name, const char *key, const char *value, const char *expected) {
        QTest::newRow(name) << QString::fromLatin1(key) << QByteArray(value) << QStringList{expected};
    };
    // 3 and the non-integer 1.5 both fall back to 2, while 0 and 1 are accepted in other tests
    // here.
    row("ColorMode 3", "view:ColorMode", "3", "ColorMode=2");
    row("ColorMode 1.5", "view:ColorMode", "1.5", "ColorMode=2");
    row("Kind -1", "view:KindAscenderDescender", "-1", "KindAscenderDescender=0");
    row("searchGlyphMode 5", "searchGlyphMode", "5", "SearchMode=0");
    // The zoom bounds are inclusive: 50 and 1000 stay, 49 and 1001 give 250. A number written as
    // text also gives 250, not 300.
    row("SliderValue 49", "view:SliderValue", "49", "Zoom=250");
    row("SliderValue 1001", "view:SliderValue", "1001", "Zoom=250");
    row("SliderValue 50 stays", "view:SliderValue", "50", "Zoom=50");
    row("SliderValue 1000 stays", "view:SliderValue", "1000", "Zoom=1000");
    row("SliderValue as text", "view:SliderValue", "\"300\"", "Zoom=250");
    // 0.3 is kept, while 1.5, 0 and 0.05 all give 1.
    row("transparency 1.5", "view:TransparencySelectedGlyphShape", "1.5", "Transparency=1");
    row("transparency 0", "view:TransparencySelectedGlyphShape", "0", "Transparency=1");
    row("transparency 0.05", "view:TransparencySelectedGlyphShape", "0.05", "Transparency=1");
    row("transparency 0.3 stays", "view:TransparencySelectedGlyphShape", "0.3", "Transparency=0.3");
    // 0, -1 and 1e300 all give 0.5, while 0.01 is kept.
    row("Delay 0", "slideshow:Delay", "0", "SlideshowDelay=0.5");
    row("Delay -1", "slideshow:Delay", "-1", "SlideshowDelay=0.5");
    row("Delay 1e300", "slideshow:Delay", "1e300", "SlideshowDelay=0.5");
    row("Delay 0.01 stays", "slideshow:Delay", "0.01", "SlideshowDelay=0.01");
    // Unlike the delay, the start wait may be 0, but -2 gives 0.
    row("StartWait 0 stays", "slideshow:StartWait", "0", "SlideshowStartWait=0");
    row("StartWait -2", "slideshow:StartWait", "-2", "SlideshowStartWait=0");
    // A boolean must be JSON true or false. Text or the number 1 gives the default instead of
    // being converted, and each row uses a key whose kFullFile value is false so the change shows.
    row("boolean as text", "view:rect", "\"abc\"", "Rect=true");
    row("boolean as number", "view:FontBBox", "1", "FontBBox=true");
    // 3000000000 is above the 32-bit int maximum of 2147483647, so the pan falls back to 0.
    row("StartPosX beyond int", "view:StartPosX", "3000000000", "StartPanX=0");
    row("splitPosition -1", "splitPosition", "-1", "SplitterPosition=329");
    // A window rectangle needs at least four elements and a size of at least 624 by 300. A fifth
    // element is ignored, and a negative top and left are accepted.
    row("MainWindow [1,2]", "Setting:MainWindow", "[1,2]", "MainWindowRect=70 100 1200 750");
    row("MainWindow width 0", "Setting:MainWindow", "[70,100,0,750]", "MainWindowRect=70 100 1200 750");
    row("MainWindow width 623", "Setting:MainWindow", "[70,100,623,750]", "MainWindowRect=70 100 1200 750");
    row("MainWindow height 299", "Setting:MainWindow", "[70,100,800,299]", "MainWindowRect=70 100 1200 750");
    row("MainWindow 624x300 stays", "Setting:MainWindow", "[-5,-6,624,300,9]", "MainWindowRect=-5 -6 624 300");
    row("MainWindow as text", "Setting:MainWindow", "\"70,100\"", "MainWindowRect=70 100 1200 750");
    row("MainWindow beyond int", "Setting:MainWindow", "[3000000000,0,800,600]", "MainWindowRect=70 100 1200 750");
    // Right or bottom edges past int overflowed the window's rectangle arithmetic.
    row("MainWindow right edge past int", "Setting:MainWindow", "[70,2147483000,1200,750]",
        "MainWindowRect=70 100 1200 750");
    row("MainWindow bottom edge past int", "Setting:MainWindow", "[2147483000,70,1200,750]",
        "MainWindowRect=70 100 1200 750");
    // Here left plus width is 2147483547, still below the int maximum, yet the row expects the
    // default.
    row("MainWindow width near int", "Setting:MainWindow", "[70,-100,2147483647,750]",
        "MainWindowRect=70 100 1200 750");
    // Top -16000000 plus height 400 and left 16000000 plus width 700 both fit in an int, so a
    // window this far off screen is kept.
    row("MainWindow far off but summable stays", "Setting:MainWindow", "[-16000000,16000000,700,400]",
        "MainWindowRect=-16000000 16000000 700 400");
    // 2147483600 plus 300 passes the int maximum, so the font info panel falls back to its default
    // as well.
    row("FontInfoPanel right edge past int", "Setting:FontInfoPanel", "[70,2147483600,300,500]",
        "FontInfoPanelRect=70 700 300 500");
    // A slideshow panel top at the int maximum is refused.
    row("SlideshowPanel at int limit", "Setting:SlideshowPanel", "[2147483647,5]", "SlideshowPanelPos=100 480");
    // The font info panel's default is 300 wide; 259 is refused.
    row("FontInfoPanel width 259", "Setting:FontInfoPanel", "[70,700,259,500]", "FontInfoPanelRect=70 700 300 500");
    // A position needs two elements; one is not enough.
    row("SlideshowPanel [5]", "Setting:SlideshowPanel", "[5]", "SlideshowPanelPos=100 480");
    // A number where the family text belongs gives the empty default.
    row("LastUsedFamily as number", "LastUsedFamily", "7", "LastUsedFamily=");
}

void TestPreferences::badValuesTakeDefaults()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, expected);

    QTemporaryDir root;
    // The raw value goes in as text, so forms QJsonObject would not write
    // (1e300) reach the reader as they stand.
    QJsonObject file = QJsonDocument::fromJson(kFullFile).object();
    // Removing the key first makes the appended entry its only occurrence in the file.
    file.remove(key);
    QByteArray text = QJsonDocument(file).toJson(QJsonDocument::Compact);
    // Compact output ends with the object's closing brace. Cutting it lets the raw entry follow a
    // comma inside the same object, and kFullFile always leaves other keys before it.
    text.chop(1);
    text += ",\"" + key.toUtf8() + "\":" + value + "}";
    QVERIFY(writeFile(prefsFile(root), text));

    QStringList recent;
    Read(recent, services(root));
    // The key's value as expected, and every other value read as written.
    const QStringList values = snapshot();
    const QStringList all = withValues(kFullValues, expected);
    QVERIFY2(values == all, nameListsDiffer(values, all).constData());
}

void TestPreferences::recentEntriesRoundTrip()
{
    QTemporaryDir root;
    const QStringList awkward = {"say \"hi\" - Regular", "A\\B - Bold", "A/B - C", "x\",\"y - z",
                                 "明朝体 - 標準", "[] - []", "", "Tab\there - Line\nbreak"};
    QStringList recent;
    Read(recent, services(root));
    // Two cycles, so text that survives one save and read must also survive being written again
    // from what was read.
    for (int cycle = 0; cycle < 2; ++cycle) {
        QVERIFY(Save(awkward));
        // Read appends, so the list is emptied before each read.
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

    // openRecent as a single string, not an array, adds nothing. recent is not cleared first, but
    // it is already empty from the read above.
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
    // With Control alone the file is read normally.
    Read(recent, services(root, Qt::ControlModifier));
    QStringList values = snapshot();
    QVERIFY2(values == kFullValues, nameListsDiffer(values, kFullValues).constData());

    // Installed only now, to show that the reset itself raises no alert.
    RecordingSink sink;
    recent.clear();
    // Keypad is held too; the extra modifier does not stop Control with Shift from resetting.
    Read(recent, services(root, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier));
    // The whole folder goes, including a subfolder the reader never wrote, while a sibling folder
    // under the same root stays.
    QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("/glyvora")));
    QVERIFY(QFile::exists(root.path() + QStringLiteral("/sibling/keep")));
    values = snapshot();
    QVERIFY2(values == kDefaults, nameListsDiffer(values, kDefaults).constData());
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
    // Every key returns to its default except the two pan offsets and the last used family and
    // style, which keep kFullFile's values.
    SetDefault();
    const QStringList expected = withValues(
        kDefaults, {"StartPanX=-17", "StartPanY=23", "LastUsedFamily=DejaVu Serif", "LastUsedStyle=Bold Italic"});
    const QStringList values = snapshot();
    QVERIFY2(values == expected, nameListsDiffer(values, expected).constData());
    // SetDefault is not given the recent list, so it still holds the file's two entries.
    QCOMPARE(recent.size(), 2);
}

void TestPreferences::saveFailure()
{
    QTemporaryDir root;
    QStringList recent;
    Read(recent, services(root));
    // Tests run as root: a file where our folder belongs makes the save fail.
    QVERIFY(writeFile(root.path() + QStringLiteral("/glyvora"), "not a folder"));
    // Read succeeded earlier with no file; only the save runs into the blocking file and returns
    // false.
    QVERIFY(!Save(recent));
}

// Expands to a main that creates a QCoreApplication and runs these tests without a GUI.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
