#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <utility>
#include <optional>

// A key/value store kept as one JSON object file: loaded once, held in memory, and
// written through to its file on every change. Reads and writes are safe from any
// thread. Plain getters give nothing when the name is not stored (or holds another
// kind of value); the caller substitutes its own default.
class PrefStore {
public:
    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads the file. A missing file gives an empty store; a file that is not a JSON
    // object fails (false) and leaves the store empty.
    bool load(const QString& filePath);
    QString filePath() const;
    // A number that changes with every load and write of any store: what was worked out
    // from a store holds while its version stays.
    quint64 version() const { return version_.load(std::memory_order_acquire); }

    std::optional<QString> getString(const QString& name) const;
    std::optional<qint64> getInt(const QString& name) const;
    std::optional<bool> getBool(const QString& name) const;
    std::optional<double> getDouble(const QString& name) const;
    bool contains(const QString& name) const;
    QStringList names() const;

    void setString(const QString& name, const QString& value);
    void setInt(const QString& name, qint64 value);
    void setBool(const QString& name, bool value);
    void setDouble(const QString& name, double value);
    // Several texts in one write of the file.
    void setStrings(const QList<std::pair<QString, QString>>& entries);

private:
    std::optional<QJsonValue> value(const QString& name) const;
    void set(const QList<std::pair<QString, QJsonValue>>& entries);

    // After the values changed.
    void changed();

    mutable QMutex mutex_;
    QString filePath_;
    QJsonObject values_;
    std::atomic<quint64> version_{0};
};
