#pragma once

#include <QObject>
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

    // The one receiver of the run's status texts (progress, results, error texts, the
    // empty text for nothing to show). The last to register replaces the others; a
    // receiver whose owner is gone is never called. Registered on the UI thread.
    static void setStatusReceiver(QObject* owner, std::function<void(const QString&)> receiver);
    // Hands a status text to the receiver on the UI thread; from any thread.
    static void reportStatus(const QString& text);

    // The one application-wide lock: a sync run or a year closing holds it.
    static std::atomic<bool> SyncProgressExist;
};
