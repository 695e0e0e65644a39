#pragma once

#include <httplib.h>

#include <optional>

#include "Connection.h"
#include "ServerLimits.h"

namespace refserver {

// One request's connection as cpp-httplib reads and writes it. Every wait is bounded: a read
// by the read time-out and the request's own deadline, a write by the write time-out; a
// request that reads more than it may is cut. Once a wait or a transfer fails the connection
// is spent: it ends after this request.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, const ServerLimits& limits);
    ~ConnectionStream() override;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.fd(); }

    // The connection cannot carry another request.
    bool ends() const { return spent_ || endAfterReply_; }
    size_t bytesRead() const { return readBytes_; }
    size_t bytesWritten() const { return writtenBytes_; }

    // For the request being answered on this thread: its connection ends after the reply
    // (a body left unread), or at once without one.
    static void endAfterReply();
    static void dropNow();

private:
    Connection& connection_;
    const ServerLimits& limits_;
    Connection::Clock::time_point readDeadline_;                // the whole request's
    std::optional<Connection::Clock::time_point> writeDeadline_;  // the whole reply's, from its first byte
    size_t readBytes_ = 0;
    size_t writtenBytes_ = 0;
    bool spent_ = false;          // a wait or a transfer failed
    bool endAfterReply_ = false;
};

} // namespace refserver
