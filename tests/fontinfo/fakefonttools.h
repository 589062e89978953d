#pragma once

// Fake spot and tx for the font-record tests: shell scripts in a temporary
// folder that log every call and, when their arguments contain a chosen
// text, answer with canned output, exit code or behaviour; otherwise they
// hand the call to the real tool.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class FakeFontTools
{
public:
    enum class Mode { Answer, Hang, Crash };

    FakeFontTools()
    {
        for (const char *name : {"spot", "tx"}) {
            const QString path = m_dir.filePath(QString::fromLatin1(name));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write a fake tool");
            f.write(R"SH(#!/bin/sh
dir=$(dirname "$0"); name=$(basename "$0")
printf '%s\n' "$*" >> "$dir/$name.log"
args=" $* "
if [ -f "$dir/$name.match" ]; then
  match=$(cat "$dir/$name.match")
  case "$args" in
    $match)
      [ -f "$dir/$name.out" ] && cat "$dir/$name.out"
      [ -f "$dir/$name.err" ] && cat "$dir/$name.err" >&2
      mode=$(cat "$dir/$name.mode" 2>/dev/null)
      [ "$mode" = hang ] && exec sleep 60
      [ "$mode" = crash ] && kill -SEGV $$
      exit "$(cat "$dir/$name.rc" 2>/dev/null || echo 0)" ;;
  esac
fi
exec /usr/libexec/afdko/$name "$@"
)SH");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    QString folder() const { return m_dir.path(); }

    // When the arguments of `tool` (joined by blanks, with a blank before and
    // after) match the shell pattern `match`, answer instead of the real tool.
    void answer(const QString &tool, const QString &match, int exitCode, const QByteArray &out = {},
                const QByteArray &err = {}, Mode mode = Mode::Answer)
    {
        write(tool + QStringLiteral(".match"), match.toUtf8());
        write(tool + QStringLiteral(".rc"), QByteArray::number(exitCode));
        write(tool + QStringLiteral(".out"), out);
        write(tool + QStringLiteral(".err"), err);
        write(tool + QStringLiteral(".mode"),
              mode == Mode::Hang ? "hang" : mode == Mode::Crash ? "crash" : "");
    }

    // The argument lists of every call of `tool`, one text each.
    QStringList calls(const QString &tool) const
    {
        QFile f(m_dir.filePath(tool + QStringLiteral(".log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void write(const QString &name, const QByteArray &data)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write a fake tool file");
        f.write(data);
    }

    QTemporaryDir m_dir;
};

// Makes the tiny test fonts into `folder` with Debian's python3 and fontTools,
// without a time limit (a hang is the test function's watchdog's to report).
inline bool makeTestFonts(const QString &folder)
{
    QProcess p;
    p.start(QStringLiteral(GLYVORA_PYTHON),
            {QStringLiteral(GLYVORA_FONTINFO_TESTS "/makefonts.py"), folder});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("makefonts.py: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}
