#include "helpers/savefile.h"

#include <QSaveFile>

namespace SaveFile {

Result writeAtomically(const QString &path, const QByteArray &bytes)
{
    return writeAtomically(path, bytes, {});
}

Result writeAtomically(const QString &path, const QByteArray &bytes,
                       const std::function<void(QSaveFile &)> &beforeCommit)
{
    QSaveFile file(path);
    // No direct-write fallback: in a folder where no temporary file can be
    // made, writing over the old file in place could leave it half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // The bytes sit in the file's buffer until flushed. commit() flushes
    // too, but (Qt 6.4) reports success when that flush fails halfway, say
    // on a full disk, and puts the truncated file in place: flush here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (beforeCommit)
        beforeCommit(file);
    if (!file.commit())
        return {false, file.errorString()};
    return {true, QString()};
}

QString suggestedFileName(const QString &postScriptName, const QString &suffix)
{
    QString name = postScriptName + suffix;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

} // namespace SaveFile
