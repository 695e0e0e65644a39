#include "app/AppPages.h"

#include "app/ActivityMain.h"
#include "app/ActivityPassword.h"
#include "app/EmptyPage.h"
#include "kit/MyNavi.h"
#include "kit/SyncOverlay.h"
#include "pages/account/ActivityAddOrEditAccount.h"
#include "pages/account/ActivityLogin.h"
#include "pages/account/ActivityMustLogin.h"
#include "pages/account/ActivityViewAccount.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/sync/ActivitySync.h"

void AppPages::install()
{
    // The sync's overlay and failure dialog, which the engine cannot reach on its own.
    SyncOverlay::install();
    NaviPages& pages = MyNavi::knownPages();
    if (!pages.main)
        pages.main = [](int tab) { return new ActivityMain(tab); };
    if (!pages.mustLogin)
        pages.mustLogin = [] { return new ActivityMustLogin; };
    if (!pages.login)
        pages.login = [] { return new ActivityLogin; };
    if (!pages.signup)
        pages.signup = [] { return new ActivityAddOrEditAccount(false); };
    if (!pages.viewAccount)
        pages.viewAccount = [] { return new ActivityViewAccount; };
    if (!pages.sync)
        pages.sync = [] { return new ActivitySync; };
    // The product pages put the tag form here once it exists.
    if (!pages.addOrEditTag)
        pages.addOrEditTag = [](qint64 tagId) {
            return new EmptyPage(tagId > 0 ? QStringLiteral("ویرایش تگ") : QStringLiteral("افزودن تگ جدید"));
        };
    if (!pages.importPersons)
        pages.importPersons = [] { return new ActivityImportPersonsFromExcel; };
    if (!pages.importProducts)
        pages.importProducts = [] { return new ActivityImportProductsFromExcel; };
    if (!pages.startPassword)
        pages.startPassword = [](std::function<void()> onSuccess) {
            return new ActivityPassword(std::move(onSuccess), false);
        };
}
