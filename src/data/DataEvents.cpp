#include "data/DataEvents.h"

#include <QCoreApplication>
#include <QThread>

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

void DataEvents::committed(const QSet<QString>& tables)
{
    DataEvents& events = instance();
    const bool onItsThread = QThread::currentThread() == events.thread();
    for (const QString& table : tables) {
        if (onItsThread)
            Q_EMIT events.tableChanged(table);
        else
            QMetaObject::invokeMethod(&events, [table] { Q_EMIT instance().tableChanged(table); }, Qt::QueuedConnection);
    }
}
