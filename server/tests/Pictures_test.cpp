/*
 * Checks how uploaded pictures are decoded and how they reach the picture folder. Decoding is
 * tested on its own with text and size limits. The folder tests follow a batch, which stages
 * pictures under temporary names, places them over the old ones, and undoes the placing when it is
 * destroyed without being kept. They also check which temporary files a starting server clears
 * away.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "PictureStore.h"
#include "Pictures.h"
#include "support/PgCluster.h"
#include "support/ServerFixture.h"

using refserver::Pictures;

TEST(Pictures, Base64IsReadStrictly)
{
    struct Case {
        const char* text;
        const char* decoded;   // null: refused
    };
    // Five bytes take eight characters with one "=", so "aGVsbG8" without it is refused although
    // its content could be worked out. Blanks, line breaks, the URL alphabet's "-", padding in the
    // middle and empty text are refused too.
    const Case cases[] = {
        {"aGVsbG8=", "hello"}, {"aGk=", "hi"},   {"aGlp", "hii"},
        {"aGVsbG8", nullptr},  {"aGVs bG8=", nullptr}, {"aGVs\nbG8=", nullptr},
        {"aGVsbG8-", nullptr}, {"a=Vs", nullptr},  {"", nullptr}, {"====", nullptr},
    };
    for (const Case& c : cases) {
        const auto decoded = Pictures::decodeBase64(c.text, 100);
        if (c.decoded)
            EXPECT_EQ(decoded, std::string(c.decoded)) << c.text;
        else
            EXPECT_FALSE(decoded) << c.text;
    }
    // The text decodes to the five bytes of "hello", one more than the cap of 4; the cap counts
    // decoded bytes, not characters.
    EXPECT_FALSE(Pictures::decodeBase64("aGVsbG8=", 4));   // over the cap
}

TEST(Pictures, OnlyJpegsUpToTheCap)
{
    EXPECT_TRUE(Pictures::decodeJpeg(ServerFixture::base64(ServerFixture::jpeg(500))));
    // The cap is inclusive: exactly maxBytes passes and one byte more does not.
    EXPECT_TRUE(Pictures::decodeJpeg(ServerFixture::base64(ServerFixture::jpeg(Pictures::maxBytes))));
    EXPECT_FALSE(Pictures::decodeJpeg(ServerFixture::base64(ServerFixture::jpeg(Pictures::maxBytes + 1))));
    EXPECT_FALSE(Pictures::decodeJpeg(ServerFixture::base64("\x89PNG\r\n" + std::string(500, 'p'))));
    // The two bytes that open a JPEG are not enough by themselves; data this short is refused.
    EXPECT_FALSE(Pictures::decodeJpeg(ServerFixture::base64("\xFF\xD8")));
}

namespace {

class PictureFolderTest : public ServerFixture {};

} // namespace

TEST_F(PictureFolderTest, WritesCutOffAreRemovedAtStart)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dataDir()) / "server" / "pictures" / "7";
    fs::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement, before the time is set.
    // Were it still open, the later write would replace the backdated time with the present one.
    const auto file = [&](const char* name, std::chrono::hours age) {
        std::ofstream(folder / name) << "x";
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
        return folder / name;
    };
    const fs::path old = file("person_1.jpg.a1b2c3.part", std::chrono::hours(1));
    const fs::path fresh = file("person_2.jpg.d4e5f6.part", std::chrono::hours(0));
    // As old as the removed file but without the .part ending, so it shows that age alone does not
    // get a file deleted.
    const fs::path picture = file("person_3.jpg", std::chrono::hours(1));
    // Clearing happens when a server starts, so the files must be in place before this.
    restart();
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(picture));
    // Servers on one PostgreSQL database may share the folder: a fresh one may be another's write under way.
    EXPECT_EQ(fs::exists(fresh), PgCluster::wanted());
}

// Another server starting on the shared folder while a batch has replaced an old picture
// leaves the picture set aside, so a batch that does not commit gives it back.
TEST_F(PictureFolderTest, AnOldPictureSetAsideOutlivesAnotherServersStart)
{
    namespace fs = std::filesystem;
    const std::string root = dataDir() + "/shared";
    refserver::FolderPictures folder(root, true);
    ASSERT_TRUE(folder.put("pictures/1/old.jpg", "before"));
    // Makes the original 90 days old, far beyond the hour that gets a leftover removed above, so a
    // start that judged the set-aside picture by its own write time would delete it.
    fs::last_write_time(root + "/pictures/1/old.jpg", fs::file_time_type::clock::now() - std::chrono::hours(24 * 90));
    {
        // The batch ends with this block and keep() is never called, so its destructor has to put
        // "before" back. The second store is created while the batch is still open, after the old
        // picture was set aside.
        const std::unique_ptr<refserver::PictureBatch> batch = folder.batch();
        const auto staged = batch->stage("pictures/1/old.jpg", "after");
        ASSERT_TRUE(staged && batch->place(*staged));
        const refserver::FolderPictures another(root, false);
    }
    EXPECT_EQ(folder.get("pictures/1/old.jpg"), "before");
}

TEST_F(PictureFolderTest, ABatchsPicturesStayOnlyWhenItIsKept)
{
    namespace fs = std::filesystem;
    refserver::FolderPictures folder(dataDir() + "/batch", true);
    // Both outcomes run on the same folder, so each pass first restores the starting state: an old
    // held.jpg and no new.jpg. remove() must report success even though new.jpg is not there.
    for (const bool kept : {false, true}) {
        ASSERT_TRUE(folder.put("pictures/1/held.jpg", "before"));
        ASSERT_TRUE(folder.remove("pictures/1/new.jpg"));
        {
            const std::unique_ptr<refserver::PictureBatch> batch = folder.batch();
            // Staging one path twice gives two separate entries. They are placed in order, so
            // "second" ends up visible, yet undoing must go back past "first" to "before".
            const auto first = batch->stage("pictures/1/held.jpg", "first");
            const auto second = batch->stage("pictures/1/held.jpg", "second");
            const auto fresh = batch->stage("pictures/1/new.jpg", "new");
            // This picture is staged and never placed, so it must not appear even when the batch
            // is kept, and its temporary file must be gone too.
            ASSERT_TRUE(first && second && fresh && batch->stage("pictures/1/unplaced.jpg", "x"));
            EXPECT_EQ(folder.get("pictures/1/held.jpg"), "before");   // nothing shows until placed
            for (const size_t staged : {*first, *second, *fresh})
                EXPECT_TRUE(batch->place(staged));
            EXPECT_EQ(folder.get("pictures/1/held.jpg"), "second");
            if (kept)
                batch->keep();
        }
        EXPECT_EQ(folder.get("pictures/1/held.jpg"), kept ? "second" : "before") << kept;
        EXPECT_EQ(folder.get("pictures/1/new.jpg"), kept ? std::optional<std::string>("new") : std::nullopt) << kept;
        EXPECT_FALSE(folder.get("pictures/1/unplaced.jpg")) << kept;
        // Looks for leftovers after the batch is destroyed, in both outcomes.
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir() + "/batch/pictures/1"))
            EXPECT_NE(entry.path().extension(), Pictures::partExtension) << kept;
    }
}
