/*
 * Lists archived products and SKUs in one list and moves items into or out of the archive. load()
 * runs the static loadItems() on a worker, then hands the rows to the model and draws. Both ways
 * of changing the archive, the row button and the picker, end in the static setArchive(), which
 * works on product keys and needs no page. Neither redraws the list itself: the page watches the
 * product and SKU tables and reads again when they change. The view_product level, taken once at
 * construction, decides both refusal and what the queries return.
 */
#include "pages/product/ActivityArchiveProduct.h"

#include <QHBoxLayout>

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
#include "pages/product/ProductListLoader.h"
#include "pages/product/ProductUi.h"
#include "pages/product/TapTile.h"

namespace {

// A refused page offers no search.
RowsModel<ArchiveItem>::Parts parts(bool allowed)
{
    if (!allowed)
        return {};
    return {.score = [](const SearchEngin::Query& query, ArchiveItem& item) { return query.score(item.name); }};
}

// A refused page gets the bar alone: no add button, no watched tables and no pull to sync.
ListPageOptions pageOptions(bool allowed, std::function<void()> onMore)
{
    const MyAppBarOptions bar{.hintText = QStringLiteral("جستجو در کالاهای آرشیو شده"), .title = QStringLiteral("آرشیو کالا")};
    if (!allowed)
        return {.bar = bar};
    return {.bar = bar,
            .addText = QStringLiteral("آرشیو کالای بیشتر"),
            .addKey = QStringLiteral("archiveMore"),
            .addIcon = MyIcons::box(MyColors::text_always_white()),
            .onAdd = std::move(onMore),
            .watched = {Product::TABLE, SKU::TABLE},
            .pullToSync = true};
}

} // namespace

// The right is read again for each base argument because the base class is constructed before
// level_, which holds no value yet at that point.
ActivityArchiveProduct::ActivityArchiveProduct(QWidget* parent)
    : RowsPage(parts(Access::getValue(QStringLiteral("view_product")) != 0),
               pageOptions(Access::getValue(QStringLiteral("view_product")) != 0, [this] { archiveMore(); }), parent)
    , level_(Access::getValue(QStringLiteral("view_product")))
{
    setObjectName(QStringLiteral("ActivityArchiveProduct"));
    refresh();
}

QWidget* ActivityArchiveProduct::deniedView() const
{
    return ProductUi::refusedUnder(appBar());
}

// Level 0 returns an empty list before any query runs. Both queries share one set of options, so
// products and SKUs follow the same sort and rights.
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
    // Each query returns its own run, so sort 3 needs one more pass to mix them by name, ignoring
    // case: products "B", "D" and SKUs "a", "C" become a, B, C, D. The sort is stable, so a
    // product stays ahead of a SKU with the same name. Other sorts keep the products first.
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

void ActivityArchiveProduct::load()
{
    // The sort, level and user are captured by value before the worker starts, so the read doesn't
    // touch the page's members.
    loadOnWorker([sort = ProductListLoader::getLastSort(), level = level_, user = Login::getLoginUserName()] {
        return loadItems(sort, level, user);
    }, [this](QList<ArchiveItem> items) {
        rowsModel()->setRows(std::move(items));
        draw();
    });
}

QList<QWidget*> ActivityArchiveProduct::header()
{
    QList<QWidget*> parts{new MyHelpBox({.text = QStringLiteral("در این قسمت میتوانید کالاها را آرشیو (بایگانی) کنید. در این حالت کالا "
                                                                "حذف نمیشود، فقط در لیست کالاها نمایش داده نمیشود."),
                                         .icon = MyIcons::help(MyColors::text_black())})};
    // The count of the whole archive stays while a search narrows the list.
    if (!loaded().isEmpty()) {
        auto* count = new MyText(QStringLiteral("تعداد کالاهای آرشیو شده: ") + Formater::formater_int(loaded().size())
                                     + QStringLiteral(" مورد "),
                                 {.height = 1.2, .size = 13});
        count->setContentsMargins(12, 4, 12, 4);
        parts.append(count);
    }
    return parts;
}

QWidget* ActivityArchiveProduct::buildRow(const ArchiveItem& item)
{
    // The handlers copy the item, since the model's rows can be replaced while this tile still
    // exists.
    auto* tile = new TapTile(guarded([this, item] { open(item); }));
    tile->setObjectName(item.sku_id > 0 ? QStringLiteral("sku_%1").arg(item.sku_id) : QStringLiteral("product_%1").arg(item.product_id));
    MyColors::setBackground(tile, MyColors::bg_white());
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 6, 10, 6);
    // The picture is looked up by product id for SKUs too, so a SKU shows the image of its
    // product.
    row->addWidget(new MyImageView(Img::imagePath(Product::preImageName, item.product_id),
                                   {.icon = MyIcons::shopping_cart(MyColors::text_gray(), 24)}));
    const bool made = item.type == 1;
    auto* kind = new MyTag(made ? QStringLiteral("محصول") : QStringLiteral("مواد اولیه"),
                           {.type = 2, .bg_color = made ? MyColors::green() : MyColors::silver()});
    row->addWidget(MyWrap::row({kind, new MyText(Test::bold(item.name), {.height = 1.2, .size = 14})}, {.spacing = 6}), 1);
    auto* out = new MyIconButtonSmall(guarded([this, item] { askUnarchive(item); }), MyIcons::arrow_up(MyColors::text_gray()), tile);
    out->setObjectName(QStringLiteral("unarchive"));
    out->setToolTip(QStringLiteral("خروج از آرشیو"));
    row->addWidget(out);
    return tile;
}

void ActivityArchiveProduct::open(const ArchiveItem& item)
{
    // Views are registered by table name. If none is registered for the item's table, the lookup
    // gives an empty value and the tap does nothing.
    if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(item.sku_id > 0 ? SKU::TABLE : Product::TABLE))
        Common::openActivity(view(item.sku_id > 0 ? item.sku_id : item.product_id));
}

void ActivityArchiveProduct::askUnarchive(const ArchiveItem& item)
{
    // The list reads again from the change, through its watched tables.
    const QString key = item.sku_id > 0 ? Product::skuKey(item.sku_id) : Product::productKey(item.product_id);
    // The handler holds just the key and calls a static method, so confirming doesn't depend on
    // the page or the row.
    MyPopup::dialogAlert(QStringLiteral("خروج از آرشیو "), {.desc = QStringLiteral("آیا برای خروج کالا از آرشیو مطمئن هستید؟"),
                                                           .yes = QStringLiteral("بله"),
                                                           .yes_work = [key] { setArchive({key}, false); }});
}

void ActivityArchiveProduct::archiveMore()
{
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = [](const QStringList& keys) { setArchive(keys, true); }}));
}
