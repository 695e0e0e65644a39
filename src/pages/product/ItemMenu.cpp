/*
 * Builds rows for the bottom-sheet menus of products and SKUs and runs their actions. stockEntries
 * and removeEntry append rows for the item described to them, and the two product functions only
 * fill in that description. The rows carry lambdas that own copies of what they need; a tap closes
 * the sheet, then opens a page through openWith or asks the removal question. The onChange
 * callback travels with the row to the opened page.
 */
#include "pages/product/ItemMenu.h"

#include "core/Common.h"
#include "data/product/ProductSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/product/ProductUi.h"

void ItemMenu::open(QWidget* page, const std::function<void()>& onChange)
{
    Common::openActivity(page, onChange);
}

void ItemMenu::entry(QList<BottomSheetStruct>& rows, const QString& title, const QIcon& icon, std::function<void()> action,
                     std::optional<QColor> edge)
{
    // The sheet is closed before the action runs, so an action may show a sheet of its own without
    // having it closed again.
    rows.append({.title = title, .icon = icon, .onTap = [action = std::move(action)] {
                     MyBottomSheet::close();
                     action();
                 },
                 .edgeColor = edge});
}

void ItemMenu::stockEntries(QList<BottomSheetStruct>& rows, const std::function<void()>& onChange, const StockItem& item)
{
    const NaviPages& pages = MyNavi::knownPages();
    const QColor white = MyColors::text_always_white();
    if (pages.addOrEditInputOutput) {
        // The lambda holds copies, as the tap comes after this function has returned, and it looks
        // the page role up again at that time. The last argument is true for an input; the next
        // row differs in passing false.
        entry(rows, QStringLiteral("ثبت ورودی جدید"), MyIcons::add(white), [onChange, item] {
            openWith(MyNavi::knownPages().addOrEditInputOutput, onChange, qint64(0), item.documentProduct, item.sku, true);
        }, MyColors::sell_color());
        entry(rows, QStringLiteral("ثبت خروجی جدید"), MyIcons::add(white), [onChange, item] {
            openWith(MyNavi::knownPages().addOrEditInputOutput, onChange, qint64(0), item.documentProduct, item.sku, false);
        }, MyColors::buy_color());
    }
    // Both transfer pages must exist, since this one row leads to a second sheet with an entry for
    // each.
    if (pages.transferList && pages.addOrEditProductTransfer) {
        entry(rows, QStringLiteral("انتقال کالا به انبار دیگر"), MyIcons::swap(white), [onChange, item, white] {
            QList<BottomSheetStruct> transfers;
            entry(transfers, QStringLiteral("لیست انتقالات کالا"), MyIcons::list(white, 24), [onChange, item] {
                openWith(MyNavi::knownPages().transferList, onChange, item.product, item.sku);
            });
            entry(transfers, QStringLiteral("انتقال جدید کالا"), MyIcons::add(white), [onChange, item] {
                openWith(MyNavi::knownPages().addOrEditProductTransfer, onChange, qint64(0), item.product, item.sku);
            });
            MyBottomSheet::show(transfers);
        });
    }
    if (pages.statement) {
        entry(rows, QStringLiteral("لیست ورودی و خروجی کالا"), MyIcons::list(white, 24), [onChange, item] {
            openWith(MyNavi::knownPages().statement, onChange, item.statementTable, item.statementId);
        });
    }
}

void ItemMenu::removeEntry(QList<BottomSheetStruct>& rows, const Removal& removal)
{
    rows.append({.title = removal.caption, .icon = MyIcons::remove(MyColors::text_always_white()), .onTap = [removal] {
                     if (!removal.productMenu)
                         MyBottomSheet::close();
                     // In a product's menu the sheet is still open here, so returning on a refusal
                     // leaves it up. Other menus were closed just above, before the right was
                     // checked.
                     if (ProductUi::refused(QStringLiteral("edit_product"), removal.product))
                         return;
                     MyBottomSheet::close();
                     DialogAlertOptions question{.desc = QStringLiteral("آیا برای حذف کالا مطمئن هستید؟"),
                                                 .title_icon = MyIcons::remove(MyColors::text_always_white()),
                                                 .yes_work = [removal] {
                                                     // The removal runs first; onRemoved is called only
                                                     // when the result counts as landed and a callback
                                                     // was given, as calling an empty std::function
                                                     // throws.
                                                     if (ProductUi::landed(removal.remove()) && removal.onRemoved)
                                                         removal.onRemoved();
                                                 }};
                     // A lambda that does nothing still counts as a set callback, which is how a
                     // product's question differs from that of other items.
                     if (removal.productMenu)
                         question.no_work = [] {};
                     MyPopup::dialogAlert(removal.title, question);
                 }});
}

void ItemMenu::productStockEntries(QList<BottomSheetStruct>& rows, const std::function<void()>& onChange, qint64 product)
{
    // The product stands in both product fields and its own table serves the statement; sku is
    // left out and so stays 0.
    stockEntries(rows, onChange,
                 {.documentProduct = product, .product = product, .statementTable = Product::TABLE, .statementId = product});
}

void ItemMenu::productRemoveEntry(QList<BottomSheetStruct>& rows, qint64 product, const QString& name,
                                  std::function<void()> onRemoved)
{
    removeEntry(rows, {.caption = QStringLiteral("حذف کالا"),
                       .product = product,
                       .title = QStringLiteral("حذف کالا") + u' ' + name,
                       .remove = [product] { return ProductSave::remove(product); },
                       .onRemoved = std::move(onRemoved),
                       .productMenu = true});
}
