/*
 * Finds the installed PostgreSQL programs, sets up a cluster in a temporary folder and creates
 * databases in it over libpq. The constructor does the setup step by step and returns early when
 * one fails, leaving started_ false; newDatabase() turns that into a test failure. The destructor
 * stops the server before deleting its folder.
 */
#include "support/PgCluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The newest installed server's programs (Debian keeps them out of PATH).
std::string binDir()
{
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const fs::directory_entry& version : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(version.path() / "bin" / "initdb"))
            found.push_back(version.path() / "bin");
    // Versions are compared as numbers, since as text "9" would sort after "16".
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.empty() ? std::string() : found.back().string();
}

// Binding to port 0 makes the kernel pick a free port. The socket is closed before returning, so
// another process can take the port first; 0 means failure.
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

} // namespace

bool PgCluster::wanted()
{
    const char* engine = std::getenv("FENDREL_SERVER_ENGINE");
    return engine && std::string(engine) == "postgresql";
}

PgCluster& PgCluster::instance()
{
    // Built on the first call and destroyed at process exit, so a run that asks for no database
    // starts no cluster.
    static PgCluster cluster;
    return cluster;
}

PgCluster::PgCluster()
    : bin_(binDir())
{
    // mkdtemp writes the folder's real name over the X's in place, so it needs a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "fendrel-pg-XXXXXX").string();
    if (bin_.empty() || !mkdtemp(pattern.data()))
        return;
    dir_ = pattern;
    // The folder must belong to nobody before initdb runs as that user, or it could not create the
    // data directory inside.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            return;
        asOwner_ = "runuser -u nobody -- ";
    }
    if (!run("initdb", "-D " + dir_ + "/data -A trust -U postgres -E UTF8 --no-locale --no-sync > " + dir_ + "/initdb.log 2>&1"))
        return;
    // Test processes started at once may pick the same free port: the loser tries another.
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
        port_ = freePort();
        // -w waits for startup to finish, so the exit status tells whether this port worked. -k
        // puts the Unix socket in the cluster's own folder, and fsync can be off because the data
        // need not survive a crash.
        started_ = run("pg_ctl", "-D " + dir_ + "/data -l " + dir_ + "/server.log -w -o \"-p " + std::to_string(port_)
                                     + " -k " + dir_ + " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300"
                                       " -c client_connection_check_interval=100\" start > /dev/null 2>&1");
    }
}

PgCluster::~PgCluster()
{
    // An immediate stop skips the clean shutdown, which is enough for data about to be deleted.
    if (started_)
        run("pg_ctl", "-D " + dir_ + "/data -m immediate stop > /dev/null 2>&1");
    std::error_code error;
    if (!dir_.empty())
        fs::remove_all(dir_, error);
}

bool PgCluster::run(const std::string& program, const std::string& args) const
{
    // The line goes through a shell, which is what makes the redirections inside `args` work.
    return std::system((asOwner_ + bin_ + "/" + program + " " + args).c_str()) == 0;
}

std::string PgCluster::newDatabase()
{
    if (!started_) {
        ADD_FAILURE() << "no PostgreSQL cluster (initdb and pg_ctl of /usr/lib/postgresql/*/bin)";
        return {};
    }
    const std::string base = "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/";
    // The counter gives each call its own name, such as test_4242_1 and then test_4242_2.
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    PGconn* conn = PQconnectdb((base + "postgres").c_str());
    // PostgreSQL allows a locale that differs from the template's only when copying template0.
    PGresult* made = PQexec(conn, ("CREATE DATABASE " + name + " TEMPLATE template0 LC_COLLATE 'C' LC_CTYPE 'C'").c_str());
    const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
    // A failed connection ends up here too, as its query cannot succeed. The message must be read
    // before PQfinish frees the connection.
    if (!ok)
        ADD_FAILURE() << "CREATE DATABASE: " << PQerrorMessage(conn);
    PQclear(made);
    PQfinish(conn);
    return ok ? base + name : std::string();
}
