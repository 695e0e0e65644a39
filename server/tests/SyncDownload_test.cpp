/*
 * Checks how a device downloads its shop's rows in pages. A run begins with part 0 and a date and
 * goes on part by part until a page says there is no more; its pages share one current_date, from
 * which the device starts its next run. Rows come table by table in the download order, and within
 * a table by a sequence number that is renewed when a row is sent again. Small limits on rows and
 * bytes bring the page borders into play. The last tests change the database by hand to an older
 * state and restart the server on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ActionReply.h"
#include "SyncTables.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

// Earlier than the receive time of the rows in these tests, so a run from it brings the whole
// shop.
constexpr const char* kNever = "2022-01-01 00:00:00";
constexpr size_t kPageBytes = 4096;

class SyncDownloadTest : public ServerFixture {
protected:
    void configure(refserver::ServerConfig& config) override { config.limits.pageBytes = kPageBytes; }
    void SetUp() override
    {
        // The base fixture comes first, since the hook acts on the server it sets up. Three rows a
        // page let a handful of rows fill several pages.
        ServerFixture::SetUp();
        hooks().changeSettings([](refserver::ServerSettings& settings) { settings.pageSize = 3; });
    }
    static Json row(const std::string& table, int id, const std::string& time = "1")
    {
        // Ids and times are texts, and the id's key is made from the table, such as person_id.
        // `info` is null to see that a null survives the trip, and a higher `time` marks a later
        // change of the same row.
        return {{"table", table},           {table + "_id", std::to_string(id)}, {"name", table + std::to_string(id)},
                {"update_time_milli", time}, {"insert_time_milli", "1"},          {"remove", "0"},
                {"update_by_user", "u"},     {"insert_by_user", "u"},             {"info", nullptr}};
    }
    void send(const Account& account, const Json& batch)
    {
        // A result of 1 means that the row was taken. ASSERT leaves only this helper, so after a
        // failure the calling test still goes on.
        const Json reply = upload(account, batch.dump()).json();
        for (const Json& entry : reply)
            ASSERT_EQ(entry["result"], 1);
    }
    // Every page of one run: the pages' replies in order.
    std::vector<Json> run(const Account& account, const std::string& since)
    {
        std::vector<Json> pages;
        // The bound stops a server that would never end its run; the longest run expected here has
        // five pages.
        for (int part = 0; part < 50; ++part) {
            const Reply reply = download(account, since, part);
            EXPECT_EQ(reply.status, 200);
            pages.push_back(reply.json());
            if (pages.back()["may_be_more_data"] != 1)
                break;
        }
        return pages;
    }
    // "table:id" of every row of the pages, in the order they came.
    static std::vector<std::string> rowsOf(const std::vector<Json>& pages)
    {
        std::vector<std::string> rows;
        // Looks the tables up in download order instead of walking the parsed object, whose keys
        // may be in another order. A wrong order of tables inside one page would therefore not
        // show here; the test that compares the page's bytes covers that.
        for (const Json& page : pages)
            for (const std::string& table : refserver::SyncTables::downloadOrder())
                if (page.contains(table))
                    for (const Json& r : page[table])
                        rows.push_back(table + ":" + r["local_id"].get<std::string>());
        return rows;
    }
};

} // namespace

TEST_F(SyncDownloadTest, PagesInDownloadTableOrderWithOneDateAndNoEmptyLastPage)
{
    const Account shop = owner("paging_owner");
    // Uploaded in the app's upload order: stock movements before persons.
    send(shop, Json::array({row("in_out", 1), row("in_out", 2), row("buy_sell", 3), row("person", 4), row("person", 5),
                            row("product", 6), row("cost", 7)}));
    const std::vector<Json> pages = run(shop, kNever);
    ASSERT_EQ(pages.size(), 3u);   // 7 rows, 3 a page: no fourth, empty page
    EXPECT_EQ(rowsOf(pages), (std::vector<std::string>{"person:4", "person:5", "product:6", "cost:7", "buy_sell:3",
                                                       "in_out:1", "in_out:2"}));
    for (const Json& page : pages) {
        EXPECT_EQ(page["username"], "paging_owner");
        EXPECT_EQ(page["current_date"], pages[0]["current_date"]);
    }
    EXPECT_EQ(pages[0]["may_be_more_data"], 1);
    EXPECT_EQ(pages[2]["may_be_more_data"], 0);
    // Every value a text or null, the identifier as text.
    for (const auto& [key, value] : pages[0]["person"][0].items())
        EXPECT_TRUE(value.is_string() || value.is_null()) << key;
    EXPECT_TRUE(pages[0]["person"][0]["info"].is_null());

    // Exactly a page's worth: one page that says no more.
    const Account small = owner("small_owner");
    send(small, Json::array({row("person", 1), row("person", 2), row("person", 3)}));
    const std::vector<Json> one = run(small, kNever);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["may_be_more_data"], 0);
}

TEST_F(SyncDownloadTest, APageHoldsAtMostItsBytesAndEveryRowComesOnce)
{
    // 100 rows a page is more than the twelve sent, so only the bytes decide where a page ends.
    hooks().changeSettings([](refserver::ServerSettings& settings) { settings.pageSize = 100; });
    const Account shop = owner("large_rows_owner");
    Json batch = Json::array();
    std::vector<std::string> expected;
    // Rows are added in the order they should come back, persons before products and ids rising,
    // so `expected` can be built alongside the batch.
    const auto add = [&](const std::string& table, int id, size_t infoBytes) {
        Json added = row(table, id);
        added["info"] = std::string(infoBytes, 'x');
        batch.push_back(added);
        expected.push_back(table + ":" + std::to_string(id));
    };
    // Four of these hold 4000 bytes of info alone, and their other fields take them past 4096, so
    // three fit in a page: persons 1 to 3, 4 to 6, then 7.
    for (int id = 1; id <= 7; ++id)
        add("person", id, 1000);
    // 3 * 4096 = 12288 bytes. It has to be sent despite the limit, or the run could never get past
    // it.
    add("product", 8, 3 * kPageBytes);   // larger than a page
    for (int id = 9; id <= 12; ++id)
        add("product", id, 100);
    send(shop, batch);

    const std::vector<Json> pages = run(shop, kNever);
    EXPECT_EQ(rowsOf(pages), expected);
    // Three persons a page, the last one alone (the large row does not fit beside it), the large
    // row alone, then the small ones together.
    EXPECT_EQ(pages.size(), 5u);
    for (size_t part = 0; part < pages.size(); ++part) {
        size_t rows = 0;
        size_t bytes = 0;
        for (const std::string& table : refserver::SyncTables::downloadOrder())
            for (const Json& held : pages[part].value(table, Json::array())) {
                ++rows;
                bytes += held.dump().size();
            }
        // Only a page with a single row may go over the limit. The bytes counted are those of the
        // rows, without the page's framing.
        EXPECT_TRUE(rows == 1 || bytes <= kPageBytes) << "part " << part << ": " << rows << " rows, " << bytes << " bytes";
    }
}

// A page is the stored texts of its rows, byte for byte, in the app's framing.
TEST_F(SyncDownloadTest, APageIsTheStoredTextsOfItsRows)
{
    const Account shop = owner("bytes_owner");
    send(shop, Json::array({row("in_out", 1), row("person", 2), row("person", 3), row("in_out", 4)}));
    const Reply first = download(shop, kNever, 0);
    const Reply last = download(shop, kNever, 1);
    const std::int64_t shopId = context().accounts.user("bytes_owner")->shopId;
    // Reads the text from the server's own store, past the download, so that the page is compared
    // with what was saved and not with another rendering of it.
    const auto stored = [&](const std::string& table, const std::string& id) {
        return context().sync.find(shopId, *refserver::SyncTables::index(table), id)->data;
    };
    const std::string head = R"({"username":"bytes_owner","may_be_more_data":)";
    // The server sets the date, so it is taken from the first page. Using it for the last page too
    // checks that both carry the same one.
    const std::string date = R"(,"current_date":)" + refserver::dumpJson(first.json()["current_date"]);
    // Four rows at three a page: persons 2 and 3 with in_out 1, then in_out 4. A table divided
    // between two pages is named again on the second.
    EXPECT_EQ(first.body, head + "1" + date + R"(,"person":[)" + stored("person", "2") + "," + stored("person", "3")
                              + R"(],"in_out":[)" + stored("in_out", "1") + "]}");
    EXPECT_EQ(last.body, head + "0" + date + R"(,"in_out":[)" + stored("in_out", "4") + "]}");
}

TEST_F(SyncDownloadTest, RowsChangedBetweenPagesComeInThisRunOrTheNext)
{
    const Account shop = owner("moving_owner");
    send(shop, Json::array({row("person", 1), row("person", 2), row("product", 3), row("product", 4), row("sku", 5),
                            row("sku", 6), row("in_out", 7)}));
    // Puts the run's date five seconds after the first upload, so that the next run leaves out the
    // rows which did not change.
    hooks().advanceClock(5);
    std::vector<Json> pages;
    pages.push_back(download(shop, kNever, 0).json());   // person 1, 2, product 3
    // While the run goes on: a passed row changes, a coming row changes, a new row comes.
    send(shop, Json::array({row("person", 1, "2"), row("sku", 5, "2"), row("in_out", 8)}));
    // Continues from part 1 by hand, as `run` would begin again at part 0.
    for (int part = 1; pages.back()["may_be_more_data"] == 1; ++part)
        pages.push_back(download(shop, kNever, part).json());
    const std::vector<std::string> first = rowsOf(pages);
    // Person 1 stays as it was read, since its change came after its page. Sku 5 has a new
    // sequence number and moves behind sku 6, and in_out 8 is still caught because its table had
    // not been reached.
    EXPECT_EQ(first, (std::vector<std::string>{"person:1", "person:2", "product:3", "product:4", "sku:6", "sku:5",
                                               "in_out:7", "in_out:8"}));

    // The next run, from this run's date, brings the rows changed since, the passed one too.
    const std::vector<Json> next = run(shop, pages[0]["current_date"]);
    // Sku 5 and in_out 8 come a second time, as the date is that of the run's start. The runs
    // overlap instead of leaving a gap, so a device must accept a row it already has.
    EXPECT_EQ(rowsOf(next), (std::vector<std::string>{"person:1", "sku:5", "in_out:8"}));
    EXPECT_EQ(next[0]["person"][0]["update_time_milli"], "2");
}

TEST_F(SyncDownloadTest, OnlyRowsReceivedSinceTheDateAndPartsInTurn)
{
    const Account shop = owner("since_owner");
    send(shop, Json::array({row("person", 1), row("person", 2)}));
    hooks().advanceClock(5);
    // The clock moves five seconds before and after this date, so the result does not hang on how
    // rows received in the very same second are treated.
    const std::string date = download(shop, kNever, 0).json()["current_date"];
    hooks().advanceClock(5);
    send(shop, Json::array({row("person", 3)}));
    EXPECT_EQ(rowsOf(run(shop, date)), (std::vector<std::string>{"person:3"}));
    std::string slashed = date;
    // Positions 4 and 7 hold the separators, so 2024-01-03 becomes 2024/01/03, which has to be
    // read as the same day.
    slashed[4] = slashed[7] = '/';
    EXPECT_EQ(rowsOf(run(shop, slashed)), (std::vector<std::string>{"person:3"}));
    // An unreadable date asks for everything.
    EXPECT_EQ(rowsOf(run(shop, "yesterday")).size(), 3u);
    hooks().advanceClock(5);
    // The inner request gives the current date and the outer one begins a run from it. Nothing has
    // been received in the last five seconds, so the page has no persons and says no more.
    const Json quiet = download(shop, download(shop, kNever, 0).json()["current_date"], 0).json();
    EXPECT_EQ(quiet["may_be_more_data"], 0);
    EXPECT_FALSE(quiet.contains("person"));

    send(shop, Json::array({row("person", 4), row("person", 5), row("person", 6), row("person", 7)}));
    // The quiet run above ended with its only page, so the session has none left to continue.
    EXPECT_EQ(download(shop, kNever, 1).status, 409);   // no run begun
    EXPECT_EQ(download(shop, kNever, 0).status, 200);
    // Seven persons make three pages, so part 2 does exist and is refused only because it is out
    // of turn. The run stays where it was, as part 1 is still answered next.
    EXPECT_EQ(download(shop, kNever, 2).status, 409);   // a page skipped
    EXPECT_EQ(download(shop, kNever, 1).status, 200);
    EXPECT_EQ(download(shop, kNever, 1).status, 409);   // a page asked again
    // A part that is no number must not be read as 0, which would begin a new run and answer 200.
    EXPECT_EQ(action("/app/velmora/add_to_device.php", "add_date_to_device",
                     common(shop, {{"username", shop.userName}, {"password", shop.password}, {"part", "x"}}))
                  .status,
              409);
}

// A session's first page asked twice at once (a device that sent it again): on PostgreSQL the
// two write the session's run at once, and the one that loses is run again, not failed.
TEST_F(SyncDownloadTest, TwoFirstPagesOfOneSessionAtOnceAreBothAnswered)
{
    const Account shop = owner("twice_owner");
    send(shop, Json::array({row("person", 1), row("person", 2), row("product", 3), row("product", 4)}));
    // Repeated because the two requests meet at the critical moment only some of the time.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each thread writes its own element, and both are read only after the join, so no lock is
        // needed.
        Reply replies[2];
        // Both threads count down and then wait for each other, so neither sends its request
        // before the other is ready.
        std::latch start(2);
        std::thread other([&] {
            start.arrive_and_wait();
            replies[1] = download(shop, kNever, 0);
        });
        start.arrive_and_wait();
        replies[0] = download(shop, kNever, 0);
        other.join();
        ASSERT_EQ(replies[0].status, 200);
        ASSERT_EQ(replies[1].status, 200);
        EXPECT_EQ(rowsOf({replies[0].json()}), (std::vector<std::string>{"person:1", "person:2", "product:3"}));
        EXPECT_EQ(rowsOf({replies[1].json()}), rowsOf({replies[0].json()}));
        // The fourth row follows as part 1, so the two first pages left the session with one run
        // that can be continued, and the next round can start again from part 0.
        EXPECT_EQ(rowsOf({download(shop, kNever, 1).json()}), (std::vector<std::string>{"product:4"}));
    }
}

TEST_F(SyncDownloadTest, ShopsNeverSeeEachOthersRowsAndStaffSeeTheirShops)
{
    const Account first = owner("first_shop");
    const Account second = owner("second_shop");
    const Account member = staff(first, "first_staff", R"({"add_person":1})");
    send(first, Json::array({row("person", 1), row("person", 2)}));
    // The same table and id as a row of the first shop but with another time, so a mix-up of the
    // shops would show in the value too.
    send(second, Json::array({row("person", 1, "9")}));
    // What a staff member sends goes into the shop's own rows, so the owner's run below brings
    // person 3 as well.
    send(member, Json::array({row("person", 3)}));

    EXPECT_EQ(rowsOf(run(first, kNever)), (std::vector<std::string>{"person:1", "person:2", "person:3"}));
    EXPECT_EQ(rowsOf(run(member, kNever)), (std::vector<std::string>{"person:1", "person:2", "person:3"}));
    const std::vector<Json> other = run(second, kNever);
    EXPECT_EQ(rowsOf(other), (std::vector<std::string>{"person:1"}));
    EXPECT_EQ(other[0]["person"][0]["update_time_milli"], "9");
    // The page names the account that asked, here the staff member and not the shop's owner.
    EXPECT_EQ(run(member, kNever)[0]["username"], "first_staff");
}

// A database of a server from before the shops' counters: each shop's sequence goes on from its
// rows', and the rows sent after come after them.
TEST_F(SyncDownloadTest, ADatabaseWithoutTheShopsCountersGoesOnFromItsRows)
{
    const Account shop = owner("counter_owner");
    send(shop, Json::array({row("person", 1), row("person", 2), row("product", 3)}));
    {
        // Holds the database while it is changed by hand; the block ends the lease before the
        // restart.
        const auto lease = context().db.lock();
        context().db.run("DELETE FROM sync_counter");
    }
    restart();
    send(shop, Json::array({row("person", 4), row("person", 1, "2")}));
    // Person 4 and the changed person 1 come after person 2, so their numbers follow the stored
    // ones. A sequence begun anew would have put them among or before the old rows.
    EXPECT_EQ(rowsOf(run(shop, kNever)), (std::vector<std::string>{"person:2", "person:4", "person:1", "product:3"}));
}

// A database of a server that kept each row's receive time: every row stays as it was, a run
// from a date brings the rows received since, and the rows sent after come after them.
TEST_F(SyncDownloadTest, ADatabaseWithEachRowsReceiveTimeKeepsEveryRowAndItsDates)
{
    const Account shop = owner("received_owner");
    // One ordinary upload gives the shop an entry in sync_row, from which its id is read below,
    // and a counter for the later UPDATE. The row itself goes when the table is dropped.
    send(shop, Json::array({row("person", 9)}));
    {
        const auto lease = context().db.lock();
        std::int64_t shopId = 0;
        {
            // The inner block ends the statement before its table is dropped, since a read that is
            // still open can make the DROP fail.
            refserver::Statement found = context().db.query("SELECT shop_id FROM sync_row");
            ASSERT_TRUE(found.step());
            shopId = found.integer(0);
        }
        // Puts a `received` column on each row and leaves sync_batch out, so at the restart the
        // server has to build its own layout from this one.
        context().db.exec("DROP TABLE sync_row; DROP TABLE sync_batch; "
                          "CREATE TABLE sync_row(shop_id INTEGER NOT NULL, tbl INTEGER NOT NULL, rkey TEXT NOT NULL, "
                          "record_id INTEGER NOT NULL, seq INTEGER NOT NULL, received TEXT NOT NULL, remove TEXT NOT NULL, "
                          "update_time_milli TEXT NOT NULL, data TEXT NOT NULL, ref1 TEXT, ref2 TEXT, "
                          "PRIMARY KEY(shop_id, tbl, rkey)); "
                          "CREATE UNIQUE INDEX sync_row_page ON sync_row(shop_id, tbl, seq); "
                          "CREATE INDEX sync_row_received ON sync_row(shop_id, received, seq)");
        // Person 1 was sent again after product 3.
        const std::vector<std::tuple<std::string, int, int, std::string>> rows = {
            {"person", 1, 4, "2024-01-03 10:00:00"},
            {"person", 2, 2, "2024-01-01 10:00:00"},
            {"product", 3, 3, "2024-01-02 10:00:00"},
        };
        // These rows bypass the upload, so their text is written as a download returns it, with
        // the id under `local_id` and not under a key such as person_id.
        for (const auto& [table, id, seq, received] : rows)
            context().db.run("INSERT INTO sync_row(shop_id, tbl, rkey, record_id, seq, received, remove, update_time_milli, data) "
                             "VALUES(?, ?, ?, ?, ?, ?, '0', '1', ?)",
                             shopId, *refserver::SyncTables::index(table), std::to_string(id), id, seq, received,
                             Json{{"local_id", std::to_string(id)}, {"name", "old " + std::to_string(id)}}.dump());
        // Matches the highest number and time among the rows, as a server that had received them
        // would have left it, so the next row sent is numbered after 4.
        context().db.run("UPDATE sync_counter SET seq = 4, received = '2024-01-03 10:00:00'");
    }
    // The first start converts the old layout; the second finds it converted and must leave the
    // rows and their dates as they are.
    for (int start = 0; start < 2; ++start) {
        restart();
        const std::vector<Json> all = run(shop, kNever);
        // Tables first, then numbers: person 2 has 2 and person 1 has 4, and product 3 comes last
        // although its number is 3.
        EXPECT_EQ(rowsOf(all), (std::vector<std::string>{"person:2", "person:1", "product:3"}));
        EXPECT_EQ(all[0]["person"][1]["name"], "old 1");
        // A row received at exactly the given time is included: product 3 is dated 10:00:00 on
        // that day, and asking from one second later leaves it out.
        EXPECT_EQ(rowsOf(run(shop, "2024-01-02 10:00:00")), (std::vector<std::string>{"person:1", "product:3"}));
        EXPECT_EQ(rowsOf(run(shop, "2024-01-02 10:00:01")), (std::vector<std::string>{"person:1"}));
    }
    send(shop, Json::array({row("person", 2, "2")}));
    // Person 1, the newest of the old rows, is dated one second before this, so only the row sent
    // after the restarts is left.
    EXPECT_EQ(rowsOf(run(shop, "2024-01-03 10:00:01")), (std::vector<std::string>{"person:2"}));
    // Person 2 has moved behind person 1, so its new number comes after the converted ones.
    EXPECT_EQ(rowsOf(run(shop, kNever)), (std::vector<std::string>{"person:1", "person:2", "product:3"}));
}
