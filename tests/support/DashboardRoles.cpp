/*
 * Replaces the page-opening functions shared through MyNavi with recorders, so dashboard tests can
 * check what would open without building the real pages. Most of them go through one helper that
 * notes a line of text and returns an empty page with that text as its title. The installed
 * functions hold a pointer to this object, so it must stay alive until they are cleared or
 * replaced. Clearing leaves the recorded lines untouched.
 */
#include "support/DashboardRoles.h"

#include "app/EmptyPage.h"
#include "core/login/Account.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "kit/MyNavi.h"

namespace {

// The ids 3 and 7 give "3,7"; an empty list gives an empty text, so its record ends after the
// "tajmi " prefix.
QString ids(const QList<qint64>& list)
{
    QStringList texts;
    for (const qint64 id : list)
        texts << QString::number(id);
    return texts.join(u',');
}

} // namespace

QWidget* DashboardRoles::record(const QString& what)
{
    opened << what;
    // The page is created without a parent; it is handed to whoever called the role.
    return new EmptyPage(what);
}

std::function<QWidget*()> DashboardRoles::page(const QString& name)
{
    // The name is captured by value because the function is called long after this one returned.
    // Each call notes another line and makes a new page.
    return [this, name] { return record(name); };
}

void DashboardRoles::fill()
{
    // A reference to the shared table: the assignments below take effect for the whole process,
    // not for a copy.
    NaviPages& roles = MyNavi::knownPages();
    roles.viewAccount = page(QStringLiteral("account"));
    roles.messages = page(QStringLiteral("messages"));
    roles.fiscalYears = page(QStringLiteral("years"));
    roles.sync = page(QStringLiteral("sync"));
    // No page is made here; the callback is kept so that a test can call it, as if something in
    // the menu had changed.
    roles.sideMenu = [this](std::function<void()> onChanged) {
        opened << QStringLiteral("side menu");
        sideMenuChanged = std::move(onChanged);
    };
    // As the side menu's switch does it: the chosen account's own database opens.
    roles.startLogin = [this](const Account& account) {
        opened << QStringLiteral("login ") + account.userName;
        // The open database is closed before the login name changes, and the role answers with
        // whether the new account's folders and database could be set up.
        DB::dispose();
        Login::setLoginUserName(account.userName);
        Login::setStoreName(account.storeName);
        return DBHelper::createFoldersAndDB();
    };
    roles.checkNewMessage = [this] { opened << QStringLiteral("check messages"); };
    // Ids are recorded in the order buyer, seller, buy_sell, pre-invoice, order: seller -1 with
    // the rest 0 reads "buy_sell 0 -1 0 0 0". Tests compare these texts, so the order must not
    // change.
    roles.addOrEditBuySell = [this](const BuySellPageArgs& a) {
        return record(QStringLiteral("buy_sell %1 %2 %3 %4 %5").arg(a.buyer_id).arg(a.seller_id).arg(a.buy_sell_id).arg(a.pre_invoice_id).arg(a.order_id));
    };
    roles.addOrEditPayRecive = [this](const PayRecivePageArgs& a) {
        return record(QStringLiteral("pay_recive %1 %2 %3 %4 %5 %6")
                          .arg(a.payer_id).arg(a.receiver_id).arg(a.pay_recive_id).arg(a.buy_sell_id).arg(a.is_draft).arg(a.amount));
    };
    // Here the cheque and buy_sell ids come before payer and receiver, while the pay_recive record
    // starts with payer and receiver.
    roles.addOrEditCheque = [this](const ChequePageArgs& a) {
        return record(QStringLiteral("cheque %1 %2 %3 %4 %5").arg(a.cheque_id).arg(a.buy_sell_id).arg(a.payer_id).arg(a.receiver_id).arg(a.is_draft));
    };
    // Buyer 2, seller 0 and back 9 read "back 2 0 9".
    roles.addOrEditProductBack = [this](qint64 buyer, qint64 seller, qint64 back) {
        return record(QStringLiteral("back %1 %2 %3").arg(buyer).arg(seller).arg(back));
    };
    roles.addOrEditPreInvoice = [this](qint64 preInvoice, qint64 person) {
        return record(QStringLiteral("pre_invoice %1 %2").arg(preInvoice).arg(person));
    };
    roles.preInvoiceList = [this](qint64 person) { return record(QStringLiteral("pre_invoice_list %1").arg(person)); };
    roles.documentLists = [this](const QString& kind) { return record(QStringLiteral("lists ") + kind); };
    // The brackets make an empty user visible, as "last_changes []".
    roles.lastChanges = [this](const QString& user) { return record(QStringLiteral("last_changes [%1]").arg(user)); };
    // The record names only the kind and the multi-select flag, so the full arguments are kept for
    // tests that need the rest; the next selection page overwrites them.
    roles.select = [this](const SelectPageArgs& a) {
        picker = a;
        return record(QStringLiteral("select %1 %2").arg(a.kind).arg(a.is_multi_select));
    };
    roles.tajmiSells = [this](const QList<qint64>& list) { return record(QStringLiteral("tajmi ") + ids(list)); };
    roles.digitToWord = page(QStringLiteral("digit_to_word"));
    roles.changeProductPrice = page(QStringLiteral("change_product_price"));
    roles.dbTablesInfo = page(QStringLiteral("db_tables_info"));
    roles.listService = page(QStringLiteral("list_service"));
    roles.listInvoiceCost = page(QStringLiteral("list_invoice_cost"));
    roles.marketerList = page(QStringLiteral("marketer_list"));
    roles.smsList = page(QStringLiteral("sms_list"));
    roles.onlineShop = page(QStringLiteral("online_shop"));
    roles.orderList = page(QStringLiteral("order_list"));
    roles.catalogList = page(QStringLiteral("catalog_list"));
    roles.chapkhane = page(QStringLiteral("chapkhane"));
    roles.api = page(QStringLiteral("api"));
}

void DashboardRoles::clear()
{
    NaviPages& roles = MyNavi::knownPages();
    // These roles share one signature and can be emptied in a loop; the others, with signatures of
    // their own, follow singly. A role added to fill() must be emptied here too, or it would keep
    // a pointer to an object that may be gone.
    for (std::function<QWidget*()>* role :
         {&roles.viewAccount, &roles.messages, &roles.fiscalYears, &roles.sync, &roles.digitToWord,
          &roles.changeProductPrice, &roles.dbTablesInfo, &roles.listService, &roles.listInvoiceCost, &roles.marketerList,
          &roles.smsList, &roles.onlineShop, &roles.orderList, &roles.catalogList, &roles.chapkhane, &roles.api})
        *role = {};
    roles.sideMenu = {};
    roles.startLogin = {};
    roles.checkNewMessage = {};
    roles.addOrEditBuySell = {};
    roles.addOrEditPayRecive = {};
    roles.addOrEditCheque = {};
    roles.addOrEditProductBack = {};
    roles.addOrEditPreInvoice = {};
    roles.preInvoiceList = {};
    roles.documentLists = {};
    roles.lastChanges = {};
    roles.select = {};
    roles.tajmiSells = {};
}
