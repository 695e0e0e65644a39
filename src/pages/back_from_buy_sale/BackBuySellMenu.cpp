/*
 * Offers the actions on one return in a bottom sheet and opens its editor through the role in
 * MyNavi, so this code needs no include of the editor page. Removal goes through the permission
 * check, the confirmation and then RecordMenu::remove().
 */
#include "pages/back_from_buy_sale/BackBuySellMenu.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/invoice/BackBuySellSave.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "pages/record/RecordMenu.h"

void BackBuySellMenu::openEditor(qint64 id)
{
    // An unfilled role makes this do nothing; the buyer and seller go in as 0 and only the
    // return's id is set.
    if (const auto& page = MyNavi::knownPages().addOrEditProductBack)
        Common::openActivity(page(0, 0, id));
}

void BackBuySellMenu::open(qint64 id, const RecordMenuArgs& args)
{
    // Copied out of args, since the taps come after this call has returned.
    const std::function<void()> onRemoved = args.onRemoved;
    const QColor color = MyColors::text_black();
    MyBottomSheet::show(
        {{.title = QStringLiteral("ویرایش"),
          .icon = MyIcons::edit(color),
          .onTap = [id] {
              MyBottomSheet::close();
              openEditor(id);
          }},
         {.title = QStringLiteral("حذف برگشت کالا"),
          .icon = MyIcons::remove(color),
          .onTap = [id, onRemoved] {
              // Asked at the tap, by the kind of the return; a refusal leaves before the sheet is
              // closed.
              if (BackBuySellSave::denied(id, BackBuySell::isBackFromSell(id))) {
                  Access::noPermissionPopup();
                  return;
              }
              MyBottomSheet::close();
              MyPopup::dialogAlert(QStringLiteral("حذف"), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                                          .title_icon = MyIcons::remove(MyColors::red()),
                                                          .yes_work = [id, onRemoved] {
                                                              RecordMenu::remove([id] { return BackBuySellSave::remove(id); },
                                                                                 onRemoved);
                                                          }});
          }}});
}
