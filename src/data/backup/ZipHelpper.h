#pragma once

#include <QString>

#include <functional>

class QFileInfo;

// Entries written or read so far, out of all; called on the thread doing the work.
using ZipProgress = std::function<void(int done, int total)>;

// Writes a backup archive: a zip of account folders as they lie under the data folder's
// user/ folder, each entry named "user/" and its path below it, names in UTF-8, files
// stored without compression with their mode and time. Symbolic links are left out, so
// nothing outside the folder is taken and no loop is followed. Reads and writes files
// only: safe off the UI thread.
class ZipHelpper {
public:
    ZipHelpper() = default;
    ~ZipHelpper();
    ZipHelpper(const ZipHelpper&) = delete;
    ZipHelpper& operator=(const ZipHelpper&) = delete;

    // The folder whose tree an archive holds.
    static QString userRoot();

    // Starts the archive at `path`, replacing any file there.
    bool create(const QString& path);
    // Adds the folders and files `who` takes: "all" everything below user/, loose files
    // included; a user name that account's own folder and everything inside it.
    bool start(const QString& who, const ZipProgress& progress = {});
    // One file as a stored entry named `name`, read as a stream.
    bool addFile(const QString& file, const QString& name);
    // Writes the central directory and closes the file.
    bool close();

    // Why the last step failed.
    QString error() const { return error_; }

private:
    bool addEntry(const QFileInfo& info, const QString& name);
    bool failed(const QString& why);

    QString _output;
    void* _encoder = nullptr;
    QString error_;
};
