#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The binary started the way scripts/run.sh starts it, on a temp FENDREL_HOME.
class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fendrel-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        data_ = home_ + "/Fendrel/server/";
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(home_, error);
    }

    pid_t start(std::vector<std::string> extra = {})
    {
        const std::string log = home_ + "/server.log";
        std::vector<std::string> args{FENDREL_SERVER_BINARY, "--data", data_};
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
    int waitForPort() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream file(data_ + "port");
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
};

} // namespace

TEST_F(ServerProcessTest, WritesItsPortEndsOnSigtermAndKeepsTheAccounts)
{
    const pid_t first = start();
    const int port = waitForPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(login(port, "add_user", "userName=process_user&pass=12345&name=%D9%86%D8%A7%D9%85")["massage"],
              "signInSuccessful");

    // A second server on the same folder is refused while the first holds it.
    EXPECT_EQ(exitCode(start()), 1);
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
