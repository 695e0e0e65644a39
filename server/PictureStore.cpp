#include "PictureStore.h"

#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

#include "Pictures.h"

namespace refserver {

namespace {

std::string pathUnder(const std::string& root, const std::string& name)
{
    return (std::filesystem::path(root) / name).string();
}

class FolderBatch final : public PictureBatch {
public:
    explicit FolderBatch(std::string root)
        : root_(std::move(root))
    {
    }

    ~FolderBatch() override
    {
        giveBack();
        std::error_code error;
        for (const Staged& staged : staged_)
            if (!staged.temporary.empty())
                std::filesystem::remove(staged.temporary, error);
    }

    std::optional<size_t> stage(const std::string& name, const std::string& bytes) override
    {
        std::string path = pathUnder(root_, name);
        std::optional<std::string> temporary = Pictures::writeBeside(path, bytes);
        if (!temporary)
            return std::nullopt;
        staged_.push_back({.path = std::move(path), .temporary = std::move(*temporary)});
        return staged_.size() - 1;
    }

    bool place(size_t index) override
    {
        Staged& staged = staged_.at(index);
        if (staged.temporary.empty())
            return false;
        const std::optional<std::string> aside = keepAside(staged.path);
        if (!aside)
            return false;
        std::error_code error;
        std::filesystem::rename(staged.temporary, staged.path, error);
        if (error) {
            if (!aside->empty())
                std::filesystem::remove(*aside, error);
            return false;
        }
        placed_.push_back({.staged = index, .aside = *aside});
        staged.temporary.clear();
        return true;
    }

    void giveBack() override
    {
        namespace fs = std::filesystem;
        // The last placed first: a name placed twice ends with the picture it had before the batch.
        for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
            Staged& staged = staged_[placed->staged];
            std::error_code error;
            // The batch's picture goes back aside, where the next run places it again.
            staged.temporary = Pictures::temporaryBeside(staged.path);
            fs::rename(staged.path, staged.temporary, error);
            if (error) {
                staged.temporary.clear();
                fs::remove(staged.path, error);
            }
            if (!placed->aside.empty())
                fs::rename(placed->aside, staged.path, error);
        }
        placed_.clear();
    }

    void keep() override
    {
        std::error_code error;
        for (const Placed& placed : placed_)
            if (!placed.aside.empty())
                std::filesystem::remove(placed.aside, error);
        placed_.clear();
    }

private:
    struct Staged {
        std::string path;
        std::string temporary;   // empty while placed (or lost)
    };
    struct Placed {
        size_t staged;
        std::string aside;   // the picture it had; empty when it had none
    };

    // The picture at `path` under a temporary name too, "" when there is none; nothing when it
    // cannot be kept. Linked, so that the name keeps its picture until the new one replaces it.
    static std::optional<std::string> keepAside(const std::string& path)
    {
        namespace fs = std::filesystem;
        const std::string aside = Pictures::temporaryBeside(path);
        std::error_code error;
        fs::create_hard_link(path, aside, error);
        if (error == std::errc::no_such_file_or_directory)
            return std::string();
        if (!error) {
            // A link keeps the picture's age; dated now, another server starting on the folder
            // takes it for a write under way, not a leftover.
            fs::last_write_time(aside, fs::file_time_type::clock::now(), error);
            return aside;
        }
        // A folder that takes no hard links.
        error.clear();
        if (fs::copy_file(path, aside, error))
            return aside;
        fs::remove(aside, error);
        return std::nullopt;
    }

    const std::string root_;
    std::vector<Staged> staged_;
    std::vector<Placed> placed_;
};

} // namespace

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
    return pathUnder(root_, name);
}

bool FolderPictures::put(const std::string& name, const std::string& bytes)
{
    return Pictures::write(path(name), bytes);
}

std::optional<std::string> FolderPictures::get(const std::string& name) const
{
    return Pictures::read(path(name));
}

std::unique_ptr<PictureBatch> FolderPictures::batch()
{
    return std::make_unique<FolderBatch>(root_);
}

bool FolderPictures::remove(const std::string& name)
{
    std::error_code error;
    std::filesystem::remove(path(name), error);
    return !error;
}

} // namespace refserver
