/*
 * Shows the products as a searchable, sortable list or card grid. A load runs on a worker and
 * leaves its result in loaded_; showStore narrows that to the chosen store and hands it to rows_,
 * which applies search, group, tags and kind, and draw then rebuilds the widgets from
 * rows_->shown(). A new sort therefore needs a new load, a new store goes through showStore, and a
 * new search, group, tag or kind goes through filter. The store, group and tag choices live in
 * ProductCategory::productListFilter(), outside the page, so handlers change that shared object
 * first and then ask the page to show the result.
 */
#include "pages/product/ActivityListProduct.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "core/Common.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/AccountData.h"
#include "data/Formater.h"
#include "data/product/InOut.h"
#include "data/product/ProductHelper.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "data/sync/Sync.h"
#include "data/utils/SearchTable.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/list/MemoryListModel.h"
#include "pages/pickers/PickerParts.h"
#include "pages/product/ProductListItem.h"
#include "pages/product/ProductListTexts.h"
#include "pages/product/ProductUi.h"

namespace {

const QString kPageName = QStringLiteral("ActivityListProduct");
const QString kGridKey = QStringLiteral("product_list_or_grid");
const QString kShowCategory = QStringLiteral("_show_product_category");
const QString kShowInventory = QStringLiteral("_show_product_inventory");
const QString kShowBuy = QStringLiteral("_show_product_buy_price");
const QString kShowSell = QStringLiteral("_show_product_sell_price");
const QString kShowSell2 = QStringLiteral("_show_product_sell_price_2");
constexpr int kSideWidth = 200;
constexpr int kSideMinWidth = 700;
constexpr int kCardHeight = 160;
constexpr int kCardWidth = 600;

// A setting that was never saved counts as on, so a new user sees all the details. The key is made
// per user by Login::userKey.
bool settingOn(const QString& suffix)
{
    return MyPreferences::getPrefrences().getBool(Login::userKey(suffix)).value_or(true);
}

// The choice is stored as the text "1" or "0" and counts as grid until it is first toggled. It is
// a wish rather than the current state: showsGrid also asks for a wide window.
bool gridChosen()
{
    return MyPreferences::getString(Login::userKey(kGridKey), {.def_value = QStringLiteral("1")}) == u"1";
}

// Pops whatever is on top of the navigator, so it has to run before the next page or popup is
// opened; called afterwards it would take away the new one. Without a navigator it does nothing.
void closeDialog()
{
    if (MyNavi* navi = MyNavi::navi())
        navi->pop();
}

// The number of each entry is the code that setLastSort stores and the loader receives; the order
// here is just the order in the menu. Code 5 is also tested in buildItem, so renumbering an entry
// means changing it there and in the loader too.
const QList<ListSort>& sortEntries()
{
    static const QList<ListSort> entries{{QStringLiteral("جدیدترین کالا"), 1},  {QStringLiteral("قدیمیترین کالا"), 2},
                                          {QStringLiteral("حروف الفبا"), 3},     {QStringLiteral("کد کالا"), 6},
                                          {QStringLiteral("بیشترین موجودی"), 4}, {QStringLiteral("کمترین موجودی"), 7},
                                          {QStringLiteral("گرانترین"), 11},      {QStringLiteral("ارزانترین"), 12},
                                          {QStringLiteral("تاریخ انقضا"), 5},    {QStringLiteral("آخرین ویرایش"), 10}};
    return entries;
}

// The five newest stock inputs or outputs, transfers left out.
QWidget* lastMoves(bool input)
{
    QList<QWidget*> lines;
    bool white = true;
    for (const StockMove& move : InOut::newestMoves(input)) {
        const Product_i product = Product::getInstance(move.product_id);
        // A product without a unit is counted in pieces, so the quantity is not left without a
        // word after it.
        const QString unit = product.UNIT.isEmpty() ? QStringLiteral("عدد") : product.UNIT;
        // As the product's stock reads: whole units, and the sub-units a sub-unit move leaves over.
        const QString quantity = ProductHelper::getproductInventoryAsString(
            unit, product.UNIT_SUB, move.is_sub ? 0 : move.quantity, move.is_sub ? move.quantity : 0, product.ZARIB);
        const QString text = Test::bold(product.NAME)
                             + Test::small(QStringLiteral(" (") + Common::timeDifferent(move.written_at) + QStringLiteral(")"))
                             + QLatin1Char('\n') + Test::bold(quantity);
        auto* line = new QPushButton;
        line->setFlat(true);
        line->setCursor(Qt::PointingHandCursor);
        line->setStyleSheet(QStringLiteral("QPushButton{border:none;background:%1;text-align:right;}")
                                .arg(white ? MyColors::bg_white().name() : QStringLiteral("transparent")));
        auto* box = new QVBoxLayout(line);
        box->setContentsMargins(6, 4, 6, 4);
        auto* label = new MyText(text, {.height = 1.3, .size = 13});
        // The label covers the button, so it has to let the mouse through for the click to reach
        // the button below.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(label);
        // A push button takes its size from its own text and icon, not from a layout placed inside
        // it. The height is therefore set from the label, plus 8 for the two vertical margins of
        // 4.
        line->setMinimumHeight(label->sizeHint().height() + 8);
        white = !white;
        // The handler outlives the loop, so it keeps the plain identifier and not the reference to
        // the move.
        const qint64 moveId = move.id;
        QObject::connect(line, &QPushButton::clicked, line, [moveId] {
            // The view is looked up at the click, and where none is registered for stock moves the
            // click does nothing.
            if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(QStringLiteral("in_out")))
                Common::openActivity(view(moveId));
        });
        lines.append(line);
    }
    // With no moves a single notice stands in, so the panel still has something under its heading.
    if (lines.isEmpty())
        lines.append(new MyText(QStringLiteral("موردی یافت نشد."), {.align = Qt::AlignCenter, .size = 13}));
    return new MyExpandLayout(lines, input ? QStringLiteral("آخرین ورودیها") : QStringLiteral("آخرین خروجیها"),
                              {.head_color = input ? MyColors::sell_color() : MyColors::buy_color()});
}

// The newest stock moves, beside the list for admins.
QWidget* movesPanel()
{
    return ListPage::sidePanel({lastMoves(true), lastMoves(false)}, kSideWidth, QStringLiteral("productSidePanel"));
}

} // namespace

// The base is built first, while the members are still unset. The row builder given to it uses
// rows_ and so must not run before this constructor has set them. The model made for the base is a
// MemoryListModel, which is what the cast of model_ relies on.
ActivityListProduct::ActivityListProduct(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return buildRow(index); }, pageOptions(this), parent)
    , rights_(ProductListRights::current())
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
    , rows_(new RowsModel<Product_i>({.id = &Product_i::ID,
                                      .score = &ProductListLoader::score,
                                      .keep = [this](const Product_i& product) {
                                          // The shared filter and kind_ are read at each call, so
                                          // a change takes effect the next time the rows are
                                          // filtered, without handing over a new function.
                                          return ProductListLoader::keeps(product, ProductCategory::productListFilter(), kind_);
                                      }},
                                     this))
    , searchTimer_(new QTimer(this))
{
    setObjectName(kPageName);
    // Without single shot the timer would go on filtering every 200 ms after one keystroke.
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(searchDelayMs);
    connect(searchTimer_, &QTimer::timeout, this, &ActivityListProduct::filter);
    refresh();
    // What the run brings reaches the list through the watched tables.
    if (!denied())
        Sync::start(this);
}

// Static because it runs while the base is still being constructed: the page pointer may be
// captured for later but not read yet. That is why the rights are asked for here again instead of
// being taken from rights_.
ListPageOptions ActivityListProduct::pageOptions(ActivityListProduct* page)
{
    const bool allowed = ProductListRights::current().product != 0;
    const QColor white = MyColors::text_always_white();
    MyAppBarOptions bar{.className = kPageName, .hintText = QStringLiteral("جستجو در کالاها"), .title = QStringLiteral("لیست کالاها")};
    if (allowed) {
        bar.btns = {PickerParts::barButton(MyIcons::sort(white, 24), QStringLiteral("مرتب سازی"), QStringLiteral("productSort"),
                                           [page] { page->openSortPopup(); }),
                    PickerParts::barButton(MyIcons::filter(white), QStringLiteral("فیلتر"), QStringLiteral("productFilter"),
                                           [page] { page->openFilterPopup(); }),
                    PickerParts::barButton(MyIcons::more(white), QStringLiteral("بیشتر"), QStringLiteral("productMore"),
                                           [page] { page->openMorePopup(); })};
        // Starting a running timer begins its delay anew. Three letters typed 100 ms apart thus
        // filter once, 200 ms after the last of them, and not three times.
        bar.mChange = [page] { page->searchTimer_->start(); };
    }
    if (MyNavi::knownPages().sideMenu)
        bar.openMenu = [page] { page->openSideMenu(); };
    // Without the right to products the page gets just its bar: no add button, no watched tables
    // and no pull to sync.
    if (!allowed)
        return {.bar = bar};
    return {.bar = bar,
            .addText = QStringLiteral("کالای جدید"),
            .addKey = QStringLiteral("productNew"),
            .onAdd = [] { startCreateNewPoroduct({}); },
            // Tables whose changes alter a product's row, its stock or its groups.
            .watched = {Product::TABLE, SKU::TABLE, InOut::TABLE, QStringLiteral("inventory"), ProductCategory::TABLE},
            .pullToSync = true};
}

// Uses the same test as pageOptions, so the refused view and the reduced bar go together.
bool ActivityListProduct::denied() const
{
    return rights_.product == 0;
}

QWidget* ActivityListProduct::deniedView() const
{
    return ProductUi::refusedUnder(appBar());
}

void ActivityListProduct::openSideMenu()
{
    // Looked up again at the click, since the bar only knew that a side menu existed when it was
    // built.
    const auto& sideMenu = MyNavi::knownPages().sideMenu;
    if (!sideMenu)
        return;
    sideMenu(guarded([this] {
        // The theme or the account changed: the database opens again before anything reads it.
        AccountData::open();
        refresh();
    }));
}

void ActivityListProduct::startCreateNewPoroduct(std::function<void(qint64)> done)
{
    // The form tells its new identifier just after it has closed; the closing itself
    // comes first, so "none" waits one turn of the event loop for it.
    struct Outcome {
        // The first answer wins. When a product is saved as 57, the closing queues tell(0), the
        // form then calls tell(57), and the queued 0 finds told set and is dropped. When the form
        // is left without saving, the queued 0 is the first answer and done receives 0.
        bool told = false;
        std::function<void(qint64)> done;
        void tell(qint64 id)
        {
            if (told)
                return;
            told = true;
            if (done)
                done(id);
        }
    };
    // Shared, because the dialog's and the form's callbacks run after this function has returned
    // and both must see the same told flag.
    const auto outcome = std::make_shared<Outcome>(Outcome{.done = std::move(done)});
    const auto saved = [outcome](qint64 id) { outcome->tell(id); };
    const auto closed = [outcome] { QTimer::singleShot(0, [outcome] { outcome->tell(0); }); };
    const NaviPages& pages = MyNavi::knownPages();
    // Both openers are copied, as the dialog's buttons run later. One that is not registered makes
    // its button open nothing.
    const auto advanced = pages.addOrEditProductAdvanced;
    const auto simple = pages.addOrEditProduct;
    MyPopup::dialogAlert(
        QStringLiteral("انتخاب نوع کالا"),
        {.desc = QStringLiteral("در این قسمت نوع کالا را انتخاب کنید. برای کالای پیشرفته میتوانید ویژگی تعریف کنید. برای مثال "
                                "رنگ، سایز و ..."),
         .no = QStringLiteral("کالای ساده"),
         .no_work = [simple, saved, closed] {
             if (simple)
                 Common::openActivity(simple(0, false, saved), closed);
         },
         .yes = QStringLiteral("کالای پیشرفته"),
         .yes_work = [advanced, saved, closed] {
             if (advanced)
                 Common::openActivity(advanced(0, saved), closed);
         }});
}

int ActivityListProduct::getLastSort()
{
    return ProductListLoader::getLastSort();
}

// The code has to be stored before the refresh, because load reads it back through getLastSort
// instead of receiving it. The sort popup is closed here, so its callback doesn't have to.
void ActivityListProduct::setLastSort(int sort)
{
    ProductListLoader::setLastSort(sort);
    closeDialog();
    refresh();
}

void ActivityListProduct::load()
{
    // Kept as a member for buildItem, which adds the expiry line when sorting by code 5.
    sort_ = getLastSort();
    // A page that reloads while hidden, such as on a change in a watched table, puts no wait
    // dialog over what the user is looking at.
    if (isVisible())
        startWait(QStringLiteral("درحال پردازش ..."), {.canselable = false});
    // The first function runs on the worker, so it gets copies of the sort and the rights and
    // touches no member. The second one takes the result and may change the page.
    loadOnWorker([sort = sort_, rights = rights_] { return ProductListLoader::load(sort, rights); },
                 [this](QList<Product_i> products) {
                     endWait();
                     loaded_ = std::move(products);
                     showStore();
                 });
}

// Starts from the whole of loaded_, not from the rows on show. Going from store 3 to store 5, or
// back to 0, thus brings products back without reading the database again.
void ActivityListProduct::showStore()
{
    // The rows hold the search last applied; one typed since applies when its delay ends.
    rows_->setRows(ProductListLoader::inStore(loaded_, ProductCategory::productListFilter().store, rights_));
    draw();
}

void ActivityListProduct::filter()
{
    // Holds the search the rows were really filtered with. Items and the stored keyword use it
    // instead of the search box, which may already contain newer text still waiting for the timer.
    applied_ = searchText();
    // The group, tags and kind apply again too.
    rows_->setSearch(applied_);
    draw();
}

void ActivityListProduct::setKind(int kind)
{
    // Has to be set before filter runs, because the keep function of rows_ reads it from the
    // member.
    kind_ = kind;
    filter();
}

bool ActivityListProduct::isWide() const
{
    return width() > wideWidth;
}

// A narrow window shows the list even if the grid is chosen; the preference stays as it was, so
// the grid returns when the window is widened.
bool ActivityListProduct::showsGrid() const
{
    return isWide() && gridChosen();
}

// Whole division by 600, with two as the least: a width of 1000 gives 1 and is raised to 2, 1799
// gives 2 and 1800 gives 3.
int ActivityListProduct::gridColumns() const
{
    return std::max(2, width() / kCardWidth);
}

// This has its own threshold of 700, well below the one for the grid, so an admin can have the
// panel beside a plain list.
bool ActivityListProduct::wantsSidePanel() const
{
    return Access::isAdmin() && width() >= kSideMinWidth;
}

QWidget* ActivityListProduct::frame()
{
    // Remember the layout this drawing is made for; resizeEvent compares against them to decide
    // whether a new drawing is needed.
    lastWide_ = isWide();
    lastColumns_ = gridColumns();
    // The rows of the list follow the drawing: a product each, or a line of cards.
    const int count = int(rows_->shown().size());
    // In the grid the line count is rounded up: 7 products in 3 columns give (7 + 3 - 1) / 3 = 3
    // lines, the last with one product. The second argument stays the number of products. The
    // model is set before the base builds the frame.
    model_->reset(showsGrid() ? (count + gridColumns() - 1) / gridColumns() : count, count);
    return ListPage::frame();
}

// The count goes away when nothing is shown, but the filter chips and the kind choice do not
// depend on the result. A user whose filter matches nothing can still undo it from here.
QList<QWidget*> ActivityListProduct::header()
{
    QList<QWidget*> parts;
    countBar_ = rows_->shown().isEmpty() ? nullptr : buildCountBar();
    if (countBar_ != nullptr)
        parts.append(countBar_);
    filterBar_ = buildFilterBar();
    if (filterBar_ != nullptr)
        parts.append(filterBar_);
    parts.append(buildKindChoice());
    return parts;
}

QWidget* ActivityListProduct::buildCountBar()
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("productHeader"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 4, 12, 4);
    const QString count = QStringLiteral("تعداد کالاها: # نوع").replace(QLatin1Char('#'), Formater::formaterBold(double(rows_->shown().size())));
    row->addWidget(new MyText(count, {.height = 1.2, .size = 13}), 1);
    // The toggle would have no visible effect on a narrow window, where the list is used whatever
    // was chosen.
    if (isWide()) {
        auto* toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("productGridToggle"));
        toggle->setToolTip(QStringLiteral("تغییر حالت نمایش"));
        toggle->setAutoRaise(true);
        toggle->setIcon(gridChosen() ? MyIcons::table(MyColors::text_black()) : MyIcons::list(MyColors::text_black(), 24));
        connect(toggle, &QToolButton::clicked, this, [this] { toggleGrid(); });
        row->addWidget(toggle);
    }
    return line;
}

// The products stay the same, so drawing is enough and nothing is read again; frame sets the new
// line count.
void ActivityListProduct::toggleGrid()
{
    MyPreferences::setString(Login::userKey(kGridKey), gridChosen() ? QStringLiteral("0") : QStringLiteral("1"));
    draw();
}

QWidget* ActivityListProduct::buildFilterBar()
{
    ProductListFilter& shared = ProductCategory::productListFilter();
    // Tags that were never chosen and an emptied list of tags are treated alike.
    const QList<qint64> tags = shared.selected_tags.value_or(QList<qint64>{});
    if (shared.store == 0 && shared.group == 0 && shared.subGroup == 0 && tags.isEmpty())
        return nullptr;
    QList<QWidget*> parts{new MyText(QStringLiteral(" فیلترها: "), {.height = 0, .size = 12})};
    if (shared.store != 0) {
        // The store is applied before the rows get the products, so clearing it must go through
        // showStore; filter alone would keep the other stores' products out.
        auto* store = new MyTag(Store::getName(shared.store), {.onCloseIconPressed = guarded([this] {
                                                                  ProductCategory::productListFilter().store = 0;
                                                                  showStore();
                                                              }),
                                                              .isSelected = true});
        store->setObjectName(QStringLiteral("storeChip"));
        parts.append(store);
    }
    // Group and subgroup share one chip, so closing it clears both. The keep function reads them,
    // so filter is enough afterwards. No chip is added when no widget comes back.
    if (QWidget* group = ProductCategory::getGroupWidget(shared.group, shared.subGroup,
                                                         {.bg_color = MyColors::bg_white(),
                                                          .icon = MyIcons::close(),
                                                          .onIconClick = guarded([this] {
                                                              ProductCategory::productListFilter().group = 0;
                                                              ProductCategory::productListFilter().subGroup = 0;
                                                              filter();
                                                          })}))
        parts.append(group);
    if (QWidget* chips = ProductCategory::getTagsWidget(tags, {.showCloseIcon = true, .onCloseTag = guarded([this](qint64 tag) {
                                                                   auto& selected = ProductCategory::productListFilter().selected_tags;
                                                                   // Looked up again at the click and tested, as the
                                                                   // tags may have been unset since the chip was built.
                                                                   if (selected)
                                                                       selected->removeAll(tag);
                                                                   filter();
                                                               })}))
        parts.append(chips);
    QWidget* bar = MyWrap::row(parts, {.spacing = 6, .margin = 8});
    bar->setObjectName(QStringLiteral("productFilterBar"));
    MyColors::setBackground(bar, MyColors::bg_gray());
    return bar;
}

QWidget* ActivityListProduct::buildKindChoice()
{
    // Filled in by kindStrip through its last argument, which must happen before the name is set
    // below.
    MySegmented* choice = nullptr;
    QWidget* strip = PickerParts::kindStrip(kind_, [this](int value) { setKind(value); }, choice);
    choice->setObjectName(QStringLiteral("productKind"));
    return strip;
}

// The index means a product in the list but a line of cards in the grid. The grid branch relies on
// the same gridColumns() that frame used to count the lines, which is why resizeEvent draws again
// when the columns change.
QWidget* ActivityListProduct::buildRow(int index)
{
    const QList<Product_i>& shown = rows_->shown();
    if (!showsGrid())
        return index >= 0 && index < shown.size() ? buildItem(shown[index], false) : nullptr;
    const int columns = gridColumns();
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    for (int i = index * columns; i < (index + 1) * columns; ++i) {
        QWidget* card = i < shown.size() ? buildItem(shown[i], true) : new QWidget;
        card->setMinimumHeight(kCardHeight);
        row->addWidget(card, 1);
    }
    return line;
}

QWidget* ActivityListProduct::buildItem(const Product_i& product, bool card)
{
    QStringList lines;
    if (settingOn(kShowInventory)) {
        const QString stock = ProductListTexts::stockLine(product, rights_);
        if (!stock.isEmpty())
            lines << stock;
    }
    // The buy price needs both the display setting and the right for this very product; the
    // setting alone can't reveal it.
    lines << ProductListTexts::priceLines(product, {.buy = settingOn(kShowBuy) && rights_.showsBuyPrice(product),
                                                    .sell = settingOn(kShowSell),
                                                    .sell2 = settingOn(kShowSell2)});
    // The expiry text appears just while sorting by it, so the user can see what the order rests
    // on.
    if (sort_ == 5 && !product.EXPIRE_TEXT.isEmpty())
        lines << product.EXPIRE_TEXT;
    // The handlers hold their own copy of the product, since the rows they came from can be
    // replaced while the item is still on screen.
    ProductListItemOptions options{.card = card,
                                   .showCategory = settingOn(kShowCategory),
                                   .search = applied_,
                                   .lines = lines,
                                   .onTap = guarded([this, product] { open(product); })};
    if (MyNavi::knownPages().recordMenus.contains(Product::TABLE))
        options.onMenu = guarded([this, product] { openMenu(product); });
    return new ProductListItem(product, options);
}

void ActivityListProduct::open(const Product_i& product)
{
    const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(Product::TABLE);
    if (!view)
        return;
    Common::openActivity(view(product.ID));
    // The search is recorded as a keyword when a product is opened from its results, not while
    // typing. With no product view registered the method has already returned and nothing is
    // recorded.
    SearchTable::addKeyWord(kPageName, applied_);
}

void ActivityListProduct::openMenu(const Product_i& product)
{
    if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(Product::TABLE))
        menu(product.ID, {});
}

void ActivityListProduct::openSortPopup()
{
    sortDialog(sortEntries(), getLastSort(), guarded([this](int code) { setLastSort(code); }));
}

void ActivityListProduct::openFilterPopup()
{
    // With one store or none there is nothing to choose between, so the popup is skipped and the
    // category picker opens at once.
    if (Store::getCount() <= 1) {
        openFilterCategory();
        return;
    }
    const QColor black = MyColors::text_black();
    MyPopup::listAlert({{.title = QStringLiteral("گروه کالایی"),
                         .icon = MyIcons::filter(black),
                         .onTap = guarded([this] {
                             // The popup goes first, as closeDialog removes the top page and would
                             // otherwise close the picker.
                             closeDialog();
                             openFilterCategory();
                         })},
                        {.title = QStringLiteral("انبار"),
                         .icon = MyIcons::store(black, 24),
                         .onTap = guarded([this] {
                             closeDialog();
                             // The filter is kept for the run even when the tab is gone.
                             Store::selectPopup([shown = guarded([this] { showStore(); })](qint64 store) {
                                 ProductCategory::productListFilter().store = store;
                                 shown();
                             });
                         })}},
                       {.title = QStringLiteral("فیلتر براساس"), .title_icon = MyIcons::filter(MyColors::text_always_white())});
}

void ActivityListProduct::openFilterCategory()
{
    const auto& page = MyNavi::knownPages().selectProductCategory;
    if (!page)
        return;
    const ProductListFilter& shared = ProductCategory::productListFilter();
    // The picker starts without the chosen tags; its answer replaces all three, kept for
    // the run even when the tab is gone.
    Common::openActivity(page(
        [shown = guarded([this] { filter(); })](qint64 group, qint64 subGroup, const QList<qint64>& tags) {
            ProductListFilter& filter = ProductCategory::productListFilter();
            filter.group = group;
            filter.subGroup = subGroup;
            filter.selected_tags = tags;
            shown();
        },
        shared.group, shared.subGroup, true, {}));
}

// The rows for stores and the archive appear when their pages are registered, the display settings
// in any case. The first two capture just a copy of the opener and need no page; the last one
// works on the page and is guarded.
void ActivityListProduct::openMorePopup()
{
    const QColor black = MyColors::text_black();
    const NaviPages& pages = MyNavi::knownPages();
    QList<BottomSheetStruct> rows;
    if (const auto& stores = pages.storeList)
        rows.append({.title = QStringLiteral("انبارها"), .icon = MyIcons::store(black, 24), .onTap = [stores] {
                         closeDialog();
                         Common::openActivity(stores());
                     }});
    if (const auto& archive = pages.archiveProduct)
        rows.append({.title = QStringLiteral("آرشیو کالا"), .icon = MyIcons::box(black), .onTap = [archive] {
                         closeDialog();
                         Common::openActivity(archive());
                     }});
    rows.append({.title = QStringLiteral("تنظیمات نمایش"), .icon = MyIcons::settings(black), .onTap = guarded([this] {
                     closeDialog();
                     viewSettingPopup();
                 })});
    MyPopup::listAlert(rows, {.title = QStringLiteral("بیشتر"), .title_icon = MyIcons::more(MyColors::text_always_white())});
}

// Each box writes its preference the moment it is switched. The button stores nothing more; it
// refreshes the page so that the items are built with the new settings.
void ActivityListProduct::viewSettingPopup()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, QString>> checks{{QStringLiteral("نمایش گروه کالا"), kShowCategory},
                                                    {QStringLiteral("نمایش موجودی"), kShowInventory},
                                                    {QStringLiteral("نمایش قیمت خرید"), kShowBuy},
                                                    {QStringLiteral("نمایش قیمت فروش"), kShowSell},
                                                    {QStringLiteral("نمایش قیمت فروش دوم"), kShowSell2}};
    for (const auto& [title, suffix] : checks) {
        // The binding refers to an entry of the local list, which is gone when the box is
        // switched, so the handler takes its own copy of the suffix.
        auto* check = new MyCheckBox(settingOn(suffix), [suffix = suffix](bool on) {
            MyPreferences::getPrefrences().setBool(Login::userKey(suffix), on);
        }, {.title = title});
        check->setObjectName(suffix);
        column->addWidget(check);
    }
    MyPopup::dialogAlert(QStringLiteral("تنظیمات نمایش"), {.extraWidget = box,
                                                         .title_icon = MyIcons::settings(MyColors::text_always_white()),
                                                         .yes = QStringLiteral("اعمال تغییرات"),
                                                         .yes_work = guarded([this] { refresh(); })});
}

QWidget* ActivityListProduct::side()
{
    // Null also records that this drawing has no panel, which resizeEvent compares with
    // wantsSidePanel. The panel is built anew, and its moves read again, with each call.
    side_ = wantsSidePanel() ? movesPanel() : nullptr;
    return side_;
}

void ActivityListProduct::resizeEvent(QResizeEvent* event)
{
    ListPage::resizeEvent(event);
    // The refused view does not depend on the width, and before the first list exists there is
    // nothing to lay out again.
    if (denied() || list() == nullptr)
        return;
    // Drawing at each pixel of a drag would be wasteful, so it happens when a limit is crossed. In
    // the grid, going from 1790 to 1800 makes 2 columns 3 and draws; 1250 to 1300 stays at 2 and
    // does not. A changed column count is ignored while the list is shown, and for admins crossing
    // 700 adds or removes the panel.
    if (isWide() != lastWide_ || (showsGrid() && gridColumns() != lastColumns_) || (side_ != nullptr) != wantsSidePanel())
        draw();
}
