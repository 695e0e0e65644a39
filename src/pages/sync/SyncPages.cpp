/*
 * Registers a factory that builds a new sync page at each call.
 */
#include "pages/sync/SyncPages.h"

#include "kit/NaviPages.h"
#include "pages/sync/ActivitySync.h"

void SyncPages::install(NaviPages& pages)
{
    if (!pages.sync)
        pages.sync = [] { return new ActivitySync; };
}
