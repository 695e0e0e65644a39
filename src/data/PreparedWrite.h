#pragma once

#include <QString>

#include <memory>
#include <string_view>

struct sqlite3_stmt;

// One write statement prepared once on the calling thread's connection and run for many
// rows, its values bound straight by their type: a pass that writes thousands of rows
// spends nothing on variants and strings per value. Runs as DB::exec does (refused inside
// a failed save, counted as a waiting write, failures logged).
class PreparedWrite {
public:
    explicit PreparedWrite(const QString& sql);
    ~PreparedWrite();
    PreparedWrite(const PreparedWrite&) = delete;
    PreparedWrite& operator=(const PreparedWrite&) = delete;

    // Parameters count from 1. A text must stay as it is until run() returns.
    void bind(int index, qint64 value);
    void bind(int index, std::string_view text);

    // Steps the statement to its end and clears its values; false when it failed or
    // did not prepare.
    bool run();
    // run() as the write of record `id` of `table`: listeners hear of it at the commit, as
    // of DB::insert's and DB::update's.
    bool run(const QString& table, qint64 id);

    // The change time DB::insert and DB::update give a row written now (inside a
    // transaction, the moment it began), for a write that binds its own.
    static qint64 changeTime();

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    QString sql_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};
