#include "WorkerPool.h"

#include <exception>

#include "RequestLog.h"

namespace refserver {

WorkerPool::WorkerPool(int workers, size_t queue, Serve serve)
    : serve_(std::move(serve))
    , limit_(queue)
{
    for (int i = 0; i < std::max(1, workers); ++i)
        threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    stop();
}

std::unique_ptr<Connection> WorkerPool::offer(std::unique_ptr<Connection> connection)
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= limit_)
            return connection;
        queue_.push_back(std::move(connection));
    }
    queued_.notify_one();
    return nullptr;
}

void WorkerPool::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& thread : threads_)
        if (thread.joinable())
            thread.join();
}

void WorkerPool::work()
{
    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            connection = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            serve_(std::move(connection));
        } catch (const std::exception& error) {
            // The connection is closed with its owner; the worker goes on.
            RequestLog::note(std::string("connection failed: ") + error.what());
        }
    }
}

} // namespace refserver
