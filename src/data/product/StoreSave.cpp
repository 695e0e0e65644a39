#include "data/product/StoreSave.h"

#include "data/DataEvents.h"
#include "data/product/Records.h"

SaveResult StoreSave::save(const Store_i& store)
{
    return Records::save(Store::TABLE, store.ID,
                         Store::columns().values(store, {Store::NAME, Store::PHONE, Store::ADDRESS, Tables::INFO}));
}

SaveResult StoreSave::makeDefault(qint64 id)
{
    const qint64 before = Store::defStore();
    if (!Store::setDefStore(id))
        return SaveResult::failed();
    // The store list marks the default: the store that lost the mark and the one that took it.
    DataChanges changes;
    changes.add(Store::TABLE, before);
    changes.add(Store::TABLE, id);
    DataEvents::committed(changes);
    return SaveResult::saved(id);
}
