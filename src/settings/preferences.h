#pragma once

#include "settings/prefsfile.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

// The preferences file: Read fills Settings from it when the application
// opens, Save writes Settings back when it quits; in between the windows read
// and change Settings and the file is not touched.
namespace Preferences {

// The folder and file name: <config>/glyvora/glyvora.pref.
inline constexpr const char kAppName[] = "glyvora";

// What Read needs from the running program, injected so it can be tested
// without the application object.
struct ReadServices
{
    // The user's configuration folder; empty means defaultConfigRoot().
    QString configRoot;
    // The keys held down right now; empty means
    // QGuiApplication::queryKeyboardModifiers().
    std::function<Qt::KeyboardModifiers()> modifiers;
    // Deletion primitive for the reset; empty means unlink/rmdir.
    PrefsFile::DeleteEntry deleteEntry;
};

// Creates the store for <configRoot>/<appName>, replacing any earlier one.
void Initialize(const QString &appName, const QString &configRoot);

// Runs once when the application opens, before any window exists. Holding
// Ctrl+Shift deletes our preferences folder first. Stored recent entries are
// appended to recentList in their stored order. Every value is checked; one
// that would break the program takes its default, as does every value when
// there is no file of this version.
// Returns the alert the reset asks to show (empty when none).
PrefsFile::RemoveAlert Read(QStringList &recentList, const ReadServices &services = {});

// Puts every value of Settings and a copy of recentList into the store and
// writes the file. False when there is no store or the file cannot be written.
bool Save(const QStringList &recentList);

// Settings to their defaults; the pan, the last family and style and the
// recent list stay.
void SetDefault();

// The store created by Initialize or Read (null before).
PrefsFile *Prefs();

// The message of the alert after a failed Save, looked up as the texts of
// settings/localized.h are.
inline QString Could_not_save_settings()
{
    return QCoreApplication::translate("Preferences", "Could not save settings.", "Could_not_save_settings");
}

} // namespace Preferences
