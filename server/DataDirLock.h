#pragma once

#include <string>

namespace refserver {

// The data folder's `lock` file, held for the life of one server, and its `port` file,
// written once the server is bound and removed when it ends.
class DataDirLock {
public:
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // False when another server holds the folder.
    bool isHeld() const { return fd_ >= 0; }
    bool writePort(int port);

private:
    std::string dir_;
    int fd_ = -1;
    bool wrotePort_ = false;
};

} // namespace refserver
