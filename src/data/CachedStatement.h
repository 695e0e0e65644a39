#pragma once

#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One run of a statement. On the calling thread's own connection it is taken from the
// thread's statements kept for reuse (a fresh one while the kept one is in a run), since
// preparing costs more than running a short read; on any other connection it is prepared
// for the run. Failures are logged and kept as the thread's last error, as DB's are.
class CachedStatement {
public:
    CachedStatement(sqlite3* conn, const QString& sql);
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    // nullptr when it did not prepare, and once released. Inline: a pass reads every cell
    // through it.
    sqlite3_stmt* get() const { return statement_; }
    // Ends the run: a kept statement is reset, its values cleared, and given back.
    void release();

    // Shared by the thread's kept statements and the run that holds one, so that dropping
    // the kept ones (the connection closes) never finalizes a statement in a run.
    struct Kept;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::shared_ptr<Kept> kept_;
    std::unique_ptr<sqlite3_stmt, Finalizer> own_;
    sqlite3_stmt* statement_ = nullptr;
};
