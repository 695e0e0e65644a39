/*
 * Parses the command line and then does one of three jobs: writes certificates, leaves a message
 * for a user, or serves until it is stopped. Each job returns the exit code: 0 for success, 1 for
 * failure, while unusable options give 2 along with the usage text. Exceptions from a job are
 * caught in main and also end as 1. Serving depends on an order: directory lock, signal mask,
 * server, bound port, waiting thread, then the blocking listen.
 */
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <thread>
#include <vector>

#include "DataDirLock.h"
#include "FendrelServer.h"
#include "LocalCertificates.h"
#include "NetAddress.h"
#include "RequestLog.h"
#include "ServerOptions.h"

using namespace refserver;

namespace {

int makeCertificates(const ServerOptions& options)
{
    std::vector<std::string> hosts;
    // Loopback and the two wildcard addresses are not passed on as extra hosts, so hosts stays
    // empty for them.
    if (!NetAddress::isLoopback(options.host) && options.host != "0.0.0.0" && options.host != "::")
        hosts.push_back(options.host);
    std::string error;
    if (!LocalCertificates::make(options.makeCerts, hosts, error)) {
        std::cerr << "fendrel_server: " << error << '\n';
        return 1;
    }
    std::cout << "Certificates written to " << options.makeCerts << " (trust ca.pem through FENDREL_EXTRA_CA)\n";
    return 0;
}

int addMessage(const ServerOptions& options)
{
    FendrelServer server(options.config);
    // Held to the end of the function, so the lookup and the add that uses its id happen under one
    // lock.
    const auto lock = server.context().db.lock();
    const std::optional<UserRecord> user = server.context().accounts.user(options.addMessage->userName);
    if (!user) {
        std::cerr << "fendrel_server: no user " << options.addMessage->userName << '\n';
        return 1;
    }
    server.messages().add(user->id, options.addMessage->title, options.addMessage->text);
    return 0;
}

int serve(const ServerOptions& options)
{
    // Declared before the server, so it is destroyed after it and the directory stays held while
    // the server shuts down.
    DataDirLock lock(options.config.dataDir, ServerDb::engineOf(options.config.database) == ServerDb::Engine::Sqlite);
    if (!lock.isHeld()) {
        std::cerr << "fendrel_server: another server uses " << options.config.dataDir << '\n';
        return 1;
    }
    // SIGTERM and SIGINT go to one waiting thread, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Threads inherit the mask of the thread that starts them, so this must come before any are
    // created. A thread with SIGTERM unblocked could take it, and its default action would end the
    // process without stop().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    FendrelServer server(options.config);
    const int port = server.bind(options.host, options.port);
    if (port == 0 || !lock.writePort(port)) {
        std::cerr << "fendrel_server: cannot listen on " << options.host << ':' << options.port << '\n';
        return 1;
    }
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    });
    RequestLog::note("listening on " + options.host + ':' + std::to_string(port));
    const bool served = server.listen();
    // Ending for another reason than a signal: release the waiter.
    kill(getpid(), SIGTERM);
    // Destroying a joinable std::thread terminates the process, so the join cannot be skipped. If
    // a signal had already woken the waiter, the extra SIGTERM just stays pending, as it is
    // blocked here too.
    waiter.join();
    RequestLog::note("stopped");
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "fendrel_server: " << error << '\n' << ServerOptions::usage();
        return 2;
    }
    try {
        if (!options->makeCerts.empty())
            return makeCertificates(*options);
        return options->addMessage ? addMessage(*options) : serve(*options);
    } catch (const std::exception& failure) {
        std::cerr << "fendrel_server: " << failure.what() << '\n';
        return 1;
    }
}
