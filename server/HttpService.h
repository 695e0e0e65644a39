#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>

#include "AddressCounts.h"
#include "ConnectionGate.h"
#include "ServerLimits.h"
#include "WorkerPool.h"

namespace refserver {

// cpp-httplib's routing and request parsing with the connections handled our way: the
// listener hands each accepted socket to the gate, which holds it (without a worker) until a
// whole request is in; a worker then answers it and writes the reply, every wait bounded by the
// limits, and no client address holding more than its share of the connections, the bytes read
// ahead or the workers; TLS when a certificate and key are given.
class HttpService : public httplib::Server {
public:
    HttpService(const ServerLimits& limits, const std::string& tlsCert, const std::string& tlsKey);
    ~HttpService() override;

    // False when the TLS files cannot be used.
    bool is_valid() const override;
    // Bound to `port` of `host` (0: a free one), with the longest queue of connections not yet
    // taken that the system allows: the port, or 0.
    int bindListener(const std::string& host, int port);
    // After the listener has stopped: answers the requests under way, closes the rest.
    void drain();

private:
    struct TlsContextFree {
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };

    bool process_and_close_socket(socket_t sock) override;
    void serve(std::unique_ptr<Connection> connection);

    const ServerLimits limits_;
    const bool tls_;
    std::unique_ptr<SSL_CTX, TlsContextFree> context_;
    Connection::Counts counts_;
    AddressCounts addressCounts_;
    std::atomic<bool> draining_ = false;
    WorkerPool workers_;
    ConnectionGate gate_;
};

} // namespace refserver
