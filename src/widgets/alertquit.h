#pragma once

#include <QString>
#include <QStringList>

// The end of a run whose preferences could not be saved. It shows a window,
// so it lives here rather than beside Preferences::Save in the core.
namespace AlertQuit {

// The exit code after the settings could not be saved: the program ends as
// the user was told, yet a script or session manager sees the failure.
inline constexpr int kExitSettingsNotSaved = 1;

// The last alert of a run: caution icon, one OK button, shown without first
// bringing the program to the front; when it is closed the application's
// event loop ends with kExitSettingsNotSaved. The caller must not quit again
// afterwards, or the exit code would be overwritten.
void ShowAlertQuit(const QString &message, const QString &explanation);

// The quit-time save: Preferences::Save and, when that fails, shows
// "Could not save settings." and ends the event loop through ShowAlertQuit.
// Returns whether the settings were saved; on true the caller quits as usual.
bool SaveOrAlertQuit(const QStringList &recentList);

} // namespace AlertQuit
