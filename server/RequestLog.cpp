/*
 * Writes the server's log lines to the standard error, with requests and notes both going through
 * line.
 */
#include "RequestLog.h"

#include <iostream>
#include <mutex>

#include "ServerClock.h"

namespace refserver {

namespace {

std::mutex logMutex;

void line(std::string_view text)
{
    // The time is read under the lock too, so lines come out whole and in the order their times
    // were taken.
    const std::lock_guard lock(logMutex);
    std::clog << ServerClock::localText(ServerClock().now()) << ' ' << text << std::endl;
}

// The action is the sender's text: one short line of plain characters.
std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text.substr(0, 64))
        out += (c >= 0x21 && c <= 0x7e) ? c : '?';
    return out;
}

} // namespace

void RequestLog::request(std::string_view path, std::string_view action, int status, std::int64_t millis)
{
    std::string text(path);
    if (!action.empty())
        text.append(" ").append(printable(action));
    line(text + ' ' + std::to_string(status) + ' ' + std::to_string(millis) + "ms");
}

void RequestLog::note(std::string_view text)
{
    line(text);
}

} // namespace refserver
