#include "settings/preferences.h"

#include "settings/settings.h"

#include <QGuiApplication>
#include <QJsonArray>

#include <cmath>
#include <optional>

namespace Preferences {

namespace {

std::unique_ptr<PrefsFile> gPrefs;

// The "prefsVer" of the file read at start when it was 9 or more, so that a
// file written by a newer version is not marked older on the next save.
qint64 gFileVersion = 0;

constexpr int kCurrentVersion = 9;

// "prefsVer" as an integer, or nothing when it is no usable number.
std::optional<qint64> fileVersion(const PrefsFile &store)
{
    if (!store.Has(QStringLiteral("prefsVer")))
        return std::nullopt;
    const QJsonValue value = store.Get(QStringLiteral("prefsVer"));
    if (!value.isDouble())
        return std::nullopt;
    const double d = std::trunc(value.toDouble());
    if (!std::isfinite(d) || std::fabs(d) >= 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(d);
}

bool ctrlShiftHeld(const ReadServices &services)
{
    Qt::KeyboardModifiers modifiers;
    if (services.modifiers)
        modifiers = services.modifiers();
    else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        modifiers = QGuiApplication::queryKeyboardModifiers();
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    return (modifiers & both) == both;
}

} // namespace

void Initialize(const QString &appName, const QString &configRoot)
{
    gPrefs = std::make_unique<PrefsFile>(appName, configRoot);
    gFileVersion = 0;
}

PrefsFile *Prefs()
{
    return gPrefs.get();
}

void SetDefault()
{
    Settings::instance().restoreDefaults();
}

PrefsFile::RemoveAlert Read(QStringList &recentList, const ReadServices &services)
{
    PrefsFile::RemoveAlert resetAlert;
    Initialize(QString::fromLatin1(kAppName),
               services.configRoot.isEmpty() ? PrefsFile::defaultConfigRoot() : services.configRoot);
    PrefsFile &store = *gPrefs;
    if (services.deleteEntry)
        store.setDeleteEntry(services.deleteEntry);

    // Holding Ctrl+Shift while the program opens starts from scratch; only
    // our own folder goes, never the configuration folder around it.
    if (ctrlShiftHeld(services))
        resetAlert = store.RemoveFolder();

    // A file that is missing or unusable leaves the store empty, without a
    // version.
    store.Load();
    const std::optional<qint64> version = fileVersion(store);
    if (!version || *version < kCurrentVersion) {
        // The file's content stays in the store, so keys this version does
        // not write survive the next save.
        Settings::instance().restoreDefaults(true);
        return resetAlert;
    }
    gFileVersion = *version;
    Settings::instance().read(store);
    if (store.Has(QStringLiteral("openRecent"))) {
        try {
            recentList.append(store.GetArrayString(QStringLiteral("openRecent")));
        } catch (const PreferenceNotFoundException &) {
            // A hand-edited value that is no array: no recent entries.
        }
    }
    return resetAlert;
}

bool Save(const QStringList &recentList)
{
    if (!gPrefs)
        return false;
    PrefsFile &store = *gPrefs;
    store.Set(QStringLiteral("prefsVer"), qMax<qint64>(kCurrentVersion, gFileVersion));
    Settings::instance().write(store);
    store.Set(QStringLiteral("openRecent"), QJsonArray::fromStringList(recentList));
    return store.Save();
}

} // namespace Preferences
