#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Connection.h"
#include "ServerLimits.h"

namespace refserver {

// The threads that answer requests, and the bounded queue of connections whose requests have
// arrived. The requests of one client address take at most its share of the workers at once
// (the others wait their turn in the queue) and of the queue, and a free worker takes the request
// of the address it answers fewest of: however many an address sends, the others are served.
class WorkerPool {
public:
    using Serve = std::function<void(std::unique_ptr<Connection>)>;

    WorkerPool(const ServerLimits& limits, Serve serve);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the connection; gives it back when the queue, or its address's share of it, is
    // full, or the pool has stopped.
    std::unique_ptr<Connection> offer(std::unique_ptr<Connection> connection);
    // Answers what is queued, then ends the threads.
    void stop();

private:
    struct Share {
        int serving = 0;
        size_t queued = 0;
    };
    using Queue = std::deque<std::unique_ptr<Connection>>;

    void work();
    // Of the queued connections whose address may take another worker, the first of the address
    // with the fewest being answered; end() when none.
    Queue::iterator next();

    Serve serve_;
    const size_t limit_;
    const int addressWorkers_;
    const size_t addressQueue_;
    std::mutex mutex_;
    std::condition_variable queued_;
    Queue queue_;
    std::unordered_map<std::string, Share> shares_;   // by address, while it has requests here
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace refserver
