#include "pages/product/ActivitySKUList.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "data/Access.h"
#include "data/DataEvents.h"
#include "data/Formater.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/utils/Img.h"
#include "kit/CircularButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/product/ActivityViewSKU.h"
#include "pages/product/FrameHost.h"
#include "pages/product/ProductUi.h"
#include "pages/product/TapRow.h"

ActivitySKUList::ActivitySKUList(qint64 productId, QWidget* parent)
    : Activity(parent)
    , productId_(productId)
    , host_(new FrameHost(this))
{
    // A SKU changed anywhere shows here at once.
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table) {
        if (table == SKU::TABLE)
            loadData();
    });
    loadData();
}

void ActivitySKUList::loadData()
{
    const Product_i product = Product::getInstance(productId_);
    unit_ = product.UNIT;
    arrayAll_ = SKU::ofProduct(productId_);
    host_->draw([this, name = product.NAME] {
        QWidget* body = nullptr;
        list_ = nullptr;
        if (arrayAll_.isEmpty()) {
            body = Common::emptyUi();
        } else {
            list_ = new MyList(int(arrayAll_.size()), [this](QWidget*, int index) { return rowWidget(index); });
            body = list_;
        }
        auto* frame = new QWidget;
        frame->setLayoutDirection(Qt::RightToLeft);
        MyColors::setBackground(frame, MyColors::bg_light());
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new MyAppBar({.desc = QStringLiteral("لیست زیرشاخهی کالای ") + name,
                                        .type = 1}));
        column->addWidget(body, 1);
        auto* add = new CircularButton(MyIcons::add(MyColors::text_always_white()), QStringLiteral("زیرشاخه جدید"),
                                       [this] { addSku(); });
        add->setObjectName(QStringLiteral("addSku"));
        auto* footer = new QHBoxLayout;
        footer->setContentsMargins(16, 8, 16, 16);
        footer->addStretch(1);
        footer->addWidget(add);
        column->addLayout(footer);
        return frame;
    });
}

QWidget* ActivitySKUList::rowWidget(int index)
{
    return skuRow(arrayAll_.at(index), unit_, [this, index] { openSku(index); }, [this, index] { openMenu(index); });
}

QWidget* ActivitySKUList::skuRow(const SKU_i& sku, const QString& unit, std::function<void()> onTap,
                                 std::function<void()> onMenu)
{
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

void ActivitySKUList::openSku(int index)
{
    if (index < 0 || index >= arrayAll_.size())
        return;
    const QPointer<ActivitySKUList> self(this);
    Common::openActivity(new ActivityViewSKU(arrayAll_.at(index).ID), [self] {
        if (self != nullptr)
            self->loadData();
    });
}

void ActivitySKUList::openMenu(int index)
{
    if (index < 0 || index >= arrayAll_.size())
        return;
    const QPointer<ActivitySKUList> self(this);
    const auto reload = [self] {
        if (self != nullptr)
            self->loadData();
    };
    ActivityViewSKU::openBottomSheet(reload, reload, arrayAll_.at(index));
}

void ActivitySKUList::addSku()
{
    const QPointer<ActivitySKUList> self(this);
    if (const auto& role = MyNavi::knownPages().addOrEditSku) {
        Common::openActivity(role(productId_, 0, false), [self] {
            if (self != nullptr)
                self->loadData();
        });
    }
}
