#pragma once

#include <string>

#include "ActionReply.h"

namespace refserver {

// assets/person.xlsx and assets/product.xlsx: the sample workbooks that the import pages open
// in the browser, in the layouts they read (every row of "Sheet1" one record, columns by
// place), two example records each.
class SampleWorkbooks {
public:
    static inline const std::string prefix = "/app/velmora/assets/";

    // The workbook of that file name, or 404.
    static ActionReply fetch(const std::string& name);
};

} // namespace refserver
