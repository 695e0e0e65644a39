#include "support/KilledChild.h"

#include <csignal>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DB.h"

namespace {

qint64 rowWrites = 0;
qint64 killAt = 0;

void onRowWrite(void*, int, const char*, const char*, sqlite3_int64)
{
    if (++rowWrites >= killAt)
        ::kill(::getpid(), SIGKILL);
}

int watchConnection(sqlite3* conn, const char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(conn, onRowWrite, nullptr);
    return SQLITE_OK;
}

} // namespace

KilledChild::End KilledChild::run(qint64 killAtRowWrite, const std::function<void()>& work)
{
    DB::dispose();
    const pid_t child = ::fork();
    if (child < 0)
        return End::Failed;
    if (child == 0) {
        rowWrites = 0;
        killAt = killAtRowWrite;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
        work();
        // No exit handlers or destructors of the parent's objects in the child.
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return End::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return End::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? End::Finished : End::Failed;
}
