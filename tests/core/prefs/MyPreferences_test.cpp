/*
 * Checks the preference file on disk, the copies of it held in memory and its backup.
 * MyPreferences::getString and setString encipher both name and value, while the PrefStore from
 * getPrefrences takes both as they are stored, so tests reach an enciphered entry through
 * PrefCipher::encrypt of its name. loadPref reads the file into the calling thread's copy. Unless
 * mustBackup is false, it also seals old values, copies a valid file to the backup or restores a
 * damaged one from it. Many tests therefore write, load again and then compare the raw bytes.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <future>
#include <limits>
#include <thread>

#include "core/prefs/MyPreferences.h"
#include "core/prefs/PrefCipher.h"
#include "support/FileMode.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"

namespace {

// A missing file and an empty one both give an empty array, so a test that compares two files
// should first make sure that one has content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is made first because opening a file does not create its parents. The bytes are on
// disk when the QFile closes at the end of the function, in time for a loadPref that follows.
// ASSERT_TRUE requires the function to return void.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(MyPreferences::folder());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Parses the file afresh at each call, so it shows what was written and not what a copy in memory
// holds. Text that is not a JSON object gives an empty object.
QJsonObject storedObject()
{
    return QJsonDocument::fromJson(readAll(MyPreferences::filePath())).object();
}

class MyPreferencesTest : public TempHome {
protected:
    // The load comes after the home is set up, so each test starts with a store read from its own
    // folder.
    void SetUp() override
    {
        TempHome::SetUp();
        MyPreferences::loadPref();
    }
};

} // namespace

TEST_F(MyPreferencesTest, StoreLivesUnderTheDataHome)
{
    EXPECT_TRUE(MyPreferences::filePath().startsWith(home() + QStringLiteral("/Belkora/Orvanta/")));
    // No file needs to exist beforehand: the first write creates it.
    MyPreferences::setString(QStringLiteral("app_font"), QStringLiteral("IRANSansX"));
    EXPECT_TRUE(QFile::exists(MyPreferences::filePath()));
}

TEST_F(MyPreferencesTest, EncipheredValuesRoundTripAndHideNameAndValue)
{
    const QString persian = QStringLiteral("فروشگاه علی‌رضا ۱۲۳");
    MyPreferences::setString(QStringLiteral("LogedStoreName"), persian);
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("en"));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedStoreName")), persian);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("selected_lang")), QStringLiteral("en"));

    const QByteArray file = readAll(MyPreferences::filePath());
    EXPECT_FALSE(file.contains("LogedStoreName"));
    EXPECT_FALSE(file.contains(persian.toUtf8()));
    // The name is the deterministic form; the value is sealed, not that form.
    const QString stored = storedObject().value(PrefCipher::encrypt(QStringLiteral("LogedStoreName"))).toString();
    EXPECT_TRUE(PrefCipher::isSealed(stored)) << stored.toStdString();
    // Sealing has to differ from the deterministic form, which is kept for names because an entry
    // must be found again by enciphering its name.
    EXPECT_NE(stored, PrefCipher::encrypt(persian));

    // A fresh load reads the same values from the file.
    MyPreferences::loadPref({.mustBackup = false});
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedStoreName")), persian);
}

// A text is deciphered once and kept: whatever changes the store is seen at the next read.
TEST_F(MyPreferencesTest, AKeptTextFollowsEveryChangeOfTheStore)
{
    const QString name = QStringLiteral("showFaNum");
    EXPECT_EQ(MyPreferences::getString(name), QString());
    MyPreferences::setString(name, QStringLiteral("1"));
    EXPECT_EQ(MyPreferences::getString(name), QStringLiteral("1"));
    // This write goes beneath MyPreferences::setString. A deciphered text that only setString
    // refreshed would still read "1" at the next line.
    MyPreferences::getPrefrences().setString(PrefCipher::encrypt(name), QString());
    EXPECT_EQ(MyPreferences::getString(name), QString());
    MyPreferences::setString(name, QStringLiteral("1"));
    // Holds the file as it was with the value "1", to be put back further down.
    const QByteArray saved = readAll(MyPreferences::filePath());

    // Another data folder has a store of its own; back home, the value is the home's again.
    {
        const QTemporaryDir other;
        // The changed variable moves the data folder for this block only. It is declared after the
        // folder, so the variable is restored before the folder is deleted.
        const ScopedEnv home("FENDREL_HOME", other.path().toUtf8());
        EXPECT_EQ(MyPreferences::getString(name), QString());
        MyPreferences::setString(name, QStringLiteral("2"));
        EXPECT_EQ(MyPreferences::getString(name), QStringLiteral("2"));
    }
    EXPECT_EQ(MyPreferences::getString(name), QStringLiteral("1"));

    MyPreferences::setString(name, QStringLiteral("3"));
    // The file changes behind the store's back, so the older value is expected only after the
    // loadPref that follows, which must also drop the kept "3".
    writeAll(MyPreferences::filePath(), saved);
    MyPreferences::loadPref();
    EXPECT_EQ(MyPreferences::getString(name), QStringLiteral("1"));

    // A worker keeps its own, from its own copy.
    std::thread([&name] {
        // The new thread loads for itself and finds the "1" in the file. Joining at once keeps the
        // captured name alive for as long as the thread runs.
        MyPreferences::loadPref({.mustBackup = false});
        EXPECT_EQ(MyPreferences::getString(name), QStringLiteral("1"));
        MyPreferences::setString(name, QStringLiteral("4"));
        EXPECT_EQ(MyPreferences::getString(name), QStringLiteral("4"));
    }).join();
}

TEST_F(MyPreferencesTest, EmptyOrAbsentValueGivesTheDefault)
{
    MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("1234"));
    // An empty text is stored as an empty string, neither sealed nor removed. getString treats it
    // like a missing entry, so an empty value cannot be told from an absent one and gives way to
    // the default.
    MyPreferences::setString(QStringLiteral("intro_pass"), QString());
    EXPECT_EQ(storedObject().value(PrefCipher::encrypt(QStringLiteral("intro_pass"))), QJsonValue(QString()));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("intro_pass"), {.def_value = QStringLiteral("d")}),
              QStringLiteral("d"));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("never_stored"), {.def_value = QStringLiteral("d")}),
              QStringLiteral("d"));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("never_stored")), QString());
}

TEST_F(MyPreferencesTest, WritingTwiceKeepsOneEntry)
{
    MyPreferences::setString(QStringLiteral("showFaNum"), QStringLiteral("1"));
    MyPreferences::setString(QStringLiteral("showFaNum"), QStringLiteral("0"));
    const QJsonObject stored = storedObject();
    // The name enciphers to the same text each time, so the second write replaces the first entry
    // instead of adding another.
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("showFaNum")), QStringLiteral("0"));
}

TEST_F(MyPreferencesTest, UndecipherableValueGivesTheDefault)
{
    const QString name = PrefCipher::encrypt(QStringLiteral("LogedToken"));
    for (const QString& bad : {QStringLiteral("%%%"), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA=="),
                               QStringLiteral("plain text in the clear")}) {
        // Planted under the enciphered name without passing through setString, so getString meets
        // the damaged text itself and must answer with the default.
        MyPreferences::getPrefrences().setString(name, bad);
        EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedToken"), {.def_value = QStringLiteral("none")}),
                  QStringLiteral("none"));
    }
}

TEST_F(MyPreferencesTest, EqualValuesNeverLookAlikeInTheFile)
{
    // With one key stream for every entry, equal values gave equal texts, and a known
    // name gave away the stream that hid the others.
    MyPreferences::setString(QStringLiteral("LogedPassword"), QStringLiteral("secret-1"));
    MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("secret-1"));
    const QJsonObject stored = storedObject();
    const QString password = stored.value(PrefCipher::encrypt(QStringLiteral("LogedPassword"))).toString();
    const QString pin = stored.value(PrefCipher::encrypt(QStringLiteral("intro_pass"))).toString();
    EXPECT_NE(password, pin);

    // Written again with another value and then the first: a new text each time.
    MyPreferences::setString(QStringLiteral("LogedPassword"), QStringLiteral("secret-2"));
    // The value returns to the first one, yet the stored text must not. If it did, a reader of the
    // file could tell that a value had been set back.
    MyPreferences::setString(QStringLiteral("LogedPassword"), QStringLiteral("secret-1"));
    const QString again = storedObject().value(PrefCipher::encrypt(QStringLiteral("LogedPassword"))).toString();
    EXPECT_NE(again, password);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedPassword")), QStringLiteral("secret-1"));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("intro_pass")), QStringLiteral("secret-1"));
}

TEST_F(MyPreferencesTest, DamagedOrMovedValueReadsAsAbsent)
{
    MyPreferences::setString(QStringLiteral("LogedToken"), QStringLiteral("token-abc"));
    MyPreferences::setString(QStringLiteral("LogedUserName"), QStringLiteral("testuser"));
    const QString tokenName = PrefCipher::encrypt(QStringLiteral("LogedToken"));
    const QString token = storedObject().value(tokenName).toString();
    // A sealed text is three characters of prefix followed by base64. The prefix is cut off here
    // and put back below, so that only the sealed bytes are damaged.
    QByteArray bytes = QByteArray::fromBase64(token.mid(3).toLatin1());
    const QList<qsizetype> positions{0, bytes.size() / 2, bytes.size() - 1}; // nonce, text, check
    for (const qsizetype at : positions) {
        QByteArray flipped = bytes;
        // One bit is flipped in a fresh copy each time, so the length stays right and each
        // position is tested on its own. A change at the start, in the middle or in the last byte
        // must be enough to refuse the value.
        flipped[at] = char(flipped[at] ^ 0x01);
        MyPreferences::getPrefrences().setString(tokenName, token.left(3) + QString::fromLatin1(flipped.toBase64()));
        EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedToken"), {.def_value = QStringLiteral("none")}),
                  QStringLiteral("none"))
            << at;
    }
    // A sealed value copied under another name does not open there.
    MyPreferences::getPrefrences().setString(PrefCipher::encrypt(QStringLiteral("LogedUserName")), token);
    // The text is intact and opens under its own name, so the refusal shows that a sealed value is
    // bound to the name it was stored under.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedUserName")), QString());
}

TEST_F(MyPreferencesTest, OldFormFileIsReadThenSealedAtTheNextStart)
{
    const QString persian = QStringLiteral("فروشگاه ۱۲۳");
    // Here the values are in the same deterministic form as the names. The empty text, the plain
    // text and the number are there to show that the upgrade leaves them alone.
    QJsonObject old{
        {PrefCipher::encrypt(QStringLiteral("LogedPassword")), PrefCipher::encrypt(QStringLiteral("pass-1"))},
        {PrefCipher::encrypt(QStringLiteral("LogedStoreName")), PrefCipher::encrypt(persian)},
        {PrefCipher::encrypt(QStringLiteral("intro_pass")), QString()},
        {QStringLiteral("testuserLastSync"), QStringLiteral("2024-01-01 00:00:00")},
        {QStringLiteral("app_font_size"), 5},
    };
    writeAll(MyPreferences::filePath(), QJsonDocument(old).toJson());

    // A worker's copy reads the old form as it is and rewrites nothing.
    QString seenByWorker;
    // A thread of its own is used so that the main thread's copy is not loaded yet. With
    // mustBackup false the old values must be readable and the file must stay as it was.
    std::thread([&] {
        MyPreferences::loadPref({.mustBackup = false});
        seenByWorker = MyPreferences::getString(QStringLiteral("LogedPassword"));
    }).join();
    EXPECT_EQ(seenByWorker, QStringLiteral("pass-1"));
    EXPECT_EQ(storedObject(), old);

    // The load without options does the upgrade. Names are already in their final form, so the
    // keys stay the same and only the two enciphered values change.
    MyPreferences::loadPref();
    const QJsonObject upgraded = storedObject();
    EXPECT_EQ(upgraded.keys(), old.keys());
    for (const QString& name : {QStringLiteral("LogedPassword"), QStringLiteral("LogedStoreName")})
        EXPECT_TRUE(PrefCipher::isSealed(upgraded.value(PrefCipher::encrypt(name)).toString())) << name.toStdString();
    // The empty value stays an empty string, which getString reads as absent.
    EXPECT_EQ(upgraded.value(PrefCipher::encrypt(QStringLiteral("intro_pass"))), QJsonValue(QString()));
    EXPECT_EQ(upgraded.value(QStringLiteral("testuserLastSync")), QJsonValue(QStringLiteral("2024-01-01 00:00:00")));
    EXPECT_EQ(upgraded.value(QStringLiteral("app_font_size")), QJsonValue(5));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedPassword")), QStringLiteral("pass-1"));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedStoreName")), persian);
    // The backup copy is made of the sealed file.
    EXPECT_EQ(readAll(MyPreferences::backupFilePath()), readAll(MyPreferences::filePath()));
}

TEST_F(MyPreferencesTest, LeadingByteOrderMarkSurvives)
{
    // A UTF-8 decoder may take a leading U+FEFF for a byte order mark and drop it. With two of
    // them, losing either one or both is noticed.
    const QString text = QStringLiteral("\uFEFF\uFEFFنام");
    MyPreferences::setString(QStringLiteral("LogedStoreName"), text);
    MyPreferences::loadPref({.mustBackup = false});
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedStoreName")), text);
    EXPECT_EQ(PrefCipher::decrypt(PrefCipher::encrypt(text)), text);
}

TEST_F(MyPreferencesTest, FilesAreTheOwnersAlone)
{
    // The file and its folder are removed first, so the modes checked below are those given by the
    // code that creates them anew.
    QFile::remove(MyPreferences::filePath());
    QDir(MyPreferences::folder()).removeRecursively();
    MyPreferences::setString(QStringLiteral("LogedPassword"), QStringLiteral("p"));
    // This load makes the backup, so that both files exist when their modes are read.
    MyPreferences::loadPref();
    for (const QString& file : {MyPreferences::filePath(), MyPreferences::backupFilePath()})
        EXPECT_EQ(fileMode(file), 0600) << file.toStdString();
    EXPECT_EQ(fileMode(MyPreferences::folder()), 0700);
    // The parent folder is checked too. cleanPath drops a trailing slash, with which path() would
    // give the folder itself instead of its parent.
    EXPECT_EQ(fileMode(QFileInfo(QDir::cleanPath(MyPreferences::folder())).path()), 0700);
}

TEST_F(MyPreferencesTest, PlainValuesKeepTheirKindAndGiveNothingWhenAbsent)
{
    PrefStore& store = MyPreferences::getPrefrences();
    // A stored 0 has to come back as 0, distinct from the nullopt of an absent name. These four
    // entries bypass the cipher, so their names stay readable in the file.
    store.setInt(QStringLiteral("testuserminDecimal"), 0);
    store.setBool(QStringLiteral("report_list_sort_new_to_old"), true);
    store.setDouble(QStringLiteral("__margin"), 1.5);
    store.setString(QStringLiteral("testuserLastSync"), QStringLiteral("2022-01-01 00:00:00"));

    // Reading back from the file shows that each kind survives the JSON form, not just the copy in
    // memory.
    MyPreferences::loadPref({.mustBackup = false});
    const PrefStore& reloaded = MyPreferences::getPrefrences();
    EXPECT_EQ(reloaded.getInt(QStringLiteral("testuserminDecimal")), 0);
    EXPECT_EQ(reloaded.getBool(QStringLiteral("report_list_sort_new_to_old")), true);
    EXPECT_EQ(reloaded.getDouble(QStringLiteral("__margin")), 1.5);
    EXPECT_EQ(reloaded.getString(QStringLiteral("testuserLastSync")), QStringLiteral("2022-01-01 00:00:00"));
    EXPECT_TRUE(readAll(MyPreferences::filePath()).contains("testuserminDecimal"));

    EXPECT_EQ(reloaded.getInt(QStringLiteral("absent")), std::nullopt);
    EXPECT_EQ(reloaded.getBool(QStringLiteral("absent")), std::nullopt);
    // Another kind of value under the name is treated as absent, never misread.
    EXPECT_EQ(reloaded.getInt(QStringLiteral("testuserLastSync")), std::nullopt);
    // A fraction is not rounded: 1.5 asked for as a whole number gives nothing rather than 1 or 2.
    // Likewise the stored 0 below is not taken for false.
    EXPECT_EQ(reloaded.getInt(QStringLiteral("__margin")), std::nullopt);
    EXPECT_EQ(reloaded.getString(QStringLiteral("testuserminDecimal")), std::nullopt);
    EXPECT_EQ(reloaded.getBool(QStringLiteral("testuserminDecimal")), std::nullopt);
}

TEST_F(MyPreferencesTest, WholeNumbersPastTheIntegerRangeReadAsAbsent)
{
    // Written as raw JSON, since setInt could not produce the numbers outside the range.
    // 9223372036854775807 is the largest qint64 and must come back exactly, though a double would
    // round it up to 9223372036854775808. That next number is already out of range, while its
    // negative is the smallest qint64 and still fits.
    writeAll(MyPreferences::filePath(),
             R"({"huge":1e300,"low":-1e300,"two63":9223372036854775808,"top":9223372036854775807,)"
             R"("bottom":-9223372036854775808})");
    MyPreferences::loadPref({.mustBackup = false});
    const PrefStore& store = MyPreferences::getPrefrences();
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"huge", std::nullopt},
        {"low", std::nullopt},
        {"two63", std::nullopt},
        {"top", std::numeric_limits<qint64>::max()},
        {"bottom", std::numeric_limits<qint64>::min()},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(store.getInt(QString::fromLatin1(name)), expected) << name;
}

TEST(MyPreferencesValidity, OnlyAJsonObjectIsAValidStoreText)
{
    // Blanks around the object are allowed, but a second object after it is not. [] and null are
    // well-formed JSON and are still refused, because the store needs names to look up.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"  {}  \n", true}, {"{\"a\":1,\"b\":\"x\"}", true}, {"", false}, {"   ", false}, {"[]", false},
        {"{", false},       {"{\"a\":}", false},            {"{} {}", false}, {"null", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyPreferences::_isValidJson(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST_F(MyPreferencesTest, StartCopiesAValidFileToTheBackupByteForByte)
{
    MyPreferences::setString(QStringLiteral("app_font"), QStringLiteral("Vazir"));
    // Adds a plain number beside the enciphered text, so the copied file holds both sorts of
    // entry.
    MyPreferences::getPrefrences().setInt(QStringLiteral("app_font_size"), 5);
    MyPreferences::loadPref();
    const QByteArray file = readAll(MyPreferences::filePath());
    // Without this check two unreadable files would compare as equal, since readAll gives an empty
    // array for both.
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(readAll(MyPreferences::backupFilePath()), file);
}

TEST_F(MyPreferencesTest, WorkerCopyMakesNoBackupAndLosesNoOtherWrite)
{
    MyPreferences::setString(QStringLiteral("LogedUserName"), QStringLiteral("testuser"));
    // Removed so that a backup found after the worker's load could only have been made by that
    // load.
    QFile::remove(MyPreferences::backupFilePath());

    QString seenByWorker;
    std::thread([&] {
        MyPreferences::loadPref({.mustBackup = false});
        seenByWorker = MyPreferences::getString(QStringLiteral("LogedUserName"));
    }).join();
    EXPECT_EQ(seenByWorker, QStringLiteral("testuser"));
    EXPECT_FALSE(QFile::exists(MyPreferences::backupFilePath()));

    // A worker copy loaded before a write of the main store must not undo it when it writes.
    std::promise<void> loaded;
    // The two promises fix the order: the worker loads, the main thread writes showFaNum, and only
    // then does the worker write.
    std::promise<void> mainWrote;
    std::thread worker([&] {
        MyPreferences::loadPref({.mustBackup = false});
        loaded.set_value();
        mainWrote.get_future().wait();
        // The worker's copy was loaded before showFaNum was written and does not hold it. If this
        // write simply put that copy on disk, showFaNum would be lost, so a write has to keep what
        // others have stored in the meantime.
        MyPreferences::getPrefrences().setBool(QStringLiteral("worker_flag"), true);
    });
    // Waiting here makes sure that the worker's copy is the older one. Otherwise it might load
    // after the write and the test would prove nothing.
    loaded.get_future().wait();
    MyPreferences::setString(QStringLiteral("showFaNum"), QStringLiteral("1"));
    mainWrote.set_value();
    worker.join();
    // The main thread's copy does not follow the worker's write by itself, so it is loaded again
    // before both entries are checked.
    MyPreferences::loadPref({.mustBackup = false});
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("showFaNum")), QStringLiteral("1"));
    EXPECT_EQ(MyPreferences::getPrefrences().getBool(QStringLiteral("worker_flag")), true);
}

TEST_F(MyPreferencesTest, DamagedStoreIsReplacedByAValidBackup)
{
    MyPreferences::setString(QStringLiteral("LogedUserName"), QStringLiteral("علی"));
    MyPreferences::loadPref(); // makes the backup copy
    // Kept as the reference for each round: the restored store and the backup must both equal
    // these bytes.
    const QByteArray good = readAll(MyPreferences::backupFilePath());
    ASSERT_FALSE(good.isEmpty());

    // The damage is a file cut in half, binary bytes, valid JSON that is not an object, and an
    // empty file. The length 11 is given because the text starts with a zero byte, at which the
    // constructor would otherwise stop.
    for (const QByteArray& damaged : {good.left(good.size() / 2), QByteArray("\x00\xff\xfe garbage", 11),
                                      QByteArray("[]"), QByteArray()}) {
        writeAll(MyPreferences::filePath(), damaged);
        MyPreferences::loadPref();
        EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedUserName")), QStringLiteral("علی"));
        EXPECT_EQ(readAll(MyPreferences::filePath()), good);
        // The backup must come through unharmed, both for the user and because the next round
        // restores from it again.
        EXPECT_EQ(readAll(MyPreferences::backupFilePath()), good);
    }
}

TEST_F(MyPreferencesTest, DamagedStoreWithInvalidBackupStartsEmptyAndDropsTheBackup)
{
    // Neither file holds a JSON object, so nothing can be restored and the load has to go on with
    // an empty store.
    writeAll(MyPreferences::filePath(), QByteArray("{\"truncated\":", 13));
    writeAll(MyPreferences::backupFilePath(), QByteArray("\x89PNG\r\n\x1a\n", 8));
    MyPreferences::loadPref();
    // The useless backup is deleted, so a later load cannot try to restore from it.
    EXPECT_FALSE(QFile::exists(MyPreferences::backupFilePath()));
    EXPECT_EQ(MyPreferences::getPrefrences().getString(QStringLiteral("truncated")), std::nullopt);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedUserName")), QString());

    // The store still works, and the damaged file is replaced by the first write.
    MyPreferences::setString(QStringLiteral("LogedUserName"), QStringLiteral("testuser"));
    // The write above has made the file valid again, so this load finds something worth copying
    // and creates a new backup.
    MyPreferences::loadPref();
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedUserName")), QStringLiteral("testuser"));
    EXPECT_TRUE(QFile::exists(MyPreferences::backupFilePath()));
}

TEST_F(MyPreferencesTest, DamagedStoreIsNeverCopiedOverTheBackup)
{
    writeAll(MyPreferences::backupFilePath(), QByteArray("{\"kept\":true}"));
    writeAll(MyPreferences::filePath(), QByteArray("{\"kept\":"));
    // The two steps are called directly, without loadPref, to test each alone. The backup step
    // must refuse the cut-off store: had it copied it, the only good text would be gone and the
    // restore that follows would have nothing to bring back.
    MyPreferences::_backupPreferences();
    EXPECT_EQ(readAll(MyPreferences::backupFilePath()), QByteArray("{\"kept\":true}"));
    EXPECT_TRUE(MyPreferences::_restorePreferencesFromBackup());
    EXPECT_EQ(readAll(MyPreferences::filePath()), QByteArray("{\"kept\":true}"));
}
