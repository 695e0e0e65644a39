#pragma once

#include <memory>
#include <string>
#include <thread>

#include "FendrelServer.h"

// A reference server serving from a thread of its own, from construction (bound to a free
// port of `host`) until destruction.
class ServerThread {
public:
    // Password hashing is the slow part of every sign-in; tests need behaviour, not cost.
    static constexpr int testIterations = 1000;

    explicit ServerThread(const refserver::ServerConfig& config, const std::string& host = "127.0.0.1");
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // 0 when the server could not be bound.
    int port() const { return port_; }
    refserver::FendrelServer& server() { return *server_; }

private:
    std::unique_ptr<refserver::FendrelServer> server_;
    std::thread thread_;
    int port_ = 0;
};
