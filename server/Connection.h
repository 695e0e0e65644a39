#pragma once

#include <openssl/ssl.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// One client connection: a non-blocking socket, its TLS session when the server speaks TLS,
// and the bytes read ahead of the request being answered. One thread uses it at a time: the
// gate while a request arrives, then the worker that answers it.
class Connection {
public:
    using Clock = std::chrono::steady_clock;
    // What an operation that moved nothing waits for.
    enum class Wait { Readable, Writable };
    enum class Head { Waiting, Ready, Failed, TooLong };
    enum class Receive { Got, Waiting, Failed };
    enum class Flush { Done, Waiting, Failed };

    // What connections hold together: all of the server's, or those of one client address.
    struct Counts {
        std::atomic<int> open = 0;           // connections, each until it is destroyed
        std::atomic<size_t> readAhead = 0;   // bytes read ahead and not yet handed on
        std::atomic<size_t> unsent = 0;      // bytes of replies kept until their clients read them
    };

    // Takes the socket and the TLS session (null for plain HTTP); counted in the server's counts
    // and in those of its peer's address.
    Connection(int fd, SSL* ssl, Counts& counts, std::shared_ptr<Counts> addressCounts);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd() const { return fd_; }
    SSL* ssl() const { return ssl_; }
    // The peer's numeric address and port.
    const std::string& peer() const { return peer_; }
    int peerPort() const { return peerPort_; }
    const Counts& addressCounts() const { return *addressCounts_; }

    // Bytes are there to read without waiting for the socket.
    bool holdsData() const { return taken_ < ahead_.size() || (ssl_ && SSL_pending(ssl_) > 0); }
    // Reads what has arrived, without waiting (the TLS handshake first). Ready once the bytes
    // read ahead hold a request's whole head; Failed when the peer closed or failed; TooLong
    // when it sent more than `maxHead` bytes without ending its headers.
    Head readHead(size_t maxHead);
    // Of a request whose head is Ready: the head (through its blank line), and every byte read
    // since it.
    std::string_view head() const;
    std::string_view afterHead() const;
    // Reads a chunk of what has arrived, without waiting.
    Receive receiveMore();
    // The body of the request whose head is Ready is `bodyBytes` long: room is made for it.
    void expectBody(size_t bodyBytes);
    // The request whose head is Ready ends `bodyBytes` after it: what follows is the next one's.
    void requestEnds(size_t bodyBytes);
    // Goes on to the next request: what its worker left unread of the last one is dropped.
    void nextRequest();
    // What the last read or write that is still waiting waits for.
    Wait waitsFor() const { return waitsFor_; }
    // Bytes read of the request being read (and of any sent after it).
    size_t arrived() const { return ahead_.size() - taken_; }

    // The next bytes of the request whose end is set, all read ahead by the gate: the count
    // moved, 0 past its end. Its worker never reads the socket, so never past the gate's framing.
    size_t read(char* data, size_t size);
    bool requestLeft() const { return requestEnd_ && taken_ < *requestEnd_; }
    std::optional<size_t> write(const char* data, size_t size);
    // Keeps the rest of a reply that its client has not read yet, to be written by flush().
    void keepUnsent(const char* data, size_t size);
    size_t unsent() const { return unsent_.size() - flushed_; }
    // Writes what the socket takes of the reply kept, without waiting.
    Flush flush();
    // Waits for the socket until `deadline`; false when it passed first.
    bool await(Wait wait, Clock::time_point deadline) const;

    // A request's clock: set when its first byte arrives, cleared when it has been answered.
    std::optional<Clock::time_point> started;
    // Requests answered on this connection.
    int served = 0;

    // Ends the connection at once, unanswered: the reply of a dropped request never comes.
    void drop() const;
    // Its close resets the connection: what is left unsent goes at once, not kept by the system for a
    // peer that does not read.
    void resetOnClose() const;
    // A short reply of its own, written if the socket takes it now; the connection ends after it.
    void refuse(std::string_view reply);
    // Ends the writing side (TLS first); what the peer still sends is then only read away,
    // so that it reads the last reply before the socket closes.
    void beginClose();
    // Reads away what has arrived; false once the peer has closed or failed.
    bool discard();

private:
    Head handshake();
    bool headEnded();
    std::optional<size_t> receive(char* data, size_t size);
    // Drops the first `bytes` read ahead.
    void forgetAhead(size_t bytes);
    // Moves a count of this connection's, in the server's counts and its address's.
    void count(std::atomic<size_t> Counts::*field, size_t added, size_t dropped);
    // The outcome of a plain socket's read or write, retried when interrupted; `wait` is what
    // it waits for when nothing moved.
    std::optional<size_t> socketOutcome(Wait wait, const std::function<ssize_t()>& transfer);
    // The outcome of a TLS operation that gave `result`.
    std::optional<size_t> tlsOutcome(int result);

    int fd_;
    SSL* ssl_;
    Counts& counts_;
    std::shared_ptr<Counts> addressCounts_;
    std::string peer_;
    int peerPort_ = 0;
    bool secured_ = false;   // plain, or the TLS handshake done
    bool closing_ = false;
    Wait waitsFor_ = Wait::Readable;
    std::string ahead_;     // read ahead, not yet handed on
    size_t taken_ = 0;      // of `ahead_`, handed on
    size_t scanned_ = 0;    // of `ahead_`, searched for the end of the headers
    std::optional<size_t> headEnd_;      // in `ahead_`, of the request being read or answered
    std::optional<size_t> requestEnd_;
    std::string unsent_;    // a reply's rest, kept until the client reads it
    size_t flushed_ = 0;    // of `unsent_`, written
};

} // namespace refserver
