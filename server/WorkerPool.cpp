#include "WorkerPool.h"

#include <algorithm>
#include <exception>

#include "RequestLog.h"

namespace refserver {

WorkerPool::WorkerPool(const ServerLimits& limits, Serve serve)
    : serve_(std::move(serve))
    , limit_(size_t(limits.queue))
    , addressWorkers_(std::max(1, limits.addressWorkers))
    // As large a share of the queue as of the workers.
    , addressQueue_(std::max<size_t>(1, size_t(limits.queue) * size_t(addressWorkers_) / size_t(std::max(1, limits.workers))))
{
    for (int i = 0; i < std::max(1, limits.workers); ++i)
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
        Share& share = shares_[connection->peer()];
        if (share.queued >= addressQueue_) {
            if (share.serving == 0)
                shares_.erase(connection->peer());
            return connection;
        }
        ++share.queued;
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

WorkerPool::Queue::iterator WorkerPool::next()
{
    // The addresses take turns: however many requests some have queued, another's goes first.
    Queue::iterator found = queue_.end();
    int fewest = addressWorkers_;
    for (auto waiting = queue_.begin(); waiting != queue_.end() && fewest > 0; ++waiting)
        if (const int serving = shares_[(*waiting)->peer()].serving; serving < fewest) {
            found = waiting;
            fewest = serving;
        }
    return found;
}

void WorkerPool::work()
{
    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock lock(mutex_);
            Queue::iterator found = queue_.end();
            queued_.wait(lock, [&] {
                found = next();
                return found != queue_.end() || (stopping_ && queue_.empty());
            });
            if (found == queue_.end()) {
                // Stopped with nothing left: the workers that waited for an address's turn end too.
                queued_.notify_all();
                return;
            }
            connection = std::move(*found);
            queue_.erase(found);
            Share& share = shares_[connection->peer()];
            --share.queued;
            ++share.serving;
        }
        const std::string peer = connection->peer();
        try {
            serve_(std::move(connection));
        } catch (const std::exception& error) {
            // The connection is closed with its owner; the worker goes on.
            RequestLog::note(std::string("connection failed: ") + error.what());
        }
        {
            const std::lock_guard lock(mutex_);
            Share& share = shares_[peer];
            if (--share.serving == 0 && share.queued == 0)
                shares_.erase(peer);
        }
        // A request of this address may have waited for its turn.
        queued_.notify_one();
    }
}

} // namespace refserver
