// The preferences reader: the input is the preferences file.

#include "settings/preferences.h"
#include "settings/prefsfile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir root;
    static const QString file = root.path() + QStringLiteral("/glyvora/glyvora.pref");
    static const bool made = QDir().mkpath(root.path() + QStringLiteral("/glyvora"));
    if (!made)
        return 0;
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    QStringList recent;
    Preferences::ReadServices services;
    services.configRoot = root.path();
    services.modifiers = [] { return Qt::KeyboardModifiers(); };
    Preferences::Read(recent, services);
    using namespace Preferences;
    // Whatever the file, the values the program then uses are in range.
    if (pView_SliderValue < 50 || pView_SliderValue > 1000 || !(pSlideshowDelay > 0)
        || pWinWidth < 0 || pWinHeight < 0 || pWinLeft + pWinWidth > 16777215 || pWinTop + pWinHeight > 16777215
        || pWinLeft < -16777215 || pWinTop < -16777215)
        __builtin_trap();
    // The text it writes back reads again.
    const QByteArray text = toPrefsJson(Prefs()->mPrefs, {});
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        __builtin_trap();
    return 0;
}
