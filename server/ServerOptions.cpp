/*
 * Turns command-line arguments into ServerOptions, or into an error text and no value. One pass
 * reads the options; rules that span several of them wait until it is over, so their order does
 * not matter. When an option with one value is repeated, the last one counts.
 */
#include "ServerOptions.h"


#include "NetAddress.h"
#include "ServerDb.h"
#include "WholeNumber.h"

namespace refserver {

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    // `args` must not include the program name: its first element is already read as an option.
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--test-hooks") {
            options.config.testHooks = true;
            continue;
        }
        if (arg == "--sms-demo") {
            options.config.smsDemo = true;
            continue;
        }
        if (arg == "--add-message") {
            // Three values must follow: with --add-message at index 2 the last is at 5, so at
            // least 6 arguments are needed.
            if (i + 3 >= args.size()) {
                error = "--add-message needs a user name, a title and a text";
                return std::nullopt;
            }
            options.addMessage = Message{.userName = args[i + 1], .title = args[i + 2], .text = args[i + 3]};
            i += 3;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Taken whatever it looks like, even if it begins with dashes.
        const std::string& value = args[++i];
        if (arg == "--data") {
            options.config.dataDir = value;
        } else if (arg == "--database") {
            if (ServerDb::engineOf(value) != ServerDb::Engine::Postgres) {
                error = "--database takes a postgresql:// URI";
                return std::nullopt;
            }
            options.config.database = value;
        } else if (arg == "--pictures") {
            options.config.pictures = value;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            const std::optional<std::int64_t> port = WholeNumber::parse(value);
            if (!port || *port > 65535) {
                error = "--port takes a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = int(*port);
        } else if (arg == "--tls-cert") {
            options.config.tlsCert = value;
        } else if (arg == "--tls-key") {
            options.config.tlsKey = value;
        } else if (arg == "--make-certs") {
            options.makeCerts = value;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Making certificates needs neither a data folder nor the TLS pair, so it returns before those
    // checks.
    if (!options.makeCerts.empty())
        return options;
    if (options.config.dataDir.empty()) {
        error = "--data DIR is needed";
        return std::nullopt;
    }
    // True when exactly one is given; past this check the certificate alone tells whether TLS is
    // on.
    if (options.config.tlsCert.empty() != options.config.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    // Passwords travel in every request: in the clear only on this machine.
    if (options.config.tlsCert.empty() && !NetAddress::isLoopback(options.host)) {
        error = "without --tls-cert and --tls-key the host must be a loopback address";
        return std::nullopt;
    }
    return options;
}

const char* ServerOptions::usage()
{
    // Not derived from parse: an option added there must be added here too.
    return "usage: fendrel_server --data DIR [--database postgresql://…] [--pictures DIR] [--host 127.0.0.1] [--port 0] [--tls-cert FILE --tls-key FILE] "
           "[--test-hooks] [--sms-demo]\n"
           "       fendrel_server --make-certs DIR [--host HOST]\n"
           "       fendrel_server --data DIR --add-message USER TITLE TEXT\n";
}

} // namespace refserver
