#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

// Runs the event loop until the future has ended, so that its continuations on this
// thread run meanwhile.
inline void awaitFuture(const QFuture<void>& future)
{
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}
