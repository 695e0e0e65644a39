/*
 * Builds the page of a single SKU. The SKU's product is looked up once at construction, because
 * the unit and the rights on viewing, buy prices and stock belong to that product. load() reads
 * the SKU, its stock and the unit text into members, and frame() lays them out as sections. The
 * profit arrives separately from a worker, is kept in profit_ and only needs the page to be drawn
 * again. Edit form and menu are fetched from MyNavi::knownPages() when they are tapped.
 */
#include "pages/product/ActivityViewSKU.h"

#include <QTimer>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Benefit.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/table/MyTableRow.h"
#include "pages/product/ItemMenu.h"
#include "pages/product/ProductUi.h"
#include "pages/product/ProductViewParts.h"


ActivityViewSKU::ActivityViewSKU(qint64 skuId, QWidget* parent)
    : Activity(parent)
    , skuId_(skuId)
    , productId_(SKU::getProuctId(skuId))
{
    watch({SKU::TABLE, InOut::TABLE});
    // The profit is worked out once per opening, off this thread; a page closed first is left alone.
    Continuation::whileAlive(Benefit::getProductBenefitByThread(skuId_, SKU::TABLE), this, [this](double profit) {
        // Bound to the page, so the delayed call is dropped when the page is destroyed first.
        // load() leaves profit_ alone, so the figure also survives later reloads.
        QTimer::singleShot(kApplyDelayMs, this, [this, profit] {
            profit_ = profit;
            draw();
        });
    });
    refresh();
}

bool ActivityViewSKU::denied() const
{
    return Access::isDeny(QStringLiteral("view_product"), productId_);
}

void ActivityViewSKU::load()
{
    sku_ = SKU::getInstance(skuId_);
    stock_ = Inventory::getSkuInventoryUpToDate(productId_, skuId_);
    // Kept as a ready-made ending for titles and amounts: a unit of "kg" becomes " (kg)", with its
    // own leading space.
    suffix_ = QStringLiteral(" (") + Product::getUnit(productId_, QStringLiteral("عدد")) + u')';
}

QWidget* ActivityViewSKU::frame()
{
    QList<QWidget*> children{ProductViewParts::header(sku_.NAME), infoSection(sku_, suffix_)};
    // stockSection() returns null when stock may not be seen, and the section is then left out.
    if (QWidget* stock = stockSection(suffix_))
        children.append(stock);
    // The report right is asked with id 0, not with the product's id. Unlike the two product
    // pages, this page does not ask for an administrator.
    if (!Access::isDeny(QStringLiteral("view_report_part"), 0)) {
        // Figures drawn from buy prices stay with those who may see buy prices.
        children.append(ProductViewParts::statistics(
            skuId_, SKU::TABLE, {.profit = profit_, .buyRows = !Access::isDeny(QStringLiteral("view_buy_price"), productId_)}));
    }
    auto* spacer = new QWidget;
    spacer->setFixedHeight(10);
    children.append(spacer);
    children.append(ProductViewParts::online(sku_.IS_ONLINE, sku_.ONLINE_OFF, sku_.ONLINE_INFO, sku_.ONLINE_KEY_VALUE));

    const auto redraw = guarded([this] { refresh(); });
    const auto edit = guarded([this, redraw] {
        // The product argument is 0 because the SKU id alone names the record to edit; adding a
        // SKU from the product page does the reverse, with the product's id and SKU 0.
        ItemMenu::openWith(MyNavi::knownPages().addOrEditSku, redraw, qint64(0), skuId_, false);
    });
    const auto menu = guarded([this] {
        // An unregistered key yields an empty menu, and the tap then does nothing. Once the SKU is
        // removed there is nothing left to show, so the page closes itself.
        if (const NaviPages::RecordMenu open = MyNavi::knownPages().recordMenus.value(QStringLiteral("sku")))
            open(skuId_, {.context = this, .onRemoved = guarded([this] { MyNavi::navi()->closePage(this); })});
    });
    return MyScaffold::getViewUi(edit, children, this, QStringLiteral("اطلاعات زیرشاخه"),
                                 {.id = skuId_, .onRefresh = redraw, .right_fun = menu, .table_name = SKU::TABLE});
}

// The attributes are fetched by skuId_ and the other values come from sku, so both must mean the
// same SKU.
QWidget* ActivityViewSKU::infoSection(const SKU_i& sku, const QString& suffix)
{
    QList<MyTableRow> rows{{.title = QStringLiteral("ویژگیها"), .valueView = SKU::getAttributesAsWidget(skuId_)},
                           {.title = QStringLiteral("کد کالا"), .value = sku.SKU_CODE}};
    // The buy price is added between the fixed rows, so that without the right the row is missing
    // altogether instead of standing empty.
    if (!Access::isDeny(QStringLiteral("view_buy_price"), productId_))
        rows.append({.title = QStringLiteral("قیمت خرید هر ") + suffix, .value = ProductViewParts::price(sku.BUY_PRICE)});
    rows += QList<MyTableRow>{
        {.title = QStringLiteral("قیمت فروش هر ") + suffix, .value = ProductViewParts::price(sku.SELL_PRICE)},
        {.title = QStringLiteral("قیمت فروش دوم هر ") + suffix, .value = ProductViewParts::price(sku.SELL_PRICE2)},
        {.title = QStringLiteral("بارکد"), .value = sku.BAR_CODE},
        {.title = QStringLiteral("حداقل روز برای هشدار تاریخ انقضا"), .value = Formater::formaterBold(sku.MIN_EXPIRE)},
        {.title = QStringLiteral("حداقل موجودی"), .value = Formater::formaterBold(sku.MIN_INVENTORY)},
        {.title = QStringLiteral("شرح در فاکتور"), .value = sku.INVOICE_INFO},
        {.title = QStringLiteral("اطلاعات بیشتر"), .value = sku.INFO},
    };
    return new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("اطلاعات تکمیلی"));
}

QWidget* ActivityViewSKU::stockSection(const QString& suffix)
{
    // Needs a general setting other than 0 and no denial for the SKU's product.
    if (Access::getValue(QStringLiteral("view_inventory")) == 0 || Access::isDeny(QStringLiteral("view_inventory"), productId_))
        return nullptr;
    // The store details take a product id and a SKU id, with 0 for the one not meant: here the SKU
    // is given, while the product pages pass their product and 0.
    return ProductViewParts::stock({.total = stock_,
                                    .stores = Inventory::getProductInventoryDetails(0, skuId_),
                                    .suffix = suffix,
                                    .statementTable = SKU::TABLE,
                                    .statementId = skuId_});
}
