#pragma once

#include <memory>

struct sqlite3;

// An open SQLite connection, closed when its handle goes.
struct DBHandleCloser {
    void operator()(sqlite3* handle) const;
};
using DBHandle = std::unique_ptr<sqlite3, DBHandleCloser>;
