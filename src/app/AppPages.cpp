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
#include "data/product/Product.h"
#include "pages/back_from_buy_sale/ActivityAddOrEditProductBack.h"
#include "pages/back_from_buy_sale/ActivityViewBackFromBuySell.h"
#include "pages/dashboard/ActivityCounter.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"
#include "pages/invoice/ActivityPreInvoiceList.h"
#include "pages/person/ActivityAddOrEditPayRecive.h"
#include "pages/person/ActivityAddOrEditPerson.h"
#include "pages/person/ActivityAddOrEditPersonGroup.h"
#include "pages/person/ActivityListPerson.h"
#include "pages/person/ActivityViewPayResive.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/product/ActivityAddOrEditAttribute.h"
#include "pages/product/ActivityAddOrEditCategory.h"
#include "pages/product/ActivityAddOrEditProduct_advanced.h"
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/product/ActivityAddOrEditSKU.h"
#include "pages/product/ActivityAddOrEditTag.h"
#include "pages/product/ActivityArchiveProduct.h"
#include "pages/product/ActivityChangeProductPrice.h"
#include "pages/product/ActivityListProduct.h"
#include "pages/product/ActivityProduction.h"
#include "pages/product/ActivitySKUList.h"
#include "pages/product/ActivitySelectAttributes.h"
#include "pages/product/ActivitySelectProductCategory.h"
#include "pages/product/ActivityViewProduct_advanced.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "pages/product/ActivityViewSKU.h"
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
    if (!pages.addOrEditTag)
        pages.addOrEditTag = [](qint64 tagId) { return new ActivityAddOrEditTag(tagId); };
    if (!pages.selectProductCategory)
        pages.selectProductCategory = [](NaviPages::CategoryChoice onApply, qint64 group, qint64 subGroup,
                                         bool selectMode, const QList<qint64>& selectedTags) {
            return new ActivitySelectProductCategory(std::move(onApply), group, subGroup, selectMode, selectedTags);
        };
    if (!pages.addOrEditCategory)
        pages.addOrEditCategory = [](qint64 groupId) { return new ActivityAddOrEditCategory(groupId); };
    if (!pages.addOrEditProduct)
        pages.addOrEditProduct = [](qint64 productId, bool copy, std::function<void(qint64)> onSaved) {
            return new ActivityAddOrEditProduct_normal(productId, copy, std::move(onSaved));
        };
    if (!pages.addOrEditProductAdvanced)
        pages.addOrEditProductAdvanced = [](qint64 productId, std::function<void(qint64)> onSaved) {
            return new ActivityAddOrEditProduct_advanced(productId, std::move(onSaved));
        };
    if (!pages.selectAttributes)
        pages.selectAttributes = [](std::function<void(const QList<qint64>&)> onApply, const QList<qint64>& ids) {
            return new ActivitySelectAttributes(std::move(onApply), ids);
        };
    if (!pages.addOrEditAttribute)
        pages.addOrEditAttribute = [](qint64 attributeId, bool colour) {
            return new ActivityAddOrEditAttribute(attributeId, colour);
        };
    if (!pages.addOrEditSku)
        pages.addOrEditSku = [](qint64 productId, qint64 skuId, bool copy) {
            return new ActivityAddOrEditSKU(productId, skuId, copy);
        };
    if (!pages.skuList)
        pages.skuList = [](qint64 productId) { return new ActivitySKUList(productId); };
    if (!pages.recordViews.contains(QStringLiteral("product"))) {
        // A product with variants has a page of its own.
        pages.recordViews.insert(QStringLiteral("product"), [](qint64 id) -> QWidget* {
            if (Product::isAdvanced(id))
                return new ActivityViewProduct_advanced(id);
            return new ActivityViewProduct_normal(id);
        });
    }
    if (!pages.productMenu)
        pages.productMenu = [](QWidget*, qint64 id, std::function<void()> refresh, std::function<void()> afterRemove) {
            const Product_i product = Product::getInstance(id);
            if (product.IS_ADVANCED_PRODUCT)
                ActivityViewProduct_advanced::openBottomSheet(std::move(refresh), product, std::move(afterRemove));
            else
                ActivityViewProduct_normal::openBottomSheet(std::move(refresh), product, std::move(afterRemove));
        };
    if (!pages.recordViews.contains(QStringLiteral("sku")))
        pages.recordViews.insert(QStringLiteral("sku"), [](qint64 id) { return new ActivityViewSKU(id); });
    if (!pages.production)
        pages.production = [](std::function<void(const QList<ListStruct>&)> onDone, const QList<ListStruct>& rows,
                              const QString& itemKey) { return new ActivityProduction(std::move(onDone), rows, itemKey); };
    if (!MainTabs::hasPage(MainTabs::Products))
        MainTabs::setPage(MainTabs::Products,
                          [](const MainTabContext& context) { return new ActivityListProduct(context.redrawMain); });
    if (!pages.startCreateNewPoroduct)
        pages.startCreateNewPoroduct = &ActivityListProduct::startCreateNewPoroduct;
    if (!pages.archiveProduct)
        pages.archiveProduct = [] { return new ActivityArchiveProduct; };
    if (!pages.changeProductPrice)
        pages.changeProductPrice = [] { return new ActivityChangeProductPrice; };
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
    if (!pages.addOrEditProductBack)
        pages.addOrEditProductBack = [](qint64 buyerId, qint64 sellerId, qint64 backBuySellId) {
            return new ActivityAddOrEditProductBack(buyerId, sellerId, backBuySellId);
        };
    if (!pages.recordViews.contains(QStringLiteral("back_buy_sell")))
        pages.recordViews.insert(QStringLiteral("back_buy_sell"), [](qint64 id) { return new ActivityViewBackFromBuySell(id); });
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
