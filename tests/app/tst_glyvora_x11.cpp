// The real program on a real X server (Xvfb, no window manager): started on a
// prepared preferences file, checked where its window stands, quit with the
// Ctrl+Q key and its saved file read back; and started with Ctrl and Shift
// held down, which resets the preferences. Runs on an X server of its own
// (support/with-xvfb.sh).

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every wait here is for the program, the X server or xdotool, which a busy
// machine (or the sanitizer build) slows down: two minutes each, far more
// than they take, and nothing when they come early.
constexpr int kPatienceMs = 120000;

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(kPatienceMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A preferences file away from the default values.
const QJsonObject kStored{{QStringLiteral("prefsVer"), 9},
                          {QStringLiteral("Setting:MainWindow"), QJsonArray{60, 120, 1100, 650}},
                          {QStringLiteral("splitPosition"), 400},
                          {QStringLiteral("view:SliderValue"), 400},
                          {QStringLiteral("LastUsedFamily"), QStringLiteral("DejaVu Sans")},
                          {QStringLiteral("LastUsedStyle"), QStringLiteral("Book")},
                          {QStringLiteral("openRecent"), QJsonArray{QStringLiteral("DejaVu Sans - Book")}}};

} // namespace

class TestGlyvoraX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startPlaceQuitSave();
    void ctrlShiftAtStartResets();

private:
    // Starts the program on kStored; returns its main window's id once shown.
    QString start(QProcess &glyvora);
    // Quits with Ctrl+Q and reads the saved file back.
    QJsonObject quit(QProcess &glyvora, const QString &window);

    std::unique_ptr<QTemporaryDir> m_config;
};

void TestGlyvoraX11::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_config->filePath(QStringLiteral("glyvora"))));
    QFile f(m_config->filePath(QStringLiteral("glyvora/glyvora.pref")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(kStored).toJson());
}

QString TestGlyvoraX11::start(QProcess &glyvora)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    glyvora.setProcessEnvironment(env);
    glyvora.setProcessChannelMode(QProcess::ForwardedChannels);
    glyvora.start(QStringLiteral(GLYVORA_EXECUTABLE), {});
    if (!glyvora.waitForStarted(kPatienceMs))
        return QString();

    // The splash goes after half a second; then the main window shows.
    QString window;
    const bool shown = QTest::qWaitFor(
        [&window] {
            window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^Glyvora$")});
            return !window.isEmpty();
        },
        kPatienceMs);
    return shown ? window.section(QLatin1Char('\n'), 0, 0) : QString();
}

QJsonObject TestGlyvoraX11::quit(QProcess &glyvora, const QString &window)
{
    // The key goes to the window that has the focus once the server says so.
    xdotool({QStringLiteral("windowfocus"), window});
    if (!QTest::qWaitFor([&window] { return xdotool({QStringLiteral("getwindowfocus")}) == window; }, kPatienceMs))
        return {};
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    if (!glyvora.waitForFinished(kPatienceMs) || glyvora.exitStatus() != QProcess::NormalExit
        || glyvora.exitCode() != 0)
        return {};
    QFile f(m_config->filePath(QStringLiteral("glyvora/glyvora.pref")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void TestGlyvoraX11::startPlaceQuitSave()
{
    QProcess glyvora;
    const QString window = start(glyvora);
    QVERIFY(!window.isEmpty());
    const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), window});
    QVERIFY2(geometry.contains(QLatin1String("Position: 120,60")), qPrintable(geometry));
    QVERIFY2(geometry.contains(QLatin1String("Geometry: 1100x650")), qPrintable(geometry));

    const QJsonObject saved = quit(glyvora, window);
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved.value(QStringLiteral("Setting:MainWindow")).toArray(), (QJsonArray{60, 120, 1100, 650}));
    QCOMPARE(saved.value(QStringLiteral("splitPosition")).toInt(), 400);
    QCOMPARE(saved.value(QStringLiteral("view:SliderValue")).toInt(), 400);
    // The stored face was loaded again at start; its recent entry stays single.
    QCOMPARE(saved.value(QStringLiteral("LastUsedFamily")).toString(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(saved.value(QStringLiteral("openRecent")).toArray(), QJsonArray{QStringLiteral("DejaVu Sans - Book")});
}

void TestGlyvoraX11::ctrlShiftAtStartResets()
{
    // Held by a client that stays connected: the X server lets go of the keys
    // a test client pressed once that client is gone, so a lone
    // "xdotool keydown" holds nothing by the time the program starts. Once
    // the keys are down, xdotool runs a command that says so and then waits
    // for the end of its input; closing that lets xdotool end.
    QProcess holder;
    holder.start(QStringLiteral("xdotool"),
                 {QStringLiteral("keydown"), QStringLiteral("ctrl+shift"), QStringLiteral("exec"),
                  QStringLiteral("--sync"), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("echo held; exec cat > /dev/null")});
    QByteArray said;
    while (!said.contains('\n') && holder.waitForReadyRead(kPatienceMs))
        said += holder.readAllStandardOutput();
    QCOMPARE(said, QByteArray("held\n"));
    QProcess glyvora;
    const QString window = start(glyvora);
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(kPatienceMs));
    xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+shift")});
    QVERIFY(!window.isEmpty());

    // Every preference is back at its default, and saved so.
    const QJsonObject saved = quit(glyvora, window);
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved.value(QStringLiteral("splitPosition")).toInt(), 329);
    QCOMPARE(saved.value(QStringLiteral("view:SliderValue")).toInt(), 250);
    QVERIFY(saved.value(QStringLiteral("Setting:MainWindow")).toArray() != (QJsonArray{60, 120, 1100, 650}));
}

QTEST_GUILESS_MAIN(TestGlyvoraX11)
#include "tst_glyvora_x11.moc"
