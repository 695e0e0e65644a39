/*
 * Registers ActivityLists as the maker of document lists, unless one is already set.
 */
#include "pages/lists/ListsPages.h"

#include "kit/NaviPages.h"
#include "pages/lists/ActivityLists.h"

void ListsPages::install(NaviPages& pages)
{
    if (!pages.documentLists)
        pages.documentLists = [](const QString& kind) { return new ActivityLists(kind); };
}
