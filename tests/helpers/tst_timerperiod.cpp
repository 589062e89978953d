// Seconds to a timer period. The sanitizer build turns an out-of-range
// conversion into a failure, so the hostile rows prove the clamp.

#include "helpers/timerperiod.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

class TestTimerPeriod : public QObject
{
    Q_OBJECT
private slots:
    void msFromSeconds_data();
    void msFromSeconds();
};

void TestTimerPeriod::msFromSeconds_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("ms");
    // Seconds are truncated toward zero to whole milliseconds; negatives, negative infinity and
    // NaN give 0, and anything above INT_MAX milliseconds gives INT_MAX.
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.12") << 0.12 << 120;
    QTest::newRow("0.5") << 0.5 << 500;
    QTest::newRow("1.9999 truncated") << 1.9999 << 1999;
    QTest::newRow("0.0009 below a millisecond") << 0.0009 << 0;
    // The double nearest 1.005 is slightly below it, so multiplying by 1000 and truncating yields
    // 1004.
    QTest::newRow("1.005 lies below 1005 ms") << 1.005 << 1004;
    QTest::newRow("-1") << -1.0 << 0;
    QTest::newRow("-0") << -0.0 << 0;
    // 2147483.647 seconds is exactly INT_MAX milliseconds, the last value that needs no clamping.
    QTest::newRow("largest that fits") << 2147483.647 << 2147483647;
    QTest::newRow("just past int") << 2147483.648 << INT_MAX;
    QTest::newRow("1e12") << 1e12 << INT_MAX;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << INT_MAX;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << INT_MAX;
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << 0;
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("smallest positive") << std::numeric_limits<double>::denorm_min() << 0;
}

void TestTimerPeriod::msFromSeconds()
{
    QFETCH(double, seconds);
    QFETCH(int, ms);
    QCOMPARE(::msFromSeconds(seconds), ms);
}

QTEST_APPLESS_MAIN(TestTimerPeriod)
#include "tst_timerperiod.moc"
