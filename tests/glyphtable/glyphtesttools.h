#pragma once

// Runs the real spot and tx for the glyph-table tests and the benchmark, the
// way the record's stored commands do: a program and an argument list, no
// shell, standard output only, exit code 0 within the time limit.

#include "glyphtable/glyphbuild.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace GlyphTestTools {

inline const QString toolDir = QStringLiteral("/usr/libexec/afdko");
inline const QString notoPath = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
inline const QString dejavuPath = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

struct Command
{
    QString program;
    QStringList arguments;
};

inline GlyphRunOutput runTool(const Command &c, int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(c.program, c.arguments);
    GlyphRunOutput out;
    if (!p.waitForStarted(timeoutMs))
        return out;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return out;
    }
    out.standardOutput = QString::fromUtf8(p.readAllStandardOutput());
    out.succeeded = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return out;
}

// The five stored commands of one face. faceSelectSpot is e.g. {"-o0x34"}
// for a collection member, faceSelectTx {"-i", "0"}.
struct FaceCommands
{
    Command afm, cmap, hmtx, vmtx, vorg;
};

inline FaceCommands commandsFor(const QString &path, int cmapIndex, const QStringList &faceSelectSpot = {},
                                const QStringList &faceSelectTx = {})
{
    const QString tx = toolDir + QStringLiteral("/tx");
    const QString spot = toolDir + QStringLiteral("/spot");
    FaceCommands f;
    f.afm = {tx, faceSelectTx + QStringList{"-mtx", "-x", path}};
    f.cmap = {spot, faceSelectSpot + QStringList{"-t", "cmap=5", "-C" + QString::number(cmapIndex), path}};
    f.hmtx = {spot, faceSelectSpot + QStringList{"-t", "hmtx", path}};
    f.vmtx = {spot, faceSelectSpot + QStringList{"-t", "vmtx", path}};
    f.vorg = {spot, faceSelectSpot + QStringList{"-t", "VORG", path}};
    return f;
}

inline const Command &commandOf(const FaceCommands &f, GlyphRun run)
{
    switch (run) {
    case GlyphRun::AfmMtx: return f.afm;
    case GlyphRun::Cmap: return f.cmap;
    case GlyphRun::Hmtx: return f.hmtx;
    case GlyphRun::Vmtx: return f.vmtx;
    case GlyphRun::VORG: return f.vorg;
    }
    return f.afm;
}

inline GlyphRunner runnerFor(const FaceCommands &f)
{
    return [f](GlyphRun run) { return runTool(commandOf(f, run)); };
}

inline FaceCommands notoCommands()
{
    return commandsFor(notoPath, 1, {"-o0x34"}, {"-i", "0"});
}

inline FaceCommands dejavuCommands()
{
    return commandsFor(dejavuPath, 1);
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(GLYVORA_FIXTURES "/glyphtable/") + name;
}

inline QString readFixture(const QString &name)
{
    QFile f(fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(f.readAll());
}

// Makes the tiny fonts (oddnames.ttf, namekeyed_vorg.otf,
// namekeyed_novorg.otf) in dir with fontTools.
inline bool makeTinyFonts(const QString &dir)
{
    QProcess p;
    p.start(QStringLiteral(GLYVORA_PYTHON), {fixture("make_fonts.py"), dir});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace GlyphTestTools
