#include "app/app.h"
#include "widgets/general.h"
#include "widgets/alertquit.h"
#include "settings/localized.h"
#include "settings/preferences.h"

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    try {
        App app(argc, argv);
        // Before any window or menu exists, so every text is translated.
        Localization::installTranslators();
        // Failures the core reports reach the user as modal alerts.
        General::installAlertSink();

        App::Services services;
        services.readPreferences = [](App &a) { Preferences::Read(a.arrOpenRecentFile); };
        services.savePreferences = [](App &a) { return Preferences::Save(a.arrOpenRecentFile); };
        services.alert = Preferences::ShowAlertQuit;
        app.setServices(services);

        app.Event_Open();
        return app.exec();
    } catch (const std::exception &e) {
        // Outside the event loop no alert can be shown reliably; say it on the terminal.
        std::fprintf(stderr, "glyvora: %s\n", e.what());
        return 2;
    }
}
