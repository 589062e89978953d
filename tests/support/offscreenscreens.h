#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// Offscreen has one 800x600 screen unless told otherwise; this writes a screen
// configuration and points QT_QPA_PLATFORM at it. Call before the application
// object exists; the returned folder must outlive it.
inline QString writeOffscreenScreens(const QTemporaryDir &dir, const QList<QRect> &screens)
{
    QByteArray json = "{ \"screens\": [";
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &r = screens.at(i);
        json += QStringLiteral("%1{\"name\":\"screen%2\",\"x\":%3,\"y\":%4,\"width\":%5,\"height\":%6,"
                               "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}")
                    .arg(i ? QStringLiteral(",") : QString())
                    .arg(i)
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .toUtf8();
    }
    json += "] }";
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(json);
    return QStringLiteral("offscreen:configfile=") + path;
}
