#include "ConnectionGate.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "RequestLog.h"

namespace refserver {

namespace {

// The request line and headers of one request; a longer head is refused.
constexpr size_t kMaxHead = 64 * 1024;
// How long a closing connection's peer may go on sending.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr int kTickMs = 200;
// A body this small is read whatever the caps on reading ahead: the connections' limit bounds what
// such bodies hold, and a cheap request goes on while large bodies fill the caps.
constexpr size_t kSmallBody = 64 * 1024;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

} // namespace

ConnectionGate::ConnectionGate(const ServerLimits& limits, const Connection::Counts& counts, Ready ready)
    : limits_(limits)
    , counts_(counts)
    , ready_(std::move(ready))
    , epoll_(epoll_create1(EPOLL_CLOEXEC))
    , wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (epoll_ < 0 || wake_ < 0)
        throw std::runtime_error("no epoll for the connections");
    epoll_event event{.events = EPOLLIN, .data = {.fd = wake_}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    thread_ = std::thread([this] { run(); });
}

ConnectionGate::~ConnectionGate()
{
    stop();
    ::close(wake_);
    ::close(epoll_);
}

void ConnectionGate::hold(std::unique_ptr<Connection> connection)
{
    hand({.connection = std::move(connection)});
}

void ConnectionGate::close(std::unique_ptr<Connection> connection)
{
    hand({.connection = std::move(connection), .closing = true});
}

void ConnectionGate::reply(std::unique_ptr<Connection> connection, std::string reply, Connection::Clock::time_point at,
                           bool keep)
{
    hand({.connection = std::move(connection), .reply = Reply{.bytes = std::move(reply), .at = at, .keep = keep}});
}

void ConnectionGate::hand(Held held)
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        incoming_.push_back(std::move(held));
    }
    wake();
}

void ConnectionGate::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void ConnectionGate::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable())
        thread_.join();
}

void ConnectionGate::run()
{
    auto sweep = Connection::Clock::now();
    for (;;) {
        epoll_event events[64];
        int waitMs = kTickMs;
        if (!due_.empty())
            waitMs = int(std::clamp<std::int64_t>(
                std::chrono::ceil<std::chrono::milliseconds>(due_.begin()->first - Connection::Clock::now()).count(), 0, kTickMs));
        const int count = epoll_wait(epoll_, events, 64, waitMs);
        std::vector<Held> arrived;
        bool stopping = false;
        {
            const std::lock_guard lock(mutex_);
            arrived.swap(incoming_);
            stopping = stopping_;
        }
        if (stopping)
            break;
        for (Held& held : arrived)
            admit(std::move(held));
        for (int i = 0; i < count; ++i) {
            if (events[i].data.fd == wake_) {
                std::uint64_t drained = 0;
                [[maybe_unused]] const ssize_t read = ::read(wake_, &drained, sizeof drained);
            } else {
                progress(events[i].data.fd);
            }
        }
        release();
        if (Connection::Clock::now() - sweep >= std::chrono::milliseconds(kTickMs)) {
            expire();
            resume();
            sweep = Connection::Clock::now();
        }
    }
    held_.clear();
}

void ConnectionGate::admit(Held held)
{
    Connection& connection = *held.connection;
    const auto now = Connection::Clock::now();
    if (held.reply) {
        held.deadline = held.reply->at + std::chrono::seconds(limits_.writeSeconds);
        due_.emplace(held.reply->at, connection.fd());
    } else if (held.closing) {
        connection.beginClose();
        held.deadline = now + kLinger;
    } else {
        connection.nextRequest();
        // Bytes of the next request came with the last one: its clock runs.
        if (!connection.started && connection.holdsData())
            connection.started = now;
        held.deadline = connection.started ? *connection.started + std::chrono::seconds(limits_.headerSeconds)
                                           : now + std::chrono::seconds(limits_.keepAliveSeconds);
    }
    const int fd = connection.fd();
    epoll_event event{.events = EPOLLIN | EPOLLONESHOT, .data = {.fd = fd}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    held_[fd] = std::move(held);
    if (!held_[fd].closing && !held_[fd].reply && connection.holdsData())
        progress(fd);
}

void ConnectionGate::progress(int fd)
{
    const auto found = held_.find(fd);
    if (found == held_.end())
        return;
    Held& held = found->second;
    Connection& connection = *held.connection;
    if (held.reply) {
        // Before its time, the next request waits unread (and unwatched) behind the reply.
        if (held.reply->at <= Connection::Clock::now())
            writeReply(fd, held);
        return;
    }
    if (held.closing) {
        if (connection.discard())
            watch(fd, Connection::Wait::Readable);
        else
            forget(fd);
        return;
    }
    if (!connection.started) {
        connection.started = Connection::Clock::now();
        held.deadline = *connection.started + std::chrono::seconds(limits_.headerSeconds);
    }
    if (!held.request) {
        switch (connection.readHead(kMaxHead)) {
        case Connection::Head::Waiting:
            watch(fd, connection.waitsFor());
            return;
        case Connection::Head::Failed:
            forget(fd);
            return;
        case Connection::Head::TooLong:
            refuse(fd, held, 431);
            return;
        case Connection::Head::Ready:
            break;
        }
        held.request.emplace(connection.head(), limits_.maxBody);
        held.deadline = *connection.started + std::chrono::seconds(limits_.requestSeconds);
        held.lastByte = Connection::Clock::now();
        if (const std::optional<size_t> body = held.request->declaredBody())
            connection.expectBody(*body);
        if (held.request->expectsContinue() && held.request->refusal() == 0)
            connection.write(kContinue.data(), kContinue.size());
    }
    readBody(fd, held);
}

void ConnectionGate::readBody(int fd, Held& held)
{
    Connection& connection = *held.connection;
    for (;;) {
        switch (held.request->follow(connection.afterHead())) {
        case IncomingRequest::Body::Whole:
            connection.requestEnds(held.request->bodyBytes());
            handOn(fd, held);
            return;
        case IncomingRequest::Body::Refused:
            refuse(fd, held, held.request->refusal());
            return;
        case IncomingRequest::Body::Partial:
            break;
        }
        // Read on once answers have made room; the socket is not watched meanwhile, nor the body's
        // silence counted.
        if (mustWait(fd, held)) {
            held.paused = true;
            return;
        }
        if (std::exchange(held.paused, false))
            held.lastByte = Connection::Clock::now();
        switch (connection.receiveMore()) {
        case Connection::Receive::Got:
            held.lastByte = Connection::Clock::now();
            break;
        case Connection::Receive::Waiting:
            watch(fd, connection.waitsFor());
            return;
        case Connection::Receive::Failed:
            forget(fd);
            return;
        }
    }
}

void ConnectionGate::release()
{
    const auto now = Connection::Clock::now();
    while (!due_.empty() && due_.begin()->first <= now) {
        const auto [at, fd] = *due_.begin();
        due_.erase(due_.begin());
        // A connection gone meanwhile may have left its number to another.
        if (const auto found = held_.find(fd); found != held_.end() && found->second.reply && found->second.reply->at == at)
            writeReply(fd, found->second);
    }
}

void ConnectionGate::writeReply(int fd, Held& held)
{
    Reply& reply = *held.reply;
    Connection& connection = *held.connection;
    while (reply.sent < reply.bytes.size()) {
        const std::optional<size_t> sent = connection.write(reply.bytes.data() + reply.sent, reply.bytes.size() - reply.sent);
        if (!sent) {
            watch(fd, connection.waitsFor());
            return;
        }
        if (*sent == 0) {
            forget(fd);
            return;
        }
        reply.sent += *sent;
    }
    std::unique_ptr<Connection> replied = std::move(held.connection);
    const bool keep = reply.keep;
    forget(fd);
    admit({.connection = std::move(replied), .closing = !keep});
}

bool ConnectionGate::mustWait(int fd, const Held& held) const
{
    if (const std::optional<size_t> body = held.request->declaredBody(); body && *body <= kSmallBody)
        return false;
    const Connection& connection = *held.connection;
    const bool allFull = counts_.readAhead >= limits_.readAhead;
    if (!allFull && connection.addressCounts().readAhead < limits_.addressReadAhead)
        return false;
    // Past a cap, the body furthest along (of all, or of the address) reads on: it ends, or falls
    // silent and is dropped, and makes room for the others, which would otherwise wait for each other.
    const size_t read = connection.afterHead().size();
    return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) {
        const Held& other = entry.second;
        return entry.first != fd && other.request && other.connection->afterHead().size() > read
            && (allFull || other.connection->peer() == connection.peer());
    });
}

void ConnectionGate::handOn(int fd, Held& held)
{
    std::unique_ptr<Connection> ready = std::move(held.connection);
    forget(fd);
    if (std::unique_ptr<Connection> refused = ready_(std::move(ready))) {
        refused->refuse(IncomingRequest::reply(503));
        admit({.connection = std::move(refused), .closing = true});
    }
}

void ConnectionGate::refuse(int fd, Held& held, int status)
{
    std::unique_ptr<Connection> refused = std::move(held.connection);
    forget(fd);
    RequestLog::note("a request was refused as it arrived: " + std::to_string(status));
    refused->refuse(IncomingRequest::reply(status));
    admit({.connection = std::move(refused), .closing = true});
}

void ConnectionGate::resume()
{
    std::vector<int> paused;
    for (const auto& [fd, held] : held_)
        if (held.paused)
            paused.push_back(fd);
    for (const int fd : paused)
        if (const auto found = held_.find(fd); found != held_.end())
            readBody(fd, found->second);
}

void ConnectionGate::watch(int fd, Connection::Wait wait)
{
    epoll_event event{.events = std::uint32_t(wait == Connection::Wait::Readable ? EPOLLIN : EPOLLOUT) | EPOLLONESHOT,
                      .data = {.fd = fd}};
    epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
}

void ConnectionGate::forget(int fd)
{
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    held_.erase(fd);
}

void ConnectionGate::expire()
{
    const auto now = Connection::Clock::now();
    std::vector<int> late;
    const auto silence = std::chrono::seconds(limits_.readSeconds);
    for (const auto& [fd, held] : held_)
        if (held.deadline <= now || (held.request && !held.paused && held.lastByte + silence <= now))
            late.push_back(fd);
    for (const int fd : late)
        forget(fd);
}

} // namespace refserver
