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
    // Workers that the requests of one client address may hold at once; its further requests
    // wait their turn, so that one address never holds them all. Behind a proxy every device
    // has the proxy's address: raise it to `workers` there.
    int addressWorkers = std::max(4, workers / 4);
    // Requests whose headers have arrived and that wait for a worker; one more is answered 503.
    int queue = 256;
    // Open connections, idle ones included, and those of one client address (far above what the
    // devices of one shop open): one more of an address past its share is closed at once. While
    // every one is taken, a new connection takes the place of the one furthest behind the least
    // rate of the address holding the most, if that holds more than the newcomer's; else it is closed.
    int connections = 512;
    int addressConnections = connections / 4;
    // From a request's first byte to the end of its headers.
    int headerSeconds = 10;
    // From a request's first byte to the end of its body: the app's own sync time-out.
    int requestSeconds = 60;
    // A body of which nothing arrives for `readSeconds` (while there is room to read it), or a
    // reply's write that moves nothing for `writeSeconds`, ends the connection.
    int readSeconds = 5;
    int writeSeconds = 10;
    // Bytes a second at which a request's head and body arrive at least, after a grace of
    // `readSeconds` (the time its body waits for room aside): a client that sends a byte now and
    // then is cut long before its time is up. A slow line sends hundreds of times as much.
    int leastRate = 500;
    // An idle connection waits this long for its next request, and serves at most so many.
    int keepAliveSeconds = 5;
    int keepAliveRequests = 100;
    // A sync batch with ten of the largest pictures fits.
    size_t maxBody = 32 * 1024 * 1024;
    // Bytes read ahead of the answers: a request's body is read whole before a worker takes it (a
    // slow one holds no worker). Past `addressReadAhead`, a client address's bodies wait but for its
    // one furthest along. Past `readAhead` over all connections, an address that holds an even share
    // of it (among the addresses sending bodies) waits too, but for the body furthest along of all;
    // an address below its share reads on up to it, so that others' refilled bodies do not stop its
    // own. The whole is therefore not `readAhead` but up to about twice it (what was read before the
    // cap, then every address filling its share), beside that one body and bodies of at most 64 KiB,
    // which never wait.
    size_t readAhead = 8 * maxBody;
    size_t addressReadAhead = readAhead / 4;
    // Bytes of replies kept until their clients read them, over all connections and of one client
    // address: a worker that has waited a moment for its client to read leaves the rest of the reply
    // to be written as it reads (one reply a connection), and holds no worker. Past half its share an
    // address's further requests wait for its replies to be read (past half the whole cap, those of
    // any address keeping one), and past either the reply whose client is furthest behind goes (of the
    // address, or of the address keeping the most).
    size_t unsentReplies = 8 * maxBody;
    size_t addressUnsentReplies = unsentReplies / 4;
    // An upload batch: rows (the app sends 200 at most), values of one row, nested ones too
    // (its widest table has about 50 columns), and how deep JSON from a client may nest (the
    // app's rows are objects in an array: two deep).
    size_t batchRows = 10000;
    size_t rowValues = 256;
    size_t jsonDepth = 16;
    // Bytes of the rows of one download page, beside its rows (the settings' page size): a
    // download's memory stays within a few times this, whatever the shop stored. A row larger
    // than this comes alone on its page.
    size_t pageBytes = 4 * 1024 * 1024;
    // Bytes of what rows are found by: a record's identifier, a setting's key, a reference to
    // another record. The app's are numbers and short names.
    size_t keyBytes = 256;
    // Characters of an account's texts (names, passwords, phone, note, device model): the
    // app's fields take 100.
    size_t textChars = 1000;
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
