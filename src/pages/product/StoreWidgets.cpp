/*
 * Lets the user pick a store from a popup list and opens a store's record view.
 */
#include "data/product/Store.h"

#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/product/ProductUi.h"

void Store::selectPopup(std::function<void(qint64)> onChosen)
{
    const QIcon icon = MyIcons::store(MyColors::text_always_white(), 18);
    QList<BottomSheetStruct> rows;
    for (const qint64 id : getStoresId()) {
        rows.append({.title = getName(id), .icon = icon, .onTap = [onChosen, id] {
                         // The list is closed before onChosen runs, so a page or popup that the
                         // callback opens is not the one popped.
                         if (MyNavi* navi = MyNavi::navi())
                             navi->pop();
                         if (onChosen)
                             onChosen(id);
                     }});
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("انبار مورد نظر را انتخاب کنید."), .title_icon = icon});
}

void Store::view(qint64 id)
{
    ProductUi::openRecord(TABLE, id);
}
