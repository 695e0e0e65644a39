/*
 * Registers the online shop page's factory unless NaviPages already has one.
 */
#include "pages/shop/ShopPages.h"

#include "kit/NaviPages.h"
#include "pages/shop/ActivityOnlineShop.h"

void ShopPages::install(NaviPages& pages)
{
    if (!pages.onlineShop)
        pages.onlineShop = [] { return new ActivityOnlineShop; };
}
