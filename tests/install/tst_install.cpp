// Installs the build into a staging prefix and checks what a desktop reads
// there: the program, the desktop entry and the metainfo (with the
// validators of desktop-file-utils and appstream), the icon in each theme
// size; then starts the installed program.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Result
{
    int exitCode = -1;
    QString output;
};

// Without a time limit: a hang is the test function's watchdog's to report.
Result runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(-1))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll()).trimmed()};
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void files_data();
    void files();
    void desktopEntry();
    void metainfo();
    void icons();
    void installedProgramStarts();

private:
    QTemporaryDir m_prefix;
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const Result r = runTool(QStringLiteral(GLYVORA_CMAKE),
                             {QStringLiteral("--install"), QStringLiteral(GLYVORA_BUILD_DIR), QStringLiteral("--prefix"),
                              m_prefix.path()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestInstall::files_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"bin/glyvora", "share/applications/io.github.glyvora.Glyvora.desktop",
                             "share/metainfo/io.github.glyvora.Glyvora.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/io.github.glyvora.Glyvora.svg"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestInstall::files()
{
    QFETCH(QString, file);
    QVERIFY2(QFileInfo::exists(path(file)), qPrintable(file));
}

void TestInstall::desktopEntry()
{
    const QString entry = path(QStringLiteral("share/applications/io.github.glyvora.Glyvora.desktop"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/setup.sh installs it)");
    const Result r = runTool(validator, {entry});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.output, QString()); // not even a hint
    // What the entry names is what was installed.
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QVERIFY(QFileInfo(path(QStringLiteral("bin/") + desktop.value(QStringLiteral("Exec")).toString())).isExecutable());
    QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), QStringLiteral("io.github.glyvora.Glyvora"));
    QVERIFY(!desktop.contains(QStringLiteral("MimeType")));
}

void TestInstall::metainfo()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (scripts/setup.sh installs it)");
    const Result r = runTool(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                         path(QStringLiteral("share/metainfo/io.github.glyvora.Glyvora.metainfo.xml"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestInstall::icons()
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = path(QStringLiteral("share/icons/hicolor/%1x%1/apps/io.github.glyvora.Glyvora.png").arg(size));
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), QSize(size, size));
        // Drawn, not blank: the plate's centre is opaque, its corner clear.
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
}

void TestInstall::installedProgramStarts()
{
    QTemporaryDir config;
    QProcess glyvora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_DIRS"), path(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    glyvora.setProcessEnvironment(env);
    glyvora.setWorkingDirectory(QDir::tempPath());
    glyvora.start(path(QStringLiteral("bin/glyvora")), {});
    QVERIFY(glyvora.waitForStarted(-1));
    // Still running once the splash has given way to the main window.
    QVERIFY(!glyvora.waitForFinished(3000));
    glyvora.kill();
    glyvora.waitForFinished();
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
