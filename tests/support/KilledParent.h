#pragma once

#include <functional>

// Runs work that starts a child process in a forked process, kills that process (SIGKILL)
// once its child runs its program, and tells how the orphaned child ended. While it runs, the
// test process adopts its descendants' orphans (a child subreaper), so that it can wait
// for the child and learn its end.
//
// The forked process runs the work on its only thread, so the work must not wait on
// worker threads.
class KilledParent {
public:
    // The signal that ended the child; 0 when it exited by itself; -1 when no child was
    // started, or when it was still running `graceMs` after its parent died (it is killed).
    static int childsEnd(const std::function<void()>& work, int graceMs = 10000);
};
