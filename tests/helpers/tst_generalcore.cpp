/*
 * Checks that General::getNSFont keeps the requested point size and resolves the family. An
 * installed name gives that family, an unknown name falls back to the system general font, and
 * "Menlo" is expected to come back as the system fixed font.
 */
#include "helpers/generalcore.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestGeneralCore : public QObject
{
    Q_OBJECT

private slots:
    void fontByName_data();
    void fontByName();
};

void TestGeneralCore::fontByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("family"); // empty: the system's general font
    QTest::newRow("installed") << "DejaVu Sans" << 14.0 << "DejaVu Sans";
    QTest::newRow("not installed") << "No Such Family Glyvora" << 13.0 << QString();
    QTest::newRow("Menlo") << "Menlo" << 11.0 << "fixed";
}

void TestGeneralCore::fontByName()
{
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(QString, family);
    const QFont font = General::getNSFont(name, size);
    QCOMPARE(font.pointSizeF(), size);
    // The installed case is read through QFontInfo, which reports the family actually resolved, so
    // that row needs DejaVu Sans installed on the test machine.
    if (family.isEmpty())
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    else if (family == QLatin1String("fixed"))
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    else
        QCOMPARE(QFontInfo(font).family(), family);
}

QTEST_MAIN(TestGeneralCore)
#include "tst_generalcore.moc"
