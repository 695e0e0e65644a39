#include "HttpService.h"

#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "ConnectionStream.h"
#include "NetAddress.h"

namespace refserver {

namespace {

// The listener's hand-over: an accepted socket goes to the gate on the listener's own thread.
class Handover : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

constexpr size_t kLargeRequest = 1024 * 1024;
// New connections past the limit that may wait for the gate to make room for them.
constexpr int kCrowding = 64;
constexpr size_t kHeapSlack = 4 * 1024 * 1024;
// The largest the allocator allows: only a body near the cap is mapped on its own.
constexpr size_t kMapped = 32 * 1024 * 1024;

// The system's longest queue of connections not yet taken. A burst of connects past the queue
// (the HTTP library asks for 5) would wait a second each for its connect to be sent again.
int systemBacklog()
{
    std::ifstream file("/proc/sys/net/core/somaxconn");
    int most = 0;
    return file >> most && most > 0 ? most : SOMAXCONN;
}

SSL_CTX* tlsContext(const std::string& cert, const std::string& key)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION);
    // Writes go out as the socket takes them, retried with the same bytes.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(context, cert.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

} // namespace

HttpService::HttpService(const ServerLimits& limits, const std::string& tlsCert, const std::string& tlsKey)
    : limits_(limits)
    , tls_(!tlsCert.empty() && !tlsKey.empty())
    , context_(tls_ ? tlsContext(tlsCert, tlsKey) : nullptr)
    , workers_(limits_, [this](std::unique_ptr<Connection> connection) { serve(std::move(connection)); })
    , gate_(limits_, counts_, [this](std::unique_ptr<Connection> connection) { return workers_.offer(std::move(connection)); })
{
    // The threads' heaps keep what requests free for the next ones, a body's buffers too:
    // mapping and unmapping them request by request costs a page fault a page, and system calls
    // that stall every core a moment. A heap's free end past `kHeapSlack` goes back to the
    // system, and after a large request whatever else is free.
    mallopt(M_MMAP_THRESHOLD, int(kMapped));
    mallopt(M_TRIM_THRESHOLD, int(kHeapSlack));
    new_task_queue = [] { return new Handover; };
    set_keep_alive_max_count(size_t(limits_.keepAliveRequests));
    set_keep_alive_timeout(limits_.keepAliveSeconds);
    set_payload_max_length(limits_.maxBody);
}

HttpService::~HttpService()
{
    drain();
}

bool HttpService::is_valid() const
{
    return !tls_ || context_ != nullptr;
}

int HttpService::bindListener(const std::string& host, int port)
{
    if (!is_valid())
        return 0;
    const int bound = port == 0 ? std::max(0, bind_to_any_port(host)) : (bind_to_port(host, port) ? port : 0);
    // Listening again only sets the socket's queue (were it refused, the library's would do).
    if (bound)
        ::listen(svr_sock_, systemBacklog());
    return bound;
}

void HttpService::drain()
{
    draining_ = true;
    gate_.stop();
    workers_.stop();
    gate_.finish();
}

bool HttpService::process_and_close_socket(socket_t sock)
{
    std::string peer;
    int peerPort = 0;
    NetAddress::ofSocket(sock, NetAddress::End::Peer, peer, peerPort);
    std::shared_ptr<Connection::Counts> addressCounts = addressCounts_.of(peer);
    if (draining_ || counts_.open >= limits_.connections + kCrowding || addressCounts->open >= limits_.addressConnections) {
        ::close(sock);
        return false;
    }
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    // A reply's headers and body go out as two writes: the second must not wait for an ack.
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(context_.get());
        if (!ssl || SSL_set_fd(ssl, sock) != 1) {
            SSL_free(ssl);
            ::close(sock);
            return false;
        }
        SSL_set_accept_state(ssl);
    }
    gate_.open(std::make_unique<Connection>(sock, ssl, counts_, std::move(addressCounts)));
    return true;
}

void HttpService::serve(std::unique_ptr<Connection> connection)
{
    bool again = false;
    size_t moved = 0;   // the larger of the request and the reply
    std::optional<Connection::Clock::time_point> heldUntil;
    {
        ConnectionStream stream(*connection);
        const bool last = ++connection->served >= limits_.keepAliveRequests || draining_;
        bool peerCloses = false;
        const bool answered = process_request(stream, last, peerCloses,
                                              [&](httplib::Request& request) { request.ssl = connection->ssl(); });
        again = answered && !peerCloses && !last && !stream.ends();
        moved = std::max(stream.bytesRead(), stream.bytesWritten());
        heldUntil = stream.heldUntil();
    }
    // What a large request or reply left free in the worker's heap goes back to the system, not
    // kept for the next one: a server idle after a burst of uploads or downloads holds little.
    if (moved >= kLargeRequest)
        malloc_trim(0);
    connection->started.reset();
    // A reply held back, or whose client has not read it all: the gate writes it as the client reads.
    if (heldUntil || connection->unsent() > 0)
        gate_.reply(std::move(connection), heldUntil.value_or(Connection::Clock::now()), again);
    else if (again)
        gate_.hold(std::move(connection));
    else
        gate_.close(std::move(connection));
}

} // namespace refserver
