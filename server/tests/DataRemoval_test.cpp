#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

class DataRemovalTest : public ServerFixture {
protected:
    static inline const std::string path = "/app/velmora/add_to_server.php";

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
        const Json batch = Json::array({row("person", "1001", base64(jpeg(500))), row("product", "1002"),
                                        row("buy_sell", "1003", base64(jpeg(500))), row("in_out", "1004"),
                                        row("cheque", "1005"), row("year", "1")});
        Json setting = row("setting", "1006");
        setting["setting_key"] = "currency";
        ASSERT_EQ(upload(shop, Json::array({setting}).dump()).status, 200);
        ASSERT_EQ(upload(shop, batch.dump()).status, 200);
    }

    // The tables of a fresh download that hold rows, with their counts.
    std::map<std::string, size_t> tables(const Account& shop)
    {
        std::map<std::string, size_t> found;
        const Json all = download(shop, "2022-01-01 00:00:00", 0).json();
        for (const auto& [table, rows] : all.items())
            if (rows.is_array() && !rows.empty())
                found[table] = rows.size();
        return found;
    }

    Reply remove(const Account& shop, const std::string& name)
    {
        return action(path, name, common(shop, {{"username", shop.userName}, {"password", shop.password}}));
    }

    bool pictureExists(const Account& shop, const std::string& name)
    {
        return post("/app/velmora/img/" + shop.shopCode + "/" + name + ".jpg", {}).status == 200;
    }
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
        EXPECT_EQ(action(path, name, common(shop, {{"username", shop.userName}, {"password", "wrong"}})).status, 401)
            << name;
    }
    EXPECT_EQ(tables(shop).size(), 7u);
    EXPECT_EQ(remove(manager, "remove_all_history").body, "successful");
    EXPECT_EQ(tables(shop).size(), 4u);
}
