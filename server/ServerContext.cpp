#include "ServerContext.h"

#include <filesystem>

namespace refserver {

namespace {

std::string databasePath(const ServerConfig& config)
{
    std::filesystem::create_directories(config.dataDir);
    return (std::filesystem::path(config.dataDir) / "server.sqlite").string();
}

} // namespace

ServerContext::ServerContext(const ServerConfig& config)
    : config(config)
    , db(databasePath(config))
    , throttle(this->config.limits, clock)
    , accounts(db, clock, config.passwordIterations, config.limits)
    , sync(db, clock)
    , smsDemo(config.smsDemo ? path(SmsDemoFile::fileName) : std::string())
    , codes(db, clock, config.testHooks, smsDemo)
{
}

ServerSettings ServerContext::settings() const
{
    const std::lock_guard lock(settingsMutex_);
    return settings_;
}

void ServerContext::changeSettings(const std::function<void(ServerSettings&)>& change)
{
    const std::lock_guard lock(settingsMutex_);
    change(settings_);
}

std::string ServerContext::path(std::string_view relative) const
{
    return (std::filesystem::path(config.dataDir) / relative).string();
}

std::string ServerContext::profilePicture(std::int64_t userId) const
{
    return path("profiles/" + std::to_string(userId) + ".jpg");
}

std::string ServerContext::recordPicture(std::int64_t shopId, const std::string& table, std::int64_t recordId) const
{
    return path("pictures/" + std::to_string(shopId) + "/" + table + "_" + std::to_string(recordId) + ".jpg");
}

} // namespace refserver
