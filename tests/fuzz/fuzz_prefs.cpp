// The preferences reader: the input is the preferences file.

#include "settings/preferences.h"
#include "settings/prefsfile.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Each input is written over one preferences file, read with Preferences::Read, checked for
// in-range values, then written back as text that must parse as JSON.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so one directory serves every input of the run and the folder is made only on the
    // first call.
    static QTemporaryDir root;
    static const QString file = root.path() + QStringLiteral("/glyvora/glyvora.pref");
    static const bool made = QDir().mkpath(root.path() + QStringLiteral("/glyvora"));
    if (!made)
        return 0;
    {
        // Truncate so a shorter input leaves none of the previous input's bytes at the end of the
        // file.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    QStringList recent;
    Preferences::ReadServices services;
    services.configRoot = root.path();
    // The read is told no modifier keys are held, whatever the keyboard's state.
    services.modifiers = [] { return Qt::KeyboardModifiers(); };
    Preferences::Read(recent, services);
    // Whatever the file, the values the program then uses are in range.
    const Settings &settings = Settings::instance();
    const QRect win = settings.mainWindowRect();
    // Summed in 64 bits, so a large x plus width cannot overflow int before the compare.
    const qint64 right = qint64(win.x()) + win.width();
    const qint64 bottom = qint64(win.y()) + win.height();
    if (settings.zoom() < 50 || settings.zoom() > 1000 || !(settings.slideshowDelay() > 0) || win.width() < 0
        || win.height() < 0 || right > 16777215 || bottom > 16777215 || win.x() < -16777215 || win.y() < -16777215)
        __builtin_trap();
    // The text it writes back reads again.
    const QByteArray text = PrefsFile::fileText(Preferences::Prefs()->values(), {});
    // Only the parse error matters; the document itself is dropped.
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        __builtin_trap();
    return 0;
}
