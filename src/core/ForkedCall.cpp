#include "core/ForkedCall.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Reading { Ended, Expired, TooLong, Broken };

// Everything the child writes until it closes its end, as long as it keeps within the
// deadline and `cap` (0: none).
Reading readAll(int fd, const QDeadlineTimer& deadline, qint64 cap, QByteArray& bytes)
{
    char buffer[1 << 16];
    for (;;) {
        pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&watched, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        if (ready < 0 && errno != EINTR)
            return Reading::Broken;
        if (ready <= 0) {
            if (deadline.hasExpired())
                return Reading::Expired;
            continue;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Reading::Broken;
        if (n == 0)
            return Reading::Ended;
        if (cap > 0 && bytes.size() + n > cap)
            return Reading::TooLong;
        bytes.append(buffer, n);
    }
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit value{.rlim_cur = soft, .rlim_max = hard};
    ::setrlimit(resource, &value);
}

// Runs in the child between fork and exec: only calls that take no lock and allocate
// nothing, since a lock another thread held at the fork stays held here for ever.
[[noreturn]] void becomeProgram(char* const* argv, int out, pid_t parent, const ForkedCall::Limits& limits)
{
    // Killed when the thread that started it ends, the whole process with it. A parent
    // gone before this line is seen by the check after it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
    if (out == STDOUT_FILENO ? ::fcntl(out, F_SETFD, 0) != 0 : ::dup2(out, STDOUT_FILENO) < 0)
        ::_exit(127);
    // The database, sockets and files of the parent stay out of reach of the work.
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    if (ForkedCall::limitsMemory && limits.memoryBytes > 0)
        limit(RLIMIT_AS, rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes));
    // SIGXCPU at the limit, SIGKILL a second later if it is caught.
    if (limits.cpuSeconds > 0)
        limit(RLIMIT_CPU, rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1);
    // A crash on a bad file leaves no core file behind.
    limit(RLIMIT_CORE, 0, 0);
    ::execv(argv[0], argv);
    ::_exit(127);
}

ForkedCall::End endOf(int status, bool killed)
{
    if (killed)
        return ForkedCall::End::OverLimit;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return ForkedCall::End::Replied;
    // The kernel stops a child at its processor time limit, or a system short of memory
    // kills its largest process: both are the work outgrowing its bounds.
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        return ForkedCall::End::OverLimit;
    return ForkedCall::End::Failed;
}

} // namespace

ForkedCall::Result ForkedCall::run(const QString& program, const QStringList& arguments, const Limits& limits)
{
    // Everything the child needs is made before the fork.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {};
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {};
    }
    if (child == 0)
        becomeProgram(argv.data(), ends[1], parent, limits);
    ::close(ends[1]);
    Result result;
    const QDeadlineTimer deadline = limits.timeoutMs > 0 ? QDeadlineTimer(limits.timeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    const Reading reading = readAll(ends[0], deadline, limits.replyBytes, result.reply);
    ::close(ends[0]);
    const bool killed = reading == Reading::Expired || reading == Reading::TooLong;
    if (reading != Reading::Ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.end = reading == Reading::Broken ? End::Failed : endOf(status, killed);
    if (result.end != End::Replied) {
        result.reply.clear();
        if (WIFSIGNALED(status))
            qWarning() << "ForkedCall:" << program << "ended on signal" << WTERMSIG(status);
        else
            qWarning() << "ForkedCall:" << program << "ended with status" << WEXITSTATUS(status);
    }
    return result;
}
