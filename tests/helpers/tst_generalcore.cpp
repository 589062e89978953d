#include "helpers/generalcore.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestGeneralCore : public QObject
{
    Q_OBJECT

private slots:
    void systemVersion_data();
    void systemVersion();
    void fontByName_data();
    void fontByName();
};

void TestGeneralCore::systemVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("11.2.3") << "11.2.3" << 110203;
    QTest::newRow("10.15.7") << "10.15.7" << 101507;
    QTest::newRow("12") << "12" << 120000;
    QTest::newRow("13.0") << "13.0" << 130000;
    QTest::newRow("four parts") << "14.2.1.5" << 140201;
    QTest::newRow("three-digit minor") << "10.100.1" << 1010001;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("line end") << "11.2.3\n" << 110203;
    QTest::newRow("error text") << "sw_vers: not found" << 0;
    QTest::newRow("digits then text") << "11.2beta.3" << 110203;
    QTest::newRow("beyond int") << "99999.99999.99999" << 0;
}

void TestGeneralCore::systemVersion()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(General::ParseSystemVersion(text), expected);
}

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
    if (family.isEmpty())
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    else if (family == QLatin1String("fixed"))
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    else
        QCOMPARE(QFontInfo(font).family(), family);
}

QTEST_MAIN(TestGeneralCore)
#include "tst_generalcore.moc"
