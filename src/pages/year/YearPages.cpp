/*
 * Gives the two fiscal-year page roles factories that build a new page at each call, so installing
 * creates no widget.
 */
#include "pages/year/YearPages.h"

#include "kit/NaviPages.h"
#include "pages/year/ActivityAddOrEditYear.h"
#include "pages/year/ActivityYear.h"

void YearPages::install(NaviPages& pages)
{
    if (!pages.fiscalYears)
        pages.fiscalYears = [] { return new ActivityYear; };
    if (!pages.addOrEditYear)
        pages.addOrEditYear = [](std::optional<qint64> yearId) { return new ActivityAddOrEditYear(yearId); };
}
