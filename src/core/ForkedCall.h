#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a helper program in a child process and hands back what it writes on its standard
// output, so that work which may abort, crash or run away (a third-party parser on a file
// from outside) can only end the child. The child is forked and at once replaced by the
// program: nothing runs between the two that could wait on a lock another thread of this
// process held at the fork. It keeps none of this process's files open, runs within its
// limits, and dies with the thread that started it.
class ForkedCall {
public:
    // Each 0: no limit.
    struct Limits {
        qint64 memoryBytes = 0;     // the child's address space
        int cpuSeconds = 0;         // the child's processor time
        int timeoutMs = 0;          // from the start to the end of the reply
        qint64 replyBytes = 0;      // the most taken from the child
    };

    enum class End {
        Replied,    // the child ended with status 0; its reply is whole
        Failed,     // it did not start, crashed or ended with another status
        OverLimit,  // it was stopped at a limit of time, processor time or reply size
    };

    struct Result {
        End end = End::Failed;
        QByteArray reply;       // empty unless Replied
    };

    // Whether memoryBytes is applied. The address sanitizer reserves terabytes of address space
    // at start, so a child built with it runs without that limit (GCC names the sanitizer
    // __SANITIZE_ADDRESS__, Clang answers __has_feature).
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool limitsMemory = false;
#elif defined(__has_feature)
    static constexpr bool limitsMemory = !__has_feature(address_sanitizer);
#else
    static constexpr bool limitsMemory = true;
#endif

    // Blocks the calling thread until the child ends.
    static Result run(const QString& program, const QStringList& arguments, const Limits& limits);
};
