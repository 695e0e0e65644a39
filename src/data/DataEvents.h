#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The rows one commit wrote, table by table. A write whose rows are not known by record
// identifier (an update by another condition, a plain statement) marks its table as
// changed in any row.
class DataChanges {
public:
    // `id` nullopt: rows not known by identifier.
    void add(const QString& table, std::optional<qint64> id = std::nullopt);
    bool isEmpty() const { return tables_.isEmpty(); }
    QStringList tables() const { return tables_; }
    // The identifiers written in `table`; empty when any row may have changed.
    QList<qint64> ids(const QString& table) const;

private:
    QStringList tables_;
    QHash<QString, QSet<qint64>> ids_;
    QSet<QString> anyRow_;
};

// Tells lists and pages that rows of a table changed, so they reload by signal instead of
// callbacks threaded through the page stack. A write of the generic row operations counts
// once its data is committed: after the outermost DBTransaction commits (one signal per
// table it wrote, with the identifiers written), or at once for a write outside a
// transaction. The signal always arrives on the UI thread; a worker's commit reaches it queued.
class DataEvents : public QObject {
    Q_OBJECT
public:
    static DataEvents& instance();
    // Called by the database code once the writes are committed.
    static void committed(const DataChanges& changes);
    // Tables changed in rows not known by identifier (a restore, a removal of all data).
    static void committed(const QStringList& tables);
    // Goes up with every commit that tableChanged tells of, at once on whichever thread
    // committed: what was read at one version is out of date at a later one.
    static quint64 version();

Q_SIGNALS:
    // `ids`: the record identifiers written (the local keys of the draft tables); empty
    // when any row may have changed.
    void tableChanged(const QString& table, const QList<qint64>& ids);

private:
    DataEvents() = default;
};
