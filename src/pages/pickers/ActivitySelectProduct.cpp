/*
 * Lets the user pick products or SKUs, identified by string keys, from a flat or grouped list. The
 * loader's rows go into list_, which decides by filter and open groups which lines are visible;
 * those lines go to the rows model, and buildRow looks up each line's row to draw a header or a
 * tile. The choice lives in selected_, shared with the opener, while selectedSet_ mirrors it for
 * quick lookups, so a change to the list must be followed by showSelection. The page ends either
 * in finish, which reports to chosen, or in the destructor, which reports to left.
 */
#include "pages/pickers/ActivitySelectProduct.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Settings.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/list/MyList.h"
#include "pages/pickers/PickTile.h"
#include "pages/pickers/PickerParts.h"
#include "pages/pickers/ProductPickHeader.h"
#include "pages/pickers/ProductPickLoader.h"

namespace {

constexpr int kIndent = 16;
const QString kGroupSetting = QStringLiteral("activity_select_list_product_group");
const QString kBuyPriceSetting = QStringLiteral("activity_select_list_product_buy_price");

} // namespace

// One filter for the whole process, created on the first call. Its group and tags therefore
// survive the page and are met again by the next one opened, whereas type_ belongs to a single
// page.
ProductPickFilter& ActivitySelectProduct::sharedFilter()
{
    static ProductPickFilter filter;
    return filter;
}

// Without a list from the opener the page makes its own. The set is filled from the member
// selected_, because the parameter of similar name has been moved from by then.
ActivitySelectProduct::ActivitySelectProduct(Callbacks callbacks, std::shared_ptr<QStringList> selected, bool multi,
                                             const QString& table_name, QWidget* parent)
    : RowsPage(pageOptions(this), parent)
    , callbacks_(std::move(callbacks))
    , selected_(selected ? std::move(selected) : std::make_shared<QStringList>())
    , selectedSet_(selected_->begin(), selected_->end())
    , multi_(multi)
    , tableName_(table_name)
    , stockShown_(Access::getValue(QStringLiteral("view_inventory")) != 0)
    , buyPriceShown_(Settings::getBoolean(kBuyPriceSetting, true))
    , groupView_(Settings::getBoolean(kGroupSetting, false))
{
    // With a table name given there is no type strip, and nothing else here changes type_.
    if (tableName_.isEmpty()) {
        typeStrip_ = keep(PickerParts::kindStrip(type_, [this](int value) {
            type_ = value;
            filter();
        }, typeChoice_));
    }
    if (multi_) {
        confirm_ = new MyBtn([this] { confirm(); }, QString(), {.key = QStringLiteral("productConfirm"), .type = 3}, this);
        PickerParts::floatAtBottom(confirm_);
    }
    // Comes last because load reads the display flags set above and frame places the confirm
    // button.
    refresh();
}

ActivitySelectProduct::~ActivitySelectProduct()
{
    // Reached with finished_ unset only when the page goes away without a choice being completed.
    // The opener then still gets the list as last ticked.
    if (!finished_ && callbacks_.left)
        callbacks_.left(*selected_);
}

// Runs before the members exist, so page is only captured for later clicks and not read here.
ListPageOptions ActivitySelectProduct::pageOptions(ActivitySelectProduct* page)
{
    const QColor white = MyColors::text_always_white();
    QList<QAbstractButton*> buttons;
    // The category filter and the new product each come with their pages.
    if (MyNavi::knownPages().selectProductCategory)
        buttons.append(PickerParts::barButton(MyIcons::filter(white), QStringLiteral("فیلتر کالا"),
                                              QStringLiteral("productFilter"), [page] { page->openCategoryFilter(); }));
    buttons.append(PickerParts::barButton(MyIcons::settings(white), QStringLiteral("تنظیمات"),
                                          QStringLiteral("productSettings"), [page] { page->settingsPopup(); }));
    if (MyNavi::knownPages().startCreateNewPoroduct)
        buttons.append(PickerParts::barButton(MyIcons::add(white), QStringLiteral("افزودن کالای جدید"),
                                              QStringLiteral("productAdd"), [page] { page->openNewProduct(); }));
    return {.bar = {.btns = buttons, .hintText = S::search(), .mChange = [page] { page->filter(); }, .title = QStringLiteral("لیست کالاها")},
            // A product added from the page, or by another device, comes in with the commit.
            .watched = {Product::TABLE, SKU::TABLE}};
}

QWidget* ActivitySelectProduct::frame()
{
    QWidget* drawing = RowsPage::frame();
    // The caption and place of the floating button are renewed with each drawing.
    placeConfirm();
    return drawing;
}

QList<QWidget*> ActivitySelectProduct::header()
{
    // The filter strip under the type strip, above the list.
    strip_ = buildFilterStrip();
    QList<QWidget*> parts;
    // Either strip may be missing: the type strip when a table name was given, the filter strip
    // when no filter is set. The type strip is kept from one drawing to the next, the filter strip
    // is built anew.
    for (QWidget* part : {typeStrip_, strip_.data()}) {
        if (part != nullptr)
            parts.append(part);
    }
    return parts;
}

QWidget* ActivitySelectProduct::buildFilterStrip()
{
    const ProductPickFilter& shared = sharedFilter();
    if (!shared.any())
        return nullptr;
    QList<QWidget*> parts{new MyText(QStringLiteral(" فیلترها: "), {.height = 0, .size = 12})};
    if (shared.mainGroup > 0) {
        parts.append(ProductCategory::getGroupWidget(shared.mainGroup, shared.subGroup,
                                                     {.bg_color = MyColors::bg_white(),
                                                      .icon = MyIcons::close(),
                                                      .onIconClick = [this] {
                                                          // Both are reset together, since the group chip is
                                                          // shown by mainGroup alone: a subgroup left behind
                                                          // would have no chip to remove it with.
                                                          sharedFilter().mainGroup = 0;
                                                          sharedFilter().subGroup = 0;
                                                          filter();
                                                      }}));
    }
    if (QWidget* tags = ProductCategory::getTagsWidget(shared.selected_tags,
                                                       {.showCloseIcon = true, .onCloseTag = [this](qint64 tag) {
                                                            // Closing tag 3 of [3, 8] leaves [8]. The filter
                                                            // call then redraws, which also rebuilds this strip.
                                                            sharedFilter().selected_tags.removeAll(tag);
                                                            filter();
                                                        }}))
        parts.append(tags);
    QWidget* strip = MyWrap::row(parts, {.spacing = 6, .margin = 8});
    strip->setObjectName(QStringLiteral("productFilterStrip"));
    MyColors::setBackground(strip, MyColors::bg_gray());
    return strip;
}

void ActivitySelectProduct::load()
{
    // The grouping flag goes both to the loader and to setLoaded, so that the rows and the list
    // that holds them are made for the same mode.
    list_.setLoaded(ProductPickLoader::load({.table_name = tableName_,
                                             .stockShown = stockShown_,
                                             .buyPriceShown = buyPriceShown_,
                                             .groupView = groupView_}),
                    groupView_);
    rowsModel()->setRows(list_.lines());
}

void ActivitySelectProduct::filter()
{
    // Works on the rows already in list_, without reading them again. It has to be called after a
    // change to the search text, the shared filter or type_, as none of them takes effect by
    // itself.
    list_.filter(searchText(), sharedFilter(), type_);
    showLines();
}

void ActivitySelectProduct::showLines()
{
    // The model holds the lines it was last given, so it must get the new ones before the drawing
    // whenever a filter or an opened group changes them.
    rowsModel()->setRows(list_.lines());
    draw();
}

void ActivitySelectProduct::showSelection()
{
    // Rebuilding the whole set lets callers change just the list. It must precede the refresh,
    // because the rows take their ticks from the set and not from the list.
    selectedSet_ = QSet<QString>(selected_->begin(), selected_->end());
    rowsModel()->refresh();
    placeConfirm();
}

QWidget* ActivitySelectProduct::lineWidget(int line) const
{
    return listView()->rowWidget(line);
}

QWidget* ActivitySelectProduct::buildRow(const ProductPickList::Line& line)
{
    // line.row is an index into list_, not the position on screen: the third visible line may be
    // row 9 when groups above it are closed. The handlers for taps, opening and check-all keep
    // this index.
    const ProductPickRow& row = list_.row(line.row);
    if (row.isHeader())
        return buildHeader(row, line.row, line.depth);
    const QString key = row.key();
    const bool sku = row.kind == ProductPickRow::Sku;
    const bool chosen = selectedSet_.contains(key);
    // A SKU is drawn with its own picture and attributes, a product with the product's picture. A
    // line at depth 2 is indented by 2 * 16 = 32.
    PickTileOptions tile{.imagePath = sku ? Img::imagePath(SKU::preImageName, row.sku_id)
                                          : Img::imagePath(Product::preImageName, row.product_id),
                         .icon = MyIcons::box(Qt::black),
                         .aboveTitle = sku ? SKU::getAttributesAsWidget(row.sku_id) : nullptr,
                         .title = row.name,
                         .details = row.info(),
                         .highlight = chosen,
                         .indent = line.depth * kIndent,
                         .onTap = [this, at = line.row] { tap(at); }};
    if (multi_) {
        // Ticks are looked up by key, so a row shows as chosen whether it was ticked itself,
        // checked through its group or handed in by the opener.
        tile.checked = chosen;
        tile.onChecked = [this, key](bool) { toggle(key); };
    }
    return new PickTile(tile);
}

QWidget* ActivitySelectProduct::buildHeader(const ProductPickRow& row, int index, int depth)
{
    ProductPickHeaderOptions header{.title = row.name,
                                    .color = Qt::white,
                                    .closedText = MyColors::text_always_black(),
                                    .expanded = row.expanded,
                                    .indent = depth * kIndent,
                                    .onToggle = [this, index] {
                                        // The current state is asked from list_ at the time of the
                                        // click, so the handler does not depend on the state at
                                        // which the header was drawn.
                                        list_.setExpanded(index, !list_.row(index).expanded);
                                        showLines();
                                    }};
    // Headers of variants only open and close; main groups and subgroups also get a colour of
    // their own and a check-all box, whose state comes from the selected set.
    if (row.kind != ProductPickRow::Variants) {
        header.color = row.kind == ProductPickRow::MainGroup ? MyColors::main_group() : MyColors::sub_group();
        header.closedText = MyColors::text_always_white();
        header.checkAll = list_.isCheckAll(index, selectedSet_);
        header.onCheckAll = [this, index](bool on) { checkAll(index, on); };
    }
    return new ProductPickHeader(header);
}

void ActivitySelectProduct::tap(int index)
{
    const QString key = list_.row(index).key();
    if (multi_) {
        toggle(key);
        return;
    }
    // Single choice adds to the shared list instead of replacing it: if the opener handed in [A],
    // a tap on B makes the callback receive [A, B].
    selected_->append(key);
    finish();
}

void ActivitySelectProduct::toggle(const QString& key)
{
    // The key is appended only if there was none to remove, so ticking a key again puts it at the
    // end of the list.
    if (!selected_->removeOne(key))
        selected_->append(key);
    showSelection();
}

void ActivitySelectProduct::checkAll(int index, bool on)
{
    // With [b, x] selected and group keys [a, b, c], checking gives [b, x, a, c] and unchecking
    // that gives [x]. Keys already chosen keep their place, and keys outside the group are
    // untouched.
    for (const QString& key : list_.groupKeys(index)) {
        if (on && !selectedSet_.contains(key)) {
            selected_->append(key);
            // Kept in step inside the loop, so a key that groupKeys lists twice is still added
            // once. Removal needs no such step, as showSelection rebuilds the set.
            selectedSet_.insert(key);
        } else if (!on) {
            selected_->removeAll(key);
        }
    }
    showSelection();
}

void ActivitySelectProduct::confirm()
{
    if (selected_->isEmpty()) {
        Common::showSnackBar(QStringLiteral("موردی انتخاب نشده است."), MyIcons::check_box_blank(MyColors::text_always_white()));
        return;
    }
    finish();
}

void ActivitySelectProduct::finish()
{
    if (finished_)
        return;
    // Set before the page is closed, or the destructor would report the same choice a second time,
    // as one that was left.
    finished_ = true;
    // The page closes first; the opener gets the very list it shares with the page.
    const Callback callback = callbacks_.chosen;
    // This second owner keeps the list alive for the callback below even if closing the page
    // destroys its members.
    const std::shared_ptr<QStringList> selected = selected_;
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    if (callback)
        callback(*selected);
}

void ActivitySelectProduct::settingsPopup()
{
    // Makes a tap handler for one sort order. The order is not an argument of load: it is passed
    // on through the setting named by ProductPickLoader, so it must be stored before the refresh.
    const auto choose = [this](const QString& order) {
        return [this, order] {
            if (MyNavi* navi = MyNavi::navi())
                navi->pop();
            Settings::setString(ProductPickLoader::SORT_SETTING, order);
            refresh();
        };
    };
    // Makes a handler for one checkbox. The setting serves pages opened later, the member serves
    // this one, and the member must change before refresh because load reads it. Capturing the
    // reference parameter binds to the page's own field, so it stays valid after this lambda
    // returns, for as long as the page lives.
    const auto flag = [this](const QString& setting, bool& member) {
        return [this, setting, &member](bool value) {
            Settings::setBoolean(setting, value);
            member = value;
            refresh();
            if (MyNavi* navi = MyNavi::navi())
                navi->pop();
        };
    };
    const QColor black = MyColors::text_black();
    // The defaults given here, false for grouping and true for the buy price, must equal those in
    // the constructor; otherwise, with nothing stored, a box would contradict the list.
    MyPopup::listAlert(
        {{.title = QStringLiteral("نمایش به ترتیب حروف الفبا"), .icon = MyIcons::sort_by_alpha(black), .onTap = choose("alphabet")},
         {.title = QStringLiteral("نمایش به ترتیب بیشترین موجودی"), .icon = MyIcons::sort(black, 24), .onTap = choose("inventory")},
         {.title = QStringLiteral("نمایش به ترتیب جدیدترین"), .icon = MyIcons::sort91(black), .onTap = choose("newest")},
         {.title = QStringLiteral("نمایش بصورت گروهی"),
          .icon = MyIcons::edit(black),
          .checkbox = BottomSheetStruct::CheckBox{.value = Settings::getBoolean(kGroupSetting, false),
                                                  .onChanged = flag(kGroupSetting, groupView_)}},
         {.title = QStringLiteral("نمایش قیمت خرید"),
          .icon = MyIcons::edit(black),
          .checkbox = BottomSheetStruct::CheckBox{.value = Settings::getBoolean(kBuyPriceSetting, true),
                                                  .onChanged = flag(kBuyPriceSetting, buyPriceShown_)}}},
        {.title = QStringLiteral("تنظیمات نمایش"), .title_icon = MyIcons::settings(black)});
}

void ActivitySelectProduct::openCategoryFilter()
{
    const auto& page = MyNavi::knownPages().selectProductCategory;
    if (!page)
        return;
    const ProductPickFilter& shared = sharedFilter();
    // The current tags are not handed in: the category page starts from none.
    const auto apply = guarded([this] { filter(); });
    Common::openActivity(page(
        [apply](qint64 mainGroup, qint64 subGroup, const QList<qint64>& tags) {
            // The whole filter is replaced, so tags chosen earlier are dropped unless they are
            // picked again. It is written outside the guarded call because it does not belong to
            // the page; only the redraw uses the page.
            sharedFilter() = {.mainGroup = mainGroup, .subGroup = subGroup, .selected_tags = tags};
            apply();
        },
        shared.mainGroup, shared.subGroup, true, {}));
}

void ActivitySelectProduct::openNewProduct()
{
    const auto& start = MyNavi::knownPages().startCreateNewPoroduct;
    if (!start)
        return;
    // The new product comes in with its commit: the identifier adds nothing here.
    start([](qint64) {});
}

void ActivitySelectProduct::placeConfirm()
{
    // Single choice has no confirm button, though frame still calls this.
    if (confirm_ == nullptr)
        return;
    // The count comes from the shared list, so keys handed in by the opener are included: two of
    // those and one new tick show 3.
    confirm_->setCaption(Test::bold(QStringLiteral("اعمال کالاهای انتخابی"))
                         + Test::small(Test::bold(QStringLiteral(" (") + QString::number(selected_->size())
                                                  + QStringLiteral(" مورد)"))));
    PickerParts::placeAtBottom(confirm_);
}
