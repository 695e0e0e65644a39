/*
 * Builds the bottom sheet of one cost: an edit row, if a cost form is registered, and a removal
 * row that MoneyRemoval::entry() makes from the texts and functions given here.
 */
#include "pages/money/CostMenu.h"

#include "data/Access.h"
#include "data/money/CostSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/money/MoneyRemoval.h"
#include "pages/record/RecordMenu.h"

void CostMenu::open(qint64 id, const RecordMenuArgs& args)
{
    QList<BottomSheetStruct> rows;
    // The lambda holds its own copy of the form function, as the row is tapped after open() has
    // returned.
    if (const auto& form = MyNavi::knownPages().addOrEditCost)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(MyColors::text_always_white()),
                         [form, id] { return form(id); });
    MoneyRemoval::entry(rows, {.caption = QStringLiteral("حذف هزینه"),
                               .subject = Cost::getName(id),
                               .question = QStringLiteral("آیا برای حذف هزینه مطمئن هستید؟"),
                               .refused = [id] {
                                   // True stands for a refusal, and by then the user has been told
                                   // why. A user with the right gets false and no message.
                                   if (!CostSave::denied(id))
                                       return false;
                                   Access::noPermissionPopup();
                                   return true;
                               },
                               .remove = [id] { return CostSave::remove(id); },
                               .onRemoved = args.onRemoved});
    MyBottomSheet::show(rows);
}
