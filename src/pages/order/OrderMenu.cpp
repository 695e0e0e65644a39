/*
 * Offers the actions on an order, as a bottom sheet through open() and as single calls for the
 * order page's buttons. Forms and pages come from the navigator's registry, and the sheet leaves
 * out the rows of those not registered. Removal comes in two steps that belong together:
 * removalRefused() checks the right and askRemove() puts the question, without a check of its own
 * before it.
 */
#include "pages/order/OrderMenu.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/order/OrderSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "pages/product/ItemMenu.h"
#include "pages/record/RecordMenu.h"

namespace {

const QString kFinalise = QStringLiteral("نهایی کردن سفارش");
const QString kEdit = QStringLiteral("ویرایش");

} // namespace

void OrderMenu::finalise(const Order_i& order)
{
    // The order's id goes along with its buyer, so the sale form is told which order it starts
    // from.
    if (const auto& sale = MyNavi::knownPages().addOrEditBuySell)
        Common::openActivity(sale({.buyer_id = order.PERSON_ID, .seller_id = -1, .order_id = order.ID}));
}

void OrderMenu::edit(qint64 orderId)
{
    // The 0 stands in the place of a buyer id; an existing order is named by its own id.
    if (const auto& entry = MyNavi::knownPages().addOrEditOrder)
        Common::openActivity(entry(orderId, 0));
}

bool OrderMenu::removalRefused(qint64 orderId)
{
    // A refusal also shows a popup, so this is to be called once per attempt and not as a silent
    // test.
    if (!OrderSave::removalDenied(orderId))
        return false;
    Access::noPermissionPopup();
    return true;
}

void OrderMenu::askRemove(const Order_i& order, std::function<void()> onRemoved)
{
    // The handler outlives this call and the caller's order, so it copies the id.
    const qint64 id = order.ID;
    MyPopup::dialogAlert(QStringLiteral("حذف سفارش") + u' ' + order.TITLE,
                         {.desc = QStringLiteral("آیا برای حذف سفارش مطمئن هستید؟"),
                          .no_work = [] {},
                          .title_icon = MyIcons::remove(MyColors::text_always_white()),
                          .yes_work = [id, onRemoved] {
                              RecordMenu::remove([id] { return OrderSave::remove(id); }, onRemoved);
                          }});
}

void OrderMenu::open(qint64 id, const RecordMenuArgs& args)
{
    // Finalising and removing work from this copy, as the order was when the sheet opened; view
    // and edit pass on only the id.
    const Order_i order = Order::getInstance(id);
    const QColor white = MyColors::text_always_white();
    const NaviPages& pages = MyNavi::knownPages();
    QList<BottomSheetStruct> rows;
    if (pages.addOrEditBuySell)
        ItemMenu::entry(rows, kFinalise, MyIcons::add_shopping_cart(white), [order] { finalise(order); });
    // The doubled r must match the key OrderPages registers; under another spelling the row would
    // silently be missing.
    if (const NaviPages::RecordView view = pages.recordViews.value(QStringLiteral("orderr")))
        RecordMenu::page(rows, QStringLiteral("نمایش"), MyIcons::visibility(white, 24), [view, id] { return view(id); });
    if (pages.addOrEditOrder)
        ItemMenu::entry(rows, kEdit, MyIcons::edit(white), [id] { edit(id); });
    rows.append({.title = QStringLiteral("حذف"), .icon = MyIcons::remove(white), .onTap = [order, onRemoved = args.onRemoved] {
                     // A refused right leaves the sheet open under its message.
                     if (removalRefused(order.ID))
                         return;
                     MyBottomSheet::close();
                     askRemove(order, onRemoved);
                 }});
    MyBottomSheet::show(rows);
}
