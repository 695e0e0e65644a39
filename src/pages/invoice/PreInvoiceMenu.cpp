/*
 * Builds the bottom sheet of actions for one pre-invoice and carries out the one that is tapped.
 * The sale and print rows appear only if their pages are registered, while edit and remove are
 * there in every case. Editing goes through openEditor(), and removal asks for confirmation before
 * PreInvoiceSave is called.
 */
#include "pages/invoice/PreInvoiceMenu.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/invoice/PreInvoiceSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "pages/record/RecordMenu.h"

void PreInvoiceMenu::openEditor(qint64 id, qint64 personId)
{
    // Without a registered form the call does nothing.
    if (const auto& page = MyNavi::knownPages().addOrEditPreInvoice)
        Common::openActivity(page(id, personId));
}

void PreInvoiceMenu::open(qint64 id, const RecordMenuArgs& args)
{
    QList<BottomSheetStruct> rows;
    // The sheet goes first in every case: a page pushed from it would stand under it.
    if (const auto& sale = MyNavi::knownPages().addOrEditBuySell)
        rows.append({.title = QStringLiteral("تبدیل به فروش"),
                     .icon = MyIcons::shopping_cart(Qt::black, 24),
                     .onTap = [sale, id] {
                         MyBottomSheet::close();
                         // The sale page receives the pre-invoice's id alone, with both party ids
                         // passed as -1.
                         Common::openActivity(sale({.buyer_id = -1, .seller_id = -1, .pre_invoice_id = id}));
                     }});
    if (const auto& print = MyNavi::knownPages().invoicePrint)
        rows.append({.title = QStringLiteral("چاپ"), .icon = MyIcons::print(Qt::black), .onTap = [print, id] {
                         MyBottomSheet::close();
                         Common::openActivity(print({.preInvoiceId = id}));
                     }});
    rows.append({.title = QStringLiteral("ویرایش"), .icon = MyIcons::edit(Qt::black), .onTap = [id] {
                     MyBottomSheet::close();
                     // The pre-invoice exists already, so no party has to be named and personId is
                     // 0.
                     openEditor(id, 0);
                 }});
    // onRemoved is copied into the handlers because args is a reference and a tap may come after
    // open() has returned.
    rows.append({.title = QStringLiteral("حذف پیش فاکتور"), .icon = MyIcons::remove(Qt::black),
                 .onTap = [id, onRemoved = args.onRemoved] {
                     MyBottomSheet::close();
                     MyPopup::dialogAlert(QStringLiteral("حذف پیش فاکتور"),
                                          {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                           .no_work = [] {},
                                           .title_icon = MyIcons::remove(Qt::black),
                                           .yes = S::yes(),
                                           .yes_work = [id, onRemoved] {
                                               // The delete is handed over as a function together
                                               // with onRemoved, so RecordMenu::remove controls
                                               // when both of them run.
                                               RecordMenu::remove([id] { return PreInvoiceSave::remove(id); }, onRemoved);
                                           }});
                 }});
    MyBottomSheet::show(rows);
}
