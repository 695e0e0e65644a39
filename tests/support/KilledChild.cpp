/*
 * Forks the test process and kills the child by a counter it keeps itself. Both entry points go
 * through one helper, which sets the limit in the child and turns its wait status into an End. For
 * row writes, SQLite's update hook drives the counter; for steps, the work does so by calling what
 * it is handed.
 */
#include "support/KilledChild.h"

#include <csignal>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DB.h"

namespace {

qint64 rowWrites = 0;
qint64 killAt = 0;

void count(qint64& counter)
{
    // Counts first, then compares: with a limit of 3, two calls return and the third kills. A
    // limit of 0 or 1 kills at the first.
    if (++counter >= killAt)
        ::kill(::getpid(), SIGKILL);
}

void onRowWrite(void*, int, const char*, const char*, sqlite3_int64)
{
    count(rowWrites);
}

int watchConnection(sqlite3* conn, const char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(conn, onRowWrite, nullptr);
    return SQLITE_OK;
}

KilledChild::End forked(qint64 killAtCount, const std::function<void()>& child)
{
    DB::dispose();
    const pid_t pid = ::fork();
    if (pid < 0)
        return KilledChild::End::Failed;
    if (pid == 0) {
        killAt = killAtCount;
        child();
        // No exit handlers or destructors of the parent's objects in the child.
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return KilledChild::End::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return KilledChild::End::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KilledChild::End::Finished : KilledChild::End::Failed;
}

} // namespace

KilledChild::End KilledChild::run(qint64 killAtRowWrite, const std::function<void()>& work)
{
    return forked(killAtRowWrite, [&] {
        rowWrites = 0;
        // Must precede the work, as SQLite runs an auto extension only on connections opened after
        // it.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
        work();
    });
}

KilledChild::End KilledChild::runSteps(qint64 killAtStep, const std::function<void(const Step& step)>& work)
{
    return forked(killAtStep, [&] {
        qint64 steps = 0;
        work([&steps] { count(steps); });
    });
}
