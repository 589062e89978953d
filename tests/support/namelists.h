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

// The list-settings pop-up's texts in order, separators as "-", with Extract
// VORG's text as given: the one list of them that the tests of the items
// and of the pop-up itself compare with.
inline QStringList listPopUpTexts(const QString &extractVORG = QStringLiteral("Extract VORG"))
{
    return {QStringLiteral("Detect FontBBox configuration glyphs\tCtrl+D"),
            QStringLiteral("-"),
            QStringLiteral("Check Box - ascending\tCtrl+Alt+B"),
            QStringLiteral("GID - ascending\tCtrl+Alt+G"),
            QStringLiteral("xMin - ascending\tCtrl+Alt+1"),
            QStringLiteral("yMin - ascending\tCtrl+Alt+2"),
            QStringLiteral("xMax - descending\tCtrl+Alt+3"),
            QStringLiteral("yMax - descending\tCtrl+Alt+4"),
            QStringLiteral("-"),
            extractVORG,
            QStringLiteral("-"),
            QStringLiteral("Uncheck All\tCtrl+U")};
}
