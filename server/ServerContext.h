#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "PictureStore.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "ServerDb.h"
#include "ServerSettings.h"
#include "SignInThrottle.h"
#include "SmsDemoFile.h"
#include "SyncStore.h"
#include "VerificationCodes.h"

namespace refserver {

// What every part of one server shares: its data folder, clock, database, pictures, settings,
// accounts, synced rows, the demo's text file and verification codes.
class ServerContext {
public:
    explicit ServerContext(const ServerConfig& config);

    ServerSettings settings() const;
    void changeSettings(const std::function<void(ServerSettings&)>& change);

    // A path under the data folder.
    std::string path(std::string_view relative) const;

    ServerConfig config;
    ServerClock clock;
    ServerDb db;
    std::unique_ptr<PictureStore> pictures;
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
