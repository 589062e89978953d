// The real program on a real X server (Xvfb, no window manager): started on a
// prepared preferences file, checked where its window stands, quit with the
// Ctrl+Q key and its saved file read back. Runs under xvfb-run.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestGlyvoraX11 : public QObject
{
    Q_OBJECT
private slots:
    void startPlaceQuitSave();
};

void TestGlyvoraX11::startPlaceQuitSave()
{
    QTemporaryDir config;
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("glyvora"))));
    const QString prefs = config.filePath(QStringLiteral("glyvora/glyvora.pref"));
    {
        const QJsonObject o{{QStringLiteral("prefsVer"), 9},
                            {QStringLiteral("Setting:MainWindow"), QJsonArray{60, 120, 1100, 650}},
                            {QStringLiteral("splitPosition"), 400},
                            {QStringLiteral("view:SliderValue"), 400},
                            {QStringLiteral("LastUsedFamily"), QStringLiteral("DejaVu Sans")},
                            {QStringLiteral("LastUsedStyle"), QStringLiteral("Book")},
                            {QStringLiteral("openRecent"), QJsonArray{QStringLiteral("DejaVu Sans - Book")}}};
        QFile f(prefs);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(o).toJson());
    }

    QProcess glyvora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    glyvora.setProcessEnvironment(env);
    glyvora.setProcessChannelMode(QProcess::ForwardedChannels);
    glyvora.start(QStringLiteral(GLYVORA_EXECUTABLE), {});
    QVERIFY(glyvora.waitForStarted());

    // The splash goes after half a second; then the main window shows.
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                            QStringLiteral("^Glyvora$")}))
             .isEmpty(),
        15000);
    window = window.section(QLatin1Char('\n'), 0, 0);
    const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), window});
    QVERIFY2(geometry.contains(QLatin1String("Position: 120,60")), qPrintable(geometry));
    QVERIFY2(geometry.contains(QLatin1String("Geometry: 1100x650")), qPrintable(geometry));

    xdotool({QStringLiteral("windowfocus"), window});
    QTest::qWait(300);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    QVERIFY(glyvora.waitForFinished(10000));
    QCOMPARE(glyvora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(glyvora.exitCode(), 0);

    QFile f(prefs);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(f.readAll()).object();
    QCOMPARE(saved.value(QStringLiteral("Setting:MainWindow")).toArray(), (QJsonArray{60, 120, 1100, 650}));
    QCOMPARE(saved.value(QStringLiteral("splitPosition")).toInt(), 400);
    QCOMPARE(saved.value(QStringLiteral("view:SliderValue")).toInt(), 400);
    // The stored face was loaded again at start; its recent entry stays single.
    QCOMPARE(saved.value(QStringLiteral("LastUsedFamily")).toString(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(saved.value(QStringLiteral("openRecent")).toArray(), QJsonArray{QStringLiteral("DejaVu Sans - Book")});
}

QTEST_GUILESS_MAIN(TestGlyvoraX11)
#include "tst_glyvora_x11.moc"
