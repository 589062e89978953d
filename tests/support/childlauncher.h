#pragma once

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The application object exists once per process, so the tests of the real
// start-up and quit run it in a child: the test program again, started with
// --child, whose main() then starts the application instead of the tests.

// How long a child runs at most before it ends itself with its log (exit
// code 99): far past what a start-up takes on a busy machine. The launcher
// waits a minute longer, for a child whose event loop is stuck.
constexpr int kChildTimeoutMs = 180000;

// What one child did.
struct ChildRun
{
    int exitCode = -1;  // -1 when it hung and was killed, -2 when it crashed
    QStringList lines;  // its standard output, line by line
    QJsonObject saved;  // the preferences file after the run
};

// Starts children, each on a configuration folder of its own below one folder.
class ChildLauncher
{
public:
    // dir holds the configuration folders; platform is the child's
    // QT_QPA_PLATFORM (an offscreen screen set-up or xcb).
    void setUp(const QString &dir, const QString &platform)
    {
        m_dir = dir;
        m_platform = platform;
    }

    // Writes `store` as the preferences file of a fresh configuration folder
    // (no file when it is empty; with blockSave, a file where the preferences
    // folder belongs, so nothing can be saved), runs the child with
    // GLYVORA_TEST_SCENARIO=scenario and the NAME=value pairs of extraEnv, and
    // collects what it printed and saved.
    ChildRun run(const QString &scenario, const QJsonObject &store, const QStringList &extraEnv = {},
                 bool blockSave = false)
    {
        const QString root = QDir(m_dir).filePath(QStringLiteral("config%1").arg(++m_runs));
        const QString prefsPath = root + QStringLiteral("/glyvora/glyvora.pref");
        QDir().mkpath(root);
        if (blockSave) {
            QFile blocker(root + QStringLiteral("/glyvora"));
            blocker.open(QIODevice::WriteOnly);
        } else if (!store.isEmpty()) {
            QDir().mkpath(root + QStringLiteral("/glyvora"));
            QJsonObject file = store;
            file.insert(QStringLiteral("prefsVer"), 9);
            QFile f(prefsPath);
            if (f.open(QIODevice::WriteOnly))
                f.write(QJsonDocument(file).toJson());
        }

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), m_platform);
        env.insert(QStringLiteral("GLYVORA_TEST_SCENARIO"), scenario);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root);
        for (const QString &kv : extraEnv)
            env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        ChildRun r;
        if (!child.waitForFinished(kChildTimeoutMs + 60000)) {
            // The child's own timeout did not fire: its event loop is stuck.
            // What it did last is the only lead.
            child.kill();
            child.waitForFinished();
            qWarning().noquote() << "child hung in" << scenario << "after:\n"
                                 << QString::fromUtf8(child.readAllStandardOutput());
            return r;
        }
        r.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
        r.lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QFile saved(prefsPath);
        if (saved.open(QIODevice::ReadOnly))
            r.saved = QJsonDocument::fromJson(saved.readAll()).object();
        return r;
    }

private:
    QString m_dir;
    QString m_platform;
    int m_runs = 0;
};
