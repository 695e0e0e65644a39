/*
 * Fills the shared table of roles through which one part of the app opens pages of another.
 * install() first hands the table to each page group and then fills the remaining roles itself,
 * each only while it is still empty. Most of the roles filled here are factories that build a new
 * page at every call, while sideMenu and requestPass act at once and return nothing. It has to run
 * before the table is used: AppDrawer, for one, reads some roles just once, while it is being
 * built.
 */
#include "app/AppPages.h"

#include "app/ActivityAPI.h"
#include "app/ActivityContactUs.h"
#include "app/ActivityFAQ.h"
#include "app/ActivityHelpVideo.h"
#include "app/ActivityMain.h"
#include "app/ActivityMessage.h"
#include "app/ActivityPassword.h"
#include "app/ActivitySettings.h"
#include "app/AppDrawer.h"
#include "app/MainTabs.h"
#include "core/Common.h"
#include "kit/MyNavi.h"
#include "kit/SyncOverlay.h"
#include "pages/account/AccountPages.h"
#include "pages/back_from_buy_sale/BackFromBuySalePages.h"
#include "pages/dashboard/DashboardPages.h"
#include "pages/excel/ExcelPages.h"
#include "pages/invoice/InvoicePages.h"
#include "pages/lists/ListsPages.h"
#include "pages/money/MoneyPages.h"
#include "pages/online/OnlinePages.h"
#include "pages/order/OrderPages.h"
#include "pages/person/PersonPages.h"
#include "pages/pickers/PickersPages.h"
#include "pages/print/PrintingPages.h"
#include "pages/report/ReportPages.h"
#include "pages/product/ProductPages.h"
#include "pages/settings/SettingsPages.h"
#include "pages/shop/ShopPages.h"
#include "pages/sms/SmsPages.h"
#include "pages/staff/StaffPages.h"
#include "pages/stock/StockPages.h"
#include "pages/store/StorePages.h"
#include "pages/sync/SyncPages.h"
#include "pages/tools/ToolsPages.h"
#include "pages/year/YearPages.h"

void AppPages::install()
{
    // The sync's overlay and failure dialog, which the engine cannot reach on its own.
    SyncOverlay::install();
    // A reference to the shared table, not a copy, so every assignment below is seen by all its
    // readers.
    NaviPages& pages = MyNavi::knownPages();
    AccountPages::install(pages);
    SyncPages::install(pages);
    ProductPages::install(pages);
    ExcelPages::install(pages);
    PersonPages::install(pages);
    YearPages::install(pages);
    ToolsPages::install(pages);
    SettingsPages::install(pages);
    InvoicePages::install(pages);
    BackFromBuySalePages::install(pages);
    DashboardPages::install(pages);
    PickersPages::install(pages);
    PrintingPages::install(pages);
    StorePages::install(pages);
    MoneyPages::install(pages);
    ListsPages::install(pages);
    ReportPages::install(pages);
    StockPages::install(pages);
    StaffPages::install(pages);
    OnlinePages::install(pages);
    ShopPages::install(pages);
    SmsPages::install(pages);
    OrderPages::install(pages);
    // The test for an empty role keeps whatever a group or an earlier caller has put there. It
    // also means that a second install() leaves the roles below unchanged.
    if (!pages.main)
        pages.main = [](int tab) { return new ActivityMain(tab); };
    // The pointer that open() returns is dropped, as the role has no result; it is null when there
    // is no window.
    if (!pages.sideMenu)
        pages.sideMenu = [](std::function<void()> onChanged) { AppDrawer::open(std::move(onChanged)); };
    if (!pages.settings)
        pages.settings = [] { return new ActivitySettings; };
    if (!pages.helpVideo)
        pages.helpVideo = [] { return new ActivityHelpVideo; };
    if (!pages.faq)
        pages.faq = [] { return new ActivityFAQ; };
    if (!pages.messages)
        pages.messages = [] { return new ActivityMessage; };
    if (!pages.checkNewMessage)
        pages.checkNewMessage = &ActivityMessage::checkNewMessage;
    if (!pages.contactUs)
        pages.contactUs = [] { return new ActivityContactUs; };
    if (!pages.api)
        pages.api = [] { return new ActivityAPI; };
    if (!pages.requestPass)
        pages.requestPass = [](std::function<void()> action) { ActivityPassword::requestPass(std::move(action)); };
    if (!pages.startLogin)
        pages.startLogin = AppDrawer::startLogin;
    // Builds the same page class as askPassword below; the two differ only in the second argument,
    // false here and true there.
    if (!pages.startPassword)
        pages.startPassword = [](std::function<void()> onSuccess) {
            return new ActivityPassword(std::move(onSuccess), false);
        };
    if (!pages.askPassword)
        pages.askPassword = [](std::function<void()> onSuccess) { return new ActivityPassword(std::move(onSuccess), true); };
}
