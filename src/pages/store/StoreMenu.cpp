/*
 * Builds the bottom sheet of one store: making it the default, its stock statement and its editor,
 * the last two only if their pages are registered. There is no removal row, so args is merely
 * carried along to the menu that opens again after the statement.
 */
#include "pages/store/StoreMenu.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/product/Store.h"
#include "data/product/StoreSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/record/RecordMenu.h"

void StoreMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const QColor white = MyColors::text_always_white();
    const NaviPages& pages = MyNavi::knownPages();
    QList<BottomSheetStruct> rows;
    // The sheet closes before the default is changed, so the message with the outcome is not
    // opened over it. A failure shows the title and text that came back in the SaveResult.
    rows.append({.title = QStringLiteral("انبار پیش فرض"), .icon = MyIcons::store(white, 24), .onTap = [id] {
                     MyBottomSheet::close();
                     const SaveResult made = StoreSave::makeDefault(id);
                     if (made.ok())
                         MyPopup::message(S::attention(), {.desc = QStringLiteral("انبار پیش فرض تنظیم شد.")});
                     else
                         MyPopup::message(made.title, {.desc = made.text});
                 }});
    if (const auto& statement = pages.statement) {
        // A dialog stands above every page, so the menu steps aside for the statement and
        // shows again once the statement closes.
        rows.append({.title = QStringLiteral("لیست ورودی و خروجی کالا"), .icon = MyIcons::list(white, 24),
                     .onTap = [statement, id, args] {
                         MyBottomSheet::close();
                         // The second argument reopens this same menu when the statement is done.
                         // By then open() has long returned, so id and args are captured by value,
                         // not by reference.
                         Common::openActivity(statement(Store::TABLE, id), [id, args] { open(id, args); });
                     }});
    }
    if (const auto& editor = pages.addOrEditStore)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [editor, id] { return editor(id); });
    MyBottomSheet::show(rows);
}
