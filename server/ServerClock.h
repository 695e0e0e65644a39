#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace refserver {

// The server's time: the system clock plus an offset that test hooks move forward.
class ServerClock {
public:
    // Seconds since the epoch.
    std::int64_t now() const;
    void advance(std::int64_t seconds) { offset_ += seconds; }

    // Local time as "yyyy-MM-dd HH:mm:ss", the form the app reads and sends back.
    static std::string localText(std::int64_t seconds);
    // The reverse; "/" is accepted between the date fields. Nothing for any other text.
    static std::optional<std::int64_t> parseLocal(const std::string& text);

private:
    std::atomic<std::int64_t> offset_ = 0;
};

} // namespace refserver
