/*
 * Builds the bottom sheet of one cheque and keeps the rule that a passed cheque cannot be edited.
 * open() reads the cheque once, and its rows work on that copy. The edit row goes through
 * openEditor(), which also serves callers without a sheet, and the removal asks first and then
 * runs through RecordMenu::remove().
 */
#include "pages/money/ChequeMenu.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/money/ChequeSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/record/RecordMenu.h"

namespace {

constexpr qint64 kBusiness = -1;

} // namespace

void ChequeMenu::openEditor(const Cheque_i& record, const std::function<void()>& first)
{
    if (record.IS_PASSED == Cheque::PASSED) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("چک پاس شده قابل ویرایش نمیباشد.")});
        return;
    }
    const auto& make = MyNavi::knownPages().addOrEditCheque;
    if (!make)
        return;
    // Comes after both early returns, so a sheet that closes itself through `first` stays open
    // when no form follows.
    if (first)
        first();
    Common::openActivity(make({.cheque_id = record.ID, .payer_id = kBusiness, .receiver_id = kBusiness}));
}

void ChequeMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const Cheque_i record = Cheque::getInstance(id);
    QList<BottomSheetStruct> rows;
    // The row is offered only if a receipt page is registered. print is a reference, but capturing
    // it by value copies the function itself into the lambda.
    if (const auto& print = MyNavi::knownPages().receiptPrint) {
        rows.append({.title = QStringLiteral("چاپ رسید"),
                     .icon = MyIcons::print(Qt::black),
                     .onTap = [print, id] {
                         MyBottomSheet::close();
                         // The cheque's id goes in third place, and the first two arguments stay
                         // 0.
                         Common::openActivity(print(0, 0, id));
                     }});
    }
    rows.append({.title = QStringLiteral("ویرایش"),
                 .icon = MyIcons::edit(Qt::black),
                 .onTap = [record] { openEditor(record, [] { MyBottomSheet::close(); }); }});
    rows.append({.title = QStringLiteral("حذف چک"),
                 .icon = MyIcons::remove(MyColors::red()),
                 .onTap = [record, onRemoved = args.onRemoved] {
                     // The right is checked at the tap, before the question is asked. On a refusal
                     // the sheet is not closed.
                     if (ChequeSave::denied(record.ID, {})) {
                         Access::noPermissionPopup();
                         return;
                     }
                     MyBottomSheet::close();
                     MyPopup::dialogAlert(QStringLiteral("حذف چک") + u' ' + record.NAME,
                                          {.desc = QStringLiteral("آیا برای حذف چک مطمئن هستید؟"),
                                           .no_work = [] {},
                                           .title_icon = MyIcons::remove(Qt::black),
                                           .yes_work = [id = record.ID, onRemoved] {
                                               // The removal is handed over as a function, together
                                               // with onRemoved, and works on a copied id, since
                                               // the sheet's row may be gone by the time the user
                                               // says yes.
                                               RecordMenu::remove([id] { return ChequeSave::remove(id); }, onRemoved);
                                           }});
                 },
                 .edgeColor = MyColors::red()});
    MyBottomSheet::show(rows);
}
