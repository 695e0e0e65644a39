#include "app/AppPages.h"

#include "app/ActivityAPI.h"
#include "app/ActivityContactUs.h"
#include "app/ActivityFAQ.h"
#include "app/ActivityHelpVideo.h"
#include "app/ActivityMain.h"
#include "app/ActivityPassword.h"
#include "app/ActivitySettings.h"
#include "app/AppDrawer.h"
#include "app/EmptyPage.h"
#include "app/MainTabs.h"
#include "core/Common.h"
#include "kit/MyNavi.h"
#include "kit/SyncOverlay.h"
#include "pages/account/ActivityAddOrEditAccount.h"
#include "pages/account/ActivityLogin.h"
#include "pages/account/ActivityMustLogin.h"
#include "pages/account/ActivityViewAccount.h"
#include "pages/dashboard/ActivityCounter.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/person/ActivityAddOrEditPerson.h"
#include "pages/person/ActivityAddOrEditPayRecive.h"
#include "pages/person/ActivityAddOrEditPersonGroup.h"
#include "pages/person/ActivityListPerson.h"
#include "pages/person/ActivityViewPayResive.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"
#include "pages/invoice/ActivityPreInvoiceList.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/settings/BackupSection.h"
#include "pages/settings/RemoveDataSection.h"
#include "pages/settings/SyncSection.h"
#include "pages/sync/ActivitySync.h"
#include "pages/tools/ActivityDbTablesInfo.h"
#include "pages/tools/ActivityDigitToWord.h"
#include "pages/year/ActivityYear.h"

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
    if (!pages.sideMenu)
        pages.sideMenu = [](std::function<void()> onChanged) { AppDrawer::open(std::move(onChanged)); };
    if (!pages.settings)
        pages.settings = [] { return new ActivitySettings; };
    if (!pages.helpVideo)
        pages.helpVideo = [] { return new ActivityHelpVideo; };
    if (!pages.faq)
        pages.faq = [] { return new ActivityFAQ; };
    if (!pages.contactUs)
        pages.contactUs = [] { return new ActivityContactUs; };
    if (!pages.api)
        pages.api = [] { return new ActivityAPI; };
    // Stand-ins until the invoice-settings and message-template pages exist.
    if (!pages.invoiceSettings)
        pages.invoiceSettings = [] { return new EmptyPage(QStringLiteral("فاکتور")); };
    if (!pages.editDraftMessages)
        pages.editDraftMessages = [] { return new EmptyPage(QStringLiteral("مرکز پیام")); };
    if (!pages.addOrEditPerson)
        pages.addOrEditPerson = [](qint64 personId, std::function<void(qint64)> onAdded) {
            return new ActivityAddOrEditPerson(personId, std::move(onAdded));
        };
    if (!pages.addOrEditPersonGroup)
        pages.addOrEditPersonGroup = [](qint64 groupId) { return new ActivityAddOrEditPersonGroup(groupId); };
    if (!pages.addOrEditPayRecive)
        pages.addOrEditPayRecive = [](const PayRecivePageArgs& args) { return new ActivityAddOrEditPayRecive(args); };
    if (!pages.recordViews.contains(QStringLiteral("pay_recive")))
        pages.recordViews.insert(QStringLiteral("pay_recive"), [](qint64 id) { return new ActivityViewPayResive(id); });
    if (!pages.recordViews.contains(QStringLiteral("person")))
        pages.recordViews.insert(QStringLiteral("person"), [](qint64 id) { return new ActivityViewPerson(id); });
    if (!MainTabs::hasPage(MainTabs::Persons))
        MainTabs::setPage(MainTabs::Persons, [](const MainTabContext& context) { return new ActivityListPerson(context); });
    if (!pages.fiscalYears)
        pages.fiscalYears = [] { return new ActivityYear; };
    if (!pages.dbTablesInfo)
        pages.dbTablesInfo = [] { return new ActivityDbTablesInfo; };
    if (!pages.requestPass)
        pages.requestPass = [](std::function<void()> action) { ActivityPassword::requestPass(std::move(action)); };
    if (!pages.backup)
        pages.backup = [](QWidget*) { return new BackupSection; };
    if (!pages.syncRepair)
        pages.syncRepair = [](QWidget*) { return new SyncSection; };
    if (!pages.dataRemoval)
        pages.dataRemoval = [](QWidget*) { return new RemoveDataSection; };
    if (!pages.addOrEditPreInvoice)
        pages.addOrEditPreInvoice = [](qint64 preInvoiceId, qint64 personId) {
            return new ActivityAddOrEditPreInvoice(preInvoiceId, personId);
        };
    if (!pages.preInvoiceList)
        pages.preInvoiceList = [](qint64 personId) { return new ActivityPreInvoiceList(personId); };
    if (!pages.startLogin)
        pages.startLogin = AppDrawer::startLogin;
    if (!pages.tabs[NaviPages::Counter])
        pages.tabs[NaviPages::Counter] = [](const MainTabContext&) { return new ActivityCounter; };
    if (!pages.digitToWord)
        pages.digitToWord = [] { return new ActivityDigitToWord; };
    if (!pages.select)
        pages.select = [](const SelectPageArgs& args) {
            return new ActivitySelect(args.onPicked, args.kind, {.is_multi_select = args.is_multi_select});
        };
    if (!pages.addOrEditBuySell)
        pages.addOrEditBuySell = [](const BuySellPageArgs& args) { return new ActivityAddOrEditBuySell(args); };
    if (!pages.recordViews.value(Buy_Sell::TABLE))
        pages.recordViews.insert(Buy_Sell::TABLE, [](qint64 id) { return new ActivityViewBuySell(id); });
    if (!pages.startPassword)
        pages.startPassword = [](std::function<void()> onSuccess) {
            return new ActivityPassword(std::move(onSuccess), false);
        };
}

void AppPages::open(const std::function<QWidget*()>& role)
{
    if (role)
        Common::openActivity(role());
}
