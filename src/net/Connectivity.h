#pragma once

#include <QObject>

#include <functional>

// Whether the maker's server can be reached: the platform's network state first, then a
// TCP connection to the server host (port 80, or the port the server setting names).
class Connectivity {
public:
    static constexpr int connectTimeout = 5000;

    // `done` runs once on this thread, unless `context` is given and destroyed first.
    static void isReachable(QObject* context, std::function<void(bool)> done);
    // Milliseconds the check took when it said yes, else -1.
    static void ping(QObject* context, std::function<void(qint64)> done);
};
