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
    finish();
    ::close(wake_);
    ::close(epoll_);
}

void ConnectionGate::open(std::unique_ptr<Connection> connection)
{
    hand({.connection = std::move(connection), .fresh = true});
}

void ConnectionGate::hold(std::unique_ptr<Connection> connection)
{
    hand({.connection = std::move(connection)});
}

void ConnectionGate::close(std::unique_ptr<Connection> connection)
{
    hand({.connection = std::move(connection), .closing = true});
}

void ConnectionGate::reply(std::unique_ptr<Connection> connection, Clock::time_point at, bool keep)
{
    hand({.connection = std::move(connection), .reply = Reply{.at = at, .keep = keep}});
}

void ConnectionGate::hand(Held held)
{
    {
        const std::lock_guard lock(mutex_);
        if (ended_ || (stopping_ && !held.reply))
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
}

void ConnectionGate::finish()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = finishing_ = true;
    }
    wake();
    if (thread_.joinable())
        thread_.join();
}

void ConnectionGate::run()
{
    auto sweep = Clock::now();
    for (;;) {
        epoll_event events[64];
        int waitMs = kTickMs;
        if (!due_.empty())
            waitMs = int(std::clamp<std::int64_t>(
                std::chrono::ceil<std::chrono::milliseconds>(due_.begin()->first - Clock::now()).count(), 0, kTickMs));
        const int count = epoll_wait(epoll_, events, 64, waitMs);
        std::vector<Held> arrived;
        bool finishing = false;
        {
            const std::lock_guard lock(mutex_);
            arrived.swap(incoming_);
            draining_ = stopping_;
            finishing = finishing_;
        }
        if (draining_)
            closeAllButReplies();
        if (finishing && held_.empty() && arrived.empty()) {
            const std::lock_guard lock(mutex_);
            // Replies handed over meanwhile are written first.
            if (incoming_.empty()) {
                ended_ = true;
                break;
            }
        }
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
        if (Clock::now() - sweep >= std::chrono::milliseconds(kTickMs)) {
            expire();
            resume();
            sweep = Clock::now();
        }
    }
    held_.clear();
    bodies_.clear();
}

void ConnectionGate::closeAllButReplies()
{
    std::vector<int> closed;
    for (const auto& [fd, held] : held_)
        if (!held.reply)
            closed.push_back(fd);
    for (const int fd : closed)
        forget(fd);
}

void ConnectionGate::admit(Held held)
{
    if (draining_ && !held.reply)
        return;
    Connection& connection = *held.connection;
    // Every slot is taken: the newcomer takes the place of a connection further behind, or goes.
    if (held.fresh && counts_.open > limits_.connections && !makeRoom(connection))
        return;
    const auto now = Clock::now();
    held.since = now;
    if (held.reply) {
        Reply& reply = *held.reply;
        held.since = std::max(reply.at, now);
        reply.kept = connection.unsent();
        reply.ends = held.since + std::chrono::seconds(limits_.requestSeconds);
        held.deadline = std::min(held.since + std::chrono::seconds(limits_.writeSeconds), reply.ends);
        due_.emplace(reply.at, connection.fd());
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
    const Held& admitted = held_[fd] = std::move(held);
    if (admitted.reply)
        boundReplies(fd);
    else if (!admitted.closing && connection.holdsData())
        progress(fd);
}

double ConnectionGate::behind(const Held& held, Clock::time_point now) const
{
    const Connection& connection = *held.connection;
    const size_t moved = held.reply ? held.reply->kept - connection.unsent() : connection.arrived();
    const Clock::time_point until = held.paused ? held.pausedAt : now;
    return std::chrono::duration<double>(until - held.since).count() * double(limits_.leastRate) - double(moved);
}

int ConnectionGate::furthestBehind(const std::function<bool(const Held&)>& among,
                                   const std::function<size_t(const Connection::Counts&)>& share) const
{
    const auto now = Clock::now();
    int found = -1;
    size_t most = 0;
    double furthest = 0;
    for (const auto& [fd, held] : held_) {
        if (!among(held))
            continue;
        const size_t holds = share(held.connection->addressCounts());
        const double lag = behind(held, now);
        if (found < 0 || holds > most || (holds == most && lag > furthest)) {
            found = fd;
            most = holds;
            furthest = lag;
        }
    }
    return found;
}

bool ConnectionGate::makeRoom(const Connection& newcomer)
{
    // One ending after its last reply goes first, of any address; then only one of an address
    // holding more than the newcomer's: addresses that hold their even share never take each other's.
    const auto open = [](const Connection::Counts& address) { return size_t(address.open); };
    int fd = furthestBehind([](const Held& held) { return held.closing; }, open);
    const int newcomers = newcomer.addressCounts().open;
    if (fd < 0)
        fd = furthestBehind([&](const Held& held) { return held.connection->addressCounts().open > newcomers; }, open);
    if (fd < 0)
        return false;
    forget(fd);
    return true;
}

void ConnectionGate::boundReplies(int fd)
{
    const auto unsent = [](const Connection::Counts& address) { return size_t(address.unsent); };
    const Connection::Counts* address = &held_.at(fd).connection->addressCounts();
    while (address->unsent > limits_.addressUnsentReplies || counts_.unsent > limits_.unsentReplies) {
        const bool ownShare = address->unsent > limits_.addressUnsentReplies;
        const int furthest = furthestBehind(
            [&](const Held& held) { return held.reply && (!ownShare || &held.connection->addressCounts() == address); }, unsent);
        if (furthest < 0)
            return;
        forget(furthest);
        // The address's counts may have gone with its last connection.
        if (furthest == fd)
            return;
    }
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
        if (held.reply->at <= Clock::now())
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
        connection.started = held.since = Clock::now();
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
        held.reading = &connection.addressCounts();
        ++bodies_[held.reading];
        held.deadline = *connection.started + std::chrono::seconds(limits_.requestSeconds);
        held.lastByte = Clock::now();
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
            if (!std::exchange(held.paused, true))
                held.pausedAt = Clock::now();
            return;
        }
        if (std::exchange(held.paused, false)) {
            held.lastByte = Clock::now();
            held.since += held.lastByte - held.pausedAt;
        }
        switch (connection.receiveMore()) {
        case Connection::Receive::Got:
            held.lastByte = Clock::now();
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
    const auto now = Clock::now();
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
    Connection& connection = *held.connection;
    const size_t before = connection.unsent();
    switch (connection.flush()) {
    case Connection::Flush::Failed:
        forget(fd);
        return;
    case Connection::Flush::Waiting:
        // A reply that moves has its write time again, within its whole time.
        if (connection.unsent() < before)
            held.deadline = std::min(Clock::now() + std::chrono::seconds(limits_.writeSeconds), held.reply->ends);
        watch(fd, connection.waitsFor());
        return;
    case Connection::Flush::Done:
        break;
    }
    std::unique_ptr<Connection> replied = std::move(held.connection);
    const bool keep = held.reply->keep;
    forget(fd);
    admit({.connection = std::move(replied), .closing = !keep});
}

bool ConnectionGate::mustWait(int fd, const Held& held) const
{
    if (const std::optional<size_t> body = held.request->declaredBody(); body && *body <= kSmallBody)
        return false;
    const Connection& connection = *held.connection;
    const size_t address = connection.addressCounts().readAhead;
    // Past the whole cap, an address still reads within an even share of it among the addresses
    // whose bodies are under way: however many bodies some send, or send again as theirs are
    // dropped, the others' go on.
    const bool allFull = counts_.readAhead >= limits_.readAhead && address >= limits_.readAhead / bodies_.size();
    if (!allFull && address < limits_.addressReadAhead)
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
    // An address whose clients leave replies unread past half its share, or leave any while those
    // kept pass half the whole cap, has no more made until they are read or cut: not reading costs
    // that address its answers, not the others theirs. (Half: the replies being made meanwhile fit.)
    const size_t unsent = held.connection->addressCounts().unsent;
    held.waitsTurn = unsent >= limits_.addressUnsentReplies / 2 || (unsent > 0 && counts_.unsent >= limits_.unsentReplies / 2);
    if (held.waitsTurn)
        return;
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
    std::vector<int> waiting;
    for (const auto& [fd, held] : held_)
        if (held.paused || held.waitsTurn)
            waiting.push_back(fd);
    for (const int fd : waiting)
        if (const auto found = held_.find(fd); found != held_.end()) {
            if (found->second.waitsTurn)
                handOn(fd, found->second);
            else
                readBody(fd, found->second);
        }
}

void ConnectionGate::watch(int fd, Connection::Wait wait)
{
    epoll_event event{.events = std::uint32_t(wait == Connection::Wait::Readable ? EPOLLIN : EPOLLOUT) | EPOLLONESHOT,
                      .data = {.fd = fd}};
    epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
}

void ConnectionGate::forget(int fd)
{
    const auto found = held_.find(fd);
    if (found == held_.end())
        return;
    if (const Connection::Counts* address = found->second.reading; address && --bodies_[address] == 0)
        bodies_.erase(address);
    // A reply cut short: its client, which is not reading it, learns so at once.
    if (const Held& held = found->second; held.connection && held.connection->unsent() > 0)
        held.connection->resetOnClose();
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    held_.erase(found);
}

void ConnectionGate::expire()
{
    const auto now = Clock::now();
    std::vector<int> late;
    const auto silence = std::chrono::seconds(limits_.readSeconds);
    // A request's head and body arrive at the least rate, after a grace as long as the silence allowed.
    const double grace = double(limits_.readSeconds) * double(limits_.leastRate);
    for (const auto& [fd, held] : held_) {
        const bool receiving = !held.reply && !held.closing && held.connection->started && !held.paused && !held.waitsTurn;
        if (held.deadline <= now || (receiving && held.request && held.lastByte + silence <= now)
            || (receiving && behind(held, now) > grace))
            late.push_back(fd);
    }
    for (const int fd : late)
        forget(fd);
}

} // namespace refserver
