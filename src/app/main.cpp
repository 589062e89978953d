#include "app/app.h"
#include "app/settingsbridge.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <exception>

namespace {

void showAlert(const QString &message, const QString &explanation)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Glyvora"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(explanation);
    box.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        App app(argc, argv);

        // Qt's own texts (dialog buttons) in the user's language.
        QTranslator qtTranslator;
        if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTranslator);

        App::Services services;
        services.alert = showAlert;
        // The preferences file is read and written by the settings module.
        services.readPreferences = [](App &) {};
        services.savePreferences = [](App &) { return true; };
        app.setServices(services);

        app.Event_Open();
        return app.exec();
    } catch (const std::exception &e) {
        // Past the event loop nothing can show an alert reliably; say it on the terminal.
        fprintf(stderr, "glyvora: %s\n", e.what());
        return 2;
    }
}
