#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "ServerDb.h"
#include "ServerSettings.h"

namespace refserver {

// What every part of one server shares: its data folder, clock, database, settings and accounts.
class ServerContext {
public:
    explicit ServerContext(const ServerConfig& config);

    // A path under the data folder.
    std::string path(std::string_view relative) const;
    std::string profilePicture(std::int64_t userId) const;

    ServerConfig config;
    ServerClock clock;
    ServerDb db;
    ServerSettings settings;
    Accounts accounts;
};

} // namespace refserver
