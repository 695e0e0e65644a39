#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LocalCertificates.h"
#include "support/Attack.h"
#include "support/RawClient.h"
#include "support/ServerFixture.h"

namespace {

constexpr size_t kMaxBody = 1024 * 1024;

// A field of /proc/self/status in KiB.
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long value = 0;
    while (status >> name) {
        if (name == field + ":" && status >> value)
            return value;
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

class ServiceLimitsTest : public ServerFixture {
protected:
    // Two workers, one of them at most for an address: under the old one-thread-per-connection
    // model, a handful of idle or slow clients would have held them all.
    void configure(refserver::ServerConfig& config) override
    {
        config.limits.workers = 2;
        config.limits.addressWorkers = 1;
        config.limits.headerSeconds = 3;
        config.limits.keepAliveSeconds = 3;
        config.limits.maxBody = kMaxBody;
    }
    Reply status(const Account& account)
    {
        return action(loginPath, "checkAccountStatus",
                      common(account, {{"userName", account.userName}, {"password", account.password}}));
    }
    // A request's head on a bare socket, up to its framing headers.
    static std::string head(const std::string& method = "POST")
    {
        return method + " " + loginPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    }
    // The status request as it goes over the wire.
    static std::string statusRequest(const Account& account, const std::string& last = "")
    {
        const std::string body = "action=checkAccountStatus&userName=" + account.userName + "&password=" + account.password;
        return head() + "Content-Length: " + std::to_string(body.size()) + "\r\n" + last + "\r\n" + body;
    }
    // A status request from `from` on a connection of its own, whose body is `size` bytes or more, its
    // head and body in two writes as HTTP clients send them: answered 200 within `seconds`.
    bool served(const Account& account, size_t size, const char* from = "127.0.0.1", int seconds = 5)
    {
        const auto sent = std::chrono::steady_clock::now();
        std::string body = "action=checkAccountStatus&userName=" + account.userName + "&password=" + account.password + "&note=";
        body += std::string(size > body.size() ? size - body.size() : 0, 'n');
        RawClient client(port(), from);
        client.send(head() + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.send(body);
        return client.receive(seconds).starts_with("HTTP/1.1 200 ")
            && std::chrono::steady_clock::now() - sent < std::chrono::seconds(seconds);
    }
};

// A small server's shares: 24 connections, 8 for one address; 4 MiB read ahead, 2 MiB for one
// address; a body silent for a second is dropped.
class AddressSharesTest : public ServiceLimitsTest {
protected:
    void configure(refserver::ServerConfig& config) override
    {
        ServiceLimitsTest::configure(config);
        config.limits.connections = 24;
        config.limits.addressConnections = 8;
        config.limits.readAhead = 4 * kMaxBody;
        config.limits.addressReadAhead = 2 * kMaxBody;
        config.limits.readSeconds = 1;
    }
};

// Four workers, one of them at most for an address (two with `addressWorkers`); replies kept for
// clients that do not read, 32 MiB for an address.
class WorkerShareTest : public ServiceLimitsTest {
protected:
    void configure(refserver::ServerConfig& config) override
    {
        ServiceLimitsTest::configure(config);
        config.limits.workers = 4;
        config.limits.addressWorkers = addressWorkers;
        config.limits.addressUnsentReplies = 32 * kMaxBody;
    }
    int addressWorkers = 1;
};

// A client that sends the start of a request, then a byte of its body now and then until told to stop.
class Holder {
public:
    Holder(int port, const char* from, std::string start, const std::atomic<bool>& done)
        : client_(port, from)
        , thread_([this, start = std::move(start), &done] {
            client_.send(start);
            while (!done) {
                client_.send("a");
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        })
    {
    }
    ~Holder() { thread_.join(); }
    const RawClient& client() const { return client_; }

private:
    RawClient client_;
    std::thread thread_;
};

// Attackers from a few addresses against a small server: 8 workers, 2 of them for an address; 24
// connections, 6 for an address; 4 MiB read ahead, 1 MiB for an address; replies kept for clients
// that do not read, 32 MiB, 8 MiB for an address. A body or a reply may stall for 30 seconds, far
// longer than a bystander is given.
class AttacksTest : public ServiceLimitsTest {
protected:
    static constexpr int kConnections = 24;

    void configure(refserver::ServerConfig& config) override
    {
        ServiceLimitsTest::configure(config);
        config.limits.workers = 8;
        config.limits.addressWorkers = 2;
        config.limits.connections = kConnections;
        config.limits.addressConnections = kConnections / 4;
        config.limits.readAhead = 4 * kMaxBody;
        config.limits.addressReadAhead = kMaxBody;
        config.limits.unsentReplies = 32 * kMaxBody;
        config.limits.addressUnsentReplies = 8 * kMaxBody;
        config.limits.headerSeconds = config.limits.keepAliveSeconds = 30;
        config.limits.readSeconds = config.limits.writeSeconds = 30;
    }
};

// A second of grace at 500 bytes a second, where a head may take 30 seconds and a request 60.
class LeastRateTest : public ServiceLimitsTest {
protected:
    void configure(refserver::ServerConfig& config) override
    {
        ServiceLimitsTest::configure(config);
        config.limits.headerSeconds = 30;
        config.limits.readSeconds = 1;
        config.limits.leastRate = 500;
    }
};

// `count` version checks at once from another address of this machine; each gives its status, 0 for no answer.
std::vector<std::future<int>> versionChecksFromAnotherAddress(int port, int count, const char* from = "127.0.0.2")
{
    std::vector<std::future<int>> replies;
    for (int i = 0; i < count; ++i)
        replies.push_back(std::async(std::launch::async, [port, from] {
            httplib::Client client("127.0.0.1", port);
            client.set_interface(from);
            client.set_read_timeout(30, 0);
            const httplib::Result result = client.Post(ServerFixture::actionsPath, "action=check_version", "application/x-www-form-urlencoded");
            return result ? result->status : 0;
        }));
    return replies;
}

} // namespace

TEST_F(AddressSharesTest, AddressesHoldingTheirSharesLeaveOthersServedAtOnce)
{
    const Account shop = owner("bystander_shop");
    const std::string start = head() + "Content-Length: " + std::to_string(kMaxBody) + "\r\n\r\n";
    const std::string mostOfABody = start + std::string(kMaxBody * 9 / 10, 'a');
    std::atomic<bool> done = false;
    std::vector<std::unique_ptr<Holder>> holders;
    const auto hold = [&](const char* from, int count, const std::string& sent) {
        for (int i = 0; i < count; ++i)
            holders.push_back(std::make_unique<Holder>(port(), from, sent, done));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    };
    // One address asks for every connection of the server, each with a body under way.
    hold("127.0.0.2", 24, start);
    EXPECT_TRUE(served(shop, 100));
    // Another sends bodies of more than the whole read-ahead; a large body from elsewhere is read.
    hold("127.0.0.3", 5, mostOfABody);
    EXPECT_TRUE(served(shop, kMaxBody / 8));
    // With a third, the whole read-ahead is full: a small body is read all the same.
    hold("127.0.0.4", 5, mostOfABody);
    EXPECT_TRUE(served(shop, 100));

    // Once they go silent, their bodies are dropped.
    done = true;
    for (const auto& holder : holders)
        EXPECT_TRUE(holder->client().closedByServer());
    holders.clear();
}

TEST_F(WorkerShareTest, AStopAnswersTheRequestsWaitingTheirTurnAndEndsEveryWorker)
{
    hooks().force({.path = actionsPath, .action = "check_version", .delayMs = 500, .times = 3});
    // One answered, two waiting their address's turn while the other workers wait for work.
    std::vector<std::future<int>> slow = versionChecksFromAnotherAddress(port(), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    restart();
    for (std::future<int>& reply : slow)
        EXPECT_EQ(reply.get(), 200);
}

TEST_F(ServiceLimitsTest, SlowAndIdleClientsCannotStopANewRequest)
{
    const Account shop = owner("busy_shop");
    std::vector<std::unique_ptr<RawClient>> idle;
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 16; ++i) {
        idle.push_back(std::make_unique<RawClient>(port()));
        slow.push_back(std::make_unique<RawClient>(port()));
        ASSERT_TRUE(idle.back()->connected() && slow.back()->connected());
    }
    // Each slow client sends its headers a byte a second.
    std::atomic<bool> done = false;
    std::thread dripping([&] {
        const std::string head = "POST /app/velmora/login/action.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (size_t i = 0; i < head.size() && !done; ++i) {
            for (const auto& client : slow)
                client->send(head.substr(i, 1));
            for (int tick = 0; tick < 10 && !done; ++tick)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    for (int i = 0; i < 4; ++i) {
        const Reply reply = status(shop);
        EXPECT_EQ(reply.status, 200) << i;
        EXPECT_EQ(reply.json()["result"], "ok") << i;
    }
    // Past their time both are closed, the slow ones halfway through their headers.
    for (const auto& client : idle)
        EXPECT_TRUE(client->closedByServer());
    for (const auto& client : slow)
        EXPECT_TRUE(client->closedByServer());
    done = true;
    dripping.join();
    EXPECT_EQ(status(shop).status, 200);
}

TEST_F(ServiceLimitsTest, AChunkedBodyOverTheCapIsRefusedWithoutBeingKept)
{
    RawClient client(port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send("POST /app/velmora/add_to_server.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // The peak from here on: a server that kept the body would grow by all of it.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    size_t sent = 0;
    while (sent < 32 * kMaxBody && client.send(chunk))
        sent += 0x10000;
    client.send("0\r\n\r\n");
    const std::string reply = client.receive();
    EXPECT_GT(sent, 2 * kMaxBody);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 413 ")) << reply.substr(0, 40);
    EXPECT_LT(statusKb("VmHWM") - before, long(8 * kMaxBody / 1024));

    // The next client is served as ever.
    EXPECT_EQ(status(owner("after_chunks")).status, 200);
}

TEST_F(ServiceLimitsTest, RequestsWhoseFramingIsInDoubtAreRefusedBeforeTheirBody)
{
    const struct {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"two lengths that disagree", head() + "Content-Length: 5\r\nContent-Length: 50\r\n\r\nabcde", "400"},
        // cpp-httplib would skip the first line and read a body of 50 past the gate's 5.
        {"a bare LF hiding a second length", head() + "X-Note: a\nContent-Length: 50\r\nContent-Length: 5\r\n\r\nabcde", "400"},
        {"a length that is not plain digits", head() + "Content-Length: 1e3\r\n\r\n" + std::string(1000, 'a'), "400"},
        {"a coding other than chunked", head() + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", "501"},
        {"a length beside chunks", head() + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "400"},
        {"no length", head() + "\r\n", "411"},
        {"a compressed body", head() + "Content-Length: 5\r\nContent-Encoding: gzip\r\n\r\nabcde", "415"},
        {"a length over the cap", head() + "Content-Length: " + std::to_string(kMaxBody + 1) + "\r\n\r\n", "413"},
        {"chunks that are not", head() + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "400"},
        {"a body on a GET", head("GET") + "Content-Length: 3\r\n\r\nabc", "400"},
        {"a header line of 1 MiB", head() + "X-Long: " + std::string(1 << 20, 'x') + "\r\nContent-Length: 0\r\n\r\n", "431"},
    };
    for (const auto& c : cases) {
        RawClient client(port());
        ASSERT_TRUE(client.connected()) << c.what;
        client.send(c.request);
        const std::string reply = client.receive();
        EXPECT_TRUE(reply.starts_with(std::string("HTTP/1.1 ") + c.status + " ")) << c.what << ": " << reply.substr(0, 40);
        EXPECT_TRUE(reply.ends_with("\r\n\r\nerror")) << c.what;   // the server's own error reply, then the end
    }
    EXPECT_EQ(status(owner("after_framing")).status, 200);
}

TEST_F(ServiceLimitsTest, RequestsSentInOneWriteAreAllAnswered)
{
    const Account shop = owner("pipelined_shop");
    RawClient client(port());
    ASSERT_TRUE(client.connected());
    client.send(statusRequest(shop) + statusRequest(shop) + statusRequest(shop, "Connection: close\r\n"));
    const std::string replies = client.receive();
    size_t answered = 0;
    for (size_t at = replies.find("HTTP/1.1 200 "); at != std::string::npos; at = replies.find("HTTP/1.1 200 ", at + 1))
        ++answered;
    EXPECT_EQ(answered, 3u) << replies;
}

TEST_F(ServiceLimitsTest, SlowBodiesHoldNoWorker)
{
    const Account shop = owner("slow_body_shop");
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawClient>(port()));
        ASSERT_TRUE(slow.back()->send(head() + "Content-Length: 1000000\r\n\r\na"));
    }
    // Each sends a byte now and then; new requests are answered meanwhile.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(status(shop).status, 200) << i;
        for (const auto& client : slow)
            client->send("a");
    }
}

TEST_F(ServiceLimitsTest, OneAddressCannotHoldEveryWorker)
{
    const Account shop = owner("fair_shop");
    hooks().force({.path = actionsPath, .action = "check_version", .delayMs = 1500, .times = 4});
    // Four slow requests from another address of this machine: one takes a worker, the others wait their turn.
    std::vector<std::future<int>> slow = versionChecksFromAnotherAddress(port(), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(status(shop).status, 200);
    for (std::future<int>& reply : slow)
        EXPECT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout);   // answered before any of them
    for (std::future<int>& reply : slow)
        EXPECT_EQ(reply.get(), 200);
}

TEST_F(AttacksTest, ABystanderIsServedWhileAFewAddressesAttack)
{
    const Account shop = owner("attacked_shop");
    // A reply far larger than what the sockets take in while their clients do not read.
    const std::string largeReply = "action=getEducationVideos";
    hooks().force({.path = actionsPath, .action = "getEducationVideos", .body = std::string(8 * kMaxBody, 'v')});
    const struct {
        const char* what;
        int clients;   // of each address
        std::string start;
        bool drip;
    } attacks[] = {
        {"heads sent a byte at a time", 6, head() + "X-Drip: ", true},
        {"bodies sent a byte at a time", 6, head() + "Content-Length: 1000000\r\n\r\n", true},
        {"large replies never read", 2,
         "POST " + actionsPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " + std::to_string(largeReply.size()) + "\r\n\r\n" + largeReply, false},
        {"large bodies stopped short and sent again as they are dropped", 2,
         head() + "Content-Length: " + std::to_string(kMaxBody) + "\r\n\r\n" + std::string(kMaxBody - 10 * 1024, 'a'), false},
    };
    for (const int addresses : {4, 16})
        for (const auto& attack : attacks) {
            Attack::Plan plan{.perAddress = attack.clients,
                              .start = [&](int) { return attack.start; },
                              .drip = std::chrono::milliseconds(attack.drip ? 200 : 0)};
            for (int a = 1; a <= addresses; ++a)
                plan.addresses.push_back("127.0.1." + std::to_string(a));
            const Attack attackers(port(), plan);
            // Until they hold what they may: every connection, or all they ask for.
            attackers.settle(std::min(addresses * attack.clients, kConnections), std::chrono::milliseconds(300));
            // Each time on a connection of its own, with a body larger than any read whatever the caps.
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(served(shop, 100 * 1024, "127.0.0.2")) << attack.what << " from " << addresses << " addresses, " << i;
        }
}

TEST_F(LeastRateTest, ARequestArrivingSlowerThanTheLeastRateIsCutAndASlowLineIsNot)
{
    const Account shop = owner("slow_line_shop");
    const std::string body = "action=checkAccountStatus&userName=" + shop.userName + "&password=" + shop.password + "&note="
                           + std::string(12 * 1024, 'n');
    const std::string bodyHead = head() + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    const struct {
        const char* what;
        std::string start;
        size_t piece;   // bytes sent every 100 ms, for ten seconds at most
        bool dripped;   // else the body, piece by piece
    } cases[] = {
        {"a head a byte at a time", head() + "X-Drip: ", 1, true},
        {"a body a byte at a time", bodyHead, 1, true},
        // 3 KB a second: a slow line, well within the app's own time-out.
        {"a body on a slow line", bodyHead, 300, false},
    };
    struct Outcome {
        size_t pieces = 0;   // sent before the server ended the connection
        std::string reply;
    };
    std::vector<std::future<Outcome>> outcomes;
    for (const auto& c : cases)
        outcomes.push_back(std::async(std::launch::async, [&] {
            Outcome outcome;
            RawClient client(port());
            client.send(c.start);
            for (size_t sent = 0; outcome.pieces < 100 && sent < body.size() && !client.hungUp(); ++outcome.pieces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const std::string piece = c.dripped ? std::string(c.piece, 'a') : body.substr(sent, c.piece);
                if (!client.send(piece))
                    break;
                sent += c.dripped ? 0 : piece.size();
            }
            outcome.reply = client.receive(1);
            return outcome;
        }));
    // The drips are cut within a few seconds of their first byte; the slow line is answered.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LT(outcomes[i].get().pieces, 50u) << cases[i].what;
    const Outcome slowLine = outcomes[2].get();
    EXPECT_TRUE(slowLine.reply.starts_with("HTTP/1.1 200 ")) << slowLine.reply.substr(0, 40);
}

TEST_F(ServiceLimitsTest, AReplyLeftToTheGateIsWrittenWholeThroughAStop)
{
    const std::string reply(8 * kMaxBody, 'v');
    hooks().force({.path = actionsPath, .action = "getEducationVideos", .body = reply});
    RawClient client(port());
    ASSERT_TRUE(client.send("POST " + actionsPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                            "Content-Length: 25\r\n\r\naction=getEducationVideos"));
    // The client reads nothing for a while: its worker leaves the reply to the gate. The server
    // then stops while the client reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::thread stopping([&] { restart(); });
    const std::string got = client.receive();
    stopping.join();
    ASSERT_TRUE(got.starts_with("HTTP/1.1 200 ")) << got.substr(0, 40);
    EXPECT_TRUE(got.ends_with("\r\n\r\n" + reply)) << got.size();
}

// The server speaks TLS with certificates of a local authority.
class TlsRepliesTest : public ServiceLimitsTest {
protected:
    void configure(refserver::ServerConfig& config) override
    {
        ServiceLimitsTest::configure(config);
        std::string error;
        ASSERT_TRUE(refserver::LocalCertificates::make(dataDir() + "/certs", {}, error)) << error;
        config.tlsCert = dataDir() + "/certs/server.pem";
        config.tlsKey = dataDir() + "/certs/server.key";
    }
};

TEST_F(TlsRepliesTest, AReplyLeftToTheGateGoesOnOverTls)
{
    const std::string reply(8 * kMaxBody, 'v');
    hooks().force({.path = actionsPath, .action = "getEducationVideos", .body = reply});
    httplib::SSLClient client("127.0.0.1", port());
    client.set_ca_cert_path((dataDir() + "/certs/ca.pem").c_str());
    client.set_read_timeout(30, 0);
    httplib::Request request;
    request.method = "POST";
    request.path = actionsPath;
    request.body = "action=getEducationVideos";
    request.set_header("Content-Type", "application/x-www-form-urlencoded");
    std::string got;
    request.content_receiver = [&](const char* data, size_t size, std::uint64_t, std::uint64_t) {
        // The client stops reading a while after the reply's first bytes: its worker leaves the rest to the gate.
        if (got.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        got.append(data, size);
        return true;
    };
    const httplib::Result result = client.send(request);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(got == reply) << got.size();
}

TEST_F(WorkerShareTest, AFreeWorkerTakesTheRequestOfTheAddressItAnswersFewestOf)
{
    addressWorkers = 2;
    restart();
    const Account shop = owner("fair_turn_shop");
    hooks().force({.path = actionsPath, .action = "check_version", .delayMs = 1500, .times = 8});
    // Two addresses take two workers each and queue two more requests each, before the bystander's.
    std::vector<std::future<int>> slow = versionChecksFromAnotherAddress(port(), 4, "127.0.0.2");
    for (std::future<int>& reply : versionChecksFromAnotherAddress(port(), 4, "127.0.0.3"))
        slow.push_back(std::move(reply));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(status(shop).status, 200);
    // The bystander went first once a worker was free: the second two of each address are still waiting.
    const long waiting = std::count_if(slow.begin(), slow.end(), [](std::future<int>& reply) {
        return reply.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    });
    EXPECT_GE(waiting, 4);
    for (std::future<int>& reply : slow)
        EXPECT_EQ(reply.get(), 200);
}

TEST_F(WorkerShareTest, AnAddressLeavingAReplyUnreadWaitsForItsNextAnswerAndNoOtherDoes)
{
    const Account shop = owner("unread_shop");
    // Far more than the sockets take in: more than half the address's share stays to be written.
    const std::string reply(24 * kMaxBody, 'v');
    hooks().force({.path = actionsPath, .action = "getEducationVideos", .body = reply});
    RawClient unread(port(), "127.0.0.3");
    ASSERT_TRUE(unread.send("POST " + actionsPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                            "Content-Length: 25\r\n\r\naction=getEducationVideos"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The same address's next request waits, unanswered; another address's is answered at once.
    RawClient next(port(), "127.0.0.3");
    ASSERT_TRUE(next.send(statusRequest(shop, "Connection: close\r\n")));
    EXPECT_EQ(next.receive(1), "");
    EXPECT_TRUE(served(shop, 100, "127.0.0.2"));
    // Once the reply is read, the waiting request is answered.
    const std::string got = unread.receive(1);
    EXPECT_TRUE(got.ends_with(reply)) << got.size();
    EXPECT_TRUE(next.receive().starts_with("HTTP/1.1 200 "));
}
