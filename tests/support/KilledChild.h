#pragma once

#include <QtGlobal>

#include <functional>

// Runs work in a forked child process that the system kills (SIGKILL, no clean-up of
// any kind) the moment its database connections start their n-th row write: a crash
// or power cut at a chosen point. Rows written before it in autocommit, or in a
// committed transaction, are on disk; the n-th is not.
//
// The caller's connection is closed first (a connection must not cross a fork). The
// child runs the work on its only thread, so the work must not wait on worker threads.
class KilledChild {
public:
    enum class End { Killed, Finished, Failed };

    static End run(qint64 killAtRowWrite, const std::function<void()>& work);
};
