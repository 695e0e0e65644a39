#pragma once

#include <mutex>
#include <string>

namespace refserver {

// With --sms-demo, what a text-message gateway would have sent: one line per text (local time,
// number, the text with its line breaks shown as " / ") appended to a file only its owner may
// read, since verification codes are among them. Without it, nothing is written.
class SmsDemoFile {
public:
    static constexpr const char* fileName = "sms-outbox.txt";

    // An empty path: off.
    explicit SmsDemoFile(std::string path);

    bool isOn() const { return !path_.empty(); }
    void append(const std::string& time, const std::string& mobile, const std::string& text);

private:
    std::string path_;
    std::mutex mutex_;
};

} // namespace refserver
