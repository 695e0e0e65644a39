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
// new ones, idle ones between requests, ones that send their headers or body slowly, and ones
// whose clients have not read their replies yet. A request's framing is checked as soon as its
// headers are in (a request the server would read otherwise than its client meant is refused
// there), its body then read to its end; the connection then goes on to the workers. One that
// waits past its time is closed, as is a request that arrives slower than the least rate; one
// that ends after a reply has what its peer still sends read away for a moment, so that the peer
// reads the reply before the socket closes; a reply held back, or left to write by its worker, is
// written as its client reads it.
// No few addresses hold what is shared. While every connection is taken, a new one takes the place
// of the connection furthest behind the least rate of the address holding the most. While the
// bytes read ahead pass their cap, the bodies of an address past an even share of it wait to be
// read further, as do those of an address past its own share, but for the one furthest along; a
// body of which nothing arrives for a while is dropped. An address whose clients leave replies
// unread past half its share of those kept (or any past half the whole cap) has no more answered
// until they are read; past the caps, the kept reply furthest behind goes (of the address, or of
// the address keeping the most).
class ConnectionGate {
public:
    using Clock = Connection::Clock;
    // Takes a connection whose headers are in; gives it back when there is no room for it.
    using Ready = std::function<std::unique_ptr<Connection>(std::unique_ptr<Connection>)>;

    ConnectionGate(const ServerLimits& limits, const Connection::Counts& counts, Ready ready);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Waits for a new connection's first request; while every slot is taken, it takes the place of
    // a connection further behind, or is closed.
    void open(std::unique_ptr<Connection> connection);
    // Waits for the connection's next request.
    void hold(std::unique_ptr<Connection> connection);
    // Ends the connection after its last reply.
    void close(std::unique_ptr<Connection> connection);
    // Writes the reply kept on the connection from `at` on, as its client reads it, then waits for the
    // connection's next request, or ends it when not `keep`.
    void reply(std::unique_ptr<Connection> connection, Clock::time_point at, bool keep);
    // Closes every connection held, and later ones as they come, but those with a reply to write:
    // their replies go on in their time.
    void stop();
    // After stop(), once no more replies come: waits for those under way to end.
    void finish();

private:
    struct Reply {
        Clock::time_point at;     // not written before
        Clock::time_point ends;   // the whole reply's time
        size_t kept = 0;          // bytes kept for it when the gate took it
        bool keep = false;
    };
    struct Held {
        std::unique_ptr<Connection> connection;
        Clock::time_point deadline;
        bool closing = false;
        bool fresh = false;                       // a new connection
        std::optional<Reply> reply;               // held back until its time, then written
        std::optional<IncomingRequest> request;   // once its headers are in
        const Connection::Counts* reading = nullptr;   // its address, while its body is under way
        bool paused = false;                      // its body waits for room to be read into
        bool waitsTurn = false;                   // whole, it waits for its address's replies to be read
        Clock::time_point pausedAt;               // when its body began to wait
        Clock::time_point lastByte;               // of its body, or when it was last let read on
        Clock::time_point since;                  // from when its peer's rate is counted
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
    // Hands the whole request on to the workers, or answers it as busy; it waits while its address
    // leaves too many replies unread.
    void handOn(int fd, Held& held);
    // Answers the request with `status` and ends its connection.
    void refuse(int fd, Held& held, int status);
    void resume();
    void watch(int fd, Connection::Wait wait);
    void forget(int fd);
    void expire();
    // Closes every connection held but those writing a reply.
    void closeAllButReplies();

    // Bytes the peer is behind the least rate: what it would have sent (or read of its reply) at
    // that rate since `since`, less what it did; the time its body waited for room is not counted.
    double behind(const Held& held, Clock::time_point now) const;
    // Of the connections held that `among` takes, the one of the address whose `share` is largest,
    // and of its, the one furthest behind; -1 for none.
    int furthestBehind(const std::function<bool(const Held&)>& among,
                       const std::function<size_t(const Connection::Counts&)>& share) const;
    // The place of a connection of an address holding more than the newcomer's, furthest behind.
    bool makeRoom(const Connection& newcomer);
    // Past the caps on replies kept, the replies furthest behind go: of the address of the one at
    // `fd`, then of the address keeping the most.
    void boundReplies(int fd);

    const ServerLimits& limits_;
    const Connection::Counts& counts_;
    Ready ready_;
    int epoll_ = -1;
    int wake_ = -1;
    std::mutex mutex_;
    std::vector<Held> incoming_;
    bool stopping_ = false;
    bool finishing_ = false;
    bool ended_ = false;
    // The gate's thread alone touches these.
    bool draining_ = false;
    std::unordered_map<int, Held> held_;
    std::multimap<Clock::time_point, int> due_;   // held replies' times
    std::unordered_map<const Connection::Counts*, int> bodies_;   // bodies under way, by address
    std::thread thread_;
};

} // namespace refserver
