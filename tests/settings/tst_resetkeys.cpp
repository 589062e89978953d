#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Holding Ctrl+Shift while the program opens resets the preferences. The key
// state is read before any window exists, which only a real X server shows;
// support/with-xvfb.sh starts one.
class TestResetKeys : public QObject
{
    Q_OBJECT

private slots:
    void heldKeysRemoveOurFolder();
};

void TestResetKeys::heldKeysRemoveOurFolder()
{
    for (const char *tool : {"Xvfb", "xauth", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("Xvfb, xauth and xdotool are needed (scripts/setup.sh installs them)");
    }
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/glyvora")));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/sibling")));
    QFile file(root.path() + QStringLiteral("/glyvora/glyvora.pref"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"prefsVer": 9, "view:SliderValue": 640, "openRecent": ["A - a"]})");
    file.close();

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral("bash"), {QStringLiteral(GLYVORA_WITH_XVFB_SCRIPT), QStringLiteral(GLYVORA_RESET_PROBE),
                                         root.path()});
    // Xvfb's start and the probe's own waits, on a machine however busy.
    QVERIFY(probe.waitForFinished(300000));
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             probe.readAllStandardError().constData());

    // Defaults, no recent entries, our folder gone and its neighbour kept.
    QCOMPARE(probe.readAllStandardOutput(), QByteArray("slider 250\n"));
    QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("/glyvora")));
    QVERIFY(QFileInfo::exists(root.path() + QStringLiteral("/sibling")));
}

QTEST_GUILESS_MAIN(TestResetKeys)
#include "tst_resetkeys.moc"
