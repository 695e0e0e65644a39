/*
 * Holds the preferences as one JSON object in memory and writes it through to its file. Reads take
 * a value under the store's lock and convert it afterwards, giving nothing when the type does not
 * fit. The setters all end in set, which merges the new entries into what the file holds now,
 * replaces the memory copy and writes the file only if something differs. Each load and each set
 * also moves the version, by which callers know that values they kept are out of date.
 */
#include "core/prefs/PrefStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <cmath>
#include <limits>

#include "core/OwnerOnly.h"

namespace {

// Every copy of the store writes the same file; one lock keeps their writes whole.
QMutex& fileMutex()
{
    static QMutex mutex;
    return mutex;
}

enum class ReadResult { Missing, Invalid, Read };

// Fills the object only when the result is Read; set relies on it staying untouched otherwise.
ReadResult readObject(const QString& path, QJsonObject& object)
{
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Invalid;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ReadResult::Invalid;
    object = document.object();
    return ReadResult::Read;
}

void writeObject(const QString& path, const QJsonObject& object)
{
    OwnerOnly::makePath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a write that
    // fails midway leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly::FILE_MODE)
        || file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qWarning("PrefStore: could not write the preferences file");
}

} // namespace

bool PrefStore::load(const QString& filePath)
{
    QJsonObject object;
    const ReadResult result = readObject(filePath, object);
    const QMutexLocker lock(&mutex_);
    // The path is recorded even when the file was invalid; the store is then empty but belongs to
    // that path.
    filePath_ = filePath;
    values_ = object;
    changed();
    // A missing file counts as loaded: it is simply an empty store.
    return result != ReadResult::Invalid;
}

QString PrefStore::filePath() const
{
    const QMutexLocker lock(&mutex_);
    return filePath_;
}

std::optional<QJsonValue> PrefStore::value(const QString& name) const
{
    const QMutexLocker lock(&mutex_);
    const auto it = values_.constFind(name);
    if (it == values_.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<QString> PrefStore::getString(const QString& name) const
{
    const auto v = value(name);
    if (!v || !v->isString())
        return std::nullopt;
    return v->toString();
}

std::optional<qint64> PrefStore::getInt(const QString& name) const
{
    const auto v = value(name);
    if (!v || !v->isDouble())
        return std::nullopt;
    const double number = v->toDouble();
    // 3.0 passes as 3, while 3.5 gives nothing instead of being rounded.
    if (std::trunc(number) != number)
        return std::nullopt;
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // The double serves only for the checks. An integer such as 9007199254740993 would lose its
    // last digit as a double, but toInteger returns it exactly.
    if (number >= -kLimit && number < kLimit)
        return v->toInteger(qint64(number));
    // Out here only the top of the range, held as an integer, is a whole number; casting
    // a larger double would be undefined.
    constexpr qint64 kTop = std::numeric_limits<qint64>::max();
    return v->toInteger(0) == kTop ? std::optional<qint64>(kTop) : std::nullopt;
}

std::optional<bool> PrefStore::getBool(const QString& name) const
{
    const auto v = value(name);
    if (!v || !v->isBool())
        return std::nullopt;
    return v->toBool();
}

std::optional<double> PrefStore::getDouble(const QString& name) const
{
    const auto v = value(name);
    if (!v || !v->isDouble())
        return std::nullopt;
    return v->toDouble();
}

bool PrefStore::contains(const QString& name) const
{
    // True for a stored null or a value of any type, even where the typed getters give nothing.
    return value(name).has_value();
}

QStringList PrefStore::names() const
{
    const QMutexLocker lock(&mutex_);
    return values_.keys();
}

void PrefStore::setString(const QString& name, const QString& value)
{
    set({{name, value}});
}

void PrefStore::setInt(const QString& name, qint64 value)
{
    set({{name, value}});
}

void PrefStore::setBool(const QString& name, bool value)
{
    set({{name, value}});
}

void PrefStore::setDouble(const QString& name, double value)
{
    set({{name, value}});
}

void PrefStore::setStrings(const QList<std::pair<QString, QString>>& entries)
{
    // Gathered first so that all entries go into one set, with one file write and one version
    // change.
    QList<std::pair<QString, QJsonValue>> values;
    for (const auto& [name, text] : entries)
        values.append({name, text});
    set(values);
}

void PrefStore::set(const QList<std::pair<QString, QJsonValue>>& entries)
{
    // The file lock is taken before the store's own and both are held to the end, so no other copy
    // can write between the read and the write here. Keep this order, or two threads could block
    // each other.
    const QMutexLocker fileLock(&fileMutex());
    const QMutexLocker lock(&mutex_);
    // Start from the file, so a write from one copy keeps what other copies wrote.
    QJsonObject merged = values_;
    // If the file is missing or invalid, merged keeps the values in memory, and the write below
    // makes the file anew from them.
    const bool fromFile = !filePath_.isEmpty() && readObject(filePath_, merged) == ReadResult::Read;
    bool unchanged = fromFile;
    for (const auto& [name, value] : entries) {
        // Writing is skipped only if the file was read and already holds every entry with an equal
        // value; one differing entry is enough to write.
        unchanged = unchanged && merged.contains(name) && merged.value(name) == value;
        merged.insert(name, value);
    }
    values_ = merged;
    changed();
    if (!unchanged && !filePath_.isEmpty())
        writeObject(filePath_, merged);
}

void PrefStore::changed()
{
    // One count for every store, so that no two versions of any store are the same.
    static std::atomic<quint64> changes{0};
    // Called with the store's lock held, after the values are replaced: a thread that sees the new
    // number and then reads gets the new values.
    version_.store(++changes, std::memory_order_release);
}
