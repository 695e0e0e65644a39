#pragma once

#include "ServerDb.h"

namespace refserver {

// A write transaction from construction; rolled back unless commit() was reached.
class ServerTransaction {
public:
    explicit ServerTransaction(ServerDb& db);
    ~ServerTransaction();
    ServerTransaction(const ServerTransaction&) = delete;
    ServerTransaction& operator=(const ServerTransaction&) = delete;

    void commit();

private:
    ServerDb& db_;
    bool done_ = false;
};

} // namespace refserver
