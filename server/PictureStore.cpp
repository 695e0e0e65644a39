#include "PictureStore.h"

#include <filesystem>
#include <utility>

#include "Pictures.h"

namespace refserver {

std::string PictureStore::profile(std::int64_t userId)
{
    return "profiles/" + std::to_string(userId) + ".jpg";
}

std::string PictureStore::record(std::int64_t shopId, const std::string& table, std::int64_t recordId)
{
    return "pictures/" + std::to_string(shopId) + "/" + table + "_" + std::to_string(recordId) + ".jpg";
}

FolderPictures::FolderPictures(std::string root)
    : root_(std::move(root))
{
}

std::string FolderPictures::path(const std::string& name) const
{
    return (std::filesystem::path(root_) / name).string();
}

bool FolderPictures::put(const std::string& name, const std::string& bytes)
{
    return Pictures::write(path(name), bytes);
}

std::optional<std::string> FolderPictures::get(const std::string& name) const
{
    return Pictures::read(path(name));
}

bool FolderPictures::remove(const std::string& name)
{
    std::error_code error;
    std::filesystem::remove(path(name), error);
    return !error;
}

} // namespace refserver
