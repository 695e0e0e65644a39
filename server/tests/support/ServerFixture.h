#pragma once

#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActionReply.h"
#include "FendrelServer.h"
#include "support/ServerThread.h"

// A reference server in process on a free loopback port, with its test hooks, over a
// temporary data folder (and, with FENDREL_SERVER_ENGINE=postgresql, a database of its own in
// a throwaway cluster); requests go through a plain HTTP client as the app's would.
class ServerFixture : public ::testing::Test {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Reply {
        int status = 0;   // 0: no reply at all
        std::string body;
        std::string contentType;
        refserver::Json json() const;
    };

    struct Account {
        std::string userName;
        std::string password;
        std::string shopCode;
        std::string token;
    };

    static inline const std::string loginPath = "/app/velmora/login/action.php";
    static inline const std::string actionsPath = "/app/velmora/actions.php";

    // A JPEG of `size` bytes (its markers around filler) and the Base64 the app sends.
    static std::string jpeg(size_t size);
    static std::string base64(const std::string& bytes);

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server of this test again on the same data folder, as after a restart.
    void restart(bool testHooks = true);
    // Another server on this test's PostgreSQL database, sharing its pictures; nothing on SQLite,
    // whose file one server holds.
    std::unique_ptr<ServerThread> serverBeside();
    // The server's configuration before it starts; a test file sets its own limits here.
    virtual void configure(refserver::ServerConfig&) {}

    Reply post(const std::string& path, const Fields& fields);
    Reply post(int port, const std::string& path, const Fields& fields);
    Reply action(const std::string& path, const std::string& name, const Fields& fields);
    // An action of a signed-in user as the app sends most: the common fields, `action`, the
    // user's `username` and `password`, then `extra`.
    Reply ask(const std::string& path, const std::string& name, const Account& account, const Fields& extra = {});
    // A GET of the path of a link this server gave, or of a path (a public page).
    Reply open(const std::string& link);
    // The common fields of every request of the app, then `extra`.
    static Fields common(const Account& account, const Fields& extra = {});

    // The sync's upload of a batch (a JSON array text) and one download page.
    Reply upload(const Account& account, const std::string& batch);
    Reply download(const Account& account, const std::string& lastSyncDate, int part);

    // An owner signed up and signed in (one session), ready to send requests.
    Account owner(const std::string& userName, const std::string& storeName = "فروشگاه آزمون");
    // An owner whose stored number is `mobile`, verified or not.
    Account ownerWith(const std::string& userName, const std::string& mobile, bool verified = false);
    Account staff(const Account& owner, const std::string& userName, const std::string& permitions = "{}");

    refserver::TestHooks& hooks() { return *server_->server().hooks(); }
    refserver::ServerContext& context() { return server_->server().context(); }
    const std::string& dataDir() const { return dataDir_; }
    // The PostgreSQL database's URI; empty on SQLite.
    const std::string& database() const { return database_; }
    int port() const { return server_->port(); }

private:
    void start(bool testHooks);
    Account signedIn(const refserver::Accounts::NewOwner& owner, bool mobileValid);

    std::string dataDir_;
    std::string database_;   // empty: the data folder's SQLite file
    std::unique_ptr<ServerThread> server_;
};
