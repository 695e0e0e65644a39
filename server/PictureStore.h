#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace refserver {

// The pictures of one upload batch, which take their names with the batch's rows: each is
// written whole beforehand where no reader sees it, given its name as its row is taken (under
// the batch's hold on the shop's rows, so that a later batch's picture is placed after it) and
// kept only when the batch commits. A batch ended without keep() gives every name it placed
// the picture it had before, and removes what it wrote.
class PictureBatch {
public:
    virtual ~PictureBatch() = default;

    // The picture written aside, by the number place() takes; nothing when it cannot be.
    virtual std::optional<size_t> stage(const std::string& name, const std::string& bytes) = 0;
    // Gives a staged picture its name; false, the name keeping its picture, when it cannot.
    virtual bool place(size_t staged) = 0;
    // The batch's transaction did not commit and is run again: every name placed gets the
    // picture it had before, and every picture written aside can be placed again.
    virtual void giveBack() = 0;
    // The batch has committed: the pictures its own replaced go.
    virtual void keep() = 0;
};

// Where the pictures are kept, by name: a folder of this machine by default. Servers that share
// a database share their pictures, through a folder they all reach or a store of another kind.
class PictureStore {
public:
    virtual ~PictureStore() = default;

    // Replaces the picture whole: readers never see half of one.
    virtual bool put(const std::string& name, const std::string& bytes) = 0;
    virtual std::optional<std::string> get(const std::string& name) const = 0;
    // True when the picture is gone (or never was).
    virtual bool remove(const std::string& name) = 0;
    virtual std::unique_ptr<PictureBatch> batch() = 0;

    // A user's profile picture.
    static std::string profile(std::int64_t userId);
    // A record's picture: the shop's folder, then the table's name, "_", the identifier.
    static std::string record(std::int64_t shopId, const std::string& table, std::int64_t recordId);
};

// The pictures as files under one folder. A picture is written under a temporary name, then
// renamed; a batch keeps the picture it replaces under another until it commits. A write cut off
// (the server killed) leaves such a file, removed at start.
// `alone`: no other server writes there, so every temporary file found is such a leftover;
// else only those too old to be another server's write under way.
class FolderPictures : public PictureStore {
public:
    FolderPictures(std::string root, bool alone);

    bool put(const std::string& name, const std::string& bytes) override;
    std::optional<std::string> get(const std::string& name) const override;
    bool remove(const std::string& name) override;
    std::unique_ptr<PictureBatch> batch() override;

private:
    std::string path(const std::string& name) const;
    void removeLeftovers(bool alone) const;

    std::string root_;
};

} // namespace refserver
