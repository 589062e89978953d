#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

// Shared by the record tests: making fonts with the Python scripts, and a
// collection's member offsets read from its own header.

// Without a time limit: a hang is the test function's watchdog's to report.
inline bool runPython(const QString &script, const QString &folder)
{
    QProcess p;
    p.start(QStringLiteral(GLYVORA_PYTHON), {script, folder});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(script), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Member offsets of a collection from its ttcf header, as spot's face option
// writes them; none for a file that is no collection. The count is believed
// only as far as the header was read.
inline QStringList ttcOffsets(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray h = f.read(12 + 4 * 64);
    auto u32 = [&](int at) {
        return (quint32(quint8(h[at])) << 24) | (quint32(quint8(h[at + 1])) << 16)
            | (quint32(quint8(h[at + 2])) << 8) | quint32(quint8(h[at + 3]));
    };
    QStringList out;
    if (h.size() < 12 || !h.startsWith("ttcf"))
        return out;
    const quint32 count = std::min<quint32>(u32(8), quint32(h.size() - 12) / 4);
    for (quint32 i = 0; i < count; ++i)
        out << QStringLiteral("0x") + QString::number(u32(12 + 4 * i), 16);
    return out;
}
