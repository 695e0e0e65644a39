#include "data/DataEvents.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

DataEvents& DataEvents::instance()
{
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

void DataEvents::committed(const QSet<QString>& tables)
{
    if (!tables.isEmpty())
        ++dataVersion;
    DataEvents& events = instance();
    const bool onItsThread = QThread::currentThread() == events.thread();
    for (const QString& table : tables) {
        if (onItsThread)
            Q_EMIT events.tableChanged(table);
        else
            QMetaObject::invokeMethod(&events, [table] { Q_EMIT instance().tableChanged(table); }, Qt::QueuedConnection);
    }
}
