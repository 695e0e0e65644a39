/*
 * Gathers the rows a commit wrote and announces them table by table through one shared DataEvents
 * object. A commit with changes raises the version first, so a receiver that reads version()
 * already sees the new one; the signals are then emitted directly on the object's thread, or
 * queued to it from another.
 */
#include "data/DataEvents.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>

void DataChanges::add(const QString& table, std::optional<qint64> id)
{
    if (!tables_.contains(table))
        tables_ << table;
    // The any-row mark outranks identifiers: after add(t, 5) and add(t), the 5 stays in ids_, but
    // ids(t) returns an empty list, since a partial list would hide changed rows.
    if (!id)
        anyRow_.insert(table);
    else if (!anyRow_.contains(table))
        ids_[table].insert(*id);
}

QList<qint64> DataChanges::ids(const QString& table) const
{
    if (anyRow_.contains(table))
        return {};
    QList<qint64> list = ids_.value(table).values();
    std::sort(list.begin(), list.end());
    return list;
}

DataEvents& DataEvents::instance()
{
    // Built once even if several threads ask together, and moved by the thread that made it, as
    // moveToThread requires.
    static DataEvents* events = [] {
        auto* made = new DataEvents;
        // Receivers live on the UI thread whichever thread asked first.
        if (QCoreApplication* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *events;
}

namespace {

std::atomic<quint64> dataVersion{0};

} // namespace

quint64 DataEvents::version()
{
    return dataVersion.load();
}

void DataEvents::committed(const DataChanges& changes)
{
    if (!changes.isEmpty())
        ++dataVersion;
    DataEvents& events = instance();
    const bool onItsThread = QThread::currentThread() == events.thread();
    for (const QString& table : changes.tables()) {
        const QList<qint64> ids = changes.ids(table);
        if (onItsThread)
            Q_EMIT events.tableChanged(table, ids);
        else
            QMetaObject::invokeMethod(
                &events, [table, ids] { Q_EMIT instance().tableChanged(table, ids); }, Qt::QueuedConnection);
    }
}

void DataEvents::committed(const QStringList& tables)
{
    DataChanges changes;
    for (const QString& table : tables)
        changes.add(table);
    committed(changes);
}
