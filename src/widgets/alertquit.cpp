#include "widgets/alertquit.h"

#include "widgets/general.h"
#include "settings/localized.h"
#include "settings/preferences.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Preferences {

void ShowAlertQuit(const QString &message, const QString &explanation)
{
    const std::unique_ptr<QMessageBox> box = General::makeAlertBox(message, explanation);
    const General::AlertHooks hooks = General::alertHooks();
    hooks.run(*box);
    QCoreApplication::exit(kExitSettingsNotSaved);
}

bool SaveOrAlertQuit(const QStringList &recentList)
{
    if (Save(recentList))
        return true;
    const PrefsFile *store = Prefs();
    ShowAlertQuit(Could_not_save_settings(), store ? store->saveFailure() : QString());
    return false;
}

} // namespace Preferences
