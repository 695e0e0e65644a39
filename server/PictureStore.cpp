#include "PictureStore.h"

#include <chrono>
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

FolderPictures::FolderPictures(std::string root, bool alone)
    : root_(std::move(root))
{
    removeLeftovers(alone);
}

void FolderPictures::removeLeftovers(bool alone) const
{
    namespace fs = std::filesystem;
    // A picture is written in well under this; another server's write is never so old.
    constexpr auto kWriting = std::chrono::minutes(10);
    const auto before = fs::file_time_type::clock::now() - kWriting;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        std::error_code unread;
        if (it->is_regular_file(unread) && it->path().extension() == Pictures::partExtension
            && (alone || it->last_write_time(unread) < before))
            fs::remove(it->path(), unread);
    }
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
