#include "ServerTransaction.h"

namespace refserver {

ServerTransaction::ServerTransaction(ServerDb& db)
    : db_(db)
{
    db_.beginWrite();
}

ServerTransaction::~ServerTransaction()
{
    if (done_)
        return;
    try {
        db_.exec("ROLLBACK");
    } catch (...) {
        // Nothing was begun, or SQLite already rolled back.
    }
}

void ServerTransaction::commit()
{
    db_.exec("COMMIT");
    done_ = true;
}

} // namespace refserver
