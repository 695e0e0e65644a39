/*
 * Runs a batch of writes in one transaction and reports failure unless the commit succeeds.
 */
#include "data/WholeSave.h"

#include "data/DBTransaction.h"

SaveResult WholeSave::run(qint64 id, const std::function<void()>& writes)
{
    DBTransaction transaction;
    writes();
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(id);
}
