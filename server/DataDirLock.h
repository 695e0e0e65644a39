#pragma once

#include <string>

namespace refserver {

// The data folder's `lock` file, held for the life of one server, and its `port` file,
// written once the server is bound and removed when it ends. A server on its SQLite file holds
// the folder alone; servers that share a PostgreSQL database may share the folder (its `port`
// is the last one's), but never with a server on the SQLite file.
class DataDirLock {
public:
    DataDirLock(const std::string& dir, bool alone);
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
