#pragma once

#include <QFuture>
#include <QThread>
#include <QtConcurrent>

#include "core/login/Login.h"
#include "data/DB.h"

// Runs database work on a pool thread with a connection of its own, closed however
// the work ends, so a pooled thread never keeps one or hands it to its next task.
class DBWorker {
public:
    template <typename T, typename Work>
    static QFuture<T> run(Work work, T fallback, const DB::WorkerOptions& options = {})
    {
        // Taken here, on the calling thread.
        const DB::WorkerToken token = DB::getWorkerToken();
        const QString userName = Login::getLoginUserName();
        QThread* const caller = QThread::currentThread();
        return QtConcurrent::run([token, userName, caller, work, fallback, options]() mutable -> T {
            // A caller that waits on the future before the task starts runs it itself:
            // it is blocked meanwhile, so the work uses its connection, which must stay open.
            if (QThread::currentThread() == caller)
                return work();
            const Closer closer;
            if (!DB::openForWorker(token, userName, options))
                return fallback;
            return work();
        });
    }

private:
    struct Closer {
        Closer() = default;
        ~Closer() { DB::dispose(); }
        Closer(const Closer&) = delete;
        Closer& operator=(const Closer&) = delete;
    };
};
