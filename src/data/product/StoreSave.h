#pragma once

#include "data/SaveResult.h"
#include "data/product/Store.h"

// What saving the store form writes. Stores ask for no staff right to be written.
class StoreSave {
public:
    // The name, phone, address and information: a new store for ID 0, else over the stored one.
    static SaveResult save(const Store_i& store);
    // Makes the store the one new stock documents start with; both it and the one that
    // was the default are told of as changed.
    static SaveResult makeDefault(qint64 id);
};
