#pragma once

#include <QString>

#include <functional>

class QObject;

// The sync lock as the whole-account operations of the settings page hold it: while one
// of them works no sync run starts, and none of them starts beside a run.
class SyncLock {
public:
    // Takes the lock unless a sync run holds it, which the user is told; true when taken.
    static bool take();
    // Runs `work` with the lock held as soon as no run holds it.
    static void whenFree(std::function<void()> work);
    // Hides the wait overlay and gives the lock back.
    static void release();

    // Sets the last-sync date back and starts a run, which downloads everything; `done`
    // hears whether it completed that download (a failed run and one refused for want of
    // a connection did not).
    static void downloadAll(QObject* context, std::function<void(bool completed)> done);
    // The end of such a run: `title` and `text` when it completed, else the failure.
    static void tellOutcome(bool completed, const QString& title, const QString& text);

    // How often a waiting operation looks again; tests shorten it.
    static inline int retryMs = 250;
};
