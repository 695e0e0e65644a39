#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/PgCluster.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The binary started the way scripts/run.sh starts it, on a temp FENDREL_HOME (and, with
// FENDREL_SERVER_ENGINE=postgresql, a database of a throwaway cluster).
class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fendrel-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        data_ = home_ + "/Fendrel/server/";
        if (PgCluster::wanted()) {
            database_ = PgCluster::instance().newDatabase();
            ASSERT_FALSE(database_.empty());
        }
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(home_, error);
    }

    // A server on the test's database; `onFile`: on the data folder's SQLite file whatever the engine.
    pid_t start(std::vector<std::string> extra = {}, const std::string& data = {}, bool onFile = false)
    {
        const std::string log = home_ + "/server.log";
        std::vector<std::string> args{FENDREL_SERVER_BINARY, "--data", data.empty() ? data_ : data};
        if (!database_.empty() && !onFile)
            args.insert(args.end(), {"--database", database_, "--pictures", home_ + "/pictures"});
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }

    // The port the server wrote, waiting up to 10 s as run.sh does; 0 when none came.
    int waitForPort(const std::string& data = {}) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream file((data.empty() ? data_ : data) + "port");
            int port = 0;
            if (file >> port && port > 0)
                return port;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    static int exitCode(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static nlohmann::json login(int port, const std::string& action, const std::string& fields,
                                const char* path = "/app/velmora/login/action.php")
    {
        httplib::Client client("127.0.0.1", port);
        // A whole password hash, on a loaded machine or in a sanitizer build, can take longer
        // than httplib's 5 s.
        client.set_read_timeout(std::chrono::seconds(60));
        const httplib::Result result = client.Post(path, "action=" + action + "&" + fields,
                                                   "application/x-www-form-urlencoded; charset=utf-8");
        return result && result->status == 200 ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
    }

    // The sync of one shop: batch `batch` of the upload as sent in round `round` (its rows are
    // persons named after both), and the rows the server holds per batch and round, from a
    // whole download.
    static constexpr const char* killOwner = "username=kill_owner&password=12345";
    static constexpr int rowsPerBatch = 200;
    static bool sendBatch(int port, int batch, int round)
    {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < rowsPerBatch; ++i)
            rows.push_back({{"table", "person"},
                            {"person_id", std::to_string(1000 + batch * rowsPerBatch + i)},
                            {"name", std::to_string(batch) + ":" + std::to_string(round)},
                            {"info", std::string(100, 'i')},
                            {"update_time_milli", std::to_string(round)},
                            {"remove", "0"}});
        const std::string fields =
            std::string(killOwner) + "&data=" + httplib::detail::encode_query_param(rows.dump());
        return login(port, "add_date_to_server", fields, "/app/velmora/add_to_server.php").is_array();
    }
    static std::map<int, std::map<int, int>> storedBatches(int port)
    {
        std::map<int, std::map<int, int>> counts;
        for (int part = 0; part < 100; ++part) {
            const nlohmann::json page =
                login(port, "add_date_to_device",
                      std::string(killOwner) + "&lastSyncDate=2022-01-01%2000%3A00%3A00&part=" + std::to_string(part),
                      "/app/velmora/add_to_device.php");
            for (const nlohmann::json& row : page.value("person", nlohmann::json::array())) {
                const std::string name = row["name"];
                ++counts[std::stoi(name)][std::stoi(name.substr(name.find(':') + 1))];
            }
            if (page.value("may_be_more_data", 0) != 1)
                break;
        }
        return counts;
    }

    // A server started afresh on the same folder: the killed one's port is gone with it.
    std::pair<pid_t, int> restart(pid_t killed)
    {
        kill(killed, SIGKILL);
        exitCode(killed);
        fs::remove(data_ + "port");
        const pid_t pid = start();
        return {pid, waitForPort()};
    }

    std::string home_;
    std::string data_;
    std::string database_;   // empty: the data folder's SQLite file
};

} // namespace

TEST_F(ServerProcessTest, WritesItsPortEndsOnSigtermAndKeepsTheAccounts)
{
    const pid_t first = start();
    const int port = waitForPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(login(port, "add_user", "userName=process_user&pass=12345&name=%D9%86%D8%A7%D9%85")["massage"],
              "signInSuccessful");

    // A second server on the folder's SQLite file is refused while the first holds the folder.
    EXPECT_EQ(exitCode(start({}, {}, true)), 1);
    EXPECT_TRUE(fs::exists(data_ + "port"));

    kill(first, SIGTERM);
    EXPECT_EQ(exitCode(first), 0);
    EXPECT_FALSE(fs::exists(data_ + "port"));

    const pid_t second = start();
    const int again = waitForPort();
    ASSERT_GT(again, 0);
    const nlohmann::json reply = login(again, "signIn", "userName=process_user&password=12345");
    EXPECT_EQ(reply["massage"], "logInSuccessful");
    EXPECT_EQ(reply["shop_name"], "نام");

    // The maker adds a message from the command line while the server runs.
    EXPECT_EQ(exitCode(start({"--add-message", "process_user", "عنوان", "سطر یک\nسطر دو"})), 0);
    EXPECT_EQ(exitCode(start({"--add-message", "nobody_here", "t", "x"})), 1);
    const nlohmann::json messages =
        login(again, "readMessages", "username=process_user&password=12345", "/app/velmora/actions.php");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["title"], "عنوان");
    EXPECT_EQ(messages[0]["message"], "سطر یک<br>سطر دو");
    kill(second, SIGINT);
    EXPECT_EQ(exitCode(second), 0);
    EXPECT_FALSE(fs::exists(data_ + "port"));
}

TEST_F(ServerProcessTest, KilledDuringUploadsItKeepsWholeBatchesAndTheClientConverges)
{
    constexpr int batches = 30;
    constexpr int rounds = 5;
    pid_t pid = start();
    int port = waitForPort();
    ASSERT_GT(port, 0);
    ASSERT_EQ(login(port, "add_user", "userName=kill_owner&pass=12345")["massage"], "signInSuccessful");

    for (int round = 0; round < rounds; ++round) {
        std::set<int> answered;
        std::thread sender([&] {
            for (int batch = 0; batch < batches; ++batch)
                if (sendBatch(port, batch, round))
                    answered.insert(batch);
        });
        // Somewhere in the middle of the batches (the first one waits for a password hash), a
        // little later each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(400 + 40 * round));
        std::tie(pid, port) = restart(pid);
        sender.join();
        ASSERT_GT(port, 0);
        // Each batch is there as one round sent it, whole; an answered one as this round sent it.
        std::map<int, std::map<int, int>> stored = storedBatches(port);
        for (const auto& [batch, sent] : stored) {
            ASSERT_EQ(sent.size(), 1u) << "batch " << batch << " mixes rounds after round " << round;
            EXPECT_EQ(sent.begin()->second, rowsPerBatch) << "batch " << batch << " after round " << round;
        }
        for (const int batch : answered)
            EXPECT_EQ(stored[batch][round], rowsPerBatch) << "answered batch " << batch << " of round " << round;
    }
    // The client sends again, and the server then has every batch as last sent.
    for (int batch = 0; batch < batches; ++batch)
        EXPECT_TRUE(sendBatch(port, batch, rounds));
    const std::map<int, std::map<int, int>> stored = storedBatches(port);
    EXPECT_EQ(stored.size(), size_t(batches));
    for (const auto& [batch, sent] : stored)
        EXPECT_EQ(sent, (std::map<int, int>{{rounds, rowsPerBatch}})) << "batch " << batch;
    kill(pid, SIGTERM);
    EXPECT_EQ(exitCode(pid), 0);
}

// Two servers on one PostgreSQL database, each device's requests going to either: batches of both
// devices interleave, and each download run, its pages asked of both servers in turn, sends every
// row once, in the order the rows were received; every device ends with every row.
TEST_F(ServerProcessTest, TwoServersOnOneDatabaseServeOneShopsTwoDevices)
{
    if (database_.empty())
        GTEST_SKIP() << "servers share a PostgreSQL database only";
    constexpr int rounds = 12;
    constexpr int rowsPerRound = 15;
    const std::string otherData = home_ + "/other/";
    const pid_t first = start({"--test-hooks"});
    const pid_t second = start({"--test-hooks"}, otherData);
    const std::vector<int> ports{waitForPort(), waitForPort(otherData)};
    ASSERT_GT(ports[0], 0);
    ASSERT_GT(ports[1], 0);
    for (const int port : ports)
        ASSERT_TRUE(httplib::Client("127.0.0.1", port).Post("/__test/settings", R"({"page_size":7})", "application/json"));
    const std::string owner = "username=two_owner&password=12345";
    ASSERT_EQ(login(ports[0], "add_user", "userName=two_owner&pass=12345")["massage"], "signInSuccessful");

    struct Device {
        std::string token;
        int firstId = 0;
        std::string lastSync = "2022-01-01 00:00:00";
        std::set<int> seen;
        std::vector<std::string> faults;
    };
    std::vector<Device> devices(2);
    for (size_t d = 0; d < devices.size(); ++d) {
        devices[d].token = login(ports[d], "signIn", "userName=two_owner&password=12345&deviceModel=d" + std::to_string(d))["token"];
        devices[d].firstId = 100000 * int(d + 1);
    }
    // One device's round: a batch of new persons to one server, then a download run from the
    // device's last date whose pages go to both servers in turn.
    const auto round = [&](Device& device, int number) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < rowsPerRound; ++i)
            rows.push_back({{"table", "person"},
                            {"person_id", std::to_string(device.firstId + number * rowsPerRound + i)},
                            {"name", "p"},
                            {"update_time_milli", "1"},
                            {"remove", "0"}});
        const std::string auth = owner + "&token=" + device.token;
        if (!login(ports[size_t(number % 2)], "add_date_to_server",
                   auth + "&data=" + httplib::detail::encode_query_param(rows.dump()), "/app/velmora/add_to_server.php")
                 .is_array())
            device.faults.push_back("upload refused in round " + std::to_string(number));
        std::set<int> run;
        for (int part = 0;; ++part) {
            const nlohmann::json page = login(ports[size_t((number + part) % 2)], "add_date_to_device",
                                              auth + "&lastSyncDate=" + httplib::detail::encode_query_param(device.lastSync)
                                                  + "&part=" + std::to_string(part),
                                              "/app/velmora/add_to_device.php");
            if (!page.is_object()) {
                device.faults.push_back("page " + std::to_string(part) + " refused in round " + std::to_string(number));
                return;
            }
            if (part == 0)
                device.lastSync = page["current_date"];
            for (const nlohmann::json& row : page.value("person", nlohmann::json::array()))
                if (!run.insert(std::stoi(row["person_id"].get<std::string>())).second)
                    device.faults.push_back("a row twice in one run of round " + std::to_string(number));
            if (page["may_be_more_data"] != 1)
                break;
        }
        device.seen.insert(run.begin(), run.end());
    };
    std::vector<std::thread> threads;
    for (Device& device : devices)
        threads.emplace_back([&] {
            for (int number = 0; number < rounds; ++number)
                round(device, number);
        });
    for (std::thread& thread : threads)
        thread.join();

    std::set<int> sent;
    for (const Device& device : devices)
        for (int i = 0; i < rounds * rowsPerRound; ++i)
            sent.insert(device.firstId + i);
    for (Device& device : devices) {
        round(device, rounds);   // brings what the other device sent after this one's last run
        for (int i = 0; i < rowsPerRound; ++i)
            sent.insert(device.firstId + rounds * rowsPerRound + i);
        EXPECT_EQ(device.faults, std::vector<std::string>());
    }
    // The first device's last run came before the second device's last batch.
    std::set<int> expected = sent;
    for (int i = 0; i < rowsPerRound; ++i)
        expected.erase(devices[1].firstId + rounds * rowsPerRound + i);
    EXPECT_EQ(devices[0].seen, expected);
    EXPECT_EQ(devices[1].seen, sent);

    // A whole download has each row once, each device's rows in the order they were sent.
    std::vector<int> whole;
    for (int part = 0;; ++part) {
        const nlohmann::json page = login(ports[size_t(part % 2)], "add_date_to_device",
                                          owner + "&lastSyncDate=2022-01-01%2000%3A00%3A00&part=" + std::to_string(part),
                                          "/app/velmora/add_to_device.php");
        ASSERT_TRUE(page.is_object()) << "part " << part;
        for (const nlohmann::json& row : page.value("person", nlohmann::json::array()))
            whole.push_back(std::stoi(row["person_id"].get<std::string>()));
        if (page["may_be_more_data"] != 1)
            break;
    }
    EXPECT_EQ(std::set<int>(whole.begin(), whole.end()), sent);
    EXPECT_EQ(whole.size(), sent.size());
    for (const Device& device : devices) {
        std::vector<int> own;
        std::copy_if(whole.begin(), whole.end(), std::back_inserter(own),
                     [&](int id) { return id >= device.firstId && id < device.firstId + 100000; });
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << "device from " << device.firstId;
    }
    for (const pid_t pid : {first, second}) {
        kill(pid, SIGTERM);
        EXPECT_EQ(exitCode(pid), 0);
    }
}
