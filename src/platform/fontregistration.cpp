#include "platform/fontregistration.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include <fontconfig/fontconfig.h>

namespace {

struct Registered {
    QString canonicalPath;
    QString givenPath;  // absolute, as the caller named it (the file may vanish later)
    int qtFontId = -1;
};

QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<Registered> &registry()
{
    static QList<Registered> list;
    return list;
}

bool addToFontconfig(const QString &canonicalPath)
{
    const QByteArray encoded = QFile::encodeName(canonicalPath);
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(encoded.constData()));
}

// fontconfig takes bitmap and Type 1 fonts too, whatever their names; the
// font tools read only sfnt faces.
bool holdsSfntFaces(const QString &canonicalPath)
{
    const QByteArray encoded = QFile::encodeName(canonicalPath);
    int count = 0;
    FcPattern *face = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(encoded.constData()), 0, nullptr, &count);
    if (!face)
        return false;
    FcChar8 *format = nullptr;
    const bool sfnt = FcPatternGetString(face, FC_FONTFORMAT, 0, &format) == FcResultMatch && format
        && FontRegistration::isSfntFormat(QString::fromLatin1(reinterpret_cast<const char *>(format)));
    FcPatternDestroy(face);
    return sfnt;
}

// Qt's font database needs a running QGuiApplication and belongs to its thread.
bool qtFontDatabaseUsable()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

qsizetype findRegistered(const QString &path)
{
    const QFileInfo info(path);
    const QString canonicalPath = info.canonicalFilePath();
    const QString absolutePath = info.absoluteFilePath();
    const QList<Registered> &list = registry();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if ((!canonicalPath.isEmpty() && list.at(i).canonicalPath == canonicalPath)
            || list.at(i).givenPath == absolutePath || list.at(i).canonicalPath == absolutePath)
            return i;
    }
    return -1;
}

} // namespace

namespace FontRegistration {

bool registerFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString canonicalPath = info.canonicalFilePath();
    if (canonicalPath.isEmpty())
        return false;

    QMutexLocker lock(&registryMutex());
    if (findRegistered(canonicalPath) >= 0)
        return false;
    if (!holdsSfntFaces(canonicalPath) || !addToFontconfig(canonicalPath))
        return false;

    Registered entry;
    entry.canonicalPath = canonicalPath;
    entry.givenPath = info.absoluteFilePath();
    if (qtFontDatabaseUsable())
        entry.qtFontId = QFontDatabase::addApplicationFont(canonicalPath);
    registry().append(entry);
    return true;
}

bool unregisterFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QMutexLocker lock(&registryMutex());
    const qsizetype at = findRegistered(path);
    if (at < 0)
        return false;
    const Registered entry = registry().takeAt(at);
    if (entry.qtFontId >= 0 && qtFontDatabaseUsable())
        QFontDatabase::removeApplicationFont(entry.qtFontId);

    // fontconfig removes application fonts only all at once.
    FcConfigAppFontClear(nullptr);
    for (const Registered &other : std::as_const(registry()))
        addToFontconfig(other.canonicalPath);
    return true;
}

bool isSfntFormat(const QString &fontFormat)
{
    return fontFormat == QLatin1String("TrueType") || fontFormat == QLatin1String("CFF");
}

QStringList registeredFiles()
{
    QMutexLocker lock(&registryMutex());
    QStringList paths;
    for (const Registered &entry : std::as_const(registry()))
        paths << entry.canonicalPath;
    return paths;
}

namespace {

// With the registry's lock held.
void reassertLocked()
{
    if (registry().isEmpty())
        return;

    QSet<QString> present;
    if (FcConfig *config = FcConfigGetCurrent()) {
        if (FcFontSet *application = FcConfigGetFonts(config, FcSetApplication)) {
            QSet<QString> seen;
            for (int i = 0; i < application->nfont; ++i) {
                FcChar8 *file = nullptr;
                if (FcPatternGetString(application->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                const QString listed = QFile::decodeName(reinterpret_cast<const char *>(file));
                if (!seen.contains(listed)) {
                    seen.insert(listed);
                    present.insert(QFileInfo(listed).canonicalFilePath());
                }
            }
        }
    }
    for (const Registered &entry : std::as_const(registry())) {
        if (!present.contains(entry.canonicalPath))
            addToFontconfig(entry.canonicalPath);
    }
}

} // namespace

void reassert()
{
    QMutexLocker lock(&registryMutex());
    reassertLocked();
}

void refreshConfiguration(bool force)
{
    // The lock keeps a registration from going into the configuration that
    // is being replaced.
    QMutexLocker lock(&registryMutex());
    // Not FcInitBringUptoDate: it looks at the folders at most once in 30
    // seconds, so a font installed meanwhile would stay missing although
    // FcConfigUptoDate already knows the folder changed.
    if (force || !FcConfigUptoDate(nullptr))
        FcInitReinitialize();
    // Any rebuild starts without application fonts.
    reassertLocked();
}

} // namespace FontRegistration
