/*
 * Checks how IncomingRequest finds the end of a request body, by chunked framing or by a declared
 * length, and when it refuses the request. The head and a size cap go to the constructor, which
 * may already set a refusal status; after that, follow is called with the body bytes received so
 * far and answers Partial, Whole or Refused. These tests need no server or socket.
 */
#include <gtest/gtest.h>

#include <string>

#include "IncomingRequest.h"

using refserver::IncomingRequest;
using Body = IncomingRequest::Body;

namespace {

// Stops before the blank line that ends a head, so a test can add its own headers and must close
// them with an empty line.
const std::string kPost = "POST /app/velmora/actions.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";

} // namespace

TEST(IncomingRequest, AChunkedBodyEndsWhereItsLastChunkDoesHoweverItArrives)
{
    const std::string head = kPost + "Transfer-Encoding: Chunked\r\n\r\n";
    // The first chunk has an extension after its size, and the second has a trailing space after
    // hexadecimal A, which means ten bytes. Both forms must be accepted.
    const std::string body = "5;name=value\r\nhello\r\nA \r\n0123456789\r\n0\r\n\r\n";
    const std::string next = "POST /next HTTP/1.1\r\n";
    IncomingRequest request(head, 1000);
    ASSERT_EQ(request.refusal(), 0);
    EXPECT_FALSE(request.declaredBody());
    const std::string arrived = body + next;
    // A byte at a time: partial up to the last byte of the body, whole from there on.
    for (size_t size = 0; size < body.size(); ++size)
        ASSERT_EQ(request.follow(std::string_view(arrived).substr(0, size)), Body::Partial) << size;
    // Each call passes the body from its first byte, not just the new part. The start of a
    // following request behind it must not disturb the result.
    EXPECT_EQ(request.follow(arrived), Body::Whole);
    // The count includes size lines and line ends, not just the 15 data bytes, so it marks where
    // the next request begins.
    EXPECT_EQ(request.bodyBytes(), body.size());
}

TEST(IncomingRequest, ChunksThatAreNotOrGoPastTheCapAreRefused)
{
    const struct {
        std::string body;
        int status;
    } cases[] = {
        {"zz\r\n", 400},
        {"\r\n", 400},                       // no size
        {"5\nhello\r\n0\r\n\r\n", 400},      // a bare LF
        {"5\r\nhelloX\r\n", 400},            // data longer than its size
        {"0\r\nTrailer: x\r\n\r\n", 400},   // trailers
        {"3e9\r\n", 413},                    // one chunk past the cap
        {"200\r\n" + std::string(512, 'a') + "\r\n200\r\n", 413},   // together past it
        {"00000000000000001\r\n", 413},      // more digits than any size
    };
    // The cap is 1000 bytes. 3e9 is hexadecimal for 1001, so that chunk is refused from its size
    // line alone; two chunks of hexadecimal 200 are 512 bytes each, together 1024.
    for (const auto& c : cases) {
        IncomingRequest request(kPost + "Transfer-Encoding: chunked\r\n\r\n", 1000);
        EXPECT_EQ(request.follow(c.body), Body::Refused) << c.body;
        EXPECT_EQ(request.refusal(), c.status) << c.body;
    }
}

TEST(IncomingRequest, ALengthBodyIsWholeOnceItsBytesAreIn)
{
    // Header names match in either case, and a repeated length is accepted here because both
    // values agree.
    IncomingRequest request(kPost + "content-length: 5\r\nContent-Length: 5\r\n\r\n", 1000);
    ASSERT_EQ(request.refusal(), 0);
    EXPECT_EQ(request.declaredBody(), 5u);
    EXPECT_EQ(request.follow("hell"), Body::Partial);
    EXPECT_EQ(request.follow("hello, and the next request"), Body::Whole);
    EXPECT_EQ(request.bodyBytes(), 5u);
    // A request with neither a length nor chunked coding has no body, so it is whole before a
    // single byte follows.
    EXPECT_EQ(IncomingRequest("GET / HTTP/1.1\r\nHost: x\r\n\r\n", 1000).follow(""), Body::Whole);
    EXPECT_TRUE(IncomingRequest(kPost + "Content-Length: 5\r\nExpect: 100-continue\r\n\r\n", 1000).expectsContinue());
}

TEST(IncomingRequest, ALineEndOtherThanCrlfIsRefused)
{
    // Two equal lengths are accepted elsewhere, so the 400 for the first head comes from its bare
    // LF. The others try a bare CR and a bare LF after the request line.
    const std::string heads[] = {kPost + "X-Note: a\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n",
                                 kPost + "X-Note: a\rContent-Length: 5\r\n\r\n",
                                 "POST /app/velmora/actions.php HTTP/1.1\nContent-Length: 5\r\n\r\n"};
    for (const std::string& head : heads) {
        IncomingRequest request(head, 1000);
        EXPECT_EQ(request.refusal(), 400) << head;
        EXPECT_EQ(request.follow("hello"), Body::Refused) << head;
    }
}
