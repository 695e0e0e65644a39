#include "core/prefs/MyPreferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include "core/OwnerOnly.h"
#include "core/prefs/PrefCipher.h"

namespace {

PrefStore& mainStore()
{
    static PrefStore store;
    return store;
}

// A worker thread's own copy, made by loadPref on that thread.
thread_local std::unique_ptr<PrefStore> threadStore;

QMutex& loadMutex()
{
    static QMutex mutex;
    return mutex;
}

// Enciphering is deterministic, and the same few names and values are read over and
// over (the digit style on every formatted number); keep their other form at hand.
class CipherMemo {
public:
    template <typename Compute>
    auto get(const QString& key, Compute compute)
    {
        const QMutexLocker lock(&mutex_);
        auto it = cache_.constFind(key);
        if (it == cache_.constEnd()) {
            // Names with record identifiers in them keep coming; don't let them pile up.
            if (cache_.size() > 4096)
                cache_.clear();
            it = cache_.insert(key, compute(key));
        }
        return it.value();
    }

private:
    QMutex mutex_;
    QHash<QString, std::optional<QString>> cache_;
};

// The deciphered texts read on this thread while its store keeps one version: the digit
// style and the calendar are read for every amount and date on screen.
struct TextMemo {
    quint64 version = 0;
    QHash<QString, std::optional<QString>> values;
};
thread_local TextMemo textMemo;

CipherMemo& nameMemo()
{
    static CipherMemo memo;
    return memo;
}

CipherMemo& valueMemo()
{
    static CipherMemo memo;
    return memo;
}

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(OwnerOnly::FILE_MODE)
        && file.write(bytes) == bytes.size() && file.commit();
}

// Values of the older form, readable by anyone who knows a preference's name, are
// sealed again: entries whose name and value both decipher in that form.
void sealOldValues(PrefStore& store)
{
    QList<std::pair<QString, QString>> sealed;
    for (const QString& name : store.names()) {
        const std::optional<QString> stored = store.getString(name);
        if (!stored || stored->isEmpty() || PrefCipher::isSealed(*stored) || !PrefCipher::decrypt(name))
            continue;
        if (const std::optional<QString> value = PrefCipher::decrypt(*stored))
            sealed.append({name, PrefCipher::seal(*value, name)});
    }
    if (!sealed.isEmpty())
        store.setStrings(sealed);
}

void loadInto(PrefStore& store, bool mustBackup)
{
    const QString path = MyPreferences::filePath();
    if (store.load(path)) {
        if (mustBackup) {
            sealOldValues(store);
            MyPreferences::_backupPreferences();
        }
        return;
    }
    qWarning("MyPreferences: the preferences file could not be loaded; trying the backup copy");
    if (MyPreferences::_restorePreferencesFromBackup() && store.load(path))
        return;
    qWarning("MyPreferences: no valid backup copy; starting with empty preferences");
}

// Loads the store again when it belongs to another folder than the current one.
PrefStore& ensureLoaded(PrefStore& store)
{
    const QString path = MyPreferences::filePath();
    if (store.filePath() == path)
        return store;
    const QMutexLocker lock(&loadMutex());
    if (store.filePath() != path)
        loadInto(store, false);
    return store;
}

} // namespace

void MyPreferences::loadPref(const LoadOptions& options)
{
    // Loads may restore the file from its backup copy; one at a time.
    const QMutexLocker lock(&loadMutex());
    if (isMainThread()) {
        loadInto(mainStore(), options.mustBackup);
        return;
    }
    if (!threadStore)
        threadStore = std::make_unique<PrefStore>();
    loadInto(*threadStore, options.mustBackup);
}

void MyPreferences::loadPref()
{
    loadPref(LoadOptions{});
}

PrefStore& MyPreferences::getPrefrences()
{
    if (threadStore && !isMainThread())
        return ensureLoaded(*threadStore);
    return ensureLoaded(mainStore());
}

std::optional<QString> MyPreferences::storedValue(const QString& cipheredName)
{
    const auto stored = getPrefrences().getString(cipheredName);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    // The name is part of the memo's key: a sealed value opens under its own name only.
    return valueMemo().get(cipheredName + u'|' + *stored, [](const QString& key) {
        const qsizetype bar = key.indexOf(u'|');
        return PrefCipher::open(key.mid(bar + 1), key.left(bar));
    });
}

quint64 MyPreferences::version()
{
    return getPrefrences().version();
}

std::optional<QString> MyPreferences::readString(const QString& name)
{
    const QString cipher = cipherName(name);
    const auto stored = getPrefrences().getString(cipher);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    const auto value = storedValue(cipher);
    if (!value)
        qWarning("MyPreferences: the stored value of %s could not be deciphered", qUtf8Printable(name));
    return value;
}

QString MyPreferences::getString(const QString& name, const GetOptions& options)
{
    // The version is taken before the value is read: a write meanwhile changes it again.
    const quint64 now = version();
    if (textMemo.version != now || textMemo.values.size() > 4096) {
        textMemo.values.clear();
        textMemo.version = now;
    }
    auto it = textMemo.values.constFind(name);
    if (it == textMemo.values.constEnd())
        it = textMemo.values.insert(name, readString(name));
    return it->value_or(options.def_value);
}

QString MyPreferences::getString(const QString& name)
{
    return getString(name, GetOptions{});
}

void MyPreferences::setString(const QString& name, const QString& value)
{
    const QString cipher = cipherName(name);
    // Sealing is not deterministic: an unchanged sealed value is not written again.
    const auto stored = getPrefrences().getString(cipher);
    if (!value.isEmpty() && stored && PrefCipher::isSealed(*stored) && storedValue(cipher) == value)
        return;
    getPrefrences().setString(cipher, value.isEmpty() ? QString() : PrefCipher::seal(value, cipher));
}

const MyPreferences::Paths& MyPreferences::paths()
{
    // Asked on every read of a preference: made again only when FENDREL_HOME changed.
    thread_local Paths paths;
    const QByteArray home = qgetenv("FENDREL_HOME");
    if (!paths.folder.isEmpty() && home == paths.home)
        return paths;
    static const QString roaming = [] {
#ifdef Q_OS_WIN
        const QString appData = qEnvironmentVariable("APPDATA");
        if (!appData.isEmpty())
            return appData;
#endif
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }();
    paths.home = home;
    paths.folder = (home.isEmpty() ? roaming : QString::fromLocal8Bit(home)) + QStringLiteral("/Belkora/Orvanta/");
    paths.file = paths.folder + QStringLiteral("preferences.json");
    return paths;
}

QString MyPreferences::folder()
{
    return paths().folder;
}

QString MyPreferences::filePath()
{
    return paths().file;
}

QString MyPreferences::backupFilePath()
{
    return folder() + QStringLiteral("preferences.backup.json");
}

void MyPreferences::_backupPreferences()
{
    const QString path = filePath();
    if (!QFile::exists(path))
        return;
    const auto bytes = readFile(path);
    if (!bytes || !_isValidJson(QString::fromUtf8(*bytes)))
        return;
    if (!writeFile(backupFilePath(), *bytes))
        qWarning("MyPreferences: could not write the backup copy");
}

bool MyPreferences::_restorePreferencesFromBackup()
{
    const QString backup = backupFilePath();
    if (!QFile::exists(backup))
        return false;
    const auto bytes = readFile(backup);
    if (!bytes)
        return false;
    if (!_isValidJson(QString::fromUtf8(*bytes))) {
        QFile::remove(backup);
        return false;
    }
    const QString path = filePath();
    if (QFile::exists(path))
        QFile::remove(path);
    return writeFile(path, *bytes);
}

bool MyPreferences::_isValidJson(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'{') || !trimmed.endsWith(u'}'))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

QString MyPreferences::cipherName(const QString& name)
{
    return *nameMemo().get(name, [](const QString& text) { return std::optional(PrefCipher::encrypt(text)); });
}
