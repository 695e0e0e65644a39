/*
 * Takes an flock on the folder's lock file without waiting, exclusive or shared, and publishes the
 * port through a second file beside it. A failed open or a refused lock leaves fd_ at -1, which is
 * all that isHeld() looks at.
 */
#include "DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace refserver {

DataDirLock::DataDirLock(const std::string& dir, bool alone)
    : dir_(dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    fd_ = ::open((dir_ + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, (alone ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // A port left by a server that did not end cleanly names nothing now.
    if (fd_ >= 0 && alone)
        std::filesystem::remove(dir_ + "/port", error);
}

DataDirLock::~DataDirLock()
{
    if (fd_ < 0)
        return;
    if (wrotePort_) {
        std::error_code error;
        std::filesystem::remove(dir_ + "/port", error);
    }
    ::close(fd_);
}

bool DataDirLock::writePort(int port)
{
    // The rename puts the new file in place in one step, so a reader of the port file does not
    // meet a half-written one; the inner block closes the stream first.
    const std::string temporary = dir_ + "/port.part";
    {
        std::ofstream file(temporary, std::ios::trunc);
        if (!(file << port << '\n') || !file.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, dir_ + "/port", error);
    wrotePort_ = !error;
    return wrotePort_;
}

} // namespace refserver
