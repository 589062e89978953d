// The settings object: each change stores exactly one preference, gives one
// notice (and one view notice for what the glyph view draws with), and keeps
// every value in its range; every key has its default, its range, and comes
// back from the file as it was saved.

#include "settings/preferences.h"
#include "settings/settings.h"

#include <QFile>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cmath>
#include <functional>

// Data-driven tests of the shared Settings singleton; since every test function uses the same
// instance, each starts from the defaults that init restores.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so no row sees a value left
    // by an earlier one.
    void init() { Preferences::SetDefault(); }
    void flags_data();
    void flags();
    void valuesKeptInRange_data();
    void valuesKeptInRange();
    void everyKey_data();
    void everyKey();
    void manyChangesRedrawOnce();
};

// drawsView says whether toggling the key must also emit viewChanged; the popover's visibility
// changes nothing the view draws, so it gives no view notice.
void TestSettings::flags_data()
{
    QTest::addColumn<Settings::Key>("key");
    QTest::addColumn<bool>("drawsView");
    QTest::newRow("font box") << Settings::Key::FontBBox << true;
    QTest::newRow("vertical") << Settings::Key::Vertical << true;
    QTest::newRow("alphabetic") << Settings::Key::BaseAlphabetic << true;
    QTest::newRow("outline") << Settings::Key::Outline << true;
    QTest::newRow("popover shown") << Settings::Key::ShowViewSettingPanel << false;
}

// Works from the current value rather than a fixed one, so a row keeps working if a flag's default
// changes.
void TestSettings::flags()
{
    QFETCH(Settings::Key, key);
    QFETCH(bool, drawsView);
    Settings &s = Settings::instance();
    QSignalSpy changed(&s, &Settings::changed);
    QSignalSpy view(&s, &Settings::viewChanged);
    const bool before = s.flag(key);
    s.setFlag(key, !before);
    QCOMPARE(s.flag(key), !before);
    // Setting the same value a second time must give no notice, which is why changed still holds
    // one entry afterwards.
    s.setFlag(key, !before);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<Settings::Key>(), key);
    QCOMPARE(view.size(), drawsView ? 1 : 0);
    // Setting the flag back is a real change again, so a second notice arrives.
    s.setFlag(key, before);
    QCOMPARE(changed.size(), 2);
}

using Setter = std::function<void(Settings &)>;
using Reader = std::function<double()>;
// Without these declarations the std::function types could not go into test data columns or come
// back out through QFETCH.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Reader)

void TestSettings::valuesKeptInRange_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Reader>("stored");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("notices");
    // Each reader converts to double so one column can compare integer, enum and floating values
    // alike.
    const Reader zoom = [] { return double(Settings::instance().zoom()); };
    const Reader colour = [] { return double(Settings::instance().colorMode()); };
    const Reader kind = [] { return double(Settings::instance().kindAscenderDescender()); };
    const Reader transparency = [] { return Settings::instance().transparency(); };
    const Reader search = [] { return double(Settings::instance().searchMode()); };
    const Reader delay = [] { return Settings::instance().slideshowDelay(); };
    const Reader wait = [] { return Settings::instance().slideshowStartWait(); };
    // Zoom's default is 250 and its range 50 to 1000: 3 becomes 50 and 5000 becomes 1000, each one
    // notice, while setting 250 gives none because nothing changes.
    QTest::newRow("zoom") << Setter([](Settings &s) { s.setZoom(400); }) << zoom << 400.0 << 1;
    QTest::newRow("zoom below") << Setter([](Settings &s) { s.setZoom(3); }) << zoom << 50.0 << 1;
    QTest::newRow("zoom above") << Setter([](Settings &s) { s.setZoom(5000); }) << zoom << 1000.0 << 1;
    QTest::newRow("zoom unchanged") << Setter([](Settings &s) { s.setZoom(250); }) << zoom << 250.0 << 0;
    // Colour mode defaults to 2, so 9 is clamped back to 2 and gives no notice; kind defaults to
    // 0, so -4 clamped to 0 likewise gives none.
    QTest::newRow("colour mode") << Setter([](Settings &s) { s.setColorMode(0); }) << colour << 0.0 << 1;
    QTest::newRow("colour mode above") << Setter([](Settings &s) { s.setColorMode(9); }) << colour << 2.0 << 0;
    QTest::newRow("kind below") << Setter([](Settings &s) { s.setKindAscenderDescender(-4); }) << kind << 0.0 << 0;
    // Transparency defaults to 1.0 with a floor of 0.1: 0.05 is raised to 0.1, while NaN is
    // ignored and leaves 1.0 untouched with no notice.
    QTest::newRow("transparency") << Setter([](Settings &s) { s.setTransparency(0.29); }) << transparency << 0.29 << 1;
    QTest::newRow("transparency below") << Setter([](Settings &s) { s.setTransparency(0.05); }) << transparency << 0.1 << 1;
    QTest::newRow("transparency NaN") << Setter([](Settings &s) { s.setTransparency(std::nan("")); })
                                      << transparency << 1.0 << 0;
    // Search mode goes from its default 0 to the top of its range, 4, so this row gives one
    // notice.
    QTest::newRow("search mode above") << Setter([](Settings &s) { s.setSearchMode(11); }) << search << 4.0 << 1;
    // The delay is not clamped: zero and infinity are rejected outright, so the default 0.5 stays
    // and no notice is sent.
    QTest::newRow("delay zero refused") << Setter([](Settings &s) { s.setSlideshowDelay(0); }) << delay << 0.5 << 0;
    QTest::newRow("delay infinite refused") << Setter([](Settings &s) { s.setSlideshowDelay(INFINITY); }) << delay
                                            << 0.5 << 0;
    QTest::newRow("wait") << Setter([](Settings &s) { s.setSlideshowStartWait(2.5); }) << wait << 2.5 << 1;
    QTest::newRow("wait below zero refused") << Setter([](Settings &s) { s.setSlideshowStartWait(-1); }) << wait
                                             << 0.0 << 0;
}

// The spy is made after init reset everything, so it counts only the notices from this row's
// setter.
void TestSettings::valuesKeptInRange()
{
    QFETCH(Setter, set);
    QFETCH(Reader, stored);
    QFETCH(double, expected);
    QFETCH(int, notices);
    Settings &s = Settings::instance();
    QSignalSpy changed(&s, &Settings::changed);
    set(s);
    QCOMPARE(stored(), expected);
    QCOMPARE(changed.size(), notices);
}

// Builds one row per Settings key from the enum itself, so adding a key without adding a row here
// fails the test.
void TestSettings::everyKey_data()
{
    QTest::addColumn<Settings::Key>("key");
    QTest::addColumn<QVariant>("fallback");
    QTest::addColumn<QVariant>("other");   // a value in range, not the default
    QTest::addColumn<QVariant>("outside"); // out of range, or of another type
    QTest::addColumn<QVariant>("stored");  // what a setter keeps of it
    QTest::addColumn<bool>("drawsView");
    QTest::addColumn<bool>("kept"); // by SetDefault
    // What a preferences file of this version that lacks the key reads: a
    // key added later is absent from every file written before it. Absent
    // reads as false, 0 or "", and only a value the range refuses becomes
    // the default, so a default other than those reaches no existing user
    // unless the range or the rules say so.
    QTest::addColumn<QVariant>("absent");

    using K = Settings::Key;
    struct Row
    {
        QVariant fallback, other, outside, stored;
        bool drawsView = false;
        bool kept = false;
        QVariant absent{}; // none: the default
    };
    // A flag's outside value is the int 1, not a bool, so the setter rejects it and keeps the
    // default; a missing flag reads false.
    auto flag = [](bool fallback, bool drawsView) {
        return Row{fallback, !fallback, 1, fallback, drawsView, false, false};
    };
    const QRect mainWindow(100, 70, 1200, 750);
    const QRect infoPanel(700, 70, 300, 500);
    // Worked examples: a main window of 100 by 100 grows to 624 by 300; positions are held within
    // ±16777215, so INT_MAX becomes 16777215 and a panel at x 16777215 moves to 16777215 - 300;
    // pans clamp 3000000000 to INT_MAX. Rows with kept set survive SetDefault.
    const QMap<K, Row> rows = {
        {K::FontBBox, flag(true, true)},
        {K::Axes, flag(true, true)},
        {K::Ascender, flag(true, true)},
        {K::Descender, flag(true, true)},
        {K::CapHeight, flag(false, true)},
        {K::XHeight, flag(false, true)},
        {K::Vertical, flag(false, true)},
        {K::Advance, flag(false, true)},
        {K::Rect, flag(true, true)},
        {K::ICF, flag(false, true)},
        {K::Embox, flag(false, true)},
        {K::BaseAlphabetic, flag(false, true)},
        {K::Outline, flag(false, true)},
        {K::KindAscenderDescender, {0, 1, 7, 2, true}},
        {K::ColorMode, {2, 1, -3, 0, true, false, 0}},
        // The file's 0 means "never set"; a setter's is simply too small.
        {K::Transparency, {1.0, 0.3, 0.0, 0.1, true}},
        {K::Zoom, {250, 640, 20, 50, true}},
        {K::SearchMode, {0, 3, 9, 4}},
        {K::SlideshowStartWait, {0.0, 1.5, -1.0, 0.0}},
        {K::SlideshowDelay, {0.5, 2.25, 0.0, 0.5}},
        {K::ShowViewSettingPanel, flag(true, false)},
        {K::ShowFontInfoPanel, flag(false, false)},
        {K::ShowSlideshowPanel, flag(false, false)},
        {K::MainWindowRect, {mainWindow, QRect(12, 11, 1301, 801), QRect(5, 6, 100, 100), QRect(5, 6, 624, 300)}},
        {K::FontInfoPanelRect,
         {infoPanel, QRect(22, 21, 331, 502), QRect(16777215, -20000000, 300, 500),
          QRect(16777215 - 300, -16777215, 300, 500)}},
        {K::SlideshowPanelPos,
         {QPoint(480, 100), QPoint(32, 31), QPoint(INT_MAX, INT_MIN), QPoint(16777215, -16777215), false, false,
          QPoint(0, 0)}},
        {K::SplitterPosition, {329, 412, -5, 0, false, false, 0}},
        {K::StartPanX, {0, -17, qint64(3000000000), INT_MAX, false, true}},
        {K::StartPanY, {0, 23, qint64(-3000000000), INT_MIN, false, true}},
        {K::LastUsedFamily, {QString(), QStringLiteral("DejaVu Serif"), 7, QString(), false, true}},
        {K::LastUsedStyle, {QString(), QStringLiteral("Bold Italic"), true, QString(), false, true}},
    };
    // Walks the keys that moc registered, so the table covers exactly the enum moc saw.
    const QMetaEnum keys = QMetaEnum::fromType<K>();
    // The view switches' keys are made by a macro: moc must have seen them
    // too, or they would drop out of this table unnoticed.
    QCOMPARE(keys.keyCount(), Settings::kKeyCount);
    for (int i = 0; i < keys.keyCount(); ++i) {
        const K key = K(keys.value(i));
        // A missing row fails with the key's name as the message.
        QVERIFY2(rows.contains(key), keys.key(i));
        const Row &r = rows[key];
        // An invalid absent QVariant means the row gave none, so the default is what an older file
        // must read.
        QTest::newRow(keys.key(i)) << key << r.fallback << r.other << r.outside << r.stored << r.drawsView << r.kept
                                   << (r.absent.isValid() ? r.absent : r.fallback);
    }
}

void TestSettings::everyKey()
{
    QFETCH(Settings::Key, key);
    QFETCH(QVariant, fallback);
    QFETCH(QVariant, other);
    QFETCH(QVariant, outside);
    QFETCH(QVariant, stored);
    QFETCH(bool, drawsView);
    QFETCH(bool, kept);
    QFETCH(QVariant, absent);

    // Reads and saves go to a temporary config root, so the user's real preferences are never
    // touched.
    QTemporaryDir root;
    Preferences::ReadServices services;
    services.configRoot = root.path();
    // Reports no modifiers held, so Read never takes the reset path.
    services.modifiers = [] { return Qt::KeyboardModifiers(); };
    QStringList recent;
    // No file yet: every value its default.
    Preferences::Read(recent, services);
    Settings &s = Settings::instance();
    QCOMPARE(s.value(key), fallback);

    // The clamped value must then survive a value of the wrong type, the string list, unchanged.
    s.setValue(key, outside);
    QCOMPARE(s.value(key), stored);
    s.setValue(key, QVariant::fromValue(QStringList{"x"}));
    QCOMPARE(s.value(key), stored);

    // The spies start only now, so the out-of-range writes above are not counted.
    QSignalSpy changed(&s, &Settings::changed);
    QSignalSpy view(&s, &Settings::viewChanged);
    s.setValue(key, other);
    QCOMPARE(s.value(key), other);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<Settings::Key>(), key);
    QCOMPARE(view.size(), drawsView ? 1 : 0);
    // The static drawsView query must agree with whether the signal actually fired.
    QCOMPARE(Settings::drawsView(key), drawsView);

    QVERIFY(Preferences::Save(recent));
    Preferences::SetDefault();
    // SetDefault resets everything except the kept keys, which keep the value just set.
    QCOMPARE(s.value(key), kept ? other : fallback);
    Preferences::Read(recent, services);
    QCOMPARE(s.value(key), other);

    // Replaces the saved file with one that holds only the version number, as a file written
    // before the key existed would look.
    QFile older(root.filePath(QStringLiteral("glyvora/glyvora.pref")));
    QVERIFY(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
    older.write(R"({"prefsVer": 9})");
    older.close();
    Preferences::Read(recent, services);
    QCOMPARE(s.value(key), absent);
}

// SetDefault resets several keys at once: it must send one changed notice per key that actually
// changes, in enum order, only after all values are in place, and a single viewChanged.
void TestSettings::manyChangesRedrawOnce()
{
    using K = Settings::Key;
    Settings &s = Settings::instance();
    s.setZoom(400);
    s.setFlag(K::Axes, false);
    s.setSplitterPosition(10);
    QSignalSpy view(&s, &Settings::viewChanged);
    QList<K> keys;
    bool allInPlace = true;
    // Using a local context object means the connection is removed when the test returns, so the
    // singleton keeps no lambda holding references to this stack frame.
    QObject listener;
    connect(&s, &Settings::changed, &listener, [&](K key) {
        keys << key;
        // Checks every reset value at each notice, so a listener never sees a half-reset state.
        allInPlace = allInPlace && s.zoom() == 250 && s.flag(K::Axes) && s.splitterPosition() == 329;
    });
    Preferences::SetDefault();
    QCOMPARE(keys, (QList<K>{K::Axes, K::Zoom, K::SplitterPosition}));
    QVERIFY(allInPlace);
    // Axes and Zoom both draw, but they still give only one view notice; the splitter position
    // does not draw at all.
    QCOMPARE(view.size(), 1);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
