#include "fontinfo/toollookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace FontRecordBuilder {

ToolLookup ToolLookup::standard()
{
    ToolLookup lookup;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        lookup.dataFolders << appDir
                           << QDir::cleanPath(appDir + QStringLiteral("/../share/glyvora"));
    }
    lookup.homeFolder = QDir::homePath();
    lookup.systemFolder = QStringLiteral("/usr/libexec/afdko");
    lookup.searchPath = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return lookup;
}

namespace {

bool isTool(const QString &path)
{
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

} // namespace

QString GetCommandPath(const QString &name, const ToolLookup &lookup)
{
    if (name.isEmpty())
        return QString();
    // Only an absolute name is taken as a path: a bare "spot" would otherwise
    // run whatever file of that name the working folder holds.
    if (QFileInfo(name).isAbsolute())
        return isTool(name) ? QDir::cleanPath(name) : QString();
    if (name.contains(QLatin1Char('/')))
        return QString();

    QStringList folders = lookup.dataFolders;
    if (!lookup.homeFolder.isEmpty())
        folders << lookup.homeFolder + QStringLiteral("/bin/FDK/Tools/linux");
    if (!lookup.systemFolder.isEmpty())
        folders << lookup.systemFolder;
    folders << lookup.searchPath;
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir::isAbsolutePath(folder)) // an empty or relative PATH entry means the working folder
            continue;
        const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + name);
        if (isTool(candidate))
            return candidate;
    }
    return QString();
}

} // namespace FontRecordBuilder
