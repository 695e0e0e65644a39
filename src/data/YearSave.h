#pragma once

#include "data/SaveResult.h"
#include "data/Year.h"

// What the fiscal-year form writes. Years are for administrators: the right is checked
// here, so every opener of the form gets it.
class YearSave {
public:
    // The year's name and description; a year keeps its identifier and creation time.
    static SaveResult update(const Year_i& year);
};
