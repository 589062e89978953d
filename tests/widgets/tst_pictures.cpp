/*
 * Checks each picture accessor listed in entries(). Each one must return a non-null picture of its
 * expected device-independent size with some non-transparent pixel, and must return the very same
 * object when called again. No two of them may share a cache key or identical pixel bytes.
 * programIconOnSplash renders the program icon at 192 pixels and checks that each of its opaque
 * pixels appears on the splash, within 2 per colour channel.
 */
#include "widgets/pictures.h"

#include <QImage>
#include <QIcon>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

// The button and splash pictures: each made once, each its own; the
// program's icon on the splash.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void accessor_data();
    void accessor();
    void allDistinct();
    void programIconOnSplash();

private:
    using Accessor = const QPixmap &(*)();
    // One row of the table: a row name, the accessor under test and its expected size in
    // device-independent units.
    struct Entry {
        const char *name;
        Accessor get;
        QSize size;
    };
    static const QList<Entry> &entries();
};

// Registering the function-pointer type lets a QTest data column carry the accessors.
Q_DECLARE_METATYPE(const QPixmap &(*)())

const QList<TestPictures::Entry> &TestPictures::entries()
{
    static const QList<Entry> list{
        {"Button-Sidebar", &Pictures::ButtonSidebar, {32, 27}},
        {"Button-Sidebar-Over", &Pictures::ButtonSidebarOver, {32, 27}},
        {"Button-Sidebar-Dark", &Pictures::ButtonSidebarDark, {32, 27}},
        {"Button-Sidebar-Dark-Over", &Pictures::ButtonSidebarDarkOver, {32, 27}},
        {"Button-Sidebar-White", &Pictures::ButtonSidebarWhite, {32, 27}},
        {"Button-Sidebar-White-Over", &Pictures::ButtonSidebarWhiteOver, {32, 27}},
        {"Button-Gear", &Pictures::ButtonGear, {32, 27}},
        {"Button-Gear-Over", &Pictures::ButtonGearOver, {32, 27}},
        {"Button-Gear-Dark", &Pictures::ButtonGearDark, {32, 27}},
        {"Button-Gear-Dark-Over", &Pictures::ButtonGearDarkOver, {32, 27}},
        {"Button-Gear-White", &Pictures::ButtonGearWhite, {32, 27}},
        {"Button-Gear-White-Over", &Pictures::ButtonGearWhiteOver, {32, 27}},
        {"Button-Setting", &Pictures::ButtonSetting, {20, 20}},
        {"Button-Setting-Disabled", &Pictures::ButtonSettingDisabled, {20, 20}},
        {"Button-Setting-Dark", &Pictures::ButtonSettingDark, {20, 20}},
        {"Button-Setting-Dark-Disabled", &Pictures::ButtonSettingDarkDisabled, {20, 20}},
        {"Button-CloseX", &Pictures::ButtonCloseX, {16, 16}},
        {"splash", &Pictures::splash, {450, 140}},
    };
    return list;
}

void TestPictures::accessor_data()
{
    QTest::addColumn<Accessor>("get");
    QTest::addColumn<QSize>("size");
    for (const Entry &e : entries())
        QTest::newRow(e.name) << e.get << e.size;
}

void TestPictures::accessor()
{
    QFETCH(Accessor, get);
    QFETCH(QSize, size);
    const QPixmap &first = get();
    QVERIFY(!first.isNull());
    // deviceIndependentSize divides by the device pixel ratio, so a splash stored at ratio 2 as
    // 900x280 pixels still reads as 450x140.
    QCOMPARE(first.deviceIndependentSize().toSize(), size);
    // Something is drawn: not a fully transparent picture.
    const QImage image = first.toImage();
    bool inked = false;
    // The scan stops at the first pixel whose alpha is above zero.
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(inked);
    // Made once: a later call gives the very same picture.
    const QPixmap &second = get();
    // The same address shows that the accessor returns a kept object rather than a new copy, and
    // the equal cache keys show that the pixmap data is shared too.
    QCOMPARE(&second, &first);
    QCOMPARE(second.cacheKey(), first.cacheKey());
}

void TestPictures::allDistinct()
{
    // No two states share a picture, neither the object nor the artwork.
    QSet<qint64> keys;
    QSet<QByteArray> contents;
    for (const Entry &e : entries()) {
        keys.insert(e.get().cacheKey());
        // Converting to one format makes the byte comparison independent of how each picture
        // happens to be stored.
        const QImage image = e.get().toImage().convertToFormat(QImage::Format_ARGB32);
        contents.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    }
    // The key count and the content count equal the entry count only if no two accessors share an
    // object or have identical pixels; any duplicate merges into one set entry.
    QCOMPARE(keys.size(), entries().size());
    QCOMPARE(contents.size(), entries().size());
}

void TestPictures::programIconOnSplash()
{
    // The built-in icon is there and drawn (its vector drawing loads).
    const QImage icon = Pictures::programIcon().pixmap(QSize(192, 192)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(192, 192));
    // The splash shows that picture: every opaque pixel of the icon, drawn at
    // its place on the splash (96 units at twice the resolution).
    const QImage splash = Pictures::splash().toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb want = icon.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            ++opaque;
            // The icon's top-left corner sits at splash pixel (54,44), so icon pixel (10,20) is
            // compared with splash pixel (64,64).
            const QRgb got = splash.pixel(54 + x, 44 + y);
            const int off = std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                      std::abs(qBlue(got) - qBlue(want))});
            // A tolerance of 2 per channel allows for rounding in drawing; alpha is not compared.
            QVERIFY2(off <= 2, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
    // This keeps a nearly empty icon from passing: more than 18432 of its 36864 pixels must be
    // opaque.
    QVERIFY(opaque > 192 * 192 / 2);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
