#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "Connection.h"

using refserver::Connection;

TEST(Connection, AWorkerReadsItsRequestAsTheGateFramedItAndNothingFurther)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    Connection::Counts counts;
    Connection connection(ends[0], nullptr, counts, std::make_shared<Connection::Counts>());
    const std::string request = "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello";
    const std::string next = "GET /b HTTP/1.1\r\n\r\n";
    ASSERT_EQ(::send(ends[1], (request + next).data(), request.size() + next.size(), 0), ssize_t(request.size() + next.size()));
    ASSERT_EQ(connection.readHead(1024), Connection::Head::Ready);
    connection.requestEnds(5);

    // However much the worker asks for, it gets this request; then nothing, not even what the peer sends on.
    std::string read;
    char chunk[7];
    while (const size_t got = connection.read(chunk, sizeof chunk))
        read.append(chunk, got);
    EXPECT_EQ(read, request);
    ASSERT_EQ(::send(ends[1], "more", 4, 0), 4);
    EXPECT_EQ(connection.read(chunk, sizeof chunk), 0u);

    // The next request is the gate's to read, whole.
    connection.nextRequest();
    ASSERT_EQ(connection.readHead(1024), Connection::Head::Ready);
    EXPECT_EQ(connection.head(), next);
    ASSERT_EQ(connection.receiveMore(), Connection::Receive::Got);
    EXPECT_EQ(connection.afterHead(), "more");
    ::close(ends[1]);
}
