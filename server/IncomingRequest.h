#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// A request as its bytes reach the connection gate: the framing its head declares, checked
// before any of the body is read, then the body followed to its end (by its length, or chunk by
// chunk) so that a worker takes the request only once it is all there. A request whose framing
// the server would read otherwise than its client meant is refused: a line end other than CRLF,
// lengths that disagree or are not plain digits, a transfer coding other than chunked, a body on a request that takes
// none, or none declared on one that does.
class IncomingRequest {
public:
    // Header lines longer than this are refused (431), as the head past the gate's cap is.
    static constexpr size_t maxHeaderLine = 8192;
    // Room for a chunked body's framing on top of the largest body.
    static constexpr size_t maxFraming = 128 * 1024;

    // `head`: the request line and headers through their blank line.
    IncomingRequest(std::string_view head, size_t maxBody);

    // The status the request is refused with before its body is read; 0 when it is not.
    int refusal() const { return refusal_; }
    // The bytes of its body when its head declares them.
    std::optional<size_t> declaredBody() const;
    // The client waits for "100 Continue" before it sends its body.
    bool expectsContinue() const { return expectsContinue_; }

    enum class Body { Partial, Whole, Refused };
    // Where the body stands with `arrived`, every byte received since the head so far.
    Body follow(std::string_view arrived);
    // Of a whole request: the bytes of its body as sent (chunk framing included).
    size_t bodyBytes() const { return end_; }

    // The short reply of a refusal (the server's error body), whose connection then ends.
    static std::string reply(int status);

private:
    enum class Chunk { Size, Extension, Data, Fixed, End };

    void readHeader(std::string_view name, std::string_view value);
    Body scanChunks(std::string_view arrived);
    // `fixed` must come next, then the part `after`.
    void expect(std::string_view fixed, Chunk after);
    Body refuse(int status);

    size_t maxBody_;
    int refusal_ = 0;
    bool expectsContinue_ = false;
    bool takesBody_ = false;
    bool chunked_ = false;
    bool hasLength_ = false;
    std::uint64_t length_ = 0;
    bool encoded_ = false;
    // Chunked bodies: where the scan stands.
    Chunk chunk_ = Chunk::Size;
    std::string_view fixed_;
    Chunk afterFixed_ = Chunk::Size;
    size_t scanned_ = 0;
    std::uint64_t chunkLeft_ = 0;
    int sizeDigits_ = 0;
    std::uint64_t decoded_ = 0;
    size_t end_ = 0;
};

} // namespace refserver
