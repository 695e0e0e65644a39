/*
 * Builds the bottom sheet of one invoice cost: the edit row first, if an editor page is
 * registered, then the removal row. The permission check and the deletion go to RecordMenu as
 * callbacks, and the sheet is shown once its rows are complete.
 */
#include "pages/store/InvoiceCostMenu.h"

#include "data/product/InvoiceCostSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/record/RecordMenu.h"

void InvoiceCostMenu::open(qint64 id, const RecordMenuArgs& args)
{
    QList<BottomSheetStruct> rows;
    if (const auto& editor = MyNavi::knownPages().addOrEditInvoiceCost)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(MyColors::text_always_white()),
                         [editor, id] { return editor(id); });
    // The name is read while the menu is built.
    RecordMenu::removal(rows, {.name = InvoiceCost::getInstance(id).NAME,
                               .denied = [] { return InvoiceCostSave::removalDenied(); },
                               .remove = [id] { return InvoiceCostSave::remove(id); },
                               .onRemoved = args.onRemoved});
    MyBottomSheet::show(rows);
}
