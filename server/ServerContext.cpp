/*
 * Builds one server's shared parts in the order the header declares them, and guards the settings
 * with a mutex. The order matters: the database must exist before the stores that take it.
 */
#include "ServerContext.h"

#include <filesystem>

namespace refserver {

namespace {

// Creates the data folder first, with PostgreSQL too; SQLite would create its file but not the
// folder.
std::string database(const ServerConfig& config)
{
    std::filesystem::create_directories(config.dataDir);
    if (!config.database.empty())
        return config.database;
    return (std::filesystem::path(config.dataDir) / "server.sqlite").string();
}

} // namespace

ServerContext::ServerContext(const ServerConfig& config)
    : config(config)
    , db(database(config))
    , pictures(std::make_unique<FolderPictures>(config.pictures.empty() ? config.dataDir : config.pictures,
                                                config.database.empty()))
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
    // Held while `change` runs, so `change` must not call settings() or changeSettings() here: the
    // mutex is not recursive.
    const std::lock_guard lock(settingsMutex_);
    change(settings_);
}

std::string ServerContext::path(std::string_view relative) const
{
    return (std::filesystem::path(config.dataDir) / relative).string();
}

} // namespace refserver
