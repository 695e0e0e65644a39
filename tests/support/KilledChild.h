#pragma once

#include <QtGlobal>

#include <functional>

// Runs work in a forked child process that the system kills (SIGKILL, no clean-up of
// any kind) at a chosen point: a crash or power cut there.
//
// The caller's connection is closed first (a connection must not cross a fork). The
// child runs the work on its only thread, so the work must not wait on worker threads.
class KilledChild {
public:
    enum class End { Killed, Finished, Failed };
    // What the work calls at each of its steps.
    using Step = std::function<void()>;

    // Killed the moment its database connections start their n-th row write. Rows
    // written before it in autocommit, or in a committed transaction, are on disk; the
    // n-th is not.
    static End run(qint64 killAtRowWrite, const std::function<void()>& work);
    // Killed at the n-th call of the step the work is handed: for work that writes files.
    static End runSteps(qint64 killAtStep, const std::function<void(const Step& step)>& work);
};
