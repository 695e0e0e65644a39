#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

// Runs work in a forked child process and hands its bytes back through a pipe, so that
// work which may abort, crash or run away (a third-party parser on a file from outside)
// can only end the child. The child has the calling thread alone and leaves with _exit:
// the work must not wait on other threads or touch the parent's connections.
class ForkedCall {
public:
    // The bytes the work gave; nullopt when the child did not end normally, or was still
    // running after `timeoutMs` (then it is killed).
    static std::optional<QByteArray> run(const std::function<QByteArray()>& work, int timeoutMs);
};
