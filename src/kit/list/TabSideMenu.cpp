/*
 * Gives the side menu, if one is set, a callback that refreshes the page, then redraws the main
 * page, or does neither once the page is destroyed.
 */
#include "kit/list/TabSideMenu.h"

#include <QPointer>

#include "kit/Activity.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"

void TabSideMenu::open(Activity* page, const MainTabContext& context)
{
    const auto& menu = MyNavi::knownPages().sideMenu;
    if (!menu)
        return;
    menu([page = QPointer<Activity>(page), redrawMain = context.redrawMain] {
        if (page == nullptr)
            return;
        page->refresh();
        if (redrawMain)
            redrawMain();
    });
}
