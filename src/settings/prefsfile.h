#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// Raised for a key the store does not hold, or holds in a form the reader
// cannot use (a hand-edited file); the message names the key.
class PreferenceNotFoundException : public std::runtime_error
{
public:
    explicit PreferenceNotFoundException(const QString &name);
    int errorNumber() const { return 0; }
};

// The preferences as one JSON object in memory, mirrored into
// <configRoot>/<appName>/<appName>.pref. It knows nothing of individual
// preferences. Keys it does not know survive a Load and the next Save,
// because Save writes the very object that Load filled.
class PrefsFile
{
public:
    // Deletes one entry (a file, a symbolic link or an empty folder) and
    // returns 0 or the errno of the failure. Tests inject a failing one.
    using DeleteEntry = std::function<int(const QString &path, bool isFolder)>;

    // configRoot is the user's configuration folder ($XDG_CONFIG_HOME);
    // nothing on disk is touched here.
    PrefsFile(const QString &appName, const QString &configRoot);

    // The largest preferences file read; real ones hold a few kilobytes.
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    // False, leaving the object unchanged, for a missing file, a read error,
    // something that is not a regular file or is larger than kMaxFileSize, a
    // text that is not JSON or a top level that is not an object.
    bool Load();
    // True when the last Load found a file it could not use (anything but a
    // missing one); the next Save first moves it to backupFilePath().
    bool loadedUnreadable() const { return m_loadedUnreadable; }
    // Writes the whole object atomically (a crash or a full disk leaves the
    // old file), creating missing folders. False on any failure, and when an
    // unreadable file could not be moved aside.
    bool Save();
    // After a failed Save, the file and the system's reason
    // ("/home/u/.config/glyvora/glyvora.pref: No space left on device");
    // empty after a successful one.
    QString saveFailure() const { return m_saveFailure; }

    QJsonValue Get(const QString &key) const;
    void Set(const QString &key, const QJsonValue &value);
    // Like Set, and the file keeps the value's decimal point ("1.0").
    void SetDouble(const QString &key, double value);
    bool Has(const QString &key) const;

    // A stored array of numbers, each truncated toward zero. An array that
    // holds anything but finite numbers within 64 bits, or a value that is no
    // array, counts as absent.
    QList<qint64> GetArrayInteger(const QString &key) const;
    // The text elements of a stored array, in order; other elements are left
    // out. A value that is no array counts as absent.
    QStringList GetArrayString(const QString &key) const;

    // Deletes <configRoot>/<appName> with everything in it, and nothing
    // outside it. A failure returns the alert to show, with its error number;
    // empty when the folder went or was not there.
    struct RemoveAlert
    {
        QString message;
        QString explanation;
        bool isEmpty() const { return message.isEmpty(); }
    };
    RemoveAlert RemoveFolder();

    QString folderPath() const;
    QString filePath() const;
    // Where Save keeps a file Load could not read: "<file>.unreadable".
    QString backupFilePath() const;

    void setDeleteEntry(DeleteEntry deleteEntry);

    // The user's configuration folder: $XDG_CONFIG_HOME when it is an
    // absolute path (the XDG rules say to ignore a relative one), else
    // ~/.config.
    static QString defaultConfigRoot();
    // The file text: indent 2, "/" escaped, the keys in doubleKeys written
    // with at least one and at most fifteen decimals, no line end after the
    // last brace.
    static QByteArray fileText(const QJsonObject &object, const QSet<QString> &doubleKeys);

    // Every entry as the last Load and the setters left it.
    const QJsonObject &values() const { return m_prefs; }

private:
    qint64 RemoveEntireFolder(const QString &folder, bool continueAfterErrors);
    bool hasUsableRoot() const;

    QJsonObject m_prefs;
    QString m_appName;
    QString m_root;
    QSet<QString> m_doubleKeys;
    DeleteEntry m_deleteEntry;
    bool m_loadedUnreadable = false;
    QString m_saveFailure;
};
