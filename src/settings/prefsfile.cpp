#include "settings/prefsfile.h"

#include "helpers/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PreferenceNotFoundException::PreferenceNotFoundException(const QString &name)
    : std::runtime_error(("Preference value '" + name + "' does not exist.").toStdString())
{
}

namespace {

int deleteWithPosix(const QString &path, bool isFolder)
{
    const QByteArray native = QFile::encodeName(path);
    const int rc = isFolder ? ::rmdir(native.constData()) : ::unlink(native.constData());
    return rc == 0 ? 0 : (errno != 0 ? errno : EIO);
}

void appendEscaped(QByteArray &out, const QString &text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// A value the program stores as a double keeps its decimal point, so the file
// says "1.0", with no more than fifteen decimals (0.1 + 0.2 reads 0.3).
QByteArray formatDouble(double value)
{
    if (!std::isfinite(value))
        return "null";
    QByteArray text = QByteArray::number(value, 'f', 15);
    while (text.endsWith('0') && !text.endsWith(".0"))
        text.chop(1);
    return text;
}

QByteArray formatNumber(const QJsonValue &value)
{
    // JSON integers come back from the parser as 64-bit integers; keep them
    // exact instead of passing them through a double.
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return QByteArray::number(variant.toLongLong());
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return "null";
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
        return QByteArray::number(static_cast<qint64>(d));
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeValue(QByteArray &out, const QJsonValue &value, int depth, bool keepDecimals);

void indent(QByteArray &out, int depth)
{
    out += '\n';
    out += QByteArray(depth * 2, ' ');
}

void writeArray(QByteArray &out, const QJsonArray &array, int depth)
{
    if (array.isEmpty()) {
        out += "[]";
        return;
    }
    out += '[';
    for (qsizetype i = 0; i < array.size(); ++i) {
        indent(out, depth + 1);
        writeValue(out, array.at(i), depth + 1, false);
        if (i + 1 < array.size())
            out += ',';
    }
    indent(out, depth);
    out += ']';
}

void writeObject(QByteArray &out, const QJsonObject &object, int depth, const QSet<QString> *doubleKeys)
{
    if (object.isEmpty()) {
        out += "{}";
        return;
    }
    out += '{';
    qsizetype i = 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it, ++i) {
        indent(out, depth + 1);
        appendEscaped(out, it.key());
        out += ": ";
        writeValue(out, it.value(), depth + 1, doubleKeys && doubleKeys->contains(it.key()));
        if (i + 1 < object.size())
            out += ',';
    }
    indent(out, depth);
    out += '}';
}

void writeValue(QByteArray &out, const QJsonValue &value, int depth, bool keepDecimals)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        break;
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        out += keepDecimals ? formatDouble(value.toDouble()) : formatNumber(value);
        break;
    case QJsonValue::String:
        appendEscaped(out, value.toString());
        break;
    case QJsonValue::Array:
        writeArray(out, value.toArray(), depth);
        break;
    case QJsonValue::Object:
        writeObject(out, value.toObject(), depth, nullptr);
        break;
    }
}

} // namespace

QByteArray PrefsFile::fileText(const QJsonObject &object, const QSet<QString> &doubleKeys)
{
    QByteArray out;
    writeObject(out, object, 0, &doubleKeys);
    return out;
}

QString PrefsFile::defaultConfigRoot()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

PrefsFile::PrefsFile(const QString &appName, const QString &configRoot)
    : m_appName(appName), m_root(configRoot), m_deleteEntry(deleteWithPosix)
{
}

bool PrefsFile::hasUsableRoot() const
{
    // An empty or relative root would put the folder, and the reset's
    // deletion, somewhere below the current directory.
    return !m_appName.isEmpty() && !m_appName.contains(QLatin1Char('/')) && !m_root.isEmpty()
        && QDir::isAbsolutePath(m_root);
}

QString PrefsFile::folderPath() const
{
    return QDir::cleanPath(m_root) + QLatin1Char('/') + m_appName;
}

QString PrefsFile::filePath() const
{
    return folderPath() + QLatin1Char('/') + m_appName + QStringLiteral(".pref");
}

QString PrefsFile::backupFilePath() const
{
    return filePath() + QStringLiteral(".unreadable");
}

void PrefsFile::setDeleteEntry(DeleteEntry deleteEntry)
{
    m_deleteEntry = deleteEntry ? std::move(deleteEntry) : DeleteEntry(deleteWithPosix);
}

namespace {

enum class ReadOutcome { Missing, Unreadable, Read };

// Reads the preferences file into `text`. Only a regular file of at most
// kMaxFileSize bytes is read: a named pipe would block the start for ever and
// a device such as /dev/zero would be read until memory runs out. Opened
// without blocking, so a pipe cannot hold us even between the check and the
// open.
ReadOutcome readPrefsFile(const QString &path, QByteArray &text)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > PrefsFile::kMaxFileSize) {
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    // The size is read again as it comes: the file may grow meanwhile.
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
        if (got == 0)
            break;
        if (text.size() + got > PrefsFile::kMaxFileSize) {
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
        text.append(buffer, qsizetype(got));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

} // namespace

bool PrefsFile::Load()
{
    m_loadedUnreadable = false;
    if (!hasUsableRoot())
        return false;
    QByteArray text;
    const ReadOutcome outcome = readPrefsFile(filePath(), text);
    if (outcome == ReadOutcome::Missing)
        return false;
    m_loadedUnreadable = true;
    if (outcome == ReadOutcome::Unreadable)
        return false;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    m_prefs = document.object();
    m_loadedUnreadable = false;
    return true;
}

bool PrefsFile::Save()
{
    m_saveFailure.clear();
    if (!hasUsableRoot()) {
        // No absolute configuration folder to write into ($HOME unset).
        m_saveFailure = QCoreApplication::translate("Preferences", "There is no configuration folder to write to.");
        return false;
    }
    const QByteArray text = fileText(m_prefs, m_doubleKeys);
    // A fresh account may lack ~/.config as well as our own folder. When the
    // folder cannot be made, the write below fails and says why.
    QDir().mkpath(folderPath());
    // What the user had but we could not read is kept beside the new file
    // (one backup, replaced each time) rather than lost to the defaults. When
    // it cannot be moved aside, nothing is written over it.
    if (m_loadedUnreadable) {
        const QByteArray from = QFile::encodeName(filePath());
        const QByteArray to = QFile::encodeName(backupFilePath());
        struct stat st {};
        if (::lstat(from.constData(), &st) == 0) {
            if (::rename(from.constData(), to.constData()) != 0) {
                m_saveFailure = SaveFile::failureDetail(backupFilePath(), qt_error_string(errno));
                return false;
            }
        }
        m_loadedUnreadable = false;
    }
    // Written beside the old file and renamed over it, every write checked,
    // so a crash or a disk that fills part way leaves the previous settings
    // intact and is reported.
    const SaveFile::Result result = SaveFile::writeAtomically(filePath(), text);
    if (!result.saved)
        m_saveFailure = SaveFile::failureDetail(filePath(), result.reason);
    return result.saved;
}

QJsonValue PrefsFile::Get(const QString &key) const
{
    const auto it = m_prefs.constFind(key);
    if (it == m_prefs.constEnd())
        throw PreferenceNotFoundException(key);
    return it.value();
}

void PrefsFile::Set(const QString &key, const QJsonValue &value)
{
    m_doubleKeys.remove(key);
    m_prefs.insert(key, value);
}

void PrefsFile::SetDouble(const QString &key, double value)
{
    m_prefs.insert(key, value);
    m_doubleKeys.insert(key);
}

bool PrefsFile::Has(const QString &key) const
{
    return m_prefs.contains(key);
}

QList<qint64> PrefsFile::GetArrayInteger(const QString &key) const
{
    const QJsonValue value = Get(key);
    if (!value.isArray())
        throw PreferenceNotFoundException(key);
    QList<qint64> result;
    const QJsonArray array = value.toArray();
    result.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isDouble())
            throw PreferenceNotFoundException(key);
        const QVariant variant = element.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            result.append(variant.toLongLong());
            continue;
        }
        // toInteger() gives 0 for 70.9; the stored geometry wants 70.
        const double d = std::trunc(element.toDouble());
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            throw PreferenceNotFoundException(key);
        result.append(static_cast<qint64>(d));
    }
    return result;
}

QStringList PrefsFile::GetArrayString(const QString &key) const
{
    const QJsonValue value = Get(key);
    if (!value.isArray())
        throw PreferenceNotFoundException(key);
    QStringList result;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (element.isString())
            result.append(element.toString());
    }
    return result;
}

PrefsFile::RemoveAlert PrefsFile::RemoveFolder()
{
    if (!hasUsableRoot())
        return {};
    const QString folder = folderPath();
    const QFileInfo info(folder);
    qint64 result = 0;
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        // A link in our place is removed itself, never followed.
        result = m_deleteEntry(folder, false);
    } else if (info.isDir()) {
        result = RemoveEntireFolder(folder, false);
    }
    if (result > 0) {
        return {QStringLiteral("環境設定ファイル削除時にエラーが発生しました。"),
                QStringLiteral("Error Code: ") + QString::number(result)};
    }
    return {};
}

qint64 PrefsFile::RemoveEntireFolder(const QString &folder, bool continueAfterErrors)
{
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir())
        return 0;

    // Hidden files and broken links are listed too, or the final rmdir fails.
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    QStringList files;
    QStringList folders;
    for (const QFileInfo &entry : entries) {
        // A link to a folder says isDir(); deleting through it would reach
        // outside our folder, so a link is always removed as a file.
        if (!entry.isSymLink() && entry.isDir())
            folders.append(entry.absoluteFilePath());
        else
            files.append(entry.absoluteFilePath());
    }

    qint64 result = 0;
    for (const QString &file : std::as_const(files)) {
        const int error = m_deleteEntry(file, false);
        if (error != 0) {
            if (!continueAfterErrors)
                return error;
            if (result == 0)
                result = error;
        }
    }
    files.clear();

    for (const QString &sub : std::as_const(folders)) {
        const qint64 error = RemoveEntireFolder(sub, continueAfterErrors);
        if (error != 0) {
            if (!continueAfterErrors)
                return error;
            if (result == 0)
                result = error;
        }
    }

    if (result == 0)
        result = m_deleteEntry(folder, true);
    return result;
}
