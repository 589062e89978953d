// Runs Preferences::Read the way the program does at start, under a real X
// server, with Ctrl and Shift held down by xdotool before the application
// object exists. Prints the recent entries it read, one a line.
// Usage: resetprobe CONFIG_ROOT

#include "settings/preferences.h"
#include "settings/settings.h"

#include <QGuiApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);

    // xdotool releases the keys it holds when it exits. Once they are down it
    // runs a command that says so and then waits for the end of its input,
    // so the keys stay down until this program closes that, however long the
    // reading below takes on a busy machine.
    QProcess keys;
    keys.start(QStringLiteral("xdotool"),
               {QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("keydown"),
                QStringLiteral("Shift_L"), QStringLiteral("exec"), QStringLiteral("--sync"), QStringLiteral("sh"),
                QStringLiteral("-c"), QStringLiteral("echo held; exec cat > /dev/null")});
    QByteArray said;
    while (!said.contains('\n') && keys.waitForReadyRead(120000))
        said += keys.readAllStandardOutput();
    if (said != "held\n")
        return 3;

    QGuiApplication app(argc, argv);
    QStringList recent;
    Preferences::ReadServices services;
    services.configRoot = root;
    Preferences::Read(recent, services);
    for (const QString &entry : std::as_const(recent))
        std::printf("%s\n", entry.toUtf8().constData());
    std::printf("slider %d\n", Settings::instance().zoom());
    keys.closeWriteChannel();
    keys.waitForFinished(120000);
    return 0;
}
