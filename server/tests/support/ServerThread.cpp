/*
 * Binds the server to a free port and runs its listen() on a second thread, which the destructor
 * stops and then joins.
 */
#include "support/ServerThread.h"

#include <chrono>

ServerThread::ServerThread(const refserver::ServerConfig& config, const std::string& host)
    : server_(std::make_unique<refserver::FendrelServer>(config))
    , port_(server_->bind(host, 0))
{
    if (port_ == 0)
        return;
    thread_ = std::thread([this] { server_->listen(); });
    // stop() only ends a server that is already running.
    while (!server_->isRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServerThread::~ServerThread()
{
    server_->stop();
    // Without a bound port no thread was started, and joining it would throw.
    if (thread_.joinable())
        thread_.join();
}
