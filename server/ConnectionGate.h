#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Connection.h"
#include "IncomingRequest.h"
#include "ServerLimits.h"

namespace refserver {

// The connections that wait for a whole request, held on one thread without a worker each:
// new ones, idle ones between requests, and ones that send their headers or body slowly. A
// request's framing is checked as soon as its headers are in (a request the server would read
// otherwise than its client meant is refused there), its body then read to its end; the
// connection then goes on to the workers. One that waits past its time is closed; one that ends
// after a reply has what its peer still sends read away for a moment, so that the peer reads
// the reply before the socket closes; one whose reply is held back has it written at its time.
// While the bytes read ahead over all connections pass their cap, bodies wait to be read
// further, and so do those of a client address past its share, but for the one furthest along.
// A body of which nothing arrives for a while is dropped.
class ConnectionGate {
public:
    // Takes a connection whose headers are in; gives it back when there is no room for it.
    using Ready = std::function<std::unique_ptr<Connection>(std::unique_ptr<Connection>)>;

    ConnectionGate(const ServerLimits& limits, const Connection::Counts& counts, Ready ready);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Waits for the connection's next request (its first one for a new connection).
    void hold(std::unique_ptr<Connection> connection);
    // Ends the connection after its last reply.
    void close(std::unique_ptr<Connection> connection);
    // Writes a reply held back until `at`, then waits for the connection's next request, or ends
    // it when not `keep`.
    void reply(std::unique_ptr<Connection> connection, std::string reply, Connection::Clock::time_point at, bool keep);
    // Closes every connection held; later ones are closed as they come.
    void stop();

private:
    struct Reply {
        std::string bytes;
        size_t sent = 0;
        Connection::Clock::time_point at;
        bool keep = false;
    };
    struct Held {
        std::unique_ptr<Connection> connection;
        Connection::Clock::time_point deadline;
        bool closing = false;
        std::optional<Reply> reply;               // held back until its time, then written
        std::optional<IncomingRequest> request;   // once its headers are in
        bool paused = false;                      // its body waits for room to be read into
        Connection::Clock::time_point lastByte;   // of its body, or when it was last let read on
    };

    void hand(Held held);
    void wake();
    void run();
    void admit(Held held);
    void progress(int fd);
    // Writes the replies whose time has come.
    void release();
    void writeReply(int fd, Held& held);
    void readBody(int fd, Held& held);
    // The body must wait for room before it is read further.
    bool mustWait(int fd, const Held& held) const;
    // Hands the whole request on to the workers, or answers it as busy.
    void handOn(int fd, Held& held);
    // Answers the request with `status` and ends its connection.
    void refuse(int fd, Held& held, int status);
    void resume();
    void watch(int fd, Connection::Wait wait);
    void forget(int fd);
    void expire();

    const ServerLimits& limits_;
    const Connection::Counts& counts_;
    Ready ready_;
    int epoll_ = -1;
    int wake_ = -1;
    std::mutex mutex_;
    std::vector<Held> incoming_;
    bool stopping_ = false;
    std::unordered_map<int, Held> held_;   // the gate's thread alone touches these
    std::multimap<Connection::Clock::time_point, int> due_;   // held replies' times
    std::thread thread_;
};

} // namespace refserver
