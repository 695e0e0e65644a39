/*
 * Adds a removal entry whose tap runs the check, closes the sheet, asks, and on yes hands the work
 * to RecordMenu::remove.
 */
#include "pages/money/MoneyRemoval.h"

#include "core/S.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "pages/record/RecordMenu.h"

void MoneyRemoval::entry(QList<BottomSheetStruct>& rows, const Removal& removal)
{
    const QIcon icon = MyIcons::remove(MyColors::text_always_white());
    rows.append({.title = removal.caption, .icon = icon, .onTap = [removal, icon] {
                     // Checked before the sheet closes, so a refusal leaves the other entries
                     // within reach. The lambda owns a copy of removal, as the caller's is a
                     // temporary.
                     if (removal.refused())
                         return;
                     MyBottomSheet::close();
                     MyPopup::dialogAlert(removal.caption + u' ' + removal.subject,
                                          {.desc = removal.question,
                                           .title_icon = icon,
                                           .yes = S::yes(),
                                           .yes_work = [removal] { RecordMenu::remove(removal.remove, removal.onRemoved); }});
                 }});
}
