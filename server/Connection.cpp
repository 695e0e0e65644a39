/*
 * Carries one client connection, plain or TLS, from handshake to close without blocking on its
 * transfers. Incoming bytes gather in ahead_, with offsets for what was handed on, the head's end
 * and the request's end: readHead() fills it, requestEnds() sets the limit, read() hands bytes out
 * and nextRequest() drops the rest. Reply bytes kept in unsent_ leave through flush(). What both
 * buffers hold is mirrored in the shared counts.
 */
#include "Connection.h"

#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "NetAddress.h"

namespace refserver {

namespace {

// A body is read in pieces of this size: few system calls, on the gate's own stack.
constexpr size_t kChunk = 64 * 1024;
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// What the gate writes of a kept reply at a time.
constexpr size_t kFlushed = 1024 * 1024;

// OpenSSL's read and write take an int length; a larger request is cut short and the caller sees a
// partial count.
int clampedSize(size_t size)
{
    return int(std::min<size_t>(size, INT_MAX));
}

} // namespace

Connection::Connection(int fd, SSL* ssl, Counts& counts, std::shared_ptr<Counts> addressCounts)
    : fd_(fd)
    , ssl_(ssl)
    , counts_(counts)
    , addressCounts_(std::move(addressCounts))
    , secured_(ssl == nullptr)
{
    ++counts_.open;
    ++addressCounts_->open;
    NetAddress::ofSocket(fd_, NetAddress::End::Peer, peer_, peerPort_);
}

Connection::~Connection()
{
    // TLS shutdown needs the session and the open socket, so it precedes SSL_free() and close().
    // It is skipped when the handshake never finished or beginClose() already sent it.
    if (ssl_) {
        // Best effort: the socket does not wait for the peer's answer.
        if (secured_ && !closing_) {
            ERR_clear_error();
            SSL_shutdown(ssl_);
        }
        SSL_free(ssl_);
    }
    ::close(fd_);
    // Gives back what this connection still held, or the shared totals would stay too high for
    // good.
    count(&Counts::readAhead, 0, ahead_.size());
    count(&Counts::unsent, 0, unsent());
    --counts_.open;
    --addressCounts_->open;
}

Connection::Head Connection::readHead(size_t maxHead)
{
    if (!secured_) {
        const Head shaken = handshake();
        if (shaken != Head::Ready)
            return shaken;
    }
    for (;;) {
        if (headEnded())
            return Head::Ready;
        // Tested only while no end is found, so the bytes held can pass `maxHead` by up to one
        // chunk before TooLong.
        if (ahead_.size() - taken_ > maxHead)
            return Head::TooLong;
        switch (receiveMore()) {
        case Receive::Got:
            break;
        case Receive::Waiting:
            return Head::Waiting;
        case Receive::Failed:
            return Head::Failed;
        }
    }
}

std::string_view Connection::head() const
{
    // Needs headEnd_ set. The view points into ahead_, so receiving more or forgetting bytes can
    // invalidate it.
    return std::string_view(ahead_).substr(taken_, *headEnd_ - taken_);
}

std::string_view Connection::afterHead() const
{
    return std::string_view(ahead_).substr(*headEnd_);
}

Connection::Receive Connection::receiveMore()
{
    char chunk[kChunk];
    const std::optional<size_t> got = receive(chunk, sizeof chunk);
    if (!got)
        return Receive::Waiting;
    if (*got == 0)
        return Receive::Failed;
    ahead_.append(chunk, *got);
    count(&Counts::readAhead, *got, 0);
    return Receive::Got;
}

void Connection::expectBody(size_t bodyBytes)
{
    ahead_.reserve(*headEnd_ + bodyBytes);
}

void Connection::requestEnds(size_t bodyBytes)
{
    requestEnd_ = *headEnd_ + bodyBytes;
}

void Connection::nextRequest()
{
    // With the request ending at 500, 300 bytes handed on and 620 held, taken_ moves to 500 and
    // the 120 bytes after it stay as the start of the next request.
    if (requestEnd_)
        taken_ = std::max(taken_, std::min(*requestEnd_, ahead_.size()));
    forgetAhead(taken_);
}

void Connection::forgetAhead(size_t bytes)
{
    count(&Counts::readAhead, 0, bytes);
    // A large body's room goes with it: an idle connection holds none.
    if (bytes == ahead_.size())
        std::string().swap(ahead_);
    else
        ahead_.erase(0, bytes);
    taken_ -= bytes;
    // Where the last request's head and end were is gone with its bytes.
    scanned_ = 0;
    // The offsets count from the start of ahead_, so they mean nothing once its front is erased.
    headEnd_.reset();
    requestEnd_.reset();
}

void Connection::count(std::atomic<size_t> Counts::*field, size_t added, size_t dropped)
{
    for (Counts* counts : {&counts_, addressCounts_.get()}) {
        (counts->*field) += added;
        (counts->*field) -= dropped;
    }
}

Connection::Head Connection::handshake()
{
    ERR_clear_error();
    const int result = SSL_do_handshake(ssl_);
    if (result == 1) {
        secured_ = true;
        return Head::Ready;
    }
    // An empty outcome means the handshake waits for the socket; one with a value, here 0, means
    // it failed.
    return tlsOutcome(result) ? Head::Failed : Head::Waiting;
}

bool Connection::headEnded()
{
    if (headEnd_)
        return true;
    // Steps back three bytes, as the four-byte mark may be split between chunks: after 100 bytes
    // searched, the next search starts at 97. It never starts before taken_, where the current
    // request begins.
    const size_t from = std::max(taken_, scanned_ >= kHeadEnd.size() ? scanned_ - kHeadEnd.size() + 1 : 0);
    scanned_ = ahead_.size();
    const size_t found = ahead_.find(kHeadEnd, from);
    if (found == std::string::npos)
        return false;
    headEnd_ = found + kHeadEnd.size();
    return true;
}

size_t Connection::read(char* data, size_t size)
{
    if (!requestLeft())
        return 0;
    // Bounded by the request's end, not by what has arrived, so the whole request must be in
    // ahead_ before this is called.
    const size_t count = std::min(size, *requestEnd_ - taken_);
    std::copy_n(ahead_.data() + taken_, count, data);
    taken_ += count;
    if (taken_ == ahead_.size()) {
        // All read: the body's room goes now, not when the next request comes.
        forgetAhead(taken_);
        requestEnd_ = 0;
    }
    return count;
}

// An empty result means nothing moved yet and waitsFor_ says what to wait for; 0 means closed or
// failed; otherwise it is the count moved. write() answers alike.
std::optional<size_t> Connection::receive(char* data, size_t size)
{
    if (ssl_) {
        ERR_clear_error();
        return tlsOutcome(SSL_read(ssl_, data, clampedSize(size)));
    }
    return socketOutcome(Wait::Readable, [&] { return ::recv(fd_, data, size, 0); });
}

std::optional<size_t> Connection::write(const char* data, size_t size)
{
    if (ssl_) {
        ERR_clear_error();
        return tlsOutcome(SSL_write(ssl_, data, clampedSize(size)));
    }
    return socketOutcome(Wait::Writable, [&] { return ::send(fd_, data, size, MSG_NOSIGNAL); });
}

void Connection::keepUnsent(const char* data, size_t size)
{
    unsent_.append(data, size);
    count(&Counts::unsent, size, 0);
}

Connection::Flush Connection::flush()
{
    // A few pieces a call: a client that reads as fast as it is written to must not hold the gate.
    for (size_t moved = 0; unsent() > 0;) {
        if (moved >= kFlushed) {
            // The last write succeeded and so set no wait; without this, waitsFor_ could still
            // name an earlier read.
            waitsFor_ = Wait::Writable;
            return Flush::Waiting;
        }
        const std::optional<size_t> sent = write(unsent_.data() + flushed_, unsent());
        if (!sent)
            return Flush::Waiting;
        if (*sent == 0)
            return Flush::Failed;
        flushed_ += *sent;
        moved += *sent;
        count(&Counts::unsent, 0, *sent);
    }
    // Swapping with an empty string frees the memory, which clear() would keep.
    std::string().swap(unsent_);
    flushed_ = 0;
    return Flush::Done;
}

std::optional<size_t> Connection::socketOutcome(Wait wait, const std::function<ssize_t()>& transfer)
{
    for (;;) {
        const ssize_t moved = transfer();
        if (moved >= 0)
            return size_t(moved);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return 0;
        waitsFor_ = wait;
        return std::nullopt;
    }
}

std::optional<size_t> Connection::tlsOutcome(int result)
{
    if (result > 0)
        return size_t(result);
    // SSL_get_error() also looks at the thread's error queue, which is why each TLS call here is
    // preceded by ERR_clear_error(). A write may need to read first, and the other way round, so
    // the wait follows the error and not the operation.
    switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ:
        waitsFor_ = Wait::Readable;
        return std::nullopt;
    case SSL_ERROR_WANT_WRITE:
        waitsFor_ = Wait::Writable;
        return std::nullopt;
    default:
        return 0;
    }
}

bool Connection::await(Wait wait, Clock::time_point deadline) const
{
    pollfd watched{.fd = fd_, .events = short(wait == Wait::Readable ? POLLIN : POLLOUT), .revents = 0};
    for (;;) {
        // Worked out anew on each pass, so interruptions do not extend the deadline. Less than a
        // millisecond left rounds down to 0 and counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        const int ready = ::poll(&watched, 1, int(std::min<long long>(left, INT_MAX)));
        // poll() also reports errors and hang-ups this way; the next read or write finds them out.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

void Connection::drop() const
{
    ::shutdown(fd_, SHUT_RDWR);
}

void Connection::resetOnClose() const
{
    const linger now{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

void Connection::refuse(std::string_view reply)
{
    // Before the handshake is done there is no way to send a reply the peer could read.
    if (secured_)
        write(reply.data(), reply.size());
}

void Connection::beginClose()
{
    // The TLS goodbye is itself written to the socket, so it must go before the writing side is
    // shut.
    if (ssl_ && secured_) {
        ERR_clear_error();
        SSL_shutdown(ssl_);
    }
    closing_ = true;
    ::shutdown(fd_, SHUT_WR);
}

bool Connection::discard()
{
    // A few reads a call: a peer that never stops sending must not hold the gate.
    char chunk[kChunk];
    // At most four chunks of 64 KiB, 256 KiB a call. The raw socket is read even under TLS, since
    // the bytes are thrown away undecrypted.
    for (int reads = 0; reads < 4; ++reads) {
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return false;
        if (got < 0)
            return true;
    }
    return true;
}

} // namespace refserver
