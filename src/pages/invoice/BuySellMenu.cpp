/*
 * Builds the bottom sheet of actions for one invoice and guards the actions that change it. open()
 * reads the invoice once, adds the rows that fit its side and the entries set in
 * MyNavi::knownPages(), and shows the sheet. The row callbacks work on copies taken at that
 * moment, because they run after open() has returned. Editing and removal both go through
 * mayEdit(), which asks InvoiceSave and tells the user when the answer is no.
 */
#include "pages/invoice/BuySellMenu.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceSave.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "kit/SendTextPopup.h"
#include "pages/invoice/InvoiceLink.h"
#include "pages/record/RecordMenu.h"

// denied() asks the opposite question, so a false result lets the edit go ahead. The refusal
// message is shown here, so a caller that gets false only has to stop.
bool BuySellMenu::mayEdit(qint64 id)
{
    if (!InvoiceSave::denied(id))
        return true;
    Access::noPermissionPopup();
    return false;
}

// The page is tested before the right, so without a registered editor nothing happens, not even
// the no-permission message. Both parties are passed as -1; buy_sell_id alone says which invoice
// is meant.
void BuySellMenu::openEditor(qint64 id)
{
    const auto& page = MyNavi::knownPages().addOrEditBuySell;
    if (page && mayEdit(id))
        Common::openActivity(page({.buyer_id = -1, .seller_id = -1, .buy_sell_id = id}));
}

void BuySellMenu::open(qint64 id, const RecordMenuArgs& args)
{
    // Held by value because the callbacks below capture it; they keep using the figures read here
    // even if the invoice changes while the sheet is open.
    const Buy_Sell_i invoice = Buy_Sell::getInstance(id);
    // Taken out of args now, since args is only a reference and may be gone by the time a row is
    // tapped.
    QWidget* const page = args.context;
    const std::function<void()> onRemoved = args.onRemoved;
    // An ID of 0 means that no invoice was found; the sheet is not opened, as its rows would all
    // act on a missing record.
    if (invoice.ID == 0) {
        Common::showSnackBar(QStringLiteral("سند فروش یافت نشد."), MyIcons::errorOutline(MyColors::text_always_white()));
        return;
    }
    // The side holding -1 decides the kind: BUYER_ID 57 with SELLER_ID -1 is a sale, the reverse a
    // purchase. With -1 on neither side the sale rows are left out, yet the removal dialog carries
    // the sale title.
    const bool buy = invoice.BUYER_ID == -1;
    const bool sale = invoice.SELLER_ID == -1;
    const NaviPages& pages = MyNavi::knownPages();
    QList<BottomSheetStruct> rows;
    if (sale && pages.sendSellSms)
        rows.append({.title = QStringLiteral("ارسال پیامک (سامانه پیامکی)"), .icon = MyIcons::sms(Qt::black), .onTap = [=] {
                         RecordMenu::askSms({.title = QStringLiteral("ارسال پیامک فروش"),
                                             .personId = invoice.BUYER_ID,
                                             .text = QStringLiteral("پیامک تایید خرید"),
                                             .amount = invoice.AMOUNT,
                                             .send = [send = pages.sendSellSms, page, id = invoice.ID] { send(page, id); }});
                     }});
    if (sale)
        rows.append({.title = QStringLiteral("لینک آنلاین فاکتور"), .icon = MyIcons::share(Qt::black),
                     .onTap = [page, id = invoice.ID] { InvoiceLink::getInvoiceLink(page, id); }});
    if (pages.invoicePrint) {
        rows.append({.title = QStringLiteral("چاپ فاکتور"), .icon = MyIcons::print(Qt::black), .onTap = [=] {
                         Common::openActivity(pages.invoicePrint({.buySellId = invoice.ID}));
                     }});
        if (sale)
            rows.append({.title = QStringLiteral("حواله انبار"), .icon = MyIcons::print(Qt::black), .onTap = [=] {
                             Common::openActivity(pages.invoicePrint({.buySellId = invoice.ID, .warehouseNote = true}));
                         }});
    }
    if (sale && pages.shippingLable)
        rows.append({.title = QStringLiteral("چاپ برچسب پستی"), .icon = MyIcons::print(Qt::black), .onTap = [=] {
                         Common::openActivity(pages.shippingLable({invoice.ID}));
                     }});
    if (const auto& payPage = pages.addOrEditPayRecive)
        rows.append({.title = QStringLiteral("دریافتی جدید"), .icon = MyIcons::payments(Qt::black), .onTap = [=] {
                         // The buyer pays and the seller receives, whichever kind it is: a sale to
                         // buyer 57 gives payer 57 and receiver -1, a purchase from seller 57
                         // gives payer -1 and receiver 57.
                         Common::openActivity(payPage({.payer_id = invoice.BUYER_ID, .receiver_id = invoice.SELLER_ID,
                                                       .buy_sell_id = invoice.ID}));
                     }});
    if (const auto& chequePage = pages.addOrEditCheque)
        rows.append({.title = QStringLiteral("چک جدید"), .icon = MyIcons::receipt(Qt::black), .onTap = [=] {
                         Common::openActivity(chequePage({.buy_sell_id = invoice.ID, .payer_id = invoice.BUYER_ID,
                                                          .receiver_id = invoice.SELLER_ID}));
                     }});
    rows.append({.title = QStringLiteral("ویرایش"), .icon = MyIcons::edit(Qt::black), .onTap = [=] {
                     // The sheet goes first, so that the editor or the no-permission message does
                     // not open with it still up.
                     MyBottomSheet::close();
                     openEditor(invoice.ID);
                 }});
    rows.append({.title = QStringLiteral("ارسال پیام"), .icon = MyIcons::chat(Qt::black), .onTap = [=] {
                     MyBottomSheet::close();
                     SendTextPopup::buySellSendText(page, invoice.ID);
                 }});
    rows.append({.title = QStringLiteral("حذف"), .icon = MyIcons::remove(Qt::black), .onTap = [=] {
                     MyBottomSheet::close();
                     // The right is checked before the question, so nobody is asked to confirm a
                     // removal that would then be refused.
                     if (!mayEdit(invoice.ID))
                         return;
                     MyPopup::dialogAlert(buy ? QStringLiteral("حذف خرید") : QStringLiteral("حذف فروش"),
                                          {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                           .no_work = [] {},
                                           .title_icon = MyIcons::remove(Qt::black),
                                           .yes_work = [id = invoice.ID, onRemoved] {
                                               RecordMenu::remove([id] { return InvoiceSave::remove(id); }, onRemoved);
                                           }});
                 }});
    MyBottomSheet::show(rows);
}

