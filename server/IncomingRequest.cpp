/*
 * Settles from a request's head how its body is framed, or with what status it is refused, then
 * finds the end of that body as its bytes come in. The constructor judges the head; follow() is
 * then given the growing body until it answers Whole or Refused. A declared length needs only a
 * comparison, while a chunked body runs through a state machine whose place is kept in the members
 * between calls, so it goes on where it stopped. Both stages share refusal_.
 */
#include "IncomingRequest.h"

#include <algorithm>
#include <cctype>

namespace refserver {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The sizes go first: std::equal reads as many characters of `b` as `a` has.
bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A CR or LF that is not part of a CRLF: cpp-httplib, or a proxy in front, may end a header line
// there where the gate reads on, and so frame the body otherwise than the gate.
bool strayLineEnd(std::string_view head)
{
    // `at + 2` steps over a whole CRLF. In "a\r\nb\n" the CR at 1 passes and the LF at 4 is stray,
    // as is a CR that ends the head.
    for (size_t at = head.find_first_of("\r\n"); at != std::string_view::npos; at = head.find_first_of("\r\n", at + 2))
        if (head[at] != '\r' || at + 1 == head.size() || head[at + 1] != '\n')
            return true;
    return false;
}

// The methods whose requests carry a body, as cpp-httplib reads them.
bool takesBody(std::string_view method)
{
    for (const std::string_view taking : {"POST", "PUT", "PATCH", "DELETE", "PRI"})
        if (method == taking)
            return true;
    return false;
}

} // namespace

IncomingRequest::IncomingRequest(std::string_view head, size_t maxBody)
    : maxBody_(maxBody)
{
    if (strayLineEnd(head)) {
        refusal_ = 400;
        return;
    }
    size_t lineEnd = head.find(kLineEnd);
    takesBody_ = takesBody(head.substr(0, std::min(head.find(' '), lineEnd)));
    while (refusal_ == 0 && lineEnd != std::string_view::npos) {
        const size_t start = lineEnd + kLineEnd.size();
        lineEnd = head.find(kLineEnd, start);
        const std::string_view line = head.substr(start, lineEnd - start);
        if (line.empty())
            break;
        if (line.size() > maxHeaderLine)
            refusal_ = 431;
        else if (const size_t colon = line.find(':'); colon != std::string_view::npos)
            readHeader(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
    if (refusal_ != 0)
        return;
    // The first match gives the status. A Content-Length of 0 passes on a method that takes no
    // body. A chunked body has length_ 0 here, so scanChunks() holds it to maxBody_ instead.
    if (chunked_ && hasLength_)
        refusal_ = 400;
    else if (!takesBody_ && (chunked_ || length_ > 0))
        refusal_ = 400;
    else if (takesBody_ && !chunked_ && !hasLength_)
        refusal_ = 411;
    else if (length_ > maxBody_)
        refusal_ = 413;
    else if (encoded_)
        refusal_ = 415;
}

void IncomingRequest::readHeader(std::string_view name, std::string_view value)
{
    if (sameText(name, "Content-Length")) {
        // Eighteen digits stay below 10^18, which fits 64 bits, so std::stoull cannot overflow and
        // throw. The same length given twice is let through.
        const bool digits = !value.empty() && value.size() <= 18
                         && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        const std::uint64_t length = digits ? std::stoull(std::string(value)) : 0;
        // Two lengths that disagree: the client and the server would read different bodies.
        if (!digits || (hasLength_ && length != length_))
            refusal_ = 400;
        hasLength_ = true;
        length_ = length;
    } else if (sameText(name, "Transfer-Encoding")) {
        // Only chunked is read; any other coding (or two of them) is not.
        if (chunked_ || !sameText(value, "chunked"))
            refusal_ = 501;
        chunked_ = true;
    } else if (sameText(name, "Content-Encoding")) {
        // A compressed body would grow past the body cap as it is read.
        encoded_ = encoded_ || (!value.empty() && !sameText(value, "identity"));
    } else if (sameText(name, "Expect")) {
        expectsContinue_ = sameText(value, "100-continue");
    }
}

// A request without a body gives 0; a chunked one gives nothing, as its size is known only at its
// last chunk.
std::optional<size_t> IncomingRequest::declaredBody() const
{
    return refusal_ == 0 && !chunked_ ? std::optional(size_t(length_)) : std::nullopt;
}

// `arrived` must begin at the same byte on each call, because scanned_ is an offset into it. Bytes
// past the declared length are not counted in end_.
IncomingRequest::Body IncomingRequest::follow(std::string_view arrived)
{
    if (refusal_ != 0)
        return Body::Refused;
    if (chunked_)
        return scanChunks(arrived);
    if (arrived.size() < length_)
        return Body::Partial;
    end_ = size_t(length_);
    return Body::Whole;
}

IncomingRequest::Body IncomingRequest::scanChunks(std::string_view arrived)
{
    for (; scanned_ < arrived.size(); ++scanned_) {
        // The offset counts framing as well as data, so this also bounds long extensions and tiny
        // chunks: "1\r\nx\r\n" takes six bytes for one of data.
        if (scanned_ > maxBody_ + maxFraming)
            return refuse(413);
        const char c = arrived[scanned_];
        switch (chunk_) {
        case Chunk::Size:
            if (const int digit = hexDigit(c); digit >= 0) {
                // Highest digit first: "1f" goes 1, then 1 * 16 + 15 = 31. The check after each
                // digit keeps chunkLeft_ within maxBody_ before the next multiplication, and the
                // digit count stops endless leading zeros.
                chunkLeft_ = chunkLeft_ * 16 + std::uint64_t(digit);
                if (++sizeDigits_ > 16 || decoded_ + chunkLeft_ > maxBody_)
                    return refuse(413);
                break;
            }
            if (sizeDigits_ == 0 || (c != ';' && c != ' ' && c != '\t' && c != '\r'))
                return refuse(400);
            // The character that ended the size may itself be the CR, so the extension's case must
            // see it too.
            chunk_ = Chunk::Extension;
            [[fallthrough]];
        case Chunk::Extension:
            if (c == '\r') {
                decoded_ += chunkLeft_;
                // The chunk of no data is the last; no trailers follow it (cpp-httplib reads none).
                if (chunkLeft_ == 0)
                    expect("\n\r\n", Chunk::End);
                else
                    expect("\n", Chunk::Data);
            }
            break;
        case Chunk::Data: {
            const size_t skipped = size_t(std::min<std::uint64_t>(chunkLeft_, arrived.size() - scanned_));
            chunkLeft_ -= skipped;
            // One less, because the loop's ++scanned_ adds the last; skipped is at least 1, as
            // Data is entered only with chunkLeft_ above 0. With 5 bytes due at offset 3 and 3 of
            // them here, chunkLeft_ becomes 2 and the scan resumes at 6.
            scanned_ += skipped - 1;
            if (chunkLeft_ == 0)
                expect("\r\n", Chunk::Size);
            break;
        }
        case Chunk::Fixed:
            if (c != fixed_.front())
                return refuse(400);
            fixed_.remove_prefix(1);
            if (!fixed_.empty())
                break;
            if (afterFixed_ == Chunk::End) {
                end_ = scanned_ + 1;
                return Body::Whole;
            }
            chunk_ = afterFixed_;
            sizeDigits_ = 0;
            break;
        case Chunk::End:
            break;
        }
    }
    return Body::Partial;
}

// Only a view is kept, so `fixed` must outlive the scan: the callers pass literals. The match may
// span several calls of follow().
void IncomingRequest::expect(std::string_view fixed, Chunk after)
{
    chunk_ = Chunk::Fixed;
    fixed_ = fixed;
    afterFixed_ = after;
}

// Keeping the status makes later calls of follow() answer Refused at once.
IncomingRequest::Body IncomingRequest::refuse(int status)
{
    refusal_ = status;
    return Body::Refused;
}

std::string IncomingRequest::reply(int status)
{
    std::string_view reason = "Bad Request";
    switch (status) {
    case 411: reason = "Length Required"; break;
    case 413: reason = "Payload Too Large"; break;
    case 415: reason = "Unsupported Media Type"; break;
    case 431: reason = "Request Header Fields Too Large"; break;
    case 501: reason = "Not Implemented"; break;
    case 503: reason = "Service Unavailable"; break;
    default: break;
    }
    // The Content-Length of 5 is that of "error": the two change together.
    return "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(reason)
         + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 5\r\nConnection: close\r\n\r\nerror";
}

} // namespace refserver
