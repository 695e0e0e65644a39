#include "data/MemorySnapshot.h"

#include <QMutex>
#include <QObject>

#include <sqlite3.h>

#include "data/DBSlot.h"
#include "data/DataEvents.h"
#include "data/G.h"
#include "data/LOAD_DB.h"

namespace {

// The copy in use: a connection that keeps it alive, and what it is a copy of.
struct Current {
    DB::Handle holder;
    QString name;
    QString userName;
    QString dataRoot;
    quint64 version = 0;
};

QMutex mutex;
Current current;
int copies = 0;

// Connections to one name of SQLite's in-memory file system share its database.
DB::Handle openShared(const QString& name, int flags)
{
    const QByteArray uri = QStringLiteral("file:/%1?vfs=memdb").arg(name).toUtf8();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    DB::Handle handle(raw);
    if (rc != SQLITE_OK) {
        DBSlot::fail(QStringLiteral("cannot open the in-memory copy: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
        return {};
    }
    return handle;
}

bool isCurrent(const QString& userName, quint64 version)
{
    return current.holder && current.version == version && current.userName == userName
        && current.dataRoot == G::dir();
}

// The file's pages, marked as a database without a write-ahead journal: SQLite's
// in-memory file system has none, and would refuse to read pages that ask for one.
DB::Handle readablePages(sqlite3* file)
{
    sqlite3_int64 size = 0;
    unsigned char* pages = sqlite3_serialize(file, "main", &size, 0);
    if (!pages) {
        DBSlot::fail(QStringLiteral("cannot read the database for its in-memory copy"));
        return {};
    }
    constexpr int kWriteVersion = 18;
    constexpr int kReadVersion = 19;
    pages[kWriteVersion] = 1;
    pages[kReadVersion] = 1;
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    DB::Handle copy(raw);
    const int rc = sqlite3_deserialize(copy.get(), "main", pages, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) {
        DBSlot::fail(QStringLiteral("cannot make the in-memory copy: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
        return {};
    }
    return copy;
}

bool makeCopy(const QString& userName, quint64 version)
{
    const DB::Handle file = LOAD_DB::open(userName, false);
    const DB::Handle pages = file ? readablePages(file.get()) : DB::Handle{};
    if (!pages)
        return false;
    const QString name = QStringLiteral("fendrel-snapshot-%1").arg(copies + 1);
    DB::Handle holder = openShared(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!holder || !LOAD_DB::copy(pages.get(), holder.get()))
        return false;
    ++copies;
    current = {.holder = std::move(holder), .name = name, .userName = userName, .dataRoot = G::dir(), .version = version};
    return true;
}

// A copy out of date is let go at once (its last readers keep it until they end), so
// that the copy of a large account is not held while the data moves on.
void releaseOnChange()
{
    static const bool connected = [] {
        QObject::connect(&DataEvents::instance(), &DataEvents::tableChanged, &DataEvents::instance(), [] {
            const QMutexLocker lock(&mutex);
            current = {};
        });
        return true;
    }();
    Q_UNUSED(connected);
}

} // namespace

DB::Handle MemorySnapshot::open(const QString& userName)
{
    releaseOnChange();
    // Taken before the copy: a commit during it makes the next call copy again.
    const quint64 version = DataEvents::version();
    const QMutexLocker lock(&mutex);
    if (!isCurrent(userName, version) && !makeCopy(userName, version))
        return {};
    DB::Handle reader = openShared(current.name, SQLITE_OPEN_READONLY);
    if (reader) {
        sqlite3_exec(reader.get(), "PRAGMA temp_store = MEMORY;", nullptr, nullptr, nullptr);
        sqlite3_exec(reader.get(), "PRAGMA cache_size = -20000;", nullptr, nullptr, nullptr);
    }
    return reader;
}

int MemorySnapshot::copiesMade()
{
    const QMutexLocker lock(&mutex);
    return copies;
}
