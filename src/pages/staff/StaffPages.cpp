/*
 * Registers the staff list and the staff editor in NaviPages as factories that make a new page at
 * each call.
 */
#include "pages/staff/StaffPages.h"

#include "kit/NaviPages.h"
#include "pages/staff/ActivityAddOrEditMarketer.h"
#include "pages/staff/ActivityMarketerList.h"

void StaffPages::install(NaviPages& pages)
{
    if (!pages.marketerList)
        pages.marketerList = [] { return new ActivityMarketerList; };
    if (!pages.addOrEditMarketer)
        pages.addOrEditMarketer = [](qint64 staffId) { return new ActivityAddOrEditMarketer(staffId); };
}
