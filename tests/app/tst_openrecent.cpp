// The open-recent add rule on plain lists.

#include "app/openrecent.h"

#include <QtTest>

class TestOpenRecent : public QObject
{
    Q_OBJECT

private slots:
    void addRecent_data();
    void addRecent();
};

// Builds n distinct entries in order, e.g. numbered(3) gives "F1 - Regular", "F2 - Regular", "F3 -
// Regular", so the cap rows can compare whole lists.
static QStringList numbered(int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QStringLiteral("F%1 - Regular").arg(i);
    return list;
}

void TestOpenRecent::addRecent_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first entry") << QStringList{} << "A - Regular" << QStringList{"A - Regular"};
    // A re-added entry is expected to leave its old place and come last, so the list holds it
    // once.
    QTest::newRow("re-added moves to the end, one copy")
        << QStringList{"A - Regular", "B - Bold", "C - Book"} << "A - Regular"
        << QStringList{"B - Bold", "C - Book", "A - Regular"};
    QTest::newRow("case matters") << QStringList{"a - Regular"} << "A - Regular"
                                  << QStringList{"a - Regular", "A - Regular"};
    QTest::newRow("20 plus one gives 21") << numbered(20) << "New - Bold" << (numbered(20) << "New - Bold");
    // With 21 entries already, adding one expects the oldest (first) to drop, keeping the length
    // at 21.
    QTest::newRow("21 plus one gives 21") << numbered(21) << "New - Bold"
                                          << (numbered(21).mid(1) << "New - Bold");
    QTest::newRow("equal neighbours collapse from three entries")
        << QStringList{"A", "A", "B"} << "C" << QStringList{"A", "B", "C"};
    // The two-entry list keeps its equal neighbours, unlike the three-entry row above.
    QTest::newRow("but not with two") << QStringList{"A", "A"} << "C" << QStringList{"A", "A", "C"};
    QTest::newRow("empty clears") << numbered(5) << "" << QStringList{};
    // The literal "[]" as an entry is expected to leave the list unchanged, while an empty entry
    // empties it.
    QTest::newRow("stored empty list changes nothing") << numbered(2) << "[]" << numbered(2);
}

void TestOpenRecent::addRecent()
{
    QFETCH(QStringList, list);
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    QCOMPARE(OpenRecent::addRecent(list, entry), expected);
}

QTEST_GUILESS_MAIN(TestOpenRecent)
#include "tst_openrecent.moc"
