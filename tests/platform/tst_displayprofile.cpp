/*
 * Tests the display colour-profile query in two groups: screenForRect and openProfile are plain
 * functions checked anywhere, while rootProperty and largeProperty write the profile property on
 * the X root window through the application's own xcb connection and then query it. withoutX11
 * runs only when there is no such connection and the X11 tests skip when there is none, so each
 * run covers one of the two sides. srgbBytes supplies a valid profile built by Little CMS, and
 * setRootProperty waits for the server before any query reads the property.
 */
#include "platform/displayprofile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <lcms2.h>
#include <xcb/xcb.h>

#include <cstdlib>

// The display colour-profile query: which screen shows a rectangle, what
// Little CMS makes of profile bytes, and (under Xvfb) the root-window
// property a colour manager sets.
class TestDisplayProfile : public QObject
{
    Q_OBJECT

private slots:
    void screenChoice_data();
    void screenChoice();
    void openProfile_data();
    void openProfile();
    void withoutX11();
    void rootProperty_data();
    void rootProperty();
    void largeProperty();

private:
    static QByteArray srgbBytes();
    static xcb_connection_t *connection();
    static void setRootProperty(const QByteArray &name, const QByteArray &bytes, bool present);
};

// Saving twice is the Little CMS way to size a buffer: with a null buffer the first call only
// reports the byte count, the second fills the buffer.
QByteArray TestDisplayProfile::srgbBytes()
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(srgb, nullptr, &size);
    QByteArray bytes(int(size), '\0');
    cmsSaveProfileToMem(srgb, bytes.data(), &size);
    cmsCloseProfile(srgb);
    return bytes;
}

// Null whenever the platform is not X11, which is what the tests use to decide between skipping
// and running.
xcb_connection_t *TestDisplayProfile::connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void TestDisplayProfile::setRootProperty(const QByteArray &name, const QByteArray &bytes, bool present)
{
    xcb_connection_t *c = connection();
    // The root window of the first screen in the server's setup.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // With only_if_exists 0 the atom is created if the server does not know it yet; the reply is
    // allocated by xcb and is released with free.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.constData()), nullptr);
    QVERIFY(atom);
    if (present) {
        // Colour managers store the profile as CARDINAL bytes; any type is read.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
                            quint32(bytes.size()), bytes.constData());
    } else {
        xcb_delete_property(c, root, atom->atom);
    }
    std::free(atom);
    // Round trip so the change is in place before the query reads it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The screens span x 0 to 1024, 1024 to 2304 and 2900 to 3700, leaving a gap from 2304 to 2900.
// With the centre in the gap the larger overlap wins: 2250 to 2950 overlaps the second by 54 and
// the third by 50, so 1. A rectangle that only touches an edge overlaps by zero and gets -1, while
// an empty one inside a screen is placed by its point.
void TestDisplayProfile::screenChoice_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("expected");

    // Three screens side by side with a gap between the second and third.
    QTest::newRow("centre in the second") << QRectF(1100, 100, 400, 300) << 1;
    QTest::newRow("centre in the first") << QRectF(-100, 0, 500, 300) << 0;
    QTest::newRow("centre in the gap, overlaps the second") << QRectF(2200, 100, 300, 300) << 1;
    QTest::newRow("centre in the gap, overlaps the third") << QRectF(2600, 100, 400, 300) << 2;
    QTest::newRow("centre in the gap, overlaps both") << QRectF(2250, 100, 700, 300) << 1;
    QTest::newRow("centre below all, overlaps the third") << QRectF(3100, 700, 200, 300) << 2;
    QTest::newRow("off all screens") << QRectF(-2000, -2000, 300, 200) << -1;
    QTest::newRow("touches an edge only") << QRectF(-300, 0, 300, 200) << -1;
    QTest::newRow("empty rectangle on a screen") << QRectF(500, 500, 0, 0) << 0;
}

void TestDisplayProfile::screenChoice()
{
    QFETCH(QRectF, rect);
    QFETCH(int, expected);
    const QList<QRect> screens{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 800), QRect(2900, 0, 800, 800)};
    QCOMPARE(DisplayProfile::screenForRect(screens, rect), expected);
}

void TestDisplayProfile::openProfile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opened");

    const QByteArray srgb = srgbBytes();
    QTest::newRow("sRGB") << srgb << QStringLiteral("sRGB built-in") << true;
    // Junk, empty and truncated bytes all give the same name and no profile.
    QTest::newRow("junk") << QByteArray("not a colour profile at all, just words") << DisplayProfile::kCannotOpenProfile
                          << false;
    QTest::newRow("none") << QByteArray() << DisplayProfile::kCannotOpenProfile << false;
    QTest::newRow("truncated sRGB") << srgb.left(200) << DisplayProfile::kCannotOpenProfile << false;
}

void TestDisplayProfile::openProfile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(bool, opened);
    const DisplayProfile::OpenedProfile profile = DisplayProfile::openProfile(bytes);
    QCOMPARE(profile.name, name);
    QCOMPARE(profile.profile != nullptr, opened);
    if (opened)
        QCOMPARE(cmsGetColorSpace(static_cast<cmsHPROFILE>(profile.profile.get())), cmsSigRgbData);
}

void TestDisplayProfile::withoutX11()
{
    if (connection())
        QSKIP("runs on X11");
    // Without X11 the monitor cannot be identified, so neither a name from a profile nor any
    // profile comes back.
    const DisplayProfile::Result result = DisplayProfile::profileForRect(10, 100, 200, 300);
    QCOMPARE(result.name, DisplayProfile::kCannotIdentifyMonitor);
    QVERIFY(!result.profile);
    QVERIFY(DisplayProfile::x11ScreenProfileBytes(0).isEmpty());
}

void TestDisplayProfile::rootProperty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("name");

    QTest::newRow("sRGB") << srgbBytes() << true << QStringLiteral("sRGB built-in");
    // Bytes that are not a profile: the monitor is still identified, but nothing opens.
    QTest::newRow("junk") << QByteArray("\x00\x01junk\xff", 7) << true << DisplayProfile::kCannotOpenProfile;
    QTest::newRow("none") << QByteArray() << false << DisplayProfile::kCannotOpenProfile;
}

void TestDisplayProfile::rootProperty()
{
    if (!connection())
        QSKIP("needs X11 (run under Xvfb)");
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    QFETCH(QString, name);

    setRootProperty("_ICC_PROFILE", bytes, present);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const DisplayProfile::Result result =
        DisplayProfile::profileForRect(screen.x() + 100, screen.y() + 100, 400, 300);
    // Identification is separate from opening, so every row here is identified, including the ones
    // whose property is absent or unreadable.
    QVERIFY(result.identified);
    QCOMPARE(result.name, name);
    QCOMPARE(result.profile != nullptr, name == QLatin1String("sRGB built-in"));

    // A window off every screen is not identified, whatever the property holds.
    const DisplayProfile::Result off = DisplayProfile::profileForRect(screen.right() + 5000, 0, 100, 100);
    QVERIFY(!off.identified);
    QCOMPARE(off.name, DisplayProfile::kCannotIdentifyMonitor);
    QVERIFY(!off.profile);
}

void TestDisplayProfile::largeProperty()
{
    if (!connection())
        QSKIP("needs X11 (run under Xvfb)");
    // Larger than one read of the property, and published for monitor 1.
    QByteArray bytes(700 * 1024 + 3, '\0');
    // A varying byte pattern, so a dropped, repeated or misordered chunk of the long read would
    // not compare equal.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 1024);
    setRootProperty("_ICC_PROFILE_1", bytes, true);
    QCOMPARE(DisplayProfile::x11ScreenProfileBytes(1), bytes);
    // Deleting the property afterwards shows that an absent property reads as empty and leaves the
    // root window as it was for later tests.
    setRootProperty("_ICC_PROFILE_1", {}, false);
    QVERIFY(DisplayProfile::x11ScreenProfileBytes(1).isEmpty());
}

QTEST_MAIN(TestDisplayProfile)
#include "tst_displayprofile.moc"
