// The settings object: each change stores exactly one preference, gives one
// notice (and one view notice for what the glyph view draws with), and keeps
// every value in its range.

#include "settings/preferences.h"
#include "settings/settings.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init() { Preferences::SetDefault(); }
    void flags_data();
    void flags();
    void valuesKeptInRange_data();
    void valuesKeptInRange();
};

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
    s.setFlag(key, !before);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<Settings::Key>(), key);
    QCOMPARE(view.size(), drawsView ? 1 : 0);
    s.setFlag(key, before);
    QCOMPARE(changed.size(), 2);
}

using Setter = std::function<void(Settings &)>;
using Reader = std::function<double()>;
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Reader)

void TestSettings::valuesKeptInRange_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Reader>("stored");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("notices");
    const Reader zoom = [] { return double(Settings::instance().zoom()); };
    const Reader colour = [] { return double(Settings::instance().colorMode()); };
    const Reader kind = [] { return double(Settings::instance().kindAscenderDescender()); };
    const Reader transparency = [] { return Settings::instance().transparency(); };
    const Reader search = [] { return double(Settings::instance().searchMode()); };
    const Reader delay = [] { return Settings::instance().slideshowDelay(); };
    const Reader wait = [] { return Settings::instance().slideshowStartWait(); };
    QTest::newRow("zoom") << Setter([](Settings &s) { s.setZoom(400); }) << zoom << 400.0 << 1;
    QTest::newRow("zoom below") << Setter([](Settings &s) { s.setZoom(3); }) << zoom << 50.0 << 1;
    QTest::newRow("zoom above") << Setter([](Settings &s) { s.setZoom(5000); }) << zoom << 1000.0 << 1;
    QTest::newRow("zoom unchanged") << Setter([](Settings &s) { s.setZoom(250); }) << zoom << 250.0 << 0;
    QTest::newRow("colour mode") << Setter([](Settings &s) { s.setColorMode(0); }) << colour << 0.0 << 1;
    QTest::newRow("colour mode above") << Setter([](Settings &s) { s.setColorMode(9); }) << colour << 2.0 << 0;
    QTest::newRow("kind below") << Setter([](Settings &s) { s.setKindAscenderDescender(-4); }) << kind << 0.0 << 0;
    QTest::newRow("transparency") << Setter([](Settings &s) { s.setTransparency(0.29); }) << transparency << 0.29 << 1;
    QTest::newRow("transparency below") << Setter([](Settings &s) { s.setTransparency(0.05); }) << transparency << 0.1 << 1;
    QTest::newRow("transparency NaN") << Setter([](Settings &s) { s.setTransparency(std::nan("")); })
                                      << transparency << 1.0 << 0;
    QTest::newRow("search mode above") << Setter([](Settings &s) { s.setSearchMode(11); }) << search << 4.0 << 1;
    QTest::newRow("delay zero refused") << Setter([](Settings &s) { s.setSlideshowDelay(0); }) << delay << 0.5 << 0;
    QTest::newRow("delay infinite refused") << Setter([](Settings &s) { s.setSlideshowDelay(INFINITY); }) << delay
                                            << 0.5 << 0;
    QTest::newRow("wait") << Setter([](Settings &s) { s.setSlideshowStartWait(2.5); }) << wait << 2.5 << 1;
    QTest::newRow("wait below zero refused") << Setter([](Settings &s) { s.setSlideshowStartWait(-1); }) << wait
                                             << 0.0 << 0;
}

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

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
