#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

namespace refserver {

// What one server takes on before it refuses: workers, waiting requests, connections, time,
// request bodies and password tries. The defaults suit the machine it runs on.
struct ServerLimits {
    static unsigned cores() { return std::max(1u, std::thread::hardware_concurrency()); }

    // Threads that answer requests. A connection holds one only while a request of it is
    // read, answered and written, never while it idles or sends its headers.
    int workers = int(std::clamp(4 * cores(), 16u, 128u));
    // Requests whose headers have arrived and that wait for a worker; one more is answered 503.
    int queue = 256;
    // Open connections, idle ones included; one more is closed at once.
    int connections = 512;
    // From a request's first byte to the end of its headers.
    int headerSeconds = 10;
    // From a request's first byte to the end of its body: the app's own sync time-out.
    int requestSeconds = 60;
    // A read of a body, or a write of a reply, that moves nothing for this long ends the connection.
    int readSeconds = 10;
    int writeSeconds = 10;
    // An idle connection waits this long for its next request, and serves at most so many.
    int keepAliveSeconds = 5;
    int keepAliveRequests = 100;
    // A sync batch with ten of the largest pictures fits.
    size_t maxBody = 32 * 1024 * 1024;
    // Password hashes computed at once (each takes a core for a while); more checks than
    // `hashWaiting` waiting for one are answered as busy, so that they never hold most workers.
    int hashThreads = int(std::max(1u, cores() / 2));
    int hashWaiting = std::max(4, workers / 4);

    // Wrong passwords, counted per user name and per address: the first `freeTries` are
    // answered at once, each further one after twice the delay of the one before (from
    // `firstDelayMs` up to `maxDelayMs`); `lockoutTries` of them lock the name or the address
    // out for `lockoutSeconds`. Failures older than that are forgotten.
    int freeTries = 5;
    int firstDelayMs = 500;
    int maxDelayMs = 8000;
    int lockoutTries = 10;
    int lockoutSeconds = 900;
};

} // namespace refserver
