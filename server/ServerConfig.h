#pragma once

#include <string>

#include "Secrets.h"
#include "ServerLimits.h"

namespace refserver {

// How one server instance runs (from the command line, or set by a test).
struct ServerConfig {
    std::string dataDir;
    // Empty: the SQLite file `server.sqlite` of the data folder. A `postgresql://` URI: that
    // database, which several servers may share.
    std::string database;
    // Where pictures are kept (`profiles/`, `pictures/`); empty: the data folder. Servers that
    // share a database share this folder too.
    std::string pictures;
    bool testHooks = false;
    // No gateway: new shops get SMS credit, templates are approved and texts delivered at once,
    // and every text (verification codes too) goes to <data>/sms-outbox.txt.
    bool smsDemo = false;
    int passwordIterations = Secrets::defaultIterations;
    // Both set: the server speaks TLS with this certificate chain and key (PEM files).
    std::string tlsCert;
    std::string tlsKey;
    ServerLimits limits;
};

} // namespace refserver
