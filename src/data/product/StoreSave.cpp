#include "data/product/StoreSave.h"

#include "data/product/Records.h"

SaveResult StoreSave::save(const Store_i& store)
{
    return Records::save(Store::TABLE, store.ID,
                         Store::columns().values(store, {Store::NAME, Store::PHONE, Store::ADDRESS, Tables::INFO}));
}
