/*
 * Appends one line per text message to a file while a path is set, opening and closing the file
 * each time. A failed append is only noted in the log, so the caller carries on.
 */
#include "SmsDemoFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RequestLog.h"

namespace refserver {

SmsDemoFile::SmsDemoFile(std::string path)
    : path_(std::move(path))
{
}

void SmsDemoFile::append(const std::string& time, const std::string& mobile, const std::string& text)
{
    if (!isOn())
        return;
    std::string line = time + '\t' + mobile + '\t';
    // A "\r\n" becomes a single " / ", since the '\r' is dropped.
    for (const char c : text) {
        if (c == '\n')
            line += " / ";
        else if (c != '\r')
            line += c;
    }
    line += '\n';
    const std::lock_guard lock(mutex_);
    const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // A file made before by hand keeps no wider rights than its owner's.
    const bool written = file >= 0 && ::fchmod(file, 0600) == 0 && ::write(file, line.data(), line.size()) == ssize_t(line.size());
    if (file >= 0)
        ::close(file);
    if (!written)
        RequestLog::note("cannot append to " + path_);
}

} // namespace refserver
