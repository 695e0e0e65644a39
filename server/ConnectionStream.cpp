#include "ConnectionStream.h"

#include "IncomingRequest.h"
#include "NetAddress.h"

namespace refserver {

namespace {

thread_local ConnectionStream* current = nullptr;

using Clock = Connection::Clock;

Clock::time_point after(int seconds)
{
    return Clock::now() + std::chrono::seconds(seconds);
}

} // namespace

ConnectionStream::ConnectionStream(Connection& connection, const ServerLimits& limits)
    : connection_(connection)
    , limits_(limits)
    , readDeadline_(connection.started.value_or(Clock::now()) + std::chrono::seconds(limits.requestSeconds))
{
    current = this;
}

ConnectionStream::~ConnectionStream()
{
    current = nullptr;
}

bool ConnectionStream::is_readable() const
{
    return connection_.holdsData() || connection_.await(Connection::Wait::Readable, std::min(after(limits_.readSeconds), readDeadline_));
}

bool ConnectionStream::is_writable() const
{
    return connection_.await(Connection::Wait::Writable, after(limits_.writeSeconds));
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    // Whatever the route, no request makes the server read much more than its largest body.
    const size_t most = limits_.maxBody + IncomingRequest::maxFraming;
    if (spent_ || readBytes_ >= most) {
        spent_ = true;
        return -1;
    }
    for (;;) {
        const std::optional<size_t> got = connection_.read(ptr, std::min(size, most - readBytes_));
        if (got) {
            spent_ = spent_ || *got == 0;
            readBytes_ += *got;
            return ssize_t(*got);
        }
        if (!connection_.await(connection_.waitsFor(), std::min(after(limits_.readSeconds), readDeadline_))) {
            spent_ = true;
            return -1;
        }
    }
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    if (spent_)
        return -1;
    if (!writeDeadline_)
        writeDeadline_ = after(limits_.requestSeconds);
    for (;;) {
        const std::optional<size_t> sent = connection_.write(ptr, size);
        if (sent && *sent > 0) {
            writtenBytes_ += *sent;
            return ssize_t(*sent);
        }
        if (sent || !connection_.await(connection_.waitsFor(), std::min(after(limits_.writeSeconds), *writeDeadline_))) {
            spent_ = true;
            return -1;
        }
    }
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

} // namespace refserver
