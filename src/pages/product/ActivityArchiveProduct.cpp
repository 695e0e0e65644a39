#include "pages/product/ActivityArchiveProduct.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/ArchiveSave.h"
#include "data/product/ProductListQuery.h"
#include "data/utils/Img.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/list/MemoryListModel.h"
#include "kit/list/MyList.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/pickers/PickerParts.h"
#include "pages/product/ProductListLoader.h"
#include "pages/product/ProductUi.h"
#include "kit/list/PullToSync.h"
#include "pages/product/TapTile.h"

ActivityArchiveProduct::ActivityArchiveProduct(QWidget* parent)
    : Activity(parent)
    , level_(Access::getValue(QStringLiteral("view_product")))
{
    setObjectName(QStringLiteral("ActivityArchiveProduct"));
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_light());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar({.edtControl = level_ == 0 ? nullptr : &search_,
                                    .hintText = QStringLiteral("جستجو در کالاهای آرشیو شده"),
                                    .mChange = [this] { filter(); },
                                    .title = QStringLiteral("آرشیو کالا")}));
    if (level_ == 0) {
        column->addWidget(Common::noPermissionUi(), 1);
        return;
    }
    auto* help = new MyHelpBox({.text = QStringLiteral("در این قسمت میتوانید کالاها را آرشیو (بایگانی) کنید. در این حالت کالا حذف "
                                                       "نمیشود، فقط در لیست کالاها نمایش داده نمیشود."),
                                .icon = MyIcons::help(MyColors::text_black())});
    column->addWidget(help);
    count_ = new MyText(QString(), {.height = 1.2, .size = 13});
    count_->setContentsMargins(12, 4, 12, 4);
    column->addWidget(count_);
    body_ = PickerParts::listOrEmpty(this, [this](int index) { return buildRow(index); }, model_, view_);
    pull_ = new PullToSync(view_, [this] { loadData(); });
    column->addWidget(body_, 1);
    more_ = new MyBtn([this] { archiveMore(); }, QStringLiteral("آرشیو کالای بیشتر"),
                      {.icon = MyIcons::box(MyColors::text_always_white()), .key = QStringLiteral("archiveMore"), .type = 3}, this);
    loadData();
}

QList<ArchiveItem> ActivityArchiveProduct::loadItems(int sort, int level, const QString& user)
{
    QList<ArchiveItem> items;
    if (level == 0)
        return items;
    const ProductRowsOptions options{.archived = Archived::Only, .sort = sort, .rights = {.product = level, .user = user}};
    for (const Product_i& product : ProductListQuery::products(options))
        items.append({.product_id = product.ID, .name = product.NAME, .type = product.TYPE, .variants = product.IS_ADVANCED_PRODUCT});
    for (const SKU_i& sku : ProductListQuery::skus(options))
        items.append({.product_id = sku.PRODUCT_ID, .sku_id = sku.ID, .name = sku.NAME});
    if (sort == 3)
        std::stable_sort(items.begin(), items.end(),
                         [](const ArchiveItem& a, const ArchiveItem& b) { return a.name.toLower() < b.name.toLower(); });
    return items;
}

int ActivityArchiveProduct::setArchive(const QStringList& keys, bool archive)
{
    const SaveResult saved = ArchiveSave::setArchive(keys, archive);
    ProductUi::landed(saved);
    return int(saved.id);
}

void ActivityArchiveProduct::loadData()
{
    loaded_ = loadItems(ProductListLoader::getLastSort(), level_, Login::getLoginUserName());
    filter();
}

void ActivityArchiveProduct::filter()
{
    if (level_ == 0)
        return;
    if (search_.isEmpty()) {
        shown_ = loaded_;
    } else {
        shown_.clear();
        for (ArchiveItem item : loaded_) {
            item.score = SearchEngin::scoreItem(item.name, search_);
            if (item.score > 0)
                shown_.append(item);
        }
        std::stable_sort(shown_.begin(), shown_.end(), [](const ArchiveItem& a, const ArchiveItem& b) { return a.score > b.score; });
    }
    count_->setText(loaded_.isEmpty() ? QString()
                                      : QStringLiteral("تعداد کالاهای آرشیو شده: ") + Formater::formater_int(loaded_.size())
                                            + QStringLiteral(" مورد "));
    count_->setVisible(!loaded_.isEmpty());
    model_->reset(int(shown_.size()));
    body_->setCurrentIndex(shown_.isEmpty() ? 1 : 0);
    PickerParts::placeAtBottom(more_);
    more_->raise();
}

QWidget* ActivityArchiveProduct::buildRow(int index)
{
    if (index < 0 || index >= shown_.size())
        return nullptr;
    const ArchiveItem item = shown_[index];
    auto* tile = new TapTile([this, item] { open(item); });
    tile->setObjectName(item.sku_id > 0 ? QStringLiteral("sku_%1").arg(item.sku_id) : QStringLiteral("product_%1").arg(item.product_id));
    MyColors::setBackground(tile, MyColors::bg_white());
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(new MyImageView(Img::imagePath(Product::preImageName, item.product_id),
                                   {.icon = MyIcons::shopping_cart(MyColors::text_gray(), 24)}));
    const bool made = item.type == 1;
    auto* kind = new MyTag(made ? QStringLiteral("محصول") : QStringLiteral("مواد اولیه"),
                           {.type = 2, .bg_color = made ? MyColors::green() : MyColors::silver()});
    row->addWidget(MyWrap::row({kind, new MyText(Test::bold(item.name), {.height = 1.2, .size = 14})}, {.spacing = 6}), 1);
    auto* out = new MyIconButtonSmall([this, item] { askUnarchive(item); }, MyIcons::arrow_up(MyColors::text_gray()), tile);
    out->setObjectName(QStringLiteral("unarchive"));
    out->setToolTip(QStringLiteral("خروج از آرشیو"));
    row->addWidget(out);
    return tile;
}

void ActivityArchiveProduct::open(const ArchiveItem& item)
{
    const NaviPages::RecordView view =
        MyNavi::knownPages().recordViews.value(item.sku_id > 0 ? SKU::TABLE : Product::TABLE);
    if (!view)
        return;
    const QPointer<ActivityArchiveProduct> self(this);
    Common::openActivity(view(item.sku_id > 0 ? item.sku_id : item.product_id), [self] {
        if (self != nullptr)
            self->loadData();
    });
}

void ActivityArchiveProduct::askUnarchive(const ArchiveItem& item)
{
    const QPointer<ActivityArchiveProduct> self(this);
    const QString key = item.sku_id > 0 ? Product::skuKey(item.sku_id) : Product::productKey(item.product_id);
    MyPopup::dialogAlert(QStringLiteral("خروج از آرشیو "), {.desc = QStringLiteral("آیا برای خروج کالا از آرشیو مطمئن هستید؟"),
                                                           .yes = QStringLiteral("بله"),
                                                           .yes_work = [self, key] {
                                                               setArchive({key}, false);
                                                               if (self != nullptr)
                                                                   self->loadData();
                                                           }});
}

void ActivityArchiveProduct::archiveMore()
{
    const QPointer<ActivityArchiveProduct> self(this);
    ActivitySelectProduct::select(true, [self](const QStringList& keys) {
        setArchive(keys, true);
        if (self != nullptr)
            self->loadData();
    });
}

void ActivityArchiveProduct::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    if (more_ != nullptr)
        PickerParts::placeAtBottom(more_);
}
