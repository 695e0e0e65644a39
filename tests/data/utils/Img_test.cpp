/*
 * Checks the helpers that move a cropped picture into the account's image folder and keep an
 * update time for each image name. A pick holding the crop path and a changed flag goes to
 * saveImage, and the tests then read the target file and the crop file to see what moved. The
 * update times are checked through their getter and by counting rows in the img table. The tests
 * use AccountFixture for the home folder and the database.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/G.h"
#include "data/DB.h"
#include "data/utils/Img.h"
#include "data/person/Person.h"
#include "support/AccountFixture.h"

namespace {

using ImgTest = AccountFixture;

// A failed ASSERT_TRUE returns from this helper only, so the calling test goes on. The QFile
// destructor closes the file, so the bytes are written out before the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same
// here.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ImgTest, PathsLiveInTheAccountImageFolder)
{
    EXPECT_TRUE(G::imgDir().startsWith(QDir::fromNativeSeparators(home())));
    EXPECT_EQ(Img::cropPath(), G::imgDir() + "crop.jpg");
    EXPECT_EQ(Img::imagePath(Person::preImageName, 4242), G::imgDir() + "person_4242.jpg");
}

TEST_F(ImgTest, SaveImageMovesCropAndReplacesOlderPicture)
{
    const QString target = Img::imagePath(Person::preImageName, 5000);
    const ImagePick pick{.path = Img::cropPath(), .changed = true};

    writeFile(Img::cropPath(), "first");
    Img::saveImage(pick, Person::preImageName, 5000);
    EXPECT_EQ(readFile(target), "first");
    EXPECT_FALSE(QFile::exists(Img::cropPath()));

    writeFile(Img::cropPath(), "second picture");
    Img::saveImage(pick, Person::preImageName, 5000);
    EXPECT_EQ(readFile(target), "second picture");
    EXPECT_FALSE(QFile::exists(Img::cropPath()));
    // Listing the whole folder shows that the second save left no extra copy under another name.
    EXPECT_EQ(QDir(G::imgDir()).entryList(QDir::Files), QStringList{"person_5000.jpg"});
}

TEST_F(ImgTest, SaveImageWithoutANewPictureLeavesFilesAlone)
{
    const QString target = Img::imagePath(Person::preImageName, 6000);
    writeFile(target, "kept");
    writeFile(Img::cropPath(), "other record's crop");
    const struct {
        const char* what;
        ImagePick pick;
    } cases[] = {
        {"unchanged", {.path = Img::cropPath(), .changed = false}},
        {"no path", {.path = QString(), .changed = true}},
    };
    for (const auto& c : cases) {
        Img::saveImage(c.pick, Person::preImageName, 6000);
        EXPECT_EQ(readFile(target), "kept") << c.what;
        EXPECT_TRUE(QFile::exists(Img::cropPath())) << c.what;
    }

    // Changed, but the crop is gone: nothing to move.
    QFile::remove(Img::cropPath());
    Img::saveImage({.path = Img::cropPath(), .changed = true}, Person::preImageName, 6000);
    EXPECT_EQ(readFile(target), "kept");
}

TEST_F(ImgTest, UpdateTimeInsertsThenUpdatesOneRow)
{
    EXPECT_EQ(Img::getUpdateTime("person_1"), 0);
    Img::setUpdateTime("person_1", 1700000000123);
    EXPECT_EQ(Img::getUpdateTime("person_1"), 1700000000123);
    // The later call wins even with a smaller time: 42 replaces 1700000000123.
    Img::setUpdateTime("person_1", 42);
    EXPECT_EQ(Img::getUpdateTime("person_1"), 42);
    EXPECT_EQ(DB::value("SELECT count(*) FROM img WHERE name = 'person_1'").toInt(), 1);
    EXPECT_EQ(Img::getUpdateTime("person_2"), 0);
    // An apostrophe would end an SQL string literal early if the name were pasted into the
    // statement.
    Img::setUpdateTime("it's", 7);
    EXPECT_EQ(Img::getUpdateTime("it's"), 7);
}

} // namespace
