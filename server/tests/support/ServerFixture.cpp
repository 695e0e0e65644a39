/*
 * Runs a server for each test on a fresh temporary folder, plus a fresh database when PostgreSQL
 * is wanted, and talks to it as the app would. Requests are built as ordered lists of form fields:
 * common() adds the device and session fields, action() or ask() the action name, and post()
 * encodes and sends them. Accounts are made through the server's hooks instead of sign-in
 * requests, so a test can start with a valid token. SetUp must have started the server before any
 * of these helpers is used.
 */
#include "support/ServerFixture.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>

#include "support/PgCluster.h"

namespace {

// Keeps the order and any repeated keys, so {a, 1} and {b, 2} become a=1&b=2. Keys and values are
// percent-encoded, which keeps an & or = inside a value from splitting it.
std::string encode(const ServerFixture::Fields& fields)
{
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty())
            body += '&';
        body += httplib::detail::encode_query_param(key) + '=' + httplib::detail::encode_query_param(value);
    }
    return body;
}

} // namespace

refserver::Json ServerFixture::Reply::json() const
{
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing.
    return refserver::Json::parse(body, nullptr, false);
}

void ServerFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fendrel-server-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    if (PgCluster::wanted()) {
        database_ = PgCluster::instance().newDatabase();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its database.
        ASSERT_FALSE(database_.empty());
    }
    start(true);
}

void ServerFixture::TearDown()
{
    // The server goes first, so its files are not deleted while it is still using them.
    server_.reset();
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
}

// The folder and database stay the same, so stored data outlives the restart. The old server is
// destroyed before the new one is made, so the two never share the folder.
void ServerFixture::restart(bool testHooks)
{
    server_.reset();
    start(testHooks);
}

void ServerFixture::start(bool testHooks)
{
    refserver::ServerConfig config{
        .dataDir = dataDir_ + "/server",
        .database = database_,
        .testHooks = testHooks,
        .passwordIterations = ServerThread::testIterations};
    // Called after the defaults are filled in, so whatever configure() sets wins over them.
    configure(config);
    server_ = std::make_unique<ServerThread>(config);
    ASSERT_GT(server_->port(), 0);
}

std::unique_ptr<ServerThread> ServerFixture::serverBeside()
{
    // Only a PostgreSQL database can be shared here; otherwise the result is null and the caller
    // must check for it.
    if (database_.empty())
        return nullptr;
    // The second server has a data folder of its own but uses the first one's database, and takes
    // its pictures from the first one's folder.
    auto beside = std::make_unique<ServerThread>(refserver::ServerConfig{.dataDir = dataDir_ + "/beside",
                                                                         .database = database_,
                                                                         .pictures = dataDir_ + "/server",
                                                                         .testHooks = true,
                                                                         .passwordIterations = ServerThread::testIterations});
    EXPECT_GT(beside->port(), 0);
    return beside;
}

ServerFixture::Reply ServerFixture::post(const std::string& path, const Fields& fields)
{
    return post(port(), path, fields);
}

ServerFixture::Reply ServerFixture::post(int port, const std::string& path, const Fields& fields)
{
    httplib::Client client("127.0.0.1", port);
    // As long as the app waits for a sync reply: on a loaded machine or in a sanitizer build a
    // batch of large pictures takes longer than httplib's 5 s.
    client.set_read_timeout(std::chrono::seconds(60));
    const httplib::Result result =
        client.Post(path.c_str(), encode(fields), "application/x-www-form-urlencoded; charset=utf-8");
    // No reply at all, as when the connection is dropped, gives a default Reply, not an exception.
    if (!result)
        return {};
    return {.status = result->status, .body = result->body, .contentType = result->get_header_value("Content-Type")};
}

ServerFixture::Reply ServerFixture::open(const std::string& link)
{
    // A link's path after its host, or a bare path.
    const size_t scheme = link.find("://");
    const std::string path = scheme == std::string::npos ? link : link.substr(link.find('/', scheme + 3));
    httplib::Client client("127.0.0.1", port());
    const httplib::Result result = client.Get(path.c_str());
    if (!result)
        return {};
    return {.status = result->status, .body = result->body, .contentType = result->get_header_value("Content-Type")};
}

ServerFixture::Reply ServerFixture::action(const std::string& path, const std::string& name, const Fields& fields)
{
    // The action comes first, ahead of the common fields; the test of recorded requests relies on
    // that.
    Fields all{{"action", name}};
    all.insert(all.end(), fields.begin(), fields.end());
    return post(path, all);
}

ServerFixture::Reply ServerFixture::ask(const std::string& path, const std::string& name, const Account& account,
                                         const Fields& extra)
{
    // These fields pass through common(), so here the action follows the common fields, unlike in
    // action().
    Fields fields{{"action", name}, {"username", account.userName}, {"password", account.password}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    return post(path, common(account, fields));
}

ServerFixture::Reply ServerFixture::upload(const Account& account, const std::string& batch)
{
    // `batch` is JSON already turned into text, sent as a single form field.
    return action("/app/velmora/add_to_server.php", "add_date_to_server",
                  common(account, {{"username", account.userName}, {"password", account.password}, {"data", batch}}));
}

ServerFixture::Reply ServerFixture::download(const Account& account, const std::string& lastSyncDate, int part)
{
    return action("/app/velmora/add_to_device.php", "add_date_to_device",
                  common(account, {{"username", account.userName},
                                   {"password", account.password},
                                   {"lastSyncDate", lastSyncDate},
                                   {"part", std::to_string(part)}}));
}

ServerFixture::Fields ServerFixture::common(const Account& account, const Fields& extra)
{
    // Extras are appended, not merged: one with a key listed here is sent as a second field and
    // does not replace the first.
    Fields fields{{"charset", "utf8mb4"},     {"contentType", "text"},  {"app", "fendrel"},
                  {"language", "fa"},          {"release_for", "ir"},    {"platform", "windows"},
                  {"version", "120"},          {"version_name", "1.2.0"}, {"shop_code", account.shopCode},
                  {"token", account.token},    {"device_model", "Windows test -  core:4- ram:8000"}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    return fields;
}

ServerFixture::Account ServerFixture::owner(const std::string& userName, const std::string& storeName)
{
    // The password follows from the user name: "shop" gets "shop-pass". The mobile number is left
    // unverified.
    return signedIn({.userName = userName, .password = userName + "-pass", .storeName = storeName}, false);
}

ServerFixture::Account ServerFixture::ownerWith(const std::string& userName, const std::string& mobile, bool verified)
{
    return signedIn({.userName = userName, .password = userName + "-pass", .mobile = mobile}, verified);
}

ServerFixture::Account ServerFixture::signedIn(const refserver::Accounts::NewOwner& owner, bool mobileValid)
{
    // The owner has to exist before openSession() can open a session under that name, whose token
    // goes into the account.
    const refserver::TestHooks::SeededOwner seeded = hooks().seedOwner(owner, mobileValid);
    return {.userName = owner.userName, .password = owner.password, .shopCode = seeded.shopCode,
            .token = hooks().openSession(owner.userName, "owner device")};
}

ServerFixture::Account ServerFixture::staff(const Account& owner, const std::string& userName,
                                            const std::string& permitions)
{
    const std::string password = userName + "-pass";
    // Staff are seeded under the owner's user name and share the owner's shop code, but get a
    // token of their own. `permitions` is JSON text such as {"view_person":1}.
    hooks().seedStaff(owner.userName, {.userName = userName, .password = password, .permitions = permitions});
    return {.userName = userName, .password = password, .shopCode = owner.shopCode,
            .token = hooks().openSession(userName, "staff device")};
}

std::string ServerFixture::jpeg(size_t size)
{
    // Only the opening and closing markers are JPEG; the middle is filler, so it will not decode
    // as a picture. The result is exactly `size` bytes: 10 gives 4 + 4 + 2. `size` must be at
    // least 6, or the unsigned subtraction wraps around.
    return std::string("\xFF\xD8\xFF\xE0", 4) + std::string(size - 6, 'j') + std::string("\xFF\xD9", 2);
}

std::string ServerFixture::base64(const std::string& bytes)
{
    // Base64 needs four characters for every three bytes begun, and EVP_EncodeBlock also writes a
    // closing zero. Four bytes give 8 + 1 = 9 here.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    // The returned length leaves out the closing zero, so this cuts it off.
    out.resize(size_t(size));
    return out;
}
