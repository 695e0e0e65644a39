#include "ServerContext.h"

#include <filesystem>

namespace refserver {

namespace {

std::string database(const ServerConfig& config)
{
    std::filesystem::create_directories(config.dataDir);
    if (!config.database.empty())
        return config.database;
    return (std::filesystem::path(config.dataDir) / "server.sqlite").string();
}

std::string pictureRoot(const ServerConfig& config)
{
    return config.pictures.empty() ? config.dataDir : config.pictures;
}

} // namespace

ServerContext::ServerContext(const ServerConfig& config)
    : config(config)
    , db(database(config))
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
    return (std::filesystem::path(pictureRoot(config)) / "profiles" / (std::to_string(userId) + ".jpg")).string();
}

std::string ServerContext::recordPicture(std::int64_t shopId, const std::string& table, std::int64_t recordId) const
{
    return (std::filesystem::path(pictureRoot(config)) / "pictures" / std::to_string(shopId)
            / (table + "_" + std::to_string(recordId) + ".jpg"))
        .string();
}

} // namespace refserver
