#pragma once

#include <functional>

#include "data/SaveResult.h"

// The writes of one saver operation in one transaction: all of them land, or none.
class WholeSave {
public:
    // Record `id` saved once every write of `writes` landed; else rolled back and failed.
    static SaveResult run(qint64 id, const std::function<void()>& writes);
};
