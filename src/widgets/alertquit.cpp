/*
 * Ends a run whose settings could not be saved: SaveOrAlertQuit tries the save and, on failure,
 * passes the message to ShowAlertQuit, which runs the box through the alert hooks and then exits
 * the event loop.
 */
#include "widgets/alertquit.h"

#include "settings/preferences.h"
#include "widgets/general.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <memory>

namespace AlertQuit {

void ShowAlertQuit(const QString &message, const QString &explanation)
{
    const std::unique_ptr<QMessageBox> box = General::makeAlertBox(message, explanation);
    const General::AlertHooks hooks = General::alertHooks();
    hooks.run(*box);
    QCoreApplication::exit(kExitSettingsNotSaved);
}

bool SaveOrAlertQuit(const QStringList &recentList)
{
    if (Preferences::Save(recentList))
        return true;
    // With no store the explanation is left empty.
    const PrefsFile *store = Preferences::Prefs();
    ShowAlertQuit(Preferences::Could_not_save_settings(), store ? store->saveFailure() : QString());
    return false;
}

} // namespace AlertQuit
