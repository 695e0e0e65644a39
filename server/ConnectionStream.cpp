#include "ConnectionStream.h"

#include <algorithm>
#include <thread>

#include "NetAddress.h"

namespace refserver {

namespace {

thread_local ConnectionStream* current = nullptr;

using Clock = Connection::Clock;

// How long, over a whole reply, a worker waits for its client to read before the gate takes the
// rest: a client that reads at once is written to by its worker, one that does not holds none.
constexpr auto kClientWait = std::chrono::milliseconds(50);

} // namespace

ConnectionStream::ConnectionStream(Connection& connection)
    : connection_(connection)
    , clientWait_(kClientWait)
{
    current = this;
}

ConnectionStream::~ConnectionStream()
{
    current = nullptr;
}

bool ConnectionStream::is_readable() const
{
    return connection_.requestLeft();
}

bool ConnectionStream::is_writable() const
{
    // A write never waits long: what the socket does not take is kept for the gate.
    return !spent_;
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (spent_)
        return -1;
    // Past the end the gate framed there is nothing: a request read on there is cut with its connection.
    const size_t got = connection_.read(ptr, size);
    spent_ = got == 0;
    readBytes_ += got;
    return ssize_t(got);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    if (spent_)
        return -1;
    // The reply's bytes go in order: once some are kept, so are the rest.
    if (heldUntil_ || connection_.unsent() > 0)
        return keep(ptr, size);
    for (;;) {
        const std::optional<size_t> sent = connection_.write(ptr, size);
        if (sent && *sent > 0) {
            writtenBytes_ += *sent;
            return ssize_t(*sent);
        }
        if (sent) {
            spent_ = true;
            return -1;
        }
        const auto waited = Clock::now();
        const bool ready = clientWait_ > Clock::duration::zero() && connection_.await(connection_.waitsFor(), waited + clientWait_);
        clientWait_ -= std::min(clientWait_, Clock::now() - waited);
        if (!ready)
            return keep(ptr, size);
    }
}

ssize_t ConnectionStream::keep(const char* ptr, size_t size)
{
    connection_.keepUnsent(ptr, size);
    writtenBytes_ += size;
    return ssize_t(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    ip = connection_.peer();
    port = connection_.peerPort();
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    NetAddress::ofSocket(connection_.fd(), NetAddress::End::Local, ip, port);
}

void ConnectionStream::endAfterReply()
{
    if (current)
        current->endAfterReply_ = true;
}

void ConnectionStream::dropNow()
{
    if (!current)
        return;
    current->connection_.drop();
    current->spent_ = true;
}

void ConnectionStream::holdReply(Connection::Clock::time_point at)
{
    if (current)
        current->heldUntil_ = at;
    else
        std::this_thread::sleep_until(at);
}

} // namespace refserver
