/*
 * Gives the Counter tab its page unless a factory already holds that slot.
 */
#include "pages/dashboard/DashboardPages.h"

#include "kit/NaviPages.h"
#include "pages/dashboard/ActivityCounter.h"

void DashboardPages::install(NaviPages& pages)
{
    if (!pages.tabs[NaviPages::Counter])
        pages.tabs[NaviPages::Counter] = [](const MainTabContext&) { return new ActivityCounter; };
}
