/*
 * Fills four entries of the navigation table with factories, each of which builds a new page
 * without a parent on every call, so users of the table need not know the page classes.
 */
#include "pages/online/OnlinePages.h"

#include "kit/NaviPages.h"
#include "pages/online/ActivityOnlineComments.h"
#include "pages/online/ActivityOnlineOffCodes.h"
#include "pages/online/ActivityOnlineSellList.h"
#include "pages/online/ActivityOnlineSliders.h"

void OnlinePages::install(NaviPages& pages)
{
    pages.onlineOffCodes = [] { return new ActivityOnlineOffCodes; };
    pages.onlineSliders = [] { return new ActivityOnlineSliders; };
    pages.onlineComments = [] { return new ActivityOnlineComments; };
    pages.onlineSellList = [] { return new ActivityOnlineSellList; };
}
