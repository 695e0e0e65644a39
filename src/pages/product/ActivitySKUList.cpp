/*
 * Shows the SKUs of one product as rows, with actions to open a SKU, show its menu or add a new
 * one. load reads the product's unit and its SKUs, and buildRow turns each SKU into a widget
 * through the static skuRow, which gets its actions as callbacks and so depends on no page. The
 * actions look up their target in MyNavi::knownPages(); where nothing is registered for it, they
 * do nothing.
 */
#include "pages/product/ActivitySKUList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Common.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/record/TapRow.h"

ActivitySKUList::ActivitySKUList(qint64 productId, QWidget* parent)
    : RowsPage({.bar = {.desc = QStringLiteral("لیست زیرشاخهی کالای ") + Product::getName(productId), .type = 1},
                .addText = QStringLiteral("زیرشاخه جدید"),
                .addKey = QStringLiteral("addSku"),
                .addRound = true,
                .onAdd = [this] { addSku(); },
                // A SKU or its stock changed anywhere shows here.
                .watched = {SKU::TABLE, InOut::TABLE}},
               parent)
    , productId_(productId)
{
    refresh();
}

void ActivitySKUList::load()
{
    // The unit is read before the rows are set, so that a row built from them finds the current
    // unit_.
    unit_ = Product::getUnit(productId_, QString());
    rowsModel()->setRows(SKU::ofProduct(productId_));
}

QWidget* ActivitySKUList::buildRow(const SKU_i& sku)
{
    // Both callbacks copy the identifier, because they run long after the reference to the SKU has
    // ended. The tap needs nothing of the page; the menu takes the page as its context and
    // therefore goes through guarded.
    return skuRow(sku, unit_,
                  [id = sku.ID] {
                      if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(SKU::TABLE))
                          Common::openActivity(view(id));
                  },
                  guarded([this, id = sku.ID] {
                      if (const NaviPages::RecordMenu open = MyNavi::knownPages().recordMenus.value(QStringLiteral("sku")))
                          open(id, {.context = this});
                  }));
}

QWidget* ActivitySKUList::skuRow(const SKU_i& sku, const QString& unit, std::function<void()> onTap,
                                 std::function<void()> onMenu)
{
    // onMenu is copied here and moved only into the button further down; moving it at this point
    // would leave the button with an empty function.
    auto* row = new TapRow(std::move(onTap), onMenu);
    row->setObjectName(QStringLiteral("sku_%1").arg(sku.ID));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 6, 12, 6);
    line->addWidget(new MyImageView(Img::imagePath(SKU::preImageName, sku.ID),
                                    {.icon = MyIcons::shopping_cart(MyColors::hint(), 24), .size = 50}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(SKU::getAttributesAsWidget(sku.ID));
    auto* name = new MyText(sku.NAME, {.bold = true, .height = 0});
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    // The right is asked for the product, not for the SKU. When it is denied, the stock isn't
    // computed either.
    if (!Access::isDeny(QStringLiteral("view_inventory"), sku.PRODUCT_ID)) {
        auto* stock = new MyText(QStringLiteral("موجودی ") + Formater::formaterBold(Inventory::getSkuInevntorySlow(sku.ID, 0))
                                     + u' ' + unit,
                                 {.color = MyColors::text_gray(), .height = 0, .size = 13});
        stock->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(stock);
    }
    line->addLayout(texts, 1);
    auto* menu = new MyIconButtonSmall(std::move(onMenu));
    menu->setObjectName(QStringLiteral("rowMenu"));
    line->addWidget(menu);
    return row;
}

void ActivitySKUList::addSku()
{
    if (const auto& role = MyNavi::knownPages().addOrEditSku)
        Common::openActivity(role(productId_, 0, false));
}
