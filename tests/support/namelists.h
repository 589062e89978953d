#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>

// For the failure message of two lists of names (items, texts) that should
// be equal: what one holds and the other lacks, else the first place where
// they differ. QCOMPARE names neither when the sizes differ.
//   QVERIFY2(got == expected, nameListsDiffer(got, expected).constData());
inline QByteArray nameListsDiffer(const QStringList &actual, const QStringList &expected)
{
    QStringList unexpected, missing;
    for (const QString &name : actual) {
        if (!expected.contains(name))
            unexpected << name;
    }
    for (const QString &name : expected) {
        if (!actual.contains(name))
            missing << name;
    }
    QStringList parts;
    if (!unexpected.isEmpty())
        parts << QStringLiteral("not expected: ") + unexpected.join(QStringLiteral(", "));
    if (!missing.isEmpty())
        parts << QStringLiteral("missing: ") + missing.join(QStringLiteral(", "));
    if (parts.isEmpty()) {
        for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
            if (actual.value(i) != expected.value(i)) {
                parts << QStringLiteral("at %1: \"%2\", expected \"%3\"")
                             .arg(i)
                             .arg(actual.value(i), expected.value(i));
                break;
            }
        }
    }
    return parts.join(QStringLiteral("; ")).toUtf8();
}
