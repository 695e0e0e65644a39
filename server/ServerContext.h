#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "ServerDb.h"
#include "ServerSettings.h"
#include "SignInThrottle.h"
#include "SmsDemoFile.h"
#include "SyncStore.h"
#include "VerificationCodes.h"

namespace refserver {

// What every part of one server shares: its data folder, clock, database, settings,
// accounts, synced rows, the demo's text file and verification codes.
class ServerContext {
public:
    explicit ServerContext(const ServerConfig& config);

    ServerSettings settings() const;
    void changeSettings(const std::function<void(ServerSettings&)>& change);

    // A path under the data folder.
    std::string path(std::string_view relative) const;
    std::string profilePicture(std::int64_t userId) const;
    // A record's picture: the shop's folder, then the table's name, "_", the identifier.
    std::string recordPicture(std::int64_t shopId, const std::string& table, std::int64_t recordId) const;

    ServerConfig config;
    ServerClock clock;
    ServerDb db;
    SignInThrottle throttle;
    Accounts accounts;
    SyncStore sync;
    SmsDemoFile smsDemo;
    VerificationCodes codes;

private:
    mutable std::mutex settingsMutex_;
    ServerSettings settings_;
};

} // namespace refserver
