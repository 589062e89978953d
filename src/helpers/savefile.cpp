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
    // Unbuffered, every byte written in a loop. Through its buffer (Qt 6.4)
    // QSaveFile takes a short write for success, and commit() puts the cut-off
    // file in place even after a failed flush (a full disk, a file size
    // limit); and a short write carries no reason, while the next write
    // fails with the system's ("No space left on device", "File too large").
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
        done += n;
    }
    if (beforeCommit)
        beforeCommit(file);
    if (!file.commit())
        return {false, file.errorString()};
    return {true, QString()};
}

QString failureDetail(const QString &path, const QString &reason)
{
    if (reason.isEmpty())
        return path;
    return path + QStringLiteral(": ") + reason;
}

QString explanationWithDetail(const QString &explanation, const QString &path, const QString &reason)
{
    return explanation + QStringLiteral("\n\n") + failureDetail(path, reason);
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
