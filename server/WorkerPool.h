#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Connection.h"

namespace refserver {

// The threads that answer requests, and the bounded queue of connections whose request
// headers have arrived.
class WorkerPool {
public:
    using Serve = std::function<void(std::unique_ptr<Connection>)>;

    WorkerPool(int workers, size_t queue, Serve serve);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the connection; gives it back when the queue is full or the pool has stopped.
    std::unique_ptr<Connection> offer(std::unique_ptr<Connection> connection);
    // Answers what is queued, then ends the threads.
    void stop();

private:
    void work();

    Serve serve_;
    size_t limit_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::unique_ptr<Connection>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace refserver
