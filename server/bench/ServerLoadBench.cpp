// The reference server under load, over loopback, beside a bare SQLite insert of the same rows:
// upload throughput and latency with 1 to 64 clients (one shop each, 200-row batches, a paged
// download every fifth batch), a cheap request's latency while 32 clients send wrong passwords
// (throttled, and with every try hashed), and an invoice link page of a shop of 200 000 movements;
// then hostile clients: one shop's batch of many copies of one row (after another stored a 10 MiB
// key) beside a second shop's one-row uploads, a batch of empty objects as large as a body may be
// (the process's peak memory), 40 clients that send a body a byte at a time beside a new request,
// and downloads of rows of 4 MiB (the process's peak memory).
// With FENDREL_BENCH_POSTGRES naming a PostgreSQL database it may empty, the uploads run again
// on it, with one server and with two servers sharing it.
// Built with -DFENDREL_BENCH=ON; prints its figures and the ratios against the goals. With
// `--uploads`, only the bare insert and the uploads on the SQLite file (a minute, not a quarter hour);
// with `--downloads`, only the downloads of large rows. Last, a bystander's latency under attacks on
// the gate, the addresses' shares and the password hashing (`--attacks` runs only these, in a minute),
// and under attacks from 4, 9 and 16 addresses that hold every connection, worker or byte read ahead
// their shares allow (`--gate` runs only these, in two minutes).
// `--tail [OTHER]` runs only the tails at 64 clients (uploads, and a bystander's cheap requests among
// one-row batches) on this build's server program, and in turn on OTHER, another build's.

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FendrelServer.h"
#include "PgConnection.h"
#include "ServerTransaction.h"
#include "SyncTables.h"
#include "support/Attack.h"

namespace {

using Clock = std::chrono::steady_clock;
using refserver::Json;

constexpr int kBatchRows = 200;
constexpr auto kRunFor = std::chrono::seconds(6);
constexpr const char* kNever = "2022-01-01 00:00:00";
constexpr const char* kUploadPath = "/app/velmora/add_to_server.php";

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time of this process (server and clients; PostgreSQL's own processes aside).
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(std::ceil(share * double(values.size()))) - 1];
}

// A stock movement of a busy shop, about 400 bytes, as the app uploads it.
Json movement(std::int64_t id)
{
    const std::string text = std::to_string(id);
    return {{"table", "in_out"},       {"in_out_id", text},        {"product_id", "48213"},
            {"sku_id", "0"},           {"store_id", "1"},          {"buy_sell_id", std::to_string(id / 5)},
            {"person_id", "2231"},     {"name", "کالای نمونه شماره " + text}, {"input", "0"},
            {"output", "3"},           {"fee", "125000"},          {"price", "375000"},
            {"off", "0"},              {"date_time", "1403/05/12 - 10:22:31"}, {"info", ""},
            {"remove", "0"},           {"year", "0"},              {"update_time_milli", "1723456789012"},
            {"insert_time_milli", "1723456789012"}, {"insert_by_user", "owner"}, {"update_by_user", "owner"}};
}

// The rows of batch `batch`: movements with every fifth row an invoice.
Json batchRows(int batch, int count = kBatchRows)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::int64_t id = 1000 + std::int64_t(batch) * count + i;
        Json row = movement(id);
        if (i % 5 == 0) {
            row["table"] = "buy_sell";
            row.erase("in_out_id");
            row["buy_sell_id"] = std::to_string(id);
            row["buyer_id"] = "2231";
        }
        rows.push_back(row);
    }
    return rows;
}

std::string form(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [key, value] : fields)
        body += (body.empty() ? "" : "&") + key + '=' + httplib::detail::encode_query_param(value);
    return body;
}

// A POST's status and reply (0 and nothing when none came).
std::pair<int, std::string> postForm(int port, const std::string& path, const std::string& body)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(600, 0);
    client.set_write_timeout(600, 0);
    const httplib::Result result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded; charset=utf-8");
    return result ? std::pair(result->status, result->body) : std::pair(0, std::string());
}

// A field of /proc/self/status, in MiB.
double statusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::atof(line.c_str() + field.size() + 1) / 1024;
    return 0;
}

// What a device reads of a download page: its date, and whether more follows. The page's rows
// are the app's to read, as its batches are the app's to make: read through, never built, so
// that the clients' work, on the cores the server runs on, is not counted as the server's.
class PageHead final : public nlohmann::json_sax<Json> {
public:
    bool object = false;
    std::optional<std::string> currentDate;
    std::int64_t more = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t value) override { return number(value); }
    bool number_unsigned(number_unsigned_t value) override { return number(std::int64_t(value)); }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t& value) override
    {
        if (atTop("current_date"))
            currentDate = value;
        return true;
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override
    {
        object = object || depth_ == 0;
        ++depth_;
        return true;
    }
    bool start_array(std::size_t) override
    {
        ++depth_;
        return true;
    }
    bool end_object() override { return end(); }
    bool end_array() override { return end(); }
    bool key(string_t& name) override
    {
        if (depth_ == 1)
            key_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool end()
    {
        --depth_;
        return true;
    }
    bool atTop(const char* name) const { return depth_ == 1 && key_ == name; }
    bool number(std::int64_t value)
    {
        if (atTop("may_be_more_data"))
            more = value;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

// A shop's device: signs in, then sends what the app sends.
class Device {
public:
    // `from`: the address of this machine it connects from (another device's than 127.0.0.1).
    Device(int port, std::string userName, std::string password, const std::string& from = {})
        : client_("127.0.0.1", port)
        , userName_(std::move(userName))
        , password_(std::move(password))
    {
        if (!from.empty())
            client_.set_interface(from);
        client_.set_keep_alive(true);
        // A request's headers and body go out as two writes: the body must not wait for an ack.
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(60, 0);
        // Signed in as the app does: again a moment later while the server is too busy to hash.
        for (int attempt = 0; attempt < 50 && token_.empty(); ++attempt) {
            const Json reply =
                post("/app/velmora/login/action.php", {{"action", "signIn"}, {"userName", userName_}, {"password", password_}});
            if (!reply.is_object()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            token_ = reply.value("token", "");
            shopCode_ = reply.value("shop_code", "");
        }
    }

    Json post(const char* path, std::vector<std::pair<std::string, std::string>> fields)
    {
        return send(path, signedIn(std::move(fields)));
    }
    Json send(const char* path, const std::string& body)
    {
        const std::optional<std::string> text = reply(path, body);
        return text ? Json::parse(*text, nullptr, false) : Json();
    }

    // The request bodies of `count` batches of `rows` rows, made before the clock runs: the app's
    // work, not the server's. They are sent in turn, again and again.
    void prepare(int count, int rows = kBatchRows)
    {
        for (int batch = 0; batch < count; ++batch)
            batches_.push_back(form({{"token", token_},
                                     {"shop_code", shopCode_},
                                     {"action", "add_date_to_server"},
                                     {"username", userName_},
                                     {"password", password_},
                                     {"data", batchRows(batch, rows).dump()}}));
    }
    // One batch; the rows the server took.
    int upload(int batch)
    {
        const Json reply = send(kUploadPath, batches_[size_t(batch) % batches_.size()]);
        int taken = 0;
        for (const Json& row : reply.is_array() ? reply : Json::array())
            taken += row.value("result", 0);
        return taken;
    }
    // The rows changed since the last download, page by page. `keepPages`: each page is read
    // whole, as the app reads it; else only its head, the rest dropped as it comes (the device's
    // memory is then not counted as the server's).
    void download(bool keepPages = true)
    {
        std::string date = lastSync_;
        for (int part = 0; part < 1000; ++part) {
            const std::string body = signedIn({{"action", "add_date_to_device"},
                                               {"username", userName_},
                                               {"password", password_},
                                               {"lastSyncDate", lastSync_},
                                               {"part", std::to_string(part)}});
            const char* path = "/app/velmora/add_to_device.php";
            const std::optional<std::string> text = keepPages ? reply(path, body) : replyHead(path, body);
            PageHead head;
            // A page's head alone is no whole document: what it tells comes before the rows.
            if (!text || (!Json::sax_parse(*text, &head) && keepPages) || !head.object)
                return;
            date = head.currentDate.value_or(date);
            if (head.more != 1)
                break;
        }
        lastSync_ = date;
    }
    // Whether it was answered.
    bool cheap()
    {
        return post("/app/velmora/actions.php", {{"action", "check_version"}, {"username", userName_}, {"password", password_}})
            .is_object();
    }

private:
    // The form with the session's token and shop code, once signed in.
    std::string signedIn(std::vector<std::pair<std::string, std::string>> fields) const
    {
        if (!token_.empty())
            fields.insert(fields.begin(), {{"token", token_}, {"shop_code", shopCode_}});
        return form(fields);
    }
    // The reply's body; nothing unless it is answered 200.
    std::optional<std::string> reply(const char* path, const std::string& body)
    {
        httplib::Result result = client_.Post(path, body, "application/x-www-form-urlencoded; charset=utf-8");
        return result && result->status == 200 ? std::optional(std::move(result->body)) : std::nullopt;
    }

    // The first bytes of the reply's body, nothing unless it is answered 200; the rest is read and dropped.
    std::optional<std::string> replyHead(const char* path, const std::string& body)
    {
        static constexpr size_t kHead = 512;
        httplib::Request request;
        request.method = "POST";
        request.path = path;
        request.body = body;
        request.set_header("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
        std::string head;
        request.content_receiver = [&head](const char* data, size_t size, std::uint64_t, std::uint64_t) {
            head.append(data, std::min(size, kHead - std::min(kHead, head.size())));
            return true;
        };
        const httplib::Result result = client_.send(request);
        return result && result->status == 200 ? std::optional(std::move(head)) : std::nullopt;
    }

    httplib::Client client_;
    std::string userName_;
    std::string password_;
    std::string token_;
    std::string shopCode_;
    std::string lastSync_ = kNever;
    std::vector<std::string> batches_;
};

// A server in process on a fresh folder (and its SQLite file, or `database`), with the
// production password cost.
class Server {
public:
    explicit Server(const refserver::ServerLimits& limits = {}, const std::string& database = {})
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fendrel-load-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        server_ = std::make_unique<refserver::FendrelServer>(
            refserver::ServerConfig{.dataDir = dir_, .database = database, .limits = limits});
        port_ = server_->bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_->listen(); });
        while (!server_->isRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server()
    {
        server_->stop();
        thread_.join();
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    int port() const { return port_; }
    refserver::ServerContext& context() { return server_->context(); }

    // Owners `prefix`0 … made at once, as many as the hashing allows.
    void makeOwners(const std::string& prefix, int count)
    {
        std::vector<std::thread> makers;
        for (int i = 0; i < count; ++i)
            makers.emplace_back(
                [&, i] { context().accounts.createOwner({.userName = prefix + std::to_string(i), .password = "bench-pass"}); });
        for (std::thread& maker : makers)
            maker.join();
    }

    // `count` rows of `table` kept for the shop of `userName` in one batch, as an upload keeps
    // them but without one: row `i` as `make(i)` makes it, under its `local_id`.
    void storeRows(const std::string& userName, const char* table, int count, const std::function<Json(int)>& make)
    {
        refserver::ServerContext& held = context();
        const auto lease = held.db.lock();
        const std::int64_t shopId = held.accounts.user(userName)->shopId;
        refserver::ServerTransaction transaction(held.db);
        const refserver::SyncStore::Batch batch(held.sync, shopId, count);
        const int index = *refserver::SyncTables::index(table);
        for (int i = 0; i < count; ++i) {
            const Json row = make(i);
            const std::string id = row["local_id"];
            held.sync.put(batch, shopId, index, id, std::stoll(id), "0", "1", row.dump(), held.sync.referencesOf(index, row));
        }
        transaction.commit();
    }

private:
    std::string dir_;
    std::unique_ptr<refserver::FendrelServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// The same rows inserted by one connection, 200 to a transaction, into a table keyed as the
// server keys them: what SQLite alone does with them, or with the making of the rows' texts
// timed too (as the first measure was taken).
double bareRowsPerSecond(bool textsTimed)
{
    const std::string path = (std::filesystem::temp_directory_path() / "fendrel-bare.sqlite").string();
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE row(shop_id INTEGER, tbl INTEGER, "
                 "rkey TEXT, data TEXT, PRIMARY KEY(shop_id, tbl, rkey))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO row VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    int rows = 0;
    double inserting = 0;
    for (int batch = 0; inserting < std::chrono::duration<double>(kRunFor).count(); ++batch) {
        const auto made = Clock::now();
        std::vector<std::tuple<int, std::string, std::string>> texts;
        for (const Json& row : batchRows(batch)) {
            const std::string table = row["table"];
            texts.emplace_back(*refserver::SyncTables::index(table), row[table + "_id"], row.dump());
        }
        const auto start = Clock::now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [table, key, data] : texts) {
            sqlite3_bind_int64(insert, 1, 1);
            sqlite3_bind_int(insert, 2, table);
            sqlite3_bind_text(insert, 3, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, data.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            ++rows;
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        inserting += secondsSince(textsTimed ? made : start);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove(path);
    return rows / inserting;
}

struct UploadFigures {
    double rowsPerSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double cpuPerThousandRows = 0;   // seconds
};

// `clients` devices of the shops `prefix`0 … (made before), each sending batches, a download
// every fifth; the devices take the servers on `ports` in turn.
UploadFigures uploadsTo(const std::vector<int>& ports, const std::string& prefix, int clients)
{
    constexpr int batches = 10;
    std::vector<std::unique_ptr<Device>> devices(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            devices[size_t(c)] = std::make_unique<Device>(ports[size_t(c) % ports.size()], prefix + std::to_string(c), "bench-pass");
            devices[size_t(c)]->prepare(batches);
        });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    std::atomic<long long> rows = 0;
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            Device& device = *devices[size_t(c)];
            for (int batch = 0; Clock::now() - start < kRunFor; ++batch) {
                const auto sent = Clock::now();
                rows += device.upload(batch);
                latencies[size_t(c)].push_back(millisSince(sent));
                if (batch % 5 == 4)
                    device.download();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::vector<double> all;
    for (const std::vector<double>& some : latencies)
        all.insert(all.end(), some.begin(), some.end());
    return {.rowsPerSecond = double(rows) / secondsSince(start),
            .p50 = percentile(all, 0.5),
            .p99 = percentile(all, 0.99),
            .cpuPerThousandRows = 1000 * (cpuSeconds() - cpuStart) / double(std::max(1LL, rows.load()))};
}

// The same on servers in process, with shops of their own.
UploadFigures uploads(const std::vector<Server*>& servers, int clients)
{
    const std::string prefix = "load" + std::to_string(clients) + "_";
    servers.front()->makeOwners(prefix, clients);
    std::vector<int> ports;
    for (const Server* server : servers)
        ports.push_back(server->port());
    return uploadsTo(ports, prefix, clients);
}

void print(int clients, const UploadFigures& figures, double bare, double bareWithTexts)
{
    std::printf("  %2d clients: %.0f rows/s (%.0f %% of bare, %.0f %% with the texts), upload p50 %.0f ms, "
                "p99 %.0f ms, %.3f CPU s per 1000 rows\n",
                clients, figures.rowsPerSecond, 100 * figures.rowsPerSecond / bare, 100 * figures.rowsPerSecond / bareWithTexts,
                figures.p50, figures.p99, figures.cpuPerThousandRows);
}

// The PostgreSQL database emptied for a run of its own.
void empty(const std::string& database)
{
    refserver::PgConnection(database).exec("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
}

// The uploads on `database` with one server, then two servers sharing it: each count of clients
// beside the same on the SQLite file.
void postgresUploads(const std::string& database, const std::map<int, UploadFigures>& onFile, double bare,
                     double bareWithTexts)
{
    std::map<int, UploadFigures> one;
    std::printf("  PostgreSQL, one server:\n");
    empty(database);
    {
        Server server({}, database);
        for (const int clients : {1, 8, 32, 64}) {
            one[clients] = uploads({&server}, clients);
            print(clients, one[clients], bare, bareWithTexts);
        }
    }
    std::printf("  PostgreSQL, two servers sharing it (devices on both in turn):\n");
    empty(database);
    Server first({}, database);
    Server second({}, database);
    for (const int clients : {8, 32, 64}) {
        const UploadFigures two = uploads({&first, &second}, clients);
        print(clients, two, bare, bareWithTexts);
        std::printf("      rows/s: %.2f x one PostgreSQL server, %.2f x the SQLite file; CPU per row %.2f x one server\n",
                    two.rowsPerSecond / one[clients].rowsPerSecond, two.rowsPerSecond / onFile.at(clients).rowsPerSecond,
                    two.cpuPerThousandRows / one[clients].cpuPerThousandRows);
    }
    for (const int clients : {1, 8, 32, 64})
        std::printf("  %2d clients, one PostgreSQL server against the SQLite file: %.2f x rows/s, %.2f x CPU per row\n",
                    clients, one[clients].rowsPerSecond / onFile.at(clients).rowsPerSecond,
                    one[clients].cpuPerThousandRows / onFile.at(clients).cpuPerThousandRows);
}

// A device's cheap request, again and again, while 32 others send wrong passwords.
std::pair<double, double> cheapUnderAttack(const refserver::ServerLimits& limits)
{
    Server server(limits);
    server.makeOwners("victim_", 1);
    server.makeOwners("attacked_", 32);
    std::atomic<bool> done = false;
    std::atomic<long long> tries = 0;
    std::vector<std::thread> attackers;
    for (int a = 0; a < 32; ++a)
        attackers.emplace_back([&, a] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (!done) {
                client.Post("/app/velmora/login/action.php",
                            form({{"action", "signIn"},
                                  {"userName", "attacked_" + std::to_string(a)},
                                  {"password", "wrong-guess"}}),
                            "application/x-www-form-urlencoded");
                ++tries;
            }
        });
    std::vector<double> latencies;
    {
        // The victim is another device than the attackers, at another address: theirs have their
        // share of the workers.
        Device device(server.port(), "victim_0", "bench-pass", "127.0.0.2");
        const auto start = Clock::now();
        while (Clock::now() - start < kRunFor) {
            const auto sent = Clock::now();
            device.cheap();
            latencies.push_back(millisSince(sent));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    done = true;
    for (std::thread& attacker : attackers)
        attacker.join();
    std::printf("    %lld wrong tries answered\n", tries.load());
    return {percentile(latencies, 0.5), percentile(latencies, 0.99)};
}

// The invoice page of a shop of 200 000 movements, with four readers at once.
double invoicePageMillis()
{
    Server server;
    server.makeOwners("pages_", 1);
    server.storeRows("pages_0", "in_out", 200000, [](int i) {
        Json row = movement(1000 + i);
        row.erase("table");
        row["local_id"] = std::to_string(1000 + i);
        return row;
    });
    server.storeRows("pages_0", "buy_sell", 1, [](int) {
        return Json{{"local_id", "900"}, {"buyer_id", "5"}, {"amount", "1.0"}, {"remove", "0"}};
    });
    httplib::Client linker("127.0.0.1", server.port());
    const httplib::Result link = linker.Post(
        "/app/velmora/invoice.php",
        form({{"action", "add_invoice_online"}, {"username", "pages_0"}, {"password", "bench-pass"}, {"buy_sell_id", "900"}}),
        "application/x-www-form-urlencoded");
    if (!link || link->status != 200)
        return -1;
    const std::string path = link->body.substr(link->body.find("/app/velmora/"));
    std::vector<double> latencies;
    std::vector<std::thread> readers;
    std::mutex mutex;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.port());
            for (int i = 0; i < 20; ++i) {
                const auto sent = Clock::now();
                client.Get(path.c_str());
                const std::lock_guard lock(mutex);
                latencies.push_back(millisSince(sent));
            }
        });
    for (std::thread& reader : readers)
        reader.join();
    return percentile(latencies, 0.5);
}

// The body of an upload of `rows` by `userName`.
std::string uploadBody(const std::string& userName, const Json& rows)
{
    return form({{"action", "add_date_to_server"}, {"username", userName}, {"password", "bench-pass"}, {"data", rows.dump()}});
}

struct CopiesFigures {
    int keyResult = -1;   // of the row with a 10 MiB key: 1 kept, 0 refused
    int status = 0;       // of the batch of copies
    double batchMillis = 0;
    double otherP50 = 0;  // the other shop's one-row uploads, from before the batch to after it
    double otherMax = 0;
};

// A shop stores a setting whose key is 10 MiB; a second then sends `copies` copies of one
// short row in one batch (50 000 of them fit in a body), while a third uploads one movement at
// a time.
CopiesFigures copiesOfOneRow(int copies)
{
    Server server;
    server.makeOwners("copies_", 3);
    CopiesFigures figures;
    const Json setting = {{"table", "setting"}, {"setting_id", "1"}, {"setting_key", std::string(10 << 20, 'k')},
                          {"setting_value", "x"}, {"update_time_milli", "1"}, {"remove", "0"}};
    const Json kept = Json::parse(postForm(server.port(), kUploadPath, uploadBody("copies_0", Json::array({setting}))).second,
                                  nullptr, false);
    figures.keyResult = kept.is_array() && !kept.empty() ? kept[0].value("result", -1) : -1;

    const Json copy = {{"table", "person"}, {"person_id", "42"}, {"name", "x"}, {"remove", "0"}, {"update_time_milli", "1"}};
    const Json rows(size_t(copies), copy);
    const std::string body = uploadBody("copies_1", rows);
    std::atomic<bool> done = false;
    std::vector<double> others;
    std::thread other([&] {
        Device device(server.port(), "copies_2", "bench-pass");
        for (int i = 0; !done; ++i) {
            const auto sent = Clock::now();
            device.send(kUploadPath, uploadBody("copies_2", Json::array({movement(1000 + i)})));
            others.push_back(millisSince(sent));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = Clock::now();
    figures.status = postForm(server.port(), kUploadPath, body).first;
    figures.batchMillis = millisSince(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    done = true;
    other.join();
    figures.otherP50 = percentile(others, 0.5);
    figures.otherMax = percentile(others, 1);
    return figures;
}

struct MemoryFigures {
    int status = 0;
    double bodyMiB = 0;
    double peakMiB = 0;    // over what the process held before the body was made
    double afterMiB = 0;   // the same, once the client has let the body go
};

// A batch of empty objects as large as a body may be. The process's peak counts the client's
// copies of the body too: the one made here, and the one its HTTP client sends from.
MemoryFigures emptyObjects()
{
    Server server;
    server.makeOwners("empty_", 1);
    // From what the process holds once its heaps are trimmed, as the server leaves them after a large request.
    malloc_trim(0);
    const double before = statusMiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::string head = form({{"action", "add_date_to_server"}, {"username", "empty_0"}, {"password", "bench-pass"}}) + "&data=[{}";
    const size_t more = (refserver::ServerLimits{}.maxBody - head.size() - 1) / 3;
    std::string body;
    body.reserve(head.size() + 3 * more + 1);
    body = head;
    for (size_t i = 0; i < more; ++i)
        body += ",{}";
    body += ']';
    const MemoryFigures figures{.status = postForm(server.port(), kUploadPath, body).first, .bodyMiB = double(body.size()) / (1 << 20)};
    // The client's copies go, as the server's free memory went after the request.
    std::string().swap(body);
    malloc_trim(0);
    return {.status = figures.status,
            .bodyMiB = figures.bodyMiB,
            .peakMiB = statusMiB("VmHWM") - before,
            .afterMiB = statusMiB("VmRSS") - before};
}

struct DownloadMemoryFigures {
    double peakMiB = 0;    // over what the process held before the downloads
    double afterMiB = 0;   // the same, once the devices are gone (nothing trimmed)
};

// A shop of `rows` rows of 4 MiB (a long note each), which `downloads` devices download whole at
// once, page by page, each keeping only its pages' heads: the process's peak is the server's.
DownloadMemoryFigures largeRowDownloads(int rows, int downloads)
{
    Server server;
    server.makeOwners("large_", 1);
    server.storeRows("large_0", "person", rows, [](int i) {
        const std::string id = std::to_string(1000 + i);
        return Json{{"local_id", id}, {"person_id", id}, {"name", "مشتری " + id}, {"info", std::string(4 << 20, 'n')},
                    {"remove", "0"}, {"update_time_milli", "1"}};
    });
    std::vector<std::unique_ptr<Device>> devices;
    for (int d = 0; d < downloads; ++d)
        devices.push_back(std::make_unique<Device>(server.port(), "large_0", "bench-pass"));
    malloc_trim(0);
    const double before = statusMiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    std::vector<std::thread> threads;
    for (const std::unique_ptr<Device>& device : devices)
        threads.emplace_back([&device] { device->download(false); });
    for (std::thread& thread : threads)
        thread.join();
    devices.clear();
    return {.peakMiB = statusMiB("VmHWM") - before, .afterMiB = statusMiB("VmRSS") - before};
}

// The peak memory of downloads of large rows, against the bytes a page may hold.
void printLargeRowDownloads()
{
    const double pageMiB = double(refserver::ServerLimits{}.pageBytes) / (1 << 20);
    for (const int downloads : {1, 2}) {
        const DownloadMemoryFigures figures = largeRowDownloads(100, downloads);
        std::printf("  %d download(s) at once of 100 rows of 4 MiB: peak memory %.0f MiB over before, %.1f x the page's "
                    "%.0f MiB per download; %.0f MiB held after\n",
                    downloads, figures.peakMiB, figures.peakMiB / downloads / pageMiB, pageMiB, figures.afterMiB);
    }
}

// `clients` clients send a request's headers announcing a body of 1 000 000 bytes, then a byte
// of it every 5 seconds; meanwhile a device signs in and sends a cheap request now and then:
// the p50 and the slowest of those.
std::pair<double, double> slowBodies(int clients)
{
    Server server;
    server.makeOwners("slow_", 1);
    const std::string head = "POST /app/velmora/login/action.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1000000\r\n\r\n";
    std::vector<int> sockets;
    for (int i = 0; i < clients; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(server.port())), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        sockets.push_back(fd);
    }
    std::atomic<bool> done = false;
    std::thread dripping([&] {
        while (!done) {
            for (const int fd : sockets)
                ::send(fd, "a", 1, MSG_NOSIGNAL);
            for (int tick = 0; tick < 50 && !done; ++tick)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> latencies;
    {
        const auto signIn = Clock::now();
        Device device(server.port(), "slow_0", "bench-pass");
        latencies.push_back(millisSince(signIn));
        for (int i = 0; i < 20; ++i) {
            const auto sent = Clock::now();
            device.cheap();
            latencies.push_back(millisSince(sent));
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    done = true;
    dripping.join();
    for (const int fd : sockets)
        ::close(fd);
    return {percentile(latencies, 0.5), percentile(latencies, 1)};
}

// ---- Bystanders of attacks on the gate, the connections' shares and the password hashing ----

struct Bystander {
    double p50 = 0;
    double p99 = 0;
    int failed = 0;   // uploads not taken whole, cheap requests not answered
    int sent = 0;
};

// A raw connection from `from`, another address of this machine; -1 when refused.
int connectFrom(int port, const std::string& from)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, std::string_view bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t written = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += size_t(written);
    }
    return true;
}

// The server closed the connection already.
bool closedByServer(int fd)
{
    pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
    char byte = 0;
    return ::poll(&watched, 1, 0) > 0 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// A device of its own shop at 127.0.0.2 sends a 200-row batch (a body the gate reads ahead) and a
// cheap request in turn for four seconds: their latencies. On one connection it keeps, or when
// `fresh` each on a connection of its own (one the server closes at once counts as failed).
Bystander bystander(Server& server, const std::string& userName, bool fresh = false)
{
    server.makeOwners(userName, 1);
    const std::string user = userName + "0";
    const std::pair<const char*, std::string> requests[] = {
        {kUploadPath, uploadBody(user, batchRows(0))},
        {"/app/velmora/actions.php", form({{"action", "check_version"}, {"username", user}, {"password", "bench-pass"}})},
    };
    std::optional<httplib::Client> client;
    std::vector<double> latencies;
    int failed = 0;
    for (const auto start = Clock::now(); Clock::now() - start < std::chrono::seconds(4);)
        for (const auto& [path, body] : requests) {
            if (fresh || !client) {
                client.emplace("127.0.0.1", server.port());
                client->set_interface("127.0.0.2");
                client->set_keep_alive(!fresh);
                // A request's headers and body go out as two writes: the body must not wait for an ack.
                client->set_tcp_nodelay(true);
                client->set_read_timeout(60, 0);
            }
            const auto sent = Clock::now();
            const httplib::Result result = client->Post(path, body, "application/x-www-form-urlencoded; charset=utf-8");
            latencies.push_back(millisSince(sent));
            const Json reply = result && result->status == 200 ? Json::parse(result->body, nullptr, false) : Json();
            failed += reply.is_object() || (reply.is_array() && reply.size() == size_t(kBatchRows)) ? 0 : 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    return {percentile(latencies, 0.5), percentile(latencies, 0.99), failed, int(latencies.size())};
}

void printBystander(const Bystander& figures)
{
    std::printf("    bystander (uploads and cheap requests in turn) p50 %.1f ms, p99 %.1f ms, %d of %d failed\n", figures.p50,
                figures.p99, figures.failed, figures.sent);
}

// 40 clients from 4 addresses send, again and again, a head whose bare LF hides a second, larger
// Content-Length from a gate that splits lines at CRLF only, and keep the connection open.
Bystander hiddenLengths()
{
    Server server;
    const std::string request = "POST /app/velmora/actions.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nX-Note: a\nContent-Length: 1000000\r\n"
                                "Content-Length: 12\r\n\r\naction=faq&x";
    std::atomic<bool> done = false;
    std::atomic<int> refused = 0;
    std::atomic<int> sent = 0;
    std::vector<std::thread> attackers;
    for (int a = 0; a < 40; ++a)
        attackers.emplace_back([&, a] {
            while (!done) {
                const int fd = connectFrom(server.port(), "127.0.1." + std::to_string(1 + a % 4));
                if (fd < 0 || !sendAll(fd, request)) {
                    ::close(fd);
                    continue;
                }
                ++sent;
                char reply[64] = {};
                pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
                while (!done && ::poll(&watched, 1, 100) == 0) {
                }
                if (::recv(fd, reply, sizeof reply - 1, MSG_DONTWAIT) > 0 && std::string_view(reply).starts_with("HTTP/1.1 400 "))
                    ++refused;
                ::close(fd);
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Bystander figures = bystander(server, "hidden_");
    done = true;
    for (std::thread& attacker : attackers)
        attacker.join();
    std::printf("  40 clients from 4 addresses sending heads whose bare LF hides a second length: %d sent, %d answered 400\n",
                sent.load(), refused.load());
    printBystander(figures);
    return figures;
}

// One address opens every connection the server takes, each with a head and a byte of a body of
// 1 000 000, and sends a byte of each every second (16 threads open them: the listener's backlog
// makes a connection now and then wait a second).
Bystander heldSlots()
{
    Server server;
    const std::string start = "POST /app/velmora/actions.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1000000\r\n\r\na";
    std::mutex mutex;
    std::vector<int> sockets;
    std::atomic<bool> done = false;
    std::thread dripping([&] {
        while (!done) {
            {
                const std::lock_guard lock(mutex);
                for (const int fd : sockets)
                    ::send(fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            for (int tick = 0; tick < 10 && !done; ++tick)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::vector<std::thread> openers;
    for (int t = 0; t < 16; ++t)
        openers.emplace_back([&] {
            for (int i = 0; i < refserver::ServerLimits{}.connections / 16; ++i)
                if (const int fd = connectFrom(server.port(), "127.0.0.3"); fd >= 0 && sendAll(fd, start)) {
                    const std::lock_guard lock(mutex);
                    sockets.push_back(fd);
                }
        });
    for (std::thread& opener : openers)
        opener.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long kept = std::count_if(sockets.begin(), sockets.end(), [](int fd) { return !closedByServer(fd); });
    const Bystander figures = bystander(server, "slots_");
    done = true;
    dripping.join();
    for (const int fd : sockets)
        ::close(fd);
    std::printf("  one address opening %zu connections, each with a body under way: %ld kept\n", sockets.size(), kept);
    printBystander(figures);
    return figures;
}

// One address sends 9 bodies of 31.9 MiB of a declared 32 MiB and stops.
Bystander filledReadAhead()
{
    Server server;
    const size_t body = refserver::ServerLimits{}.maxBody;
    const std::string sent = "POST /app/velmora/add_to_server.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                           + std::to_string(body) + "\r\n\r\n" + std::string(body - 100 * 1024, 'a');
    std::vector<int> sockets;
    for (int i = 0; i < 9; ++i)
        sockets.push_back(connectFrom(server.port(), "127.0.0.4"));
    std::vector<std::thread> senders;
    for (const int fd : sockets)
        senders.emplace_back([&sent, fd] { sendAll(fd, sent); });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Bystander figures = bystander(server, "ahead_");
    for (const int fd : sockets)
        ::shutdown(fd, SHUT_RDWR);
    for (std::thread& sender : senders)
        sender.join();
    for (const int fd : sockets)
        ::close(fd);
    std::printf("  one address sending 9 bodies of 31.9 MiB of 32 MiB and stopping:\n");
    printBystander(figures);
    return figures;
}

struct SignInFigures {
    double wrongP50 = 0;     // without a storm: a wrong password of a user
    double unknownP50 = 0;   // and a name that is no one's
    int signedIn = 0;        // of 18 real sign-ins during the storm
    double p50 = 0;
    double p99 = 0;
    long long storm = 0;     // tries of the storm answered
};

// The p50 of a user's wrong password against a name that is no one's, in turn, each try from an
// address of its own; then 32 clients try names that are no one's, each try from an address it never
// used, while 18 users sign in from 127.0.0.2 one after another.
SignInFigures signInStorm()
{
    // Tries from fresh addresses of names tried once are never throttled; nor, here, a user's wrong ones.
    refserver::ServerLimits limits;
    limits.freeTries = limits.lockoutTries = 1 << 30;
    Server server(limits);
    server.makeOwners("real_", 19);
    const auto signIn = [&](const std::string& from, const std::string& userName, const std::string& password) {
        httplib::Client client("127.0.0.1", server.port());
        client.set_interface(from);
        client.set_read_timeout(60, 0);
        const httplib::Result result = client.Post("/app/velmora/login/action.php",
                                                   form({{"action", "signIn"}, {"userName", userName}, {"password", password}}),
                                                   "application/x-www-form-urlencoded");
        return result && result->status == 200 ? Json::parse(result->body, nullptr, false).value("massage", "") : "";
    };
    SignInFigures figures;
    std::vector<double> wrong;
    std::vector<double> unknown;
    for (int i = 0; i < 20; ++i) {
        auto sent = Clock::now();
        signIn("127.9.0." + std::to_string(1 + i), "real_18", "wrong-guess");
        wrong.push_back(millisSince(sent));
        sent = Clock::now();
        signIn("127.9.1." + std::to_string(1 + i), "nobody_" + std::to_string(i), "wrong-guess");
        unknown.push_back(millisSince(sent));
    }
    figures.wrongP50 = percentile(wrong, 0.5);
    figures.unknownP50 = percentile(unknown, 0.5);

    std::atomic<bool> done = false;
    std::atomic<long long> tries = 0;
    std::vector<std::thread> storm;
    for (int c = 0; c < 32; ++c)
        storm.emplace_back([&, c] {
            for (int n = 0; !done; ++n) {
                signIn("127." + std::to_string(10 + c) + "." + std::to_string(n / 250 % 250) + "." + std::to_string(1 + n % 250),
                       "nobody_" + std::to_string(c) + "_" + std::to_string(n), "guess");
                ++tries;
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> latencies;
    for (int i = 0; i < 18; ++i) {
        const auto sent = Clock::now();
        const std::string answer = signIn("127.0.0.2", "real_" + std::to_string(i), "bench-pass");
        latencies.push_back(millisSince(sent));
        figures.signedIn += answer == "logInSuccessful" ? 1 : 0;
    }
    done = true;
    for (std::thread& client : storm)
        client.join();
    figures.p50 = percentile(latencies, 0.5);
    figures.p99 = percentile(latencies, 0.99);
    figures.storm = tries;
    std::printf("  sign-in tries from fresh addresses, p50: a wrong password %.1f ms, a name that is no one's %.1f ms\n",
                figures.wrongP50, figures.unknownP50);
    std::printf("  32 clients trying names that are no one's from fresh addresses (%lld tries): %d of 18 real sign-ins "
                "succeed, p50 %.1f ms, p99 %.1f ms\n",
                figures.storm, figures.signedIn, figures.p50, figures.p99);
    return figures;
}

// The attacks on the gate, the connections' shares and the hashing, each beside a bystander.
void addressAttacks()
{
    std::printf("Attacks on the gate, the addresses' shares and the password hashing:\n");
    const Bystander hidden = hiddenLengths();
    const Bystander slots = heldSlots();
    const Bystander ahead = filledReadAhead();
    const SignInFigures storm = signInStorm();
    std::printf("Goals: bystander p99 <= 1000 ms, none failed: hidden lengths %.0f ms (%d failed), held connections %.0f ms "
                "(%d), filled read-ahead %.0f ms (%d), real sign-ins in a storm %.0f ms (%d of 18 signed in); a name that is no "
                "one's as slow as a wrong password: %.2f x\n",
                hidden.p99, hidden.failed, slots.p99, slots.failed, ahead.p99, ahead.failed, storm.p99, storm.signedIn,
                storm.unknownP50 / storm.wrongP50);
}

// ---- A bystander under attacks from a few addresses, each holding all its shares allow ----

// Clients from `addresses` addresses (127.0.2.1 …), `perAddress` each: one sends `start(i)`, then a
// byte every four seconds when `drip`; one the server ends is opened again at once.
Attack gateAttack(int port, int addresses, int perAddress, const std::function<std::string(int)>& start, bool drip)
{
    Attack::Plan plan{.perAddress = perAddress,
                      .start = start,
                      .drip = std::chrono::milliseconds(drip ? 4000 : 0),
                      .again = std::chrono::milliseconds(10)};
    for (int a = 0; a < addresses; ++a)
        plan.addresses.push_back("127.0.2." + std::to_string(1 + a));
    return Attack(port, plan);
}

// A POST of `body` to `path` as it goes over the wire.
std::string rawPost(const std::string& path, const std::string& body)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The three attacks from 4, 9 and 16 addresses, each beside a bystander: slow heads and bodies (a
// byte every four seconds) on every connection; clients that ask for a download page of 8 MiB and
// never read it, on all the workers an address may take; and bodies stopped 100 KiB short of their
// declared 32 MiB, sent again as soon as they are dropped, past the whole read-ahead.
void gateAttacks()
{
    const refserver::ServerLimits limits;
    std::printf("A bystander on connections of its own under attacks from a few addresses:\n");
    std::map<std::string, double> worst;
    for (const int addresses : {4, 9, 16}) {
        const auto report = [&](const std::string& what, const Bystander& figures) {
            std::printf("  %s from %d addresses:\n", what.c_str(), addresses);
            printBystander(figures);
            worst[what] = std::max(worst[what], figures.failed > 0 ? 1e9 : figures.p99);
        };
        {
            Server server;
            const int perAddress = std::min(limits.addressConnections, (limits.connections + addresses - 1) / addresses);
            const std::string head = "POST /app/velmora/actions.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                     "Content-Type: application/x-www-form-urlencoded\r\n";
            const Attack attack = gateAttack(server.port(), addresses, perAddress, [&](int i) {
                return i % 2 == 0 ? head + "X-Drip: a" : head + "Content-Length: 1000000\r\n\r\na";
            }, true);
            attack.settle(std::min(addresses * perAddress, limits.connections), std::chrono::seconds(1));
            report("slow heads and bodies on every connection", bystander(server, "drip_", true));
        }
        {
            Server server;
            server.makeOwners("pages_", 1);
            server.storeRows("pages_0", "person", 1, [](int) {
                return Json{{"local_id", "1000"}, {"person_id", "1000"}, {"name", "مشتری"}, {"info", std::string(8 << 20, 'n')},
                            {"remove", "0"}, {"update_time_milli", "1"}};
            });
            const Json signedIn = Json::parse(postForm(server.port(), "/app/velmora/login/action.php",
                                                       form({{"action", "signIn"}, {"userName", "pages_0"}, {"password", "bench-pass"}}))
                                                  .second,
                                              nullptr, false);
            const std::string page = rawPost(
                "/app/velmora/add_to_device.php",
                form({{"token", signedIn.value("token", "")}, {"shop_code", signedIn.value("shop_code", "")},
                      {"action", "add_date_to_device"}, {"username", "pages_0"}, {"password", "bench-pass"},
                      {"lastSyncDate", kNever}, {"part", "0"}}));
            const Attack attack = gateAttack(server.port(), addresses, limits.addressWorkers, [&](int) { return page; }, false);
            attack.settle(addresses * limits.addressWorkers, std::chrono::seconds(1));
            report("8 MiB download pages never read on every worker", bystander(server, "unread_", true));
        }
        {
            Server server;
            const std::string body = rawPost(kUploadPath, std::string(limits.maxBody, 'a'));
            const std::string_view stopped(body.data(), body.size() - 100 * 1024);
            const int perAddress = (9 + addresses - 1) / addresses;
            const Attack attack = gateAttack(server.port(), addresses, perAddress, [&](int) { return std::string(stopped); }, false);
            attack.settle(addresses * perAddress, std::chrono::seconds(1));
            report("bodies of 32 MiB stopped short and sent again past the read-ahead", bystander(server, "refill_", true));
        }
    }
    std::printf("Goals: bystander p99 <= 1000 ms under each attack from 4, 9 and 16 addresses, none failed; worst p99:");
    for (const auto& [what, p99] : worst)
        std::printf(" %s %s;", what.c_str(), p99 >= 1e9 ? "some failed" : (std::to_string(int(p99)) + " ms").c_str());
    std::printf("\n");
}

// ---- The tails at 64 clients: this build's server program beside another build's ----

// The machine's load over the last minute.
double loadAverage()
{
    std::ifstream file("/proc/loadavg");
    double load = 0;
    file >> load;
    return load;
}

// A server program on a fresh folder and its SQLite file, as scripts/run.sh starts one, until destroyed.
class ServerProgram {
public:
    explicit ServerProgram(const std::string& binary)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fendrel-tail-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Its log, a line a request, goes to a file, as a server's does.
            const int log = ::open((dir_ + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execl(binary.c_str(), binary.c_str(), "--data", dir_.c_str(), "--port", "0", nullptr);
            ::_exit(127);
        }
        for (int wait = 0; wait < 6000 && port_ == 0; ++wait) {
            std::ifstream(dir_ + "/port") >> port_;
            if (port_ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProgram()
    {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        std::filesystem::remove_all(dir_);
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // 0 when it did not start.
    int port() const { return port_; }
    // The size of its SQLite file's log, in MiB.
    double logMiB() const
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(dir_ + "/server.sqlite-wal", error);
        return error ? 0 : double(size) / (1024 * 1024);
    }

    // The CPU time it has taken.
    double cpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The fields after the program's name, from the third: user time is the 14th, system the 15th.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int number = 3; number <= 15 && fields >> field; ++number)
            if (number >= 14)
                ticks += std::atof(field.c_str());
        return ticks / double(::sysconf(_SC_CLK_TCK));
    }

    // Owners `prefix`0 … signed up as the app signs them up, 8 at a time.
    void makeOwners(const std::string& prefix, int count)
    {
        std::atomic<int> next = 0;
        std::vector<std::thread> makers;
        for (int m = 0; m < 8; ++m)
            makers.emplace_back([&] {
                for (int i = next++; i < count; i = next++) {
                    const std::string body = form({{"action", "add_user"},
                                                   {"userName", prefix + std::to_string(i)},
                                                   {"pass", "bench-pass"},
                                                   {"name", "bench"},
                                                   {"mobile", ""}});
                    for (int attempt = 0; attempt < 50; ++attempt) {
                        const auto [status, reply] = postForm(port_, "/app/velmora/login/action.php", body);
                        if (status == 200 && reply.find("signInSuccessful") != std::string::npos)
                            break;
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    }
                }
            });
        for (std::thread& maker : makers)
            maker.join();
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

struct TailFigures {
    UploadFigures uploads;      // 64 devices, 200-row batches, a download every fifth
    double serverCpuPerThousandRows = 0;
    double tinyPerSecond = 0;   // 64 devices sending one-row batches back to back
    double tinyP99 = 0;
    double bystanderP50 = 0;    // a cheap request of another shop's device, from another address, among them
    double bystanderP99 = 0;
    int bystanderFailed = 0;
    double logMiB = 0;          // the SQLite file's log at the end
    double load = 0;            // the machine's, as the figures were taken
};

// 64 devices send one-row batches back to back, while another shop's device at 127.0.0.2 sends
// a cheap request every 20 ms.
void tinyBatches(int port, const std::string& prefix, TailFigures& figures)
{
    constexpr int kClients = 64;
    std::vector<std::unique_ptr<Device>> devices(kClients);
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            devices[size_t(c)] = std::make_unique<Device>(port, prefix + std::to_string(c), "bench-pass");
            devices[size_t(c)]->prepare(50, 1);
        });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    Device bystander(port, prefix + std::to_string(kClients), "bench-pass", "127.0.0.2");
    std::atomic<long long> batches = 0;
    std::vector<std::vector<double>> latencies(kClients);
    const auto start = Clock::now();
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            for (int batch = 0; Clock::now() - start < kRunFor; ++batch) {
                const auto sent = Clock::now();
                batches += devices[size_t(c)]->upload(batch);
                latencies[size_t(c)].push_back(millisSince(sent));
            }
        });
    std::vector<double> cheap;
    while (Clock::now() - start < kRunFor) {
        const auto sent = Clock::now();
        figures.bystanderFailed += bystander.cheap() ? 0 : 1;
        cheap.push_back(millisSince(sent));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<double> all;
    for (const std::vector<double>& some : latencies)
        all.insert(all.end(), some.begin(), some.end());
    figures.tinyPerSecond = double(batches) / secondsSince(start);
    figures.tinyP99 = percentile(all, 0.99);
    figures.bystanderP50 = percentile(cheap, 0.5);
    figures.bystanderP99 = percentile(cheap, 0.99);
}

// The tails of the server program `binary`, on a fresh folder.
TailFigures tails(const std::string& binary)
{
    ServerProgram server(binary);
    TailFigures figures;
    if (server.port() == 0)
        return figures;
    server.makeOwners("tail_", 65);
    // Busy a while before, as the uploads from 1 to 64 clients in process find it.
    for (const int clients : {1, 8, 32})
        uploadsTo({server.port()}, "tail_", clients);
    const double cpu = server.cpuSeconds();
    figures.uploads = uploadsTo({server.port()}, "tail_", 64);
    figures.serverCpuPerThousandRows =
        1000 * (server.cpuSeconds() - cpu) / std::max(1.0, figures.uploads.rowsPerSecond * std::chrono::duration<double>(kRunFor).count());
    tinyBatches(server.port(), "tail_", figures);
    figures.logMiB = server.logMiB();
    figures.load = loadAverage();
    return figures;
}

void printTails(const char* name, const TailFigures& figures)
{
    std::printf("  %s (load %.1f): 64 clients' uploads p50 %.0f ms, p99 %.0f ms, %.0f rows/s, server CPU %.3f s per 1000 rows; "
                "one-row batches %.0f/s, p99 %.0f ms; bystander's cheap requests among them p50 %.1f ms, p99 %.0f ms, %d failed; "
                "log file %.0f MiB\n",
                name, figures.load, figures.uploads.p50, figures.uploads.p99, figures.uploads.rowsPerSecond,
                figures.serverCpuPerThousandRows, figures.tinyPerSecond, figures.tinyP99, figures.bystanderP50,
                figures.bystanderP99, figures.bystanderFailed, figures.logMiB);
}

// This build's server program, and `other`'s (another build's, when given) in turn: A B A B.
void compareTails(const std::string& other)
{
    std::printf("Tails at 64 clients, server programs on fresh folders (load %.1f):\n", loadAverage());
    std::vector<TailFigures> ours;
    for (int round = 0; round < (other.empty() ? 1 : 2); ++round) {
        if (!other.empty())
            printTails("other", tails(other));
        ours.push_back(tails(FENDREL_SERVER_BINARY));
        printTails("this ", ours.back());
    }
    double upload = 0;
    double bystander = 0;
    for (const TailFigures& figures : ours) {
        upload = std::max(upload, figures.uploads.p99);
        bystander = std::max(bystander, figures.bystanderP99);
    }
    std::printf("Goals: this build's upload p99 at 64 clients <= 1000 ms: %.0f ms; a bystander's p99 among 64 clients' "
                "one-row batches <= 1000 ms: %.0f ms\n",
                upload, bystander);
}
} // namespace

int main(int argc, char** argv)
{
    const bool uploadsOnly = argc > 1 && std::string(argv[1]) == "--uploads";
    std::printf("Reference server load, %u cores\n", refserver::ServerLimits::cores());
    if (argc > 1 && std::string(argv[1]) == "--downloads") {
        printLargeRowDownloads();
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--attacks") {
        addressAttacks();
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--gate") {
        gateAttacks();
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--tail") {
        compareTails(argc > 2 ? argv[2] : "");
        return 0;
    }
    const double bare = bareRowsPerSecond(false);
    const double bareWithTexts = bareRowsPerSecond(true);
    std::printf("  bare SQLite insert, 200-row transactions: %.0f rows/s (%.0f rows/s with the texts made)\n", bare,
                bareWithTexts);

    std::map<int, UploadFigures> onFile;
    {
        Server server;
        for (const int clients : {1, 8, 32, 64}) {
            onFile[clients] = uploads({&server}, clients);
            print(clients, onFile[clients], bare, bareWithTexts);
        }
    }
    const UploadFigures& at8 = onFile[8];
    const UploadFigures& at64 = onFile[64];
    if (uploadsOnly) {
        std::printf("Goals: 8 clients >= 50 %% of bare: %.0f %% (%.0f %% with the texts); upload p99 at 64 clients <= 1000 ms: "
                    "%.0f ms\n",
                    100 * at8.rowsPerSecond / bare, 100 * at8.rowsPerSecond / bareWithTexts, at64.p99);
        return 0;
    }
    if (const char* database = std::getenv("FENDREL_BENCH_POSTGRES"))
        postgresUploads(database, onFile, bare, bareWithTexts);

    compareTails("");
    std::printf("  cheap request while 32 clients send wrong passwords (throttled):\n");
    const auto [throttled50, throttled99] = cheapUnderAttack({});
    std::printf("    p50 %.1f ms, p99 %.1f ms\n", throttled50, throttled99);
    std::printf("  the same with the throttle off (every try sent to be hashed):\n");
    refserver::ServerLimits open;
    open.freeTries = open.lockoutTries = 1 << 30;
    const auto [open50, open99] = cheapUnderAttack(open);
    std::printf("    p50 %.1f ms, p99 %.1f ms\n", open50, open99);

    const double page = invoicePageMillis();
    std::printf("  invoice link page, 200 000 movements, 4 readers: p50 %.1f ms\n", page);

    std::printf("Hostile clients:\n");
    for (const int copies : {10000, 50000}) {
        const CopiesFigures figures = copiesOfOneRow(copies);
        std::printf("  a 10 MiB key answered %d; %d copies of one row in one batch: %d in %.0f ms; another shop's one-row "
                    "uploads meanwhile p50 %.1f ms, slowest %.0f ms\n",
                    figures.keyResult, copies, figures.status, figures.batchMillis, figures.otherP50, figures.otherMax);
    }
    const MemoryFigures empty = emptyObjects();
    std::printf("  %.0f MiB of empty objects in one batch: %d; peak memory %.0f MiB over before (the client's two copies of "
                "the body included), %.0f MiB held after\n",
                empty.bodyMiB, empty.status, empty.peakMiB, empty.afterMiB);
    const auto [slow50, slowest] = slowBodies(40);
    std::printf("  40 clients sending bodies a byte every 5 s: a new device's sign-in and cheap requests p50 %.1f ms, slowest %.0f ms\n",
                slow50, slowest);
    printLargeRowDownloads();
    addressAttacks();
    gateAttacks();

    std::printf("Goals: 8 clients >= 50 %% of bare: %.0f %% (%.0f %% with the texts); upload p99 at 64 clients <= 1000 ms: "
                "%.0f ms; cheap p99 under attack <= 200 ms: %.1f ms (%.1f ms with the throttle off); slowest request beside "
                "40 slow bodies: %.0f ms\n",
                100 * at8.rowsPerSecond / bare, 100 * at8.rowsPerSecond / bareWithTexts, at64.p99, throttled99, open99, slowest);
    return 0;
}
