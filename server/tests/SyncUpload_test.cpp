/*
 * Drives the upload endpoint over requests and checks three things: the per-row reply, what a
 * later download returns and which pictures are then served. A test opens its own shop through the
 * fixture, sends batches of JSON rows built by the helpers, and reads the state back through a
 * full download, so stored data is judged as a client would see it. Some tests also reach past the
 * requests, into the data directory to block or watch picture files, or into PostgreSQL to hold
 * row locks. Replies are matched to rows by position, so the order in a batch matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PgConnection.h"
#include "PictureStore.h"
#include "Pictures.h"
#include "SyncTables.h"
#include "support/ServerFixture.h"

using refserver::Json;

namespace {

// Shared row builders and request shortcuts. The builders return plain Json, so a test can alter
// or erase a column afterwards to make the one variation it is about.
class SyncUploadTest : public ServerFixture {
protected:
    // A whole `person` row as the app's upload writes it.
    static Json person(const std::string& id, const std::string& name, const std::string& time,
                       const std::string& remove = "0")
    {
        // The values are texts, numbers and times included, because that is also how a download
        // returns them. The fixed insert_by_user of "owner" matters to the rights test, which
        // overrides it to make a row belong to a staff member.
        return {{"table", "person"},          {"person_id", id},           {"name", name},
                {"phone", "09120000000"},     {"info", ""},                {"update_time_milli", time},
                {"insert_time_milli", "1000"}, {"update_by_user", "owner"}, {"insert_by_user", "owner"},
                {"remove", remove}};
    }
    static Json idOnly(const std::string& table, const std::string& id, const std::string& remove, const std::string& time)
    {
        // A row with nothing but its identifier, removal mark and change time asks whether the
        // server already holds that state. It is answered 1 on a match and 0 otherwise. The
        // identifier's column is derived from the table, so "person" gives "person_id".
        return {{"table", table}, {table + "_id", id}, {"remove", remove}, {"update_time_milli", time}};
    }
    // Parses the body without looking at the status, so it suits batches that are answered row by
    // row. Tests that expect a refused request call upload() and read the status instead.
    Json send(const Account& account, const Json& batch) { return upload(account, batch.dump()).json(); }
    // Every row of the account's shop, from a fresh download.
    Json everything(const Account& account) { return download(account, "2022-01-01 00:00:00", 0).json(); }
    Reply picture(const Account& account, const std::string& name)
    {
        // Of the account only the shop code is used, as a part of the path; the session token is
        // not passed.
        return post("/app/velmora/img/" + account.shopCode + "/" + name + ".jpg", {});
    }
};

} // namespace

TEST_F(SyncUploadTest, ReplyPerRow)
{
    const Account shop = owner("upload_owner");
    // Seeds the row that the id-only entries below are compared with: change time ending in 01 and
    // removal mark "0".
    ASSERT_EQ(send(shop, Json::array({person("5001", "علی", "1700000000001")}))[0]["result"], 1);

    // A row that is complete except that one column holds an object, which cannot be kept as a
    // text.
    Json bad = person("5003", "x", "1");
    bad["name"] = Json::object({{"nested", "no"}});
    const Json batch = Json::array({
        person("5002", "رضا \"نقل\"\n", "1700000000002"),                 // whole row
        idOnly("person", "5001", "0", "1700000000001"),                     // known, the same
        idOnly("person", "5999", "0", "1700000000001"),                     // unknown
        idOnly("person", "5001", "0", "1700000000009"),                     // another change time
        idOnly("person", "5001", "1", "1700000000001"),                     // another removal mark
        Json{{"table", "users"}, {"users_id", "1"}, {"name", "x"}},         // not a synced table
        Json{{"table", "img"}, {"img_id", "1"}},                            // a local table
        Json{{"table", "person"}, {"person_id", "-4"}, {"name", "x"}},      // not an identifier
        Json{{"table", "person"}, {"name", "no id"}},
        bad,                                                                 // a value that is no text
    });
    const Json reply = send(shop, batch);
    ASSERT_TRUE(reply.is_array());
    // Fatal on purpose: the loop below indexes the reply by the batch's positions.
    ASSERT_EQ(reply.size(), batch.size());
    // Positions follow the batch: the whole row and the matching id-only row are taken, the other
    // eight refused. One refused row does not spoil its neighbours.
    const int expected[] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < batch.size(); ++i) {
        EXPECT_EQ(reply[i]["result"], expected[i]) << i;
        EXPECT_EQ(reply[i]["table"], batch[i].value("table", "")) << i;
    }
    // The sent identifier comes back as local_id for refused rows too, as with the "users" row at
    // position 5, so a client can tell which record an answer belongs to.
    EXPECT_EQ(reply[0]["local_id"], "5002");
    EXPECT_EQ(reply[5]["local_id"], "1");

    const Json rows = everything(shop)["person"];
    // Just 5001 and 5002 are held. The id-only entries that did not match created nothing, and
    // neither did the malformed rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["name"], "رضا \"نقل\"\n");
    EXPECT_EQ(rows[1]["local_id"], "5002");
    EXPECT_FALSE(rows[1].contains("table"));
}

TEST_F(SyncUploadTest, ARowIsKeptAsADownloadSendsIt)
{
    // A column sent twice is kept once, where it first stood, with its last value; numbers become
    // texts, the record's identifier is its `local_id`, and what names the table goes.
    const Account shop = owner("stored_owner");
    // Written as raw text because a Json object holds one value per key and could not carry "name"
    // twice. The sent local_id of "99" is there to be overridden by the person_id.
    const Json reply = upload(shop, R"([{"table":"person","person_id":"8001","name":"a","local_id":"99","fee":12.5,)"
                                    R"("info":null,"name":"b","remove":"0","update_time_milli":"1"}])")
                           .json();
    ASSERT_EQ(reply.dump(), R"([{"table":"person","local_id":"8001","result":1}])");
    // Comparing the dumped text pins the order of the columns as well as their values. Null stays
    // null while 12.5 becomes "12.5", and "name" keeps its first place, before "fee", though its
    // value "b" came later.
    EXPECT_EQ(everything(shop)["person"].dump(), R"([{"local_id":"8001","person_id":"8001","name":"b","fee":"12.5",)"
                                                 R"("info":null,"remove":"0","update_time_milli":"1"}])");
}

TEST_F(SyncUploadTest, MalformedDataIsAnErrorStatus)
{
    const Account shop = owner("malformed_owner");
    // Covers text that does not parse, a top level that is no array, and arrays with an element
    // that is no object. In the fifth case one stray string after an object is enough to refuse
    // the request as a whole, unlike a bad column, which costs just its row.
    for (const char* data : {"", "not json", "{\"table\":\"person\"}", "[1,2]", "[{\"table\":\"person\"},\"x\"]", "[[]]"})
        EXPECT_EQ(upload(shop, data).status, 400) << data;
    // An empty batch is valid and gets an empty reply, not an error.
    EXPECT_EQ(upload(shop, "[]").json(), Json::array());
}

TEST_F(SyncUploadTest, LastUploadWinsAndARemovalIsKept)
{
    const Account shop = owner("wins_owner");
    send(shop, Json::array({person("7001", "اول", "1700000000005")}));
    send(shop, Json::array({person("7001", "دوم", "1700000000004")}));   // an older time still wins
    Json rows = everything(shop)["person"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "دوم");
    // A removal is an ordinary row whose mark is "1". It stays in the download, which is how other
    // devices learn of it.
    send(shop, Json::array({person("7001", "دوم", "1700000000006", "1")}));
    rows = everything(shop)["person"];
    EXPECT_EQ(rows[0]["remove"], "1");
    // The id-only check matches a removed row as well, provided the mark and the time are the
    // stored ones.
    EXPECT_EQ(send(shop, Json::array({idOnly("person", "7001", "1", "1700000000006")}))[0]["result"], 1);
}

TEST_F(SyncUploadTest, TwoSettingIdsOfOneKeyAreOneRow)
{
    const Account shop = owner("setting_owner");
    const auto setting = [](const std::string& id, const std::string& value, const std::string& time) {
        return Json{{"table", "setting"},   {"setting_id", id},        {"setting_key", "currency"},
                    {"setting_value", value}, {"update_time_milli", time}, {"insert_time_milli", "1"},
                    {"update_by_user", "u"},  {"insert_by_user", "u"},    {"remove", "0"}};
    };
    EXPECT_EQ(send(shop, Json::array({setting("111", "تومان", "10")}))[0]["result"], 1);
    const Json second = send(shop, Json::array({setting("222", "ریال", "20")}));
    // The reply names the identifier that was sent, 222, although the stored row goes on under
    // 111, the identifier it was first stored with. The sending device can therefore match the
    // answer to its own record.
    EXPECT_EQ(second[0]["local_id"], "222");
    const Json rows = everything(shop)["setting"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["setting_value"], "ریال");
    EXPECT_EQ(rows[0]["local_id"], "111");
    // Either device's identifier names the one row.
    const Json check = send(shop, Json::array({idOnly("setting", "111", "0", "20"), idOnly("setting", "222", "0", "20"),
                                               idOnly("setting", "333", "0", "20"), idOnly("setting", "111", "0", "10")}));
    // The second upload left the row at time 20. So 111 and 222 match at 20, 333 was never linked
    // to this key, and 111 at 10 is out of date.
    EXPECT_EQ(check[0]["result"], 1);
    EXPECT_EQ(check[1]["result"], 1);
    EXPECT_EQ(check[2]["result"], 0);
    EXPECT_EQ(check[3]["result"], 0);
    // The key is what joins two identifiers into one row, so a setting without it is refused even
    // under an unused identifier.
    Json keyless = setting("444", "x", "1");
    keyless.erase("setting_key");
    EXPECT_EQ(send(shop, Json::array({keyless}))[0]["result"], 0);
}

TEST_F(SyncUploadTest, RecordPicturesAreCheckedKeptAndFetchedByShop)
{
    const Account shop = owner("picture_owner");
    const Account other = owner("picture_other");
    const std::string bytes = jpeg(3000);
    Json withPicture = person("8001", "با تصویر", "1");
    withPicture["img"] = base64(bytes);
    Json notJpeg = person("8002", "بد", "1");
    // Valid base64, but the decoded bytes do not start as a JPEG, so the content is checked and
    // not just the encoding.
    notJpeg["img"] = base64("GIF89a" + std::string(600, 'g'));
    Json loose = person("8003", "بد", "1");
    // The same good picture with a line break inside its base64. Decoding is strict: the break is
    // not skipped, and the row is refused.
    loose["img"] = base64(bytes).insert(10, "\n");
    const Json reply = send(shop, Json::array({withPicture, notJpeg, loose}));
    EXPECT_EQ(reply[0]["result"], 1);
    EXPECT_EQ(reply[1]["result"], 0);
    EXPECT_EQ(reply[2]["result"], 0);

    Reply got = picture(shop, "person_8001");
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.contentType, "image/jpeg");
    // The served bytes equal the uploaded ones, so a picture must not be re-encoded or trimmed on
    // the way.
    EXPECT_EQ(got.body, bytes);
    EXPECT_FALSE(everything(shop)["person"][0].contains("img"));   // the picture is not a column

    // A row sent again without its picture leaves the picture as it was.
    send(shop, Json::array({person("8001", "بی تصویر", "2")}));
    EXPECT_EQ(picture(shop, "person_8001").body, bytes);

    // In order: two rows refused for their pictures, a record never sent, a table that is not
    // synced, and two identifiers that are not valid numbers. The answer is the same 404 for each.
    for (const char* name : {"person_8002", "person_8003", "person_9999", "users_8001", "person_x", "person_-1"})
        EXPECT_EQ(picture(shop, name).status, 404) << name;
    EXPECT_EQ(picture(other, "person_8001").status, 404);   // another shop's code opens its own pictures only
    // A parent step in the path must not lead to a picture, even with a valid shop code in front
    // of it.
    EXPECT_EQ(post("/app/velmora/img/" + shop.shopCode + "/../person_8001.jpg", {}).status, 404);
}

TEST_F(SyncUploadTest, ARowWhosePictureCannotBeWrittenIsNotTakenUntilItCanBe)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* blocked;   // made where the picture goes: "shop" its shop's folder, "name" its name
    } cases[] = {
        {"the shop's folder is a file", "shop"},
        {"the picture's name is a folder", "name"},
    };
    int id = 8100;
    for (const auto& c : cases) {
        const Account shop = owner(std::string("blocked_") + c.blocked);
        const std::int64_t shopId = context().accounts.user(shop.userName)->shopId;
        ++id;
        // The store gives a path relative to the server's folder below the data directory. The
        // test needs the real location because it puts an obstacle there before the upload.
        const fs::path picturePath = fs::path(dataDir()) / "server" / refserver::PictureStore::record(shopId, "person", id);
        const fs::path blocker = std::string(c.blocked) == "shop" ? picturePath.parent_path() : picturePath;
        // Creates what lies above the obstacle and no more. For "shop" the shop's folder must not
        // exist yet, since a file takes its name; for "name" that folder is made and the picture's
        // own name is then taken by a directory.
        fs::create_directories(blocker.parent_path());
        if (blocker == picturePath)
            fs::create_directory(blocker);
        else
            std::ofstream(blocker) << "x";

        const std::string bytes = jpeg(2000);
        Json withPicture = person(std::to_string(id), "با تصویر", "1");
        withPicture["img"] = base64(bytes);
        const Json reply = send(shop, Json::array({withPicture, person("8000", "بی تصویر", "1")}));
        EXPECT_EQ(reply[0]["result"], 0) << c.what;
        EXPECT_EQ(reply[1]["result"], 1) << c.what;   // the batch's other rows are taken
        // A row whose picture fails is not stored without it. Otherwise the client, told 0, would
        // find a record on the server that lacks its picture.
        const Json held = everything(shop)["person"];
        ASSERT_EQ(held.size(), 1u) << c.what;
        EXPECT_EQ(held[0]["local_id"], "8000") << c.what;

        // Sent again once the picture can be written: both are kept.
        fs::remove_all(blocker);
        EXPECT_EQ(send(shop, Json::array({withPicture}))[0]["result"], 1) << c.what;
        EXPECT_EQ(everything(shop)["person"].size(), 2u) << c.what;
        EXPECT_EQ(picture(shop, "person_" + std::to_string(id)).body, bytes) << c.what;
        // Looks through the shop's folder for files with the unfinished-picture extension: neither
        // the failed attempt nor the successful one may leave such a file behind.
        for (const fs::directory_entry& entry : fs::directory_iterator(picturePath.parent_path()))
            EXPECT_NE(entry.path().extension(), refserver::Pictures::partExtension) << c.what;
    }
}

TEST_F(SyncUploadTest, TwoDevicesUploadingOneRecordAtOnceLeaveTheRowAndPictureOfOne)
{
    // One device sends the record last in a batch of large pictures; the other sends it alone
    // as soon as the first batch's first picture is there, while the others are under way.
    namespace fs = std::filesystem;
    const Account first = owner("racing_owner");
    // The same user and shop with a session of its own, so both uploads write the same record
    // while counting as two devices.
    Account second = first;
    second.token = hooks().openSession(first.userName, "second device");
    // The sizes differ so that the stored bytes tell which device's picture was kept.
    const std::map<std::string, std::string> pictures = {{"first", jpeg(3000)}, {"second", jpeg(3100)}};
    const auto record = [&](const std::string& device) {
        Json row = person("8200", device, "1");
        row["img"] = base64(pictures.at(device));
        return row;
    };
    // Eight pictures asked for at 1 MiB keep the first batch busy, and the contested record 8200
    // comes after them. That leaves the second device time to get in between.
    Json large = Json::array();
    for (int i = 0; i < 8; ++i) {
        Json row = person(std::to_string(8300 + i), "پرکننده", "1");
        row["img"] = base64(jpeg(1024 * 1024));
        large.push_back(row);
    }
    large.push_back(record("first"));

    const std::int64_t shopId = context().accounts.user(first.userName)->shopId;
    const fs::path firstPicture = fs::path(dataDir()) / "server" / refserver::PictureStore::record(shopId, "person", 8300);
    std::thread sending([&] { EXPECT_EQ(upload(first, large.dump()).status, 200); });
    // Waits for the first filler picture to appear on disk. The count bounds the wait, 100000
    // turns of at least 100 microseconds or about ten seconds, so a failed upload cannot hang the
    // test.
    for (int wait = 0; wait < 100000 && !fs::exists(firstPicture); ++wait)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    EXPECT_EQ(send(second, Json::array({record("second")}))[0]["result"], 1);
    // Both uploads must have ended before the state is read, or the download and the picture
    // request could see different moments.
    sending.join();
    const Json rows = everything(first)["person"];
    const auto raced = std::find_if(rows.begin(), rows.end(), [](const Json& row) { return row["local_id"] == "8200"; });
    ASSERT_NE(raced, rows.end());
    const std::string kept = picture(first, "person_8200").body;
    // Either device may win, so no winner is named. The picture's origin must equal the row's
    // name; bytes matching neither give "neither", which is no row's name and fails.
    EXPECT_EQ(kept == pictures.at("first") ? "first" : kept == pictures.at("second") ? "second" : "neither", (*raced)["name"]);
}

TEST_F(SyncUploadTest, ABatchOfTenLargestPicturesFitsAndMoreIsRefused)
{
    const Account shop = owner("heavy_owner");
    Json batch = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json row = person(std::to_string(9000 + i), "تصویر", "1");
        // Base64 turns three bytes into four characters, so ten pictures at the size limit already
        // take more than thirteen times maxBytes as request text. The limit on a request has to
        // allow for that growth.
        row["img"] = base64(jpeg(refserver::Pictures::maxBytes));
        batch.push_back(row);
    }
    const Json reply = send(shop, batch);
    ASSERT_EQ(reply.size(), 10u);
    for (const Json& entry : reply)
        EXPECT_EQ(entry["result"], 1);

    Json more = batch;
    for (int i = 10; i < 13; ++i) {
        Json row = person(std::to_string(9000 + i), "تصویر", "1");
        row["img"] = base64(jpeg(refserver::Pictures::maxBytes));
        more.push_back(row);
    }
    // Three more such pictures pass the limit, and the request is refused as one, with a status
    // instead of answers per row.
    EXPECT_EQ(upload(shop, more.dump()).status, 413);
}

TEST_F(SyncUploadTest, StaffWriteOnlyWhatTheirRightsAllow)
{
    const Account shop = owner("rights_owner");
    // The four numbers are the expected results, in the order the member sends the rows: a new
    // one, someone else's, their own, and a removal of someone else's. A right of 1 to edit
    // reaches own rows, 2 reaches others' too, and adding alone allows no edit, not even of own
    // rows.
    const struct {
        const char* user;
        const char* rights;
        int added, othersChanged, ownChanged, othersRemoved;
    } cases[] = {
        {"no_rights", "{}", 0, 0, 0, 0},
        {"adds_persons", R"({"add_person":1})", 1, 0, 0, 0},
        {"edits_own", R"({"edit_person":1})", 0, 0, 1, 0},
        {"edits_all", R"({"edit_person":2,"view_person":2})", 0, 1, 1, 1},
        {"staff_admin", R"({"admin":1})", 1, 1, 1, 1},
    };
    int base = 6000;
    for (const auto& c : cases) {
        const Account member = staff(shop, c.user, c.rights);
        // Steps of ten keep the cases apart in the shared shop: the first uses 6010 to 6013, the
        // second 6020 to 6023.
        base += 10;
        const auto id = [&](int n) { return std::to_string(base + n); };
        // The shop's owner uploads this row, yet it counts as the member's, because ownership is
        // read from the stored insert_by_user and not from the session that sent it.
        Json own = person(id(2), "before", "1");
        own["insert_by_user"] = c.user;
        // Number 0 is left out so that the member's row of that number is an addition.
        send(shop, Json::array({person(id(1), "before", "1"), own, person(id(3), "before", "1")}));

        own["name"] = "after";
        own["update_time_milli"] = "2";
        const Json reply = send(member, Json::array({person(id(0), "after", "2"), person(id(1), "after", "2"), own,
                                                     person(id(3), "after", "2", "1")}));
        const int expected[] = {c.added, c.othersChanged, c.ownChanged, c.othersRemoved};
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(reply[n]["result"], expected[n]) << c.user << " row " << n;
        // A refused row is left as the server held it.
        const Json held = everything(shop);
        // Rows of earlier cases are passed over by identifier. A refused addition is normally
        // absent; had it been stored, it would be named "after" and fail against the expected
        // "before".
        for (const Json& row : held["person"])
            for (int n = 0; n < 4; ++n)
                if (row["local_id"] == id(n))
                    EXPECT_EQ(row["name"], expected[n] ? "after" : "before") << c.user << " row " << n;
    }
}

TEST_F(SyncUploadTest, LinesGoWithTheirDocumentAndUnchangedRowsNeedNoRight)
{
    const Account shop = owner("lines_owner");
    const auto invoice = [](const std::string& id, const std::string& buyer, const std::string& by) {
        return Json{{"table", "buy_sell"}, {"buy_sell_id", id}, {"buyer_id", buyer}, {"seller_id", "-1"},
                    {"amount", "1.0"},     {"insert_by_user", by}, {"update_time_milli", "1"}, {"remove", "0"}};
    };
    const auto line = [](const std::string& id, const std::string& invoiceId) {
        return Json{{"table", "in_out"}, {"in_out_id", id},  {"buy_sell_id", invoiceId},
                    {"output", "1.0"},   {"input", "0"},      {"update_time_milli", "1"}, {"remove", "0"}};
    };
    send(shop, Json::array({invoice("7002", "5", "lines_owner")}));
    const Account seller = staff(shop, "sells_only", R"({"add_sell":1})");
    const Json setting = {{"table", "setting"}, {"setting_id", "9"}, {"setting_key", "currency"}, {"setting_value", "x"},
                          {"update_time_milli", "1"}, {"remove", "0"}};
    const Json batch = Json::array({
        invoice("7001", "5", "sells_only"),   // a sale of their own
        line("7101", "7001"),                 // its line
        line("7102", "7002"),                 // a line of the owner's sale
        invoice("7003", "-1", "sells_only"),  // a purchase
        setting,                              // settings need no right
    });
    const Json reply = send(seller, batch);
    // The line of 7001 is allowed although its sale arrives in this same batch, so rights on lines
    // must take account of the batch's own documents. The line of 7002 is refused because the
    // member may not change that sale, and the right to add sales does not cover the purchase.
    const int expected[] = {1, 1, 0, 0, 1};
    for (size_t n = 0; n < batch.size(); ++n)
        EXPECT_EQ(reply[n]["result"], expected[n]) << n;
    // Sent again as the server holds it, the sale needs no edit right; changed, it does.
    EXPECT_EQ(send(seller, Json::array({invoice("7001", "5", "sells_only")}))[0]["result"], 1);
    Json changed = invoice("7001", "5", "sells_only");
    changed["amount"] = "2.0";
    EXPECT_EQ(send(seller, Json::array({changed}))[0]["result"], 0);
    // The identical changed row is accepted from a member with the edit right, which shows that
    // the refusal before came from the missing right and not from the row.
    EXPECT_EQ(send(staff(shop, "edits_sales", R"({"edit_sell":2})"), Json::array({changed}))[0]["result"], 1);
}

TEST_F(SyncUploadTest, HostileBatchesAreRefusedWholeAndTheServerGoesOn)
{
    const Account shop = owner("hostile_owner");
    // 120000 brackets that parse as valid JSON but nest 60000 deep. They are placed in the columns
    // the server has to interpret: identifier, removal mark and reference.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // One element to begin with and batchRows more, so the batch is exactly one row over the limit
    // while its text stays small.
    std::string empties = "[{}";
    for (size_t i = 0; i < refserver::ServerLimits{}.batchRows; ++i)
        empties += ",{}";
    // 300 made-up columns besides table and person_id give 302 values in a single row.
    std::string wide = R"([{"table":"person","person_id":"5009")";
    for (int i = 0; i < 300; ++i)
        wide += ",\"c" + std::to_string(i) + "\":\"\"";
    const struct {
        const char* what;
        std::string data;
        int status;
    } cases[] = {
        {"an identifier nested deep", R"([{"table":"person","person_id":)" + deep + "}]", 400},
        {"a removal mark nested deep", R"([{"table":"person","person_id":"5008","remove":)" + deep + "}]", 400},
        {"a reference nested deep", R"([{"table":"in_out","in_out_id":"5008","buy_sell_id":)" + deep + "}]", 400},
        {"a row past the rows a batch takes", empties + "]", 413},
        {"a row of more values than a row takes", wide + "}]", 400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upload(shop, c.data).status, c.status) << c.what;
        // The next request is answered as ever.
        EXPECT_EQ(send(shop, Json::array({person("5001", "علی", "1")}))[0]["result"], 1) << c.what;
    }
    // Person 5001 was sent after each case and is still one row. Nothing of 5008 or 5009 was kept,
    // and a table without rows is missing from the download altogether.
    const Json rows = everything(shop);
    EXPECT_EQ(rows["person"].size(), 1u);
    EXPECT_FALSE(rows.contains("in_out"));
}

TEST_F(SyncUploadTest, RowsWithTextsNoColumnShouldHoldAreRefused)
{
    const Account shop = owner("long_keys_owner");
    const Json setting = {{"table", "setting"}, {"setting_id", "1"},          {"setting_key", std::string(10 << 20, 'k')},
                          {"setting_value", "x"}, {"update_time_milli", "1"}, {"remove", "0"}};
    Json nulKey = setting;
    // The length of 9 is needed: built from the literal alone, the string would end at the NUL and
    // become the harmless key "curr".
    nulKey["setting_key"] = std::string("curr\0ency", 9);
    const Json line = {{"table", "in_out"},  {"in_out_id", "4001"},       {"buy_sell_id", std::string(300, '7')},
                       {"output", "1"},      {"update_time_milli", "1"}, {"remove", "0"}};
    const Json batch = Json::array({
        setting,                                        // a 10 MiB key
        line,                                           // a reference longer than any identifier
        person("4002", std::string("a\0b", 3), "1"),    // a NUL inside a text
        nulKey,
        person("4003", "بی‌عیب", "1"),
    });
    const Json reply = send(shop, batch);
    ASSERT_EQ(reply.size(), batch.size());
    // These faults cost just their own rows, so the good row at the end is still taken.
    const int expected[] = {0, 0, 0, 0, 1};
    for (size_t i = 0; i < batch.size(); ++i)
        EXPECT_EQ(reply[i]["result"], expected[i]) << i;
    const Json rows = everything(shop);
    EXPECT_FALSE(rows.contains("setting"));
    EXPECT_FALSE(rows.contains("in_out"));
    ASSERT_EQ(rows["person"].size(), 1u);
    EXPECT_EQ(rows["person"][0]["local_id"], "4003");
}

TEST_F(SyncUploadTest, ARecordSentManyTimesInABatchIsKeptAsItsLastRow)
{
    const Account shop = owner("copies_owner");
    const auto setting = [](const std::string& id, const std::string& value) {
        return Json{{"table", "setting"}, {"setting_id", id}, {"setting_key", "currency"}, {"setting_value", value},
                    {"update_time_milli", value}, {"remove", "0"}};
    };
    Json batch = Json::array();
    for (int i = 0; i < 2000; ++i)
        batch.push_back(person("6001", "نام " + std::to_string(i), std::to_string(i)));
    // Appended after the 2000 copies: another person, the final version of 6001, an id-only check
    // of it, then one setting under two identifiers and a check of that. The id-only rows carry
    // the times of the last versions, 5000 and 20, and would fail against any earlier copy.
    for (const Json& row : {person("6002", "دیگری", "1"), person("6001", "آخر", "5000"), idOnly("person", "6001", "0", "5000"),
                            setting("111", "10"), setting("222", "20"), idOnly("setting", "222", "0", "20")})
        batch.push_back(row);
    const Json reply = send(shop, batch);
    ASSERT_EQ(reply.size(), batch.size());
    for (size_t i = 0; i < reply.size(); ++i)
        EXPECT_EQ(reply[i]["result"], 1) << i;   // the id-only rows see the batch's own rows
    const Json rows = everything(shop);
    // In the order of their last rows in the batch.
    ASSERT_EQ(rows["person"].size(), 2u);
    // 6002 comes first although 6001 opened the batch, because the last whole row of 6001 stands
    // after it.
    EXPECT_EQ(rows["person"][0]["local_id"], "6002");
    EXPECT_EQ(rows["person"][1]["name"], "آخر");
    ASSERT_EQ(rows["setting"].size(), 1u);
    // The identifier is that of the first row with this key, the value that of the last.
    EXPECT_EQ(rows["setting"][0]["local_id"], "111");
    EXPECT_EQ(rows["setting"][0]["setting_value"], "20");
}

// A batch that PostgreSQL gives up for a deadlock is run again, and answered as one run would
// be: its rows, and its picture, placed by the run given up, given back and placed again.
TEST_F(SyncUploadTest, ABatchGivenUpForADeadlockIsRunAgainWhole)
{
    namespace fs = std::filesystem;
    if (database().empty())
        GTEST_SKIP() << "one writer on SQLite: nothing to deadlock with";
    const Account shop = owner("deadlock_owner");
    const std::int64_t shopId = context().accounts.user(shop.userName)->shopId;
    // Different sizes make the old and new pictures distinguishable. The first must already be in
    // place, so that the batch replaces a picture and does not merely add one.
    const std::string before = jpeg(700);
    const std::string after = jpeg(800);
    Json pictured = person("7001", "پیش", "1");
    pictured["img"] = base64(before);
    ASSERT_EQ(send(shop, Json::array({pictured, person("7002", "پیش", "1")})).size(), 2u);

    // Another transaction holds the second row; the batch writes the first, then waits for it.
    refserver::PgConnection other(database());
    // Setting a column to itself changes no data but locks the row until the transaction ends,
    // which is all this connection is for.
    const auto take = [&](const char* key) {
        other.statement("UPDATE sync_row SET remove = remove WHERE shop_id = ? AND tbl = ? AND rkey = ?")
            .bindAll(shopId, *refserver::SyncTables::index("person"), std::string(key))
            .run();
    };
    other.exec("BEGIN");
    take("7002");
    Json again = person("7001", "پس", "2");
    again["img"] = base64(after);
    Reply reply;
    // The upload has to run on its own thread because it blocks on the held row. It writes reply,
    // which may be read only after the join.
    std::thread sending([&] { reply = upload(shop, Json::array({again, person("7002", "پس", "2")}).dump()); });
    // A separate connection, since the other one sits in an open transaction. It polls up to 600
    // times at 50 milliseconds, about 30 seconds, until some session in this database waits for a
    // lock.
    refserver::PgConnection watching(database());
    bool waits = false;
    for (int wait = 0; wait < 600 && !waits; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        refserver::Statement waiting = watching.statement(
            "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'");
        waits = waiting.step() && waiting.integer(0) > 0;
    }
    // Not fatal on purpose: returning here with the thread still joinable would end the whole test
    // program.
    EXPECT_TRUE(waits);
    // The first row now: a deadlock, and the batch, which waited well before, is the one given up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // PostgreSQL looks for a deadlock once a session has waited for deadlock_timeout, one second
    // by default, and gives up the session that finds it. The batch started waiting earlier, so
    // its check comes first; a throw here would mean that this connection was chosen instead.
    EXPECT_NO_THROW(take("7001"));
    // Frees both rows, without which the repeated run of the batch would wait on them again.
    other.exec("ROLLBACK");
    sending.join();

    ASSERT_EQ(reply.status, 200);
    for (const Json& answer : reply.json())
        EXPECT_EQ(answer["result"], 1);
    for (const Json& row : everything(shop)["person"])
        EXPECT_EQ(row["name"], "پس") << row["local_id"];
    // The new picture must be the one served, although the run that was given up had already
    // touched the file.
    EXPECT_EQ(picture(shop, "person_7001").body, after);
    const fs::path placed = fs::path(dataDir()) / "server" / refserver::PictureStore::record(shopId, "person", 7001);
    for (const fs::directory_entry& entry : fs::directory_iterator(placed.parent_path()))
        EXPECT_NE(entry.path().extension(), refserver::Pictures::partExtension) << entry.path();
}
