#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

// Server sync. For now only the hook that the row writes call; the runs themselves
// come later.
class Sync {
public:
    // Starts a background run unless one is running and returns at once; the callback
    // is told whether the run succeeded. Safe from any thread.
    static void start(QWidget* context = nullptr, std::function<void(bool)> callback = {});
    // How many times start() was called (tests observe the writes through it).
    static int startCount();

    // The next download asks for every row of `userName` (default: the logged-in one).
    static void resetSyncDates(const QString& userName = {});

    // The one application-wide lock: a sync run or a year closing holds it.
    static std::atomic<bool> SyncProgressExist;
};
