#include "app/AppPages.h"

#include "app/ActivityMain.h"
#include "app/ActivityPassword.h"
#include "app/EmptyPage.h"
#include "core/S.h"
#include "kit/MyNavi.h"
#include "kit/SyncOverlay.h"

void AppPages::install()
{
    // The sync's overlay and failure dialog, which the engine cannot reach on its own.
    SyncOverlay::install();
    NaviPages& pages = MyNavi::knownPages();
    if (!pages.main)
        pages.main = [](int tab) { return new ActivityMain(tab); };
    // The account pages put their own start and login pages here once they exist.
    if (!pages.mustLogin)
        pages.mustLogin = [] { return new EmptyPage(S::login()); };
    if (!pages.login)
        pages.login = [] { return new EmptyPage(S::login()); };
    // The product pages put the tag form here once it exists.
    if (!pages.addOrEditTag)
        pages.addOrEditTag = [](qint64 tagId) {
            return new EmptyPage(tagId > 0 ? QStringLiteral("ویرایش تگ") : QStringLiteral("افزودن تگ جدید"));
        };
    if (!pages.startPassword)
        pages.startPassword = [](std::function<void()> onSuccess) {
            return new ActivityPassword(std::move(onSuccess), false);
        };
}
