/*
 * Checks which command lines the server accepts and what the accepted ones set. Parsing returns an
 * empty optional and fills an error text on refusal, and the two must agree. A table covers the
 * decision to run, then a few parsed results are read for values and defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerOptions.h"

using refserver::ServerOptions;

TEST(ServerOptions, CommandLinesThatRunAndThatDoNot)
{
    struct Case {
        std::vector<std::string> args;
        bool runs;
    };
    const Case cases[] = {
        {{"--data", "/d"}, true},
        {{"--data", "/d", "--port", "8080", "--test-hooks"}, true},
        {{"--data", "/d", "--sms-demo"}, true},
        {{"--data", "/d", "--host", "localhost"}, true},
        {{"--data", "/d", "--host", "::1"}, true},
        {{"--data", "/d", "--host", "0.0.0.0", "--tls-cert", "c.pem", "--tls-key", "k.pem"}, true},
        {{"--make-certs", "/certs"}, true},
        {{"--data", "/d", "--add-message", "user_name", "title", "text"}, true},
        {{"--data", "/d", "--database", "postgresql://fendrel@db.local/fendrel", "--pictures", "/shared"}, true},
        {{"--data", "/d", "--database", "/d/other.sqlite"}, false},   // the SQLite file is the data folder's
        {{"--data", "/d", "--add-message", "user_name", "title"}, false},
        {{}, false},                                          // no data folder
        {{"--data", "/d", "--host", "0.0.0.0"}, false},       // passwords in the clear off this machine
        {{"--data", "/d", "--host", "192.168.1.5"}, false},
        {{"--data", "/d", "--tls-cert", "c.pem"}, false},     // a certificate without its key
        {{"--data", "/d", "--port", "70000"}, false},
        {{"--data", "/d", "--port", "80x"}, false},
        {{"--data"}, false},
        {{"--data", "/d", "--verbose"}, false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier refusal's text cannot leak into the check that an
        // accepted line leaves it empty.
        std::string error;
        const auto options = ServerOptions::parse(c.args, error);
        EXPECT_EQ(options.has_value(), c.runs) << (c.args.empty() ? "(none)" : c.args.back()) << ' ' << error;
        EXPECT_EQ(error.empty(), c.runs);
    }
    std::string error;
    const auto options = ServerOptions::parse({"--data", "/d", "--port", "8080", "--test-hooks"}, error);
    EXPECT_EQ(options->config.dataDir, "/d");
    // No host was given, so the default is this machine only.
    EXPECT_EQ(options->host, "127.0.0.1");
    EXPECT_EQ(options->port, 8080);
    EXPECT_TRUE(options->config.testHooks);
    EXPECT_FALSE(options->config.smsDemo);
    EXPECT_TRUE(ServerOptions::parse({"--data", "/d", "--sms-demo"}, error)->config.smsDemo);
    EXPECT_TRUE(options->config.database.empty());
    const auto shared = ServerOptions::parse({"--data", "/d", "--database", "postgres://h/db", "--pictures", "/p"}, error);
    EXPECT_EQ(shared->config.database, "postgres://h/db");
    EXPECT_EQ(shared->config.pictures, "/p");
}
