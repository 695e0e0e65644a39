#pragma once

#include <httplib.h>

#include <optional>
#include <string>

#include "Connection.h"

namespace refserver {

// One request's connection as cpp-httplib reads and writes it. The request is read as the gate
// framed it, from the bytes the gate read ahead: reading past its end cuts it. A reply is written
// as the socket takes it; once its client has kept the worker waiting for a moment, the rest is
// kept on the connection for the gate to write, so that a client that reads slowly or not at all
// holds no worker. Once a read or a write fails the connection is spent: it ends after this request.
class ConnectionStream : public httplib::Stream {
public:
    explicit ConnectionStream(Connection& connection);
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
    // When the reply is held: the time it may go. Its bytes are kept on the connection for the gate.
    std::optional<Connection::Clock::time_point> heldUntil() const { return heldUntil_; }

    // For the request being answered on this thread: its connection ends after the reply
    // (a body left unread), or at once without one.
    static void endAfterReply();
    static void dropNow();
    // For the request being answered on this thread: its reply goes no sooner than `at`, and no
    // worker waits for it. A thread that answers no request waits itself.
    static void holdReply(Connection::Clock::time_point at);

private:
    // Keeps what the socket has not taken for the gate to write.
    ssize_t keep(const char* ptr, size_t size);

    Connection& connection_;
    Connection::Clock::duration clientWait_;   // left of what the worker waits for its client to read
    std::optional<Connection::Clock::time_point> heldUntil_;
    size_t readBytes_ = 0;
    size_t writtenBytes_ = 0;
    bool spent_ = false;          // a wait or a transfer failed
    bool endAfterReply_ = false;
};

} // namespace refserver
