#include "core/ForkedCall.h"

#include <QDebug>
#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Everything the child writes until it closes its end; nullopt past the deadline.
std::optional<QByteArray> readAll(int fd, const QDeadlineTimer& deadline)
{
    QByteArray bytes;
    char buffer[1 << 16];
    for (;;) {
        pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&watched, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        if (ready <= 0) {
            if (deadline.hasExpired())
                return std::nullopt;
            continue;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

} // namespace

std::optional<QByteArray> ForkedCall::run(const std::function<QByteArray()>& work, int timeoutMs)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(ends[0]);
        bool sent = false;
        try {
            sent = writeAll(ends[1], work());
        } catch (...) {
        }
        // No exit handlers or destructors of the parent's objects in the child.
        ::_exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    const std::optional<QByteArray> bytes = readAll(ends[0], QDeadlineTimer(timeoutMs));
    ::close(ends[0]);
    if (!bytes)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return bytes;
    if (WIFSIGNALED(status))
        qWarning() << "ForkedCall: the child ended on signal" << WTERMSIG(status);
    else
        qWarning() << "ForkedCall: the child ended with status" << WEXITSTATUS(status);
    return std::nullopt;
}
