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
