/*
 * Builds the action sheet for a deposit or a withdrawal from one piece of code, with the
 * FundMoveKind supplying the form, the texts and the saver. The stored price serves as the subject
 * of the removal question, as these records have no name.
 */
#include "pages/money/FundMoveMenu.h"

#include "data/Access.h"
#include "data/Formater.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/money/FundMoveView.h"
#include "pages/money/MoneyRemoval.h"
#include "pages/record/RecordMenu.h"

void FundMoveMenu::open(const FundMoveKind& kind, qint64 id, const RecordMenuArgs& args)
{
    // A copy, so that the removal closures do not hold on to the caller's kind.
    const FundMoveSave saver = kind.saver;
    QList<BottomSheetStruct> rows;
    // kind.form is a pointer to a NaviPages member, which selects the form role without a branch.
    if (const auto& form = MyNavi::knownPages().*kind.form)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(MyColors::text_always_white()),
                         [form, id] { return form(id, 0); });
    MoneyRemoval::entry(rows, {.caption = QStringLiteral("حذف ") + kind.what,
                               .subject = Formater::formaterBold(saver.stored(id).PRICE),
                               .question = QStringLiteral("آیا برای حذف %1 مطمئن هستید؟").arg(kind.what),
                               .refused = [saver, id] {
                                   // The right is checked at the tap, not when the sheet is built.
                                   if (!saver.removalDenied(id))
                                       return false;
                                   Access::noPermissionPopup();
                                   return true;
                               },
                               .remove = [saver, id] { return saver.remove(id); },
                               .onRemoved = args.onRemoved});
    MyBottomSheet::show(rows);
}
