/*
 * Builds the bottom-sheet menu of one payment or receipt and starts its removal. The record is
 * read once, and the row closures keep copies of it, so they need nothing from the caller's
 * arguments after open has returned. The SMS and print rows appear only when their page function
 * is installed. Who the payer is decides the kind of document, and with it the captions and the
 * right that is checked.
 */
#include "pages/person/PayReciveMenu.h"

#include <QPointer>

#include "core/Common.h"
#include "data/person/PayReciveSave.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/SendTextPopup.h"
#include "data/Access.h"
#include "pages/record/RecordMenu.h"

namespace {

// Only the payer is looked at, so a document between two persons counts as a receipt, in the
// captions as well as in the right that askRemove checks.
bool isPayment(const Pay_Recive_i& record)
{
    return record.PAYER_ID == Pay_Recive::BUSINESS;
}

// The person of a document of the business; 0 between two persons.
qint64 partyOf(const Pay_Recive_i& record)
{
    if (record.PAYER_ID != Pay_Recive::BUSINESS && record.RECEIVER_ID != Pay_Recive::BUSINESS)
        return 0;
    // One side is the business here, and max picks the other. This relies on person ids being
    // greater than BUSINESS: payer 57 with the business as receiver gives 57.
    return std::max(record.PAYER_ID, record.RECEIVER_ID);
}

} // namespace

void PayReciveMenu::openEditor(const Pay_Recive_i& record)
{
    const auto& make = MyNavi::knownPages().addOrEditPayRecive;
    if (!make)
        return;
    Common::openActivity(make({.payer_id = record.PAYER_ID, .receiver_id = record.RECEIVER_ID, .pay_recive_id = record.ID}));
}

void PayReciveMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const NaviPages& pages = MyNavi::knownPages();
    const Pay_Recive_i record = Pay_Recive::getInstance(id);
    // An id from the caller wins over the document's own party. The result is 0 when the caller
    // gave none and the document is between two persons.
    const qint64 personId = args.personId.value_or(partyOf(record));
    // The closures run later, so they hold a QPointer, which turns null if the page is destroyed
    // in the meantime.
    const QPointer<QWidget> page(args.context);
    QList<BottomSheetStruct> rows;
    // Only money received by the business gets this row, and the message goes to the payer of the
    // record, not to personId.
    if (record.RECEIVER_ID == Pay_Recive::BUSINESS && pages.sendReciveSms) {
        rows.append({.title = QStringLiteral("ارسال پیامک (سامانه پیامکی)"),
                     .icon = MyIcons::sms(Qt::black),
                     .onTap = [page, record, send = pages.sendReciveSms] {
                         RecordMenu::askSms({.title = QStringLiteral("ارسال پیامک دریافت"),
                                             .personId = record.PAYER_ID,
                                             .text = QStringLiteral("پیامک تایید پرداخت"),
                                             .amount = record.AMOUNT,
                                             .send = [page, id = record.ID, send] { send(page, id); }});
                     }});
    }
    rows.append({.title = QStringLiteral("ارسال پیام"),
                 .icon = MyIcons::textSnippet(Qt::black),
                 .onTap = [page, id, personId] {
                     MyBottomSheet::close();
                     SendTextPopup::payReciveSendText(page, id, personId);
                 }});
    if (const auto& print = pages.receiptPrint) {
        rows.append({.title = QStringLiteral("چاپ رسید"),
                     .icon = MyIcons::print(Qt::black),
                     .onTap = [print, id, personId] {
                         MyBottomSheet::close();
                         Common::openActivity(print(id, personId, 0));
                     }});
    }
    rows.append({.title = QStringLiteral("ویرایش"),
                 .icon = MyIcons::edit(Qt::black),
                 .onTap = [record] {
                     MyBottomSheet::close();
                     openEditor(record);
                 }});
    // The sheet is not closed here, because askRemove has to check the right first.
    rows.append({.title = isPayment(record) ? QStringLiteral("حذف پرداختی") : QStringLiteral("حذف دریافتی"),
                 .icon = MyIcons::remove(MyColors::red()),
                 .onTap = [record, args] { askRemove(record, args); },
                 .edgeColor = MyColors::red()});
    MyBottomSheet::show(rows);
}

void PayReciveMenu::askRemove(const Pay_Recive_i& record, const RecordMenuArgs& args)
{
    const bool payment = isPayment(record);
    // A refusal returns before the sheet is closed and before any question is asked.
    if (PayReciveSave::denied(record.ID, {.payment = payment})) {
        Access::noPermissionPopup();
        return;
    }
    MyBottomSheet::close();
    MyPopup::dialogAlert(payment ? QStringLiteral("حذف پرداختی") : QStringLiteral("حذف دریافتی"),
                         {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                          .no_work = [] {},
                          .title_icon = MyIcons::remove(Qt::black),
                          .yes_work = [id = record.ID, onRemoved = args.onRemoved] {
                              // The deletion is handed over as a function and onRemoved beside it,
                              // so neither is called directly here.
                              RecordMenu::remove([id] { return PayReciveSave::remove(id); }, onRemoved);
                          }});
}
