#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/PgCluster.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

constexpr std::uintmax_t kMiB = 1024 * 1024;

// The SQLite file's log, as its size on disk shows it.
class DatabaseLogTest : public ServerFixture {
protected:
    void SetUp() override
    {
        if (PgCluster::wanted())
            GTEST_SKIP() << "the log is the SQLite file's";
        ServerFixture::SetUp();
    }

    std::string database() const { return dataDir() + "/server/server.sqlite"; }
    std::uintmax_t logBytes() const { return sizeOnDisk(database() + "-wal"); }
    static std::uintmax_t sizeOnDisk(const std::string& path)
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? 0 : size;
    }

    // `count` batches of one new person each from `clients` devices at once, while another
    // downloads again and again (readers' snapshots on the log); the largest the log grew.
    std::uintmax_t smallBatches(const Account& account, int clients, int count, int firstId)
    {
        std::atomic<int> next = firstId;
        std::atomic<int> refused = 0;
        std::atomic<bool> done = false;
        std::atomic<std::uintmax_t> largest = 0;
        std::thread reader([&] {
            while (!done) {
                EXPECT_EQ(download(account, "2022-01-01 00:00:00", 0).status, 200);
                largest = std::max(largest.load(), logBytes());
            }
        });
        std::vector<std::thread> senders;
        for (int c = 0; c < clients; ++c)
            senders.emplace_back([&] {
                for (int id = next++; id < firstId + count; id = next++) {
                    const Json row = {{"table", "person"},          {"person_id", std::to_string(id)},
                                      {"name", std::string(200, 'n')}, {"update_time_milli", "1"},
                                      {"insert_time_milli", "1"},    {"remove", "0"}};
                    const Json reply = upload(account, Json::array({row}).dump()).json();
                    refused += reply.is_array() && reply.size() == 1 && reply[0]["result"] == 1 ? 0 : 1;
                }
            });
        for (std::thread& sender : senders)
            sender.join();
        done = true;
        reader.join();
        EXPECT_EQ(refused, 0);
        return std::max(largest.load(), logBytes());
    }
};

TEST_F(DatabaseLogTest, ThousandsOfSmallBatchesKeepTheLogSmallAndAnIdleOrStoppedServerEmptiesIt)
{
    const Account account = owner("log_owner");
    // A reader of the file besides the server's (a backup, say): the server's last close is
    // then not the file's, and empties nothing by itself.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);

    constexpr int kBatches = 4000;
    const std::uintmax_t largest = smallBatches(account, 4, kBatches, 1);
    EXPECT_LT(largest, 16 * kMiB);
    // The rows went into the file itself, not only into the log.
    EXPECT_GT(sizeOnDisk(database()), std::uintmax_t(kBatches) * 200);

    // Idle, the server copies the whole log into the file and empties it.
    for (int wait = 0; wait < 600 && logBytes() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(logBytes(), 0u);

    // Stopped at once after a run of batches, it leaves the log empty too.
    smallBatches(account, 4, 500, kBatches + 1);
    restart();
    EXPECT_EQ(logBytes(), 0u);
    sqlite3_close(other);

    // Every row is there after the stop.
    size_t rows = 0;
    for (int part = 0; part < 100; ++part) {
        const Json page = download(account, "2022-01-01 00:00:00", part).json();
        rows += page.value("person", Json::array()).size();
        if (page["may_be_more_data"] != 1)
            break;
    }
    EXPECT_EQ(rows, size_t(kBatches + 500));
}

} // namespace
