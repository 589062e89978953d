#include "app/app.h"
#include "settings/localized.h"
#include "settings/preferences.h"
#include "widgets/alertquit.h"
#include "widgets/general.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    // Of the start-up trace; they outlive the application object, which may trace until it goes.
    QElapsedTimer clock;
    clock.start();
    qint64 longestBlock = 0;
    try {
        App app(argc, argv);
        // Before any window or menu exists, so every text is translated.
        Localization::installTranslators();
        // A pattern that does not compile reaches the user as a modal alert.
        General::installAlertSink();

        App::Services services;
        services.readPreferences = [](QStringList &recent) {
            const PrefsFile::RemoveAlert alert = Preferences::Read(recent);
            if (!alert.isEmpty())
                General::ShowAlertModalOK(alert.message, alert.explanation);
        };
        services.savePreferences = Preferences::Save;
        services.alert = AlertQuit::ShowAlertQuit;
        // GLYVORA_START_BUILD=0: the main window builds the last-used face
        // itself, as it does for a later choice (to compare start-up times).
        services.startBuild = qEnvironmentVariable("GLYVORA_START_BUILD") != QLatin1String("0");

        // GLYVORA_TRACE=1: the start-up and quit milestones on standard error,
        // each with the milliseconds since main() began and the longest the
        // event loop has gone without a turn so far (a 10 ms timer's late ticks).
        QTimer ticks;
        if (qEnvironmentVariableIntValue("GLYVORA_TRACE") != 0) {
            QElapsedTimer sinceTick;
            sinceTick.start();
            ticks.setTimerType(Qt::PreciseTimer);
            ticks.setInterval(10);
            QObject::connect(&ticks, &QTimer::timeout, [&longestBlock, sinceTick]() mutable {
                longestBlock = std::max(longestBlock, sinceTick.restart() - 10);
            });
            ticks.start();
            services.trace = [&clock, &longestBlock](const QString &event) {
                std::fprintf(stderr, "glyvora-trace %lld %s longest-block=%lld\n", qlonglong(clock.elapsed()),
                             qPrintable(event), qlonglong(longestBlock));
                std::fflush(stderr);
            };
        }
        app.setServices(services);

        app.Event_Open();
        return app.exec();
    } catch (const std::exception &e) {
        // Outside the event loop no alert can be shown reliably; say it on the terminal.
        std::fprintf(stderr, "glyvora: %s\n", e.what());
        return 2;
    }
}
