#include "support/KilledParent.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first child of `parent` once it runs a program of its own (it has executed it), so
// that whatever the child set up before is in place; 0 when none came in time.
pid_t startedChild(pid_t parent, const QDeadlineTimer& deadline)
{
    const QString ours = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(parent));
    while (!deadline.hasExpired()) {
        if (children.open(QIODevice::ReadOnly)) {
            const pid_t child = children.readAll().trimmed().split(' ').value(0).toInt();
            children.close();
            const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).symLinkTarget();
            if (child > 0 && !program.isEmpty() && program != ours)
                return child;
        }
        QThread::msleep(5);
    }
    return 0;
}

// How `child` ended within the deadline: its signal, 0 on an exit, -1 when it did not end.
int endOf(pid_t child, const QDeadlineTimer& deadline)
{
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QThread::msleep(5);
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

int KilledParent::childsEnd(const std::function<void()>& work, int graceMs)
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t parent = ::fork();
    if (parent == 0) {
        work();
        // No exit handlers or destructors of the test process's objects here.
        ::_exit(0);
    }
    const pid_t child = parent > 0 ? startedChild(parent, QDeadlineTimer(10000)) : 0;
    if (parent > 0) {
        ::kill(parent, SIGKILL);
        ::waitpid(parent, nullptr, 0);
    }
    const int end = child > 0 ? endOf(child, QDeadlineTimer(graceMs)) : -1;
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    return end;
}
