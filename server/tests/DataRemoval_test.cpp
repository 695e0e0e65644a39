/*
 * Fills shops with rows and pictures, removes their history or all their data over HTTP, and looks
 * at what a fresh download and the picture addresses still give. History removal must leave
 * people, products, settings and the year, and neither removal may touch another shop. The last
 * test sends a removal and an upload for the same shop at once and accepts either order, as long
 * as each is answered in full. Most checks compare tables(), a map from table name to row count,
 * with the seven tables that seed fills.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "DataRemoval.h"
#include "PictureStore.h"
#include "Pictures.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class DataRemovalTest : public ServerFixture {
protected:
    static inline const std::string path = "/app/velmora/add_to_server.php";

    // The identifier's key is made from the table's name, so row("person", "1001") carries
    // person_id. Without a picture the img key is left out altogether rather than sent empty.
    static Json row(const std::string& table, const std::string& id, const std::string& img = "")
    {
        Json value = {{"table", table}, {table + "_id", id}, {"info", "x"}, {"update_time_milli", "1700000000000"},
                      {"remove", "0"}};
        if (!img.empty())
            value["img"] = img;
        return value;
    }

    // One row of each of a few tables, a document with a picture among them.
    void seed(const Account& shop)
    {
        // Yields the pictures person_1001 and buy_sell_1003: one that a history removal must keep
        // and one it must erase.
        const Json batch = Json::array({row("person", "1001", base64(jpeg(500))), row("product", "1002"),
                                        row("buy_sell", "1003", base64(jpeg(500))), row("in_out", "1004"),
                                        row("cheque", "1005"), row("year", "1")});
        Json setting = row("setting", "1006");
        // A setting also carries a setting_key, which row() does not add, so it is completed here
        // and sent as a batch of its own.
        setting["setting_key"] = "currency";
        ASSERT_EQ(upload(shop, Json::array({setting}).dump()).status, 200);
        ASSERT_EQ(upload(shop, batch.dump()).status, 200);
    }

    // The tables of a fresh download that hold rows, with their counts.
    std::map<std::string, size_t> tables(const Account& shop)
    {
        std::map<std::string, size_t> found;
        const Json all = download(shop, "2022-01-01 00:00:00", 0).json();
        // The download also holds members that are not lists of rows, such as may_be_more_data,
        // and these are passed over.
        for (const auto& [table, rows] : all.items())
            if (rows.is_array() && !rows.empty())
                found[table] = rows.size();
        return found;
    }

    Reply remove(const Account& shop, const std::string& name) { return remove(port(), shop, name); }
    // Takes the port so that the removal can be sent to a second server working on the same data.
    Reply remove(int port, const Account& shop, const std::string& name)
    {
        return post(port, path, common(shop, {{"action", name}, {"username", shop.userName}, {"password", shop.password}}));
    }

    Reply picture(const Account& shop, const std::string& name)
    {
        return post("/app/velmora/img/" + shop.shopCode + "/" + name + ".jpg", {});
    }
    bool pictureExists(const Account& shop, const std::string& name) { return picture(shop, name).status == 200; }
};

} // namespace

TEST_F(DataRemovalTest, HistoryRemovalErasesTheDocumentsOfTheCallersShopOnly)
{
    const Account shop = owner("history_owner");
    const Account other = owner("history_other");
    seed(shop);
    seed(other);
    ASSERT_TRUE(pictureExists(shop, "buy_sell_1003"));

    const Reply reply = remove(shop, "remove_all_history");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "successful");
    // Of the seven seeded tables, buy_sell, in_out and cheque are gone and four remain.
    EXPECT_EQ(tables(shop), (std::map<std::string, size_t>{{"person", 1}, {"product", 1}, {"setting", 1}, {"year", 1}}));
    EXPECT_FALSE(pictureExists(shop, "buy_sell_1003"));
    EXPECT_TRUE(pictureExists(shop, "person_1001"));
    EXPECT_EQ(tables(other).size(), 7u);
}

TEST_F(DataRemovalTest, DataRemovalErasesEveryRowAndPictureOfTheShop)
{
    const Account shop = owner("data_owner");
    const Account other = owner("data_other");
    seed(shop);
    seed(other);

    const Reply reply = remove(shop, "remove_all_data");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "successful");
    EXPECT_TRUE(tables(shop).empty());
    EXPECT_FALSE(pictureExists(shop, "person_1001"));
    EXPECT_TRUE(pictureExists(other, "person_1001"));
    EXPECT_EQ(tables(other).size(), 7u);

    // The shop syncs again from nothing, its setting under a new identifier too.
    Json setting = row("setting", "2006");
    // The same setting_key returns under identifier 2006 where the erased row had 1006, so a
    // leftover of the old row would show in the download.
    setting["setting_key"] = "currency";
    ASSERT_EQ(upload(shop, Json::array({setting}).dump()).status, 200);
    EXPECT_EQ(download(shop, "2022-01-01 00:00:00", 0).json()["setting"][0]["local_id"], "2006");
}

TEST_F(DataRemovalTest, OnlyManagersAndRightCredentialsMayRemove)
{
    const Account shop = owner("guard_owner");
    seed(shop);
    const Account clerk = staff(shop, "guard_clerk", "{}");
    const Account manager = staff(shop, "guard_admin", R"({"admin":1})");
    for (const char* name : {"remove_all_history", "remove_all_data"}) {
        EXPECT_EQ(remove(clerk, name).status, 403) << name;
        // Right user and wrong password give 401, unlike the clerk, who is known but lacks the
        // right and gets 403.
        EXPECT_EQ(action(path, name, common(shop, {{"username", shop.userName}, {"password", "wrong"}})).status, 401)
            << name;
    }
    // Still seven tables after four refused requests, so a refusal erases nothing; the manager's
    // removal then brings it to 4.
    EXPECT_EQ(tables(shop).size(), 7u);
    EXPECT_EQ(remove(manager, "remove_all_history").body, "successful");
    EXPECT_EQ(tables(shop).size(), 4u);
}

// A batch that writes the shop's documents in the reverse of the removal's order while the
// removal is under way (on PostgreSQL, taken by another server): both are answered, and the
// batch leaves its rows whole, and its pictures under their names.
TEST_F(DataRemovalTest, ABatchBesideAHistoryRemovalOfTheShopIsAnsweredWhole)
{
    namespace fs = std::filesystem;
    const Account shop = owner("beside_owner");
    const std::int64_t shopId = context().accounts.user(shop.userName)->shopId;
    // The server's own list, in the order the removal goes through it; the batch below is built
    // from its reverse, so the two meet from opposite ends.
    const std::vector<std::string>& history = refserver::DataRemoval::historyTables();
    const std::unique_ptr<ServerThread> beside = serverBeside();
    // Without a second server the removal goes to the fixture's own, and the two requests then
    // compete inside one process.
    const int removalPort = beside ? beside->port() : port();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Json documents = Json::array();
        for (auto table = history.rbegin(); table != history.rend(); ++table)
            for (int i = 0; i < 10; ++i)
                documents.push_back(row(*table, std::to_string(2000 + i)));
        // Slow to remove, early in the removal: the batch's writes begin while it is under way.
        Json seed = documents;
        // Identifiers from 5000 up stay clear of the 2000 to 2009 used for the documents.
        for (int i = 0; i < 3000; ++i)
            seed.push_back(row(history[1], std::to_string(5000 + i)));
        ASSERT_EQ(upload(shop, seed.dump()).status, 200);

        // The picture differs in size from round to round, so one left over from an earlier round
        // would not match at the end.
        const std::string bytes = jpeg(600 + size_t(round));
        // A new person each round, so the file waited for below cannot exist yet from the round
        // before. Product 3002 is the same each time, which also covers replacing a picture.
        const std::string person = "person_" + std::to_string(3000 + round);
        Json batch = Json::array({row("person", std::to_string(3000 + round), base64(bytes)),
                                  row("product", "3002", base64(bytes))});
        for (Json document : documents) {
            // The loop variable is a copy, so the mark goes into the batch alone. Seeded rows keep
            // "x", which lets the final check tell them from the batch's.
            document["info"] = "round " + std::to_string(round);
            batch.push_back(document);
        }
        // Where the batch's first picture appears on disk; the other thread watches this path to
        // time its removal.
        const fs::path placed = fs::path(dataDir()) / "server" / refserver::PictureStore::record(shopId, "person", 3000 + round);
        Reply replies[2];
        // The wait is bounded: after 100000 pauses of 100 microseconds, 10 seconds or a little
        // more, the removal is sent anyway, so the thread cannot hang the test. Each thread writes
        // its own element of replies, and they are read after the join.
        std::thread removing([&] {
            // Once the batch's first picture has its name: the batch holds the shop's rows.
            for (int wait = 0; wait < 100000 && !fs::exists(placed); ++wait)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            replies[1] = remove(removalPort, shop, "remove_all_history");
        });
        replies[0] = upload(shop, batch.dump());
        // Joined before the first ASSERT, because a failing one returns from the test and
        // destroying a thread that is still joinable would end the process.
        removing.join();
        ASSERT_EQ(replies[0].status, 200);
        ASSERT_EQ(replies[1].status, 200);
        for (const Json& answer : replies[0].json())
            ASSERT_EQ(answer["result"], 1);

        // Whichever went first, a document still held is the batch's.
        const Json all = download(shop, "2022-01-01 00:00:00", 0).json();
        // If the removal came last the tables are empty or absent, which value() turns into an
        // empty list. If the batch came last its rows carry this round's mark. A row with "x" or
        // an older round would mean a half-done removal or batch.
        for (const std::string& table : history)
            for (const Json& held : all.value(table, Json::array()))
                EXPECT_EQ(held["info"], "round " + std::to_string(round)) << table;
        // People and products are not history, so both pictures must be there in either order,
        // with exactly the bytes sent.
        for (const std::string& name : {person, std::string("product_3002")})
            EXPECT_EQ(picture(shop, name).body, bytes) << name;
        // A file still bearing the partial extension would be a picture that was never given its
        // final name.
        for (const fs::directory_entry& entry : fs::directory_iterator(placed.parent_path()))
            EXPECT_NE(entry.path().extension(), refserver::Pictures::partExtension) << entry.path();
    }
}
