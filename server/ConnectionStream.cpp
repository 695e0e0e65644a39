#include "ConnectionStream.h"

#include <thread>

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
    return heldUntil_ || connection_.await(Connection::Wait::Writable, after(limits_.writeSeconds));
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
    if (heldUntil_) {
        held_.append(ptr, size);
        return ssize_t(size);
    }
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

void ConnectionStream::holdReply(Connection::Clock::time_point at)
{
    if (current)
        current->heldUntil_ = at;
    else
        std::this_thread::sleep_until(at);
}

} // namespace refserver
