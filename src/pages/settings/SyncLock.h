#pragma once

#include <functional>

// The sync lock as the whole-account operations of the settings page hold it: while one
// of them works no sync run starts, and none of them starts beside a run.
class SyncLock {
public:
    // Takes the lock unless a sync run holds it, which the user is told; true when taken.
    static bool take();
    // Hides the wait overlay and gives the lock back.
    static void release();
};
