#include "pages/product/ActivityViewSKU.h"

#include <QPointer>
#include <QTimer>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Benefit.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/Store.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/table/MyTableRow.h"
#include "pages/product/FrameHost.h"
#include "pages/product/ProductUi.h"
#include "pages/product/ProductViewParts.h"

namespace {

// A quantity: the bold number, a blank and the unit suffix.
QString quantity(double value, const QString& suffix)
{
    return Formater::formaterBold(value) + u' ' + suffix;
}

// Opens a page made by a role with `onChange` for its closing; nothing while the role is empty.
template <typename Role, typename... Args>
void openWith(const Role& role, const std::function<void()>& onChange, Args... args)
{
    if (role)
        Common::openActivity(role(args...), onChange);
}

} // namespace

ActivityViewSKU::ActivityViewSKU(qint64 skuId, QWidget* parent)
    : Activity(parent)
    , skuId_(skuId)
    , productId_(SKU::getProuctId(skuId))
    , host_(new FrameHost(this))
{
    Inventory::updateSKUInventory(productId_, skuId_);
    // The profit is worked out once per opening, off this thread; a page closed first is left alone.
    Benefit::getProductBenefitByThread(skuId_, SKU::TABLE).then(this, [this](double profit) {
        QTimer::singleShot(kApplyDelayMs, this, [this, profit] {
            profit_ = profit;
            refresh();
        });
    });
    refresh();
}

void ActivityViewSKU::refresh()
{
    host_->draw([this] { return build(); });
}

QWidget* ActivityViewSKU::build()
{
    // Every right of this page is judged on the SKU's product.
    if (Access::isDeny(QStringLiteral("view_product"), productId_))
        return Common::noPermissionUi();
    const SKU_i sku = SKU::getInstance(skuId_);
    const QString suffix = QStringLiteral(" (") + Product::getUnit(productId_, QStringLiteral("عدد")) + u')';
    QList<QWidget*> children{ProductViewParts::header(sku.NAME), infoSection(sku, suffix)};
    if (QWidget* stock = stockSection(suffix))
        children.append(stock);
    if (!Access::isDeny(QStringLiteral("view_report_part"), 0)) {
        // Figures drawn from buy prices stay with those who may see buy prices.
        children.append(ProductViewParts::statistics(
            skuId_, SKU::TABLE, {.profit = profit_, .buyRows = !Access::isDeny(QStringLiteral("view_buy_price"), productId_)}));
    }
    auto* spacer = new QWidget;
    spacer->setFixedHeight(10);
    children.append(spacer);
    children.append(ProductViewParts::online(sku.IS_ONLINE, sku.ONLINE_OFF, sku.ONLINE_INFO, sku.ONLINE_KEY_VALUE));

    const QPointer<ActivityViewSKU> self(this);
    const auto redraw = [self] {
        if (self != nullptr)
            self->refresh();
    };
    const auto edit = [self, redraw] {
        if (self != nullptr)
            openWith(MyNavi::knownPages().addOrEditSku, redraw, qint64(0), self->skuId_, false);
    };
    const auto menu = [self, redraw] {
        if (self == nullptr)
            return;
        openBottomSheet(redraw, [self] {
            if (self != nullptr)
                MyNavi::navi()->closePage(self);
        }, SKU::getInstance(self->skuId_));
    };
    return MyScaffold::getViewUi(edit, children, this, QStringLiteral("اطلاعات زیرشاخه"),
                                 {.id = skuId_, .onRefresh = redraw, .right_fun = menu, .table_name = SKU::TABLE});
}

QWidget* ActivityViewSKU::infoSection(const SKU_i& sku, const QString& suffix)
{
    QList<MyTableRow> rows{{.title = QStringLiteral("ویژگیها"), .valueView = SKU::getAttributesAsWidget(skuId_)},
                           {.title = QStringLiteral("کد کالا"), .value = sku.SKU_CODE}};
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
    if (Access::getValue(QStringLiteral("view_inventory")) == 0 || Access::isDeny(QStringLiteral("view_inventory"), productId_))
        return nullptr;
    const inventory_i total = Inventory::getSkuInventory(skuId_);
    QList<MyTableRow> rows{{.title = QStringLiteral("ورودی کل"), .value = quantity(total.INPUT, suffix)},
                           {.title = QStringLiteral("خروجی کل"), .value = quantity(total.OUTPUT, suffix)},
                           {.title = QString(), .isDivider = true}};
    for (const inventory_i& store : Inventory::getProductInventoryDetails(0, skuId_)) {
        rows.append({.title = Store::getName(store.STORE_ID),
                     .value = Formater::generatePriceNoMinuse(store.INVENTORY) + u' ' + suffix});
    }
    rows.append({.title = QStringLiteral("موجودی کل"), .value = quantity(Common::sum2(total.INPUT, -total.OUTPUT), suffix)});
    QList<QWidget*> children{MyTableRow::myTable(rows)};
    if (const auto& statement = MyNavi::knownPages().statement) {
        const qint64 id = skuId_;
        children.append(ProductUi::centred(new MyBtn(
            [statement, id] { Common::openActivity(statement(SKU::TABLE, id)); },
            QStringLiteral("برای مشاهده لیست ورودی و خروجی کالا روی این قسمت کلیک کنید."),
            {.key = QStringLiteral("statement"), .type = 6})));
    }
    return new MyExpandLayout(children, QStringLiteral("موجودی"));
}

void ActivityViewSKU::openBottomSheet(std::function<void()> onChange, std::function<void()> onRemoved, const SKU_i& sku)
{
    const NaviPages& pages = MyNavi::knownPages();
    const qint64 id = sku.ID;
    const qint64 product = sku.PRODUCT_ID;
    const QColor white = MyColors::text_always_white();
    QList<BottomSheetStruct> rows;
    const auto entry = [&rows](const QString& title, const QIcon& icon, std::function<void()> action,
                               std::optional<QColor> edge = std::nullopt) {
        rows.append({.title = title, .icon = icon, .onTap = [action] {
                         MyBottomSheet::close();
                         action();
                     },
                     .edgeColor = edge});
    };
    if (pages.addOrEditInputOutput) {
        entry(QStringLiteral("ثبت ورودی جدید"), MyIcons::add(white),
              [onChange, id] { openWith(MyNavi::knownPages().addOrEditInputOutput, onChange, qint64(0), qint64(0), id, true); },
              MyColors::sell_color());
        entry(QStringLiteral("ثبت خروجی جدید"), MyIcons::remove(white),
              [onChange, id] { openWith(MyNavi::knownPages().addOrEditInputOutput, onChange, qint64(0), qint64(0), id, false); },
              MyColors::buy_color());
    }
    if (pages.transferList && pages.addOrEditProductTransfer) {
        entry(QStringLiteral("انتقال کالا به انبار دیگر"), MyIcons::swap(white), [onChange, id, product, white] {
            MyBottomSheet::show({{.title = QStringLiteral("لیست انتقالات کالا"), .icon = MyIcons::list(white, 24), .onTap = [onChange, id, product] {
                                      MyBottomSheet::close();
                                      openWith(MyNavi::knownPages().transferList, onChange, product, id);
                                  }},
                                 {.title = QStringLiteral("انتقال جدید کالا"), .icon = MyIcons::add(white), .onTap = [onChange, id, product] {
                                      MyBottomSheet::close();
                                      openWith(MyNavi::knownPages().addOrEditProductTransfer, onChange, qint64(0), product, id);
                                  }}});
        });
    }
    if (pages.statement) {
        entry(QStringLiteral("لیست ورودی و خروجی کالا"), MyIcons::list(white, 24),
              [onChange, id] { openWith(MyNavi::knownPages().statement, onChange, SKU::TABLE, id); });
    }
    entry(QStringLiteral("ویرایش"), MyIcons::edit(white),
          [onChange, id] { openWith(MyNavi::knownPages().addOrEditSku, onChange, qint64(0), id, false); });
    entry(QStringLiteral("کپی زیرشاخه"), MyIcons::copy(white, 24),
          [onChange, id] { openWith(MyNavi::knownPages().addOrEditSku, onChange, qint64(0), id, true); });
    const QString name = sku.NAME;
    entry(QStringLiteral("حذف زیرشاخه کالا"), MyIcons::remove(white), [onRemoved, id, product, name] {
        if (ProductUi::refused(QStringLiteral("edit_product"), product))
            return;
        MyPopup::dialogAlert(QStringLiteral("حذف کالا") + u' ' + name,
                             {.desc = QStringLiteral("آیا برای حذف کالا مطمئن هستید؟"),
                              .title_icon = MyIcons::remove(MyColors::text_always_white()),
                              .yes_work = [onRemoved, id] {
                                  if (ProductUi::landed(SKU::remove(id)) && onRemoved)
                                      onRemoved();
                              }});
    });
    MyBottomSheet::show(rows);
}
