#include "data/WriteTurn.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <utility>

#include <pthread.h>

#include "data/DBSlot.h"

namespace {

// A worker that has waited this long goes before the UI thread.
constexpr auto kWorkerPatience = std::chrono::milliseconds(1000);

struct Waiting {
    quint64 ticket;
    std::chrono::steady_clock::time_point since;
};

// A freed turn goes to the UI thread when it waits, else to the worker that has waited
// longest; a worker that has waited kWorkerPatience is handed the turn before the UI
// thread, so a page that writes again and again never starves the workers either.
struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    quint64 granted = 0;           // the ticket the turn was handed to, until it takes it
    quint64 uiTicket = 0;          // the UI thread's, while it waits
    std::deque<Waiting> workers;   // in the order they came
    quint64 nextTicket = 1;

    bool workerStarving() const
    {
        return !workers.empty() && std::chrono::steady_clock::now() - workers.front().since >= kWorkerPatience;
    }
};

Queue& queue();

// A forked child has only the thread that forked: nobody holds or waits for its turn.
void lockForFork()
{
    queue().mutex.lock();
}

void unlockAfterFork()
{
    queue().mutex.unlock();
}

void resetInChild()
{
    Queue& q = queue();
    q.held = false;
    q.granted = 0;
    q.uiTicket = 0;
    q.workers.clear();
    new (&q.changed) std::condition_variable;
    q.mutex.unlock();
}

Queue& queue()
{
    static Queue* const kept = [] {
        pthread_atfork(lockForFork, unlockAfterFork, resetInChild);
        return new Queue;
    }();
    return *kept;
}

bool onUiThread()
{
    const QCoreApplication* const app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

} // namespace

bool WriteTurn::take()
{
    DBSlot& slot = DBSlot::current();
    if (slot.turns > 0) {
        ++slot.turns;
        return true;
    }
    Queue& q = queue();
    std::unique_lock lock(q.mutex);
    const bool ui = onUiThread();
    const quint64 ticket = q.nextTicket++;
    if (ui)
        q.uiTicket = ticket;
    else
        q.workers.push_back({ticket, std::chrono::steady_clock::now()});
    const auto mine = [&] {
        if (q.granted == ticket)
            return true;
        // A free turn: the UI thread takes it first, the workers in their order.
        return !q.held && q.granted == 0 && (ui || (q.uiTicket == 0 && q.workers.front().ticket == ticket));
    };
    const bool came = q.changed.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs), mine);
    if (ui)
        q.uiTicket = 0;
    else
        q.workers.erase(std::find_if(q.workers.begin(), q.workers.end(), [&](const Waiting& w) { return w.ticket == ticket; }));
    if (!came) {
        // Those behind a writer that gave up may go now.
        q.changed.notify_all();
        lock.unlock();
        return DBSlot::fail(QStringLiteral("database is locked: no write turn within %1 ms").arg(waitMs));
    }
    q.granted = 0;
    q.held = true;
    slot.turns = 1;
    return true;
}

void WriteTurn::give()
{
    DBSlot& slot = DBSlot::current();
    if (slot.turns == 0 || --slot.turns > 0)
        return;
    Queue& q = queue();
    {
        const std::lock_guard lock(q.mutex);
        if (q.workerStarving())
            q.granted = q.workers.front().ticket;
        else if (q.uiTicket != 0)
            q.granted = q.uiTicket;
        else
            q.held = false;
    }
    q.changed.notify_all();
}
