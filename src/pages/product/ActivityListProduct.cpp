#include "pages/product/ActivityListProduct.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "core/Common.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/AccountData.h"
#include "data/DBWorker.h"
#include "data/DataEvents.h"
#include "data/Formater.h"
#include "data/product/InOut.h"
#include "data/product/Store.h"
#include "data/sync/Sync.h"
#include "data/utils/SearchTable.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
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
#include "kit/list/MyList.h"
#include "pages/pickers/PickerParts.h"
#include "pages/product/ActivityArchiveProduct.h"
#include "pages/product/ProductListItem.h"
#include "pages/product/ProductListTexts.h"
#include "kit/list/PullToSync.h"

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

bool settingOn(const QString& suffix)
{
    return MyPreferences::getPrefrences().getBool(Login::userKey(suffix)).value_or(true);
}

bool gridChosen()
{
    return MyPreferences::getString(Login::userKey(kGridKey), {.def_value = QStringLiteral("1")}) == u"1";
}

void closeDialog()
{
    if (MyNavi* navi = MyNavi::navi())
        navi->pop();
}

struct SortEntry {
    QString title;
    int code;
};

const QList<SortEntry>& sortEntries()
{
    static const QList<SortEntry> entries{{QStringLiteral("جدیدترین کالا"), 1},  {QStringLiteral("قدیمیترین کالا"), 2},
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
        const QString unit = product.UNIT.isEmpty() ? QStringLiteral("عدد") : product.UNIT;
        const QString text = Test::bold(product.NAME)
                             + Test::small(QStringLiteral(" (") + Common::timeDifferent(move.written_at) + QStringLiteral(")"))
                             + QLatin1Char('\n') + Formater::formaterBold(move.quantity) + QLatin1Char(' ') + Test::small(unit);
        auto* line = new QPushButton;
        line->setFlat(true);
        line->setCursor(Qt::PointingHandCursor);
        line->setStyleSheet(QStringLiteral("QPushButton{border:none;background:%1;text-align:right;}")
                                .arg(white ? MyColors::bg_white().name() : QStringLiteral("transparent")));
        auto* box = new QVBoxLayout(line);
        box->setContentsMargins(6, 4, 6, 4);
        auto* label = new MyText(text, {.height = 1.3, .size = 13});
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(label);
        line->setMinimumHeight(label->sizeHint().height() + 8);
        white = !white;
        const qint64 moveId = move.id;
        QObject::connect(line, &QPushButton::clicked, line, [moveId] {
            if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(QStringLiteral("in_out")))
                Common::openActivity(view(moveId));
        });
        lines.append(line);
    }
    if (lines.isEmpty())
        lines.append(new MyText(QStringLiteral("موردی یافت نشد."), {.align = Qt::AlignCenter, .size = 13}));
    return new MyExpandLayout(lines, input ? QStringLiteral("آخرین ورودیها") : QStringLiteral("آخرین خروجیها"),
                              {.head_color = input ? MyColors::sell_color() : MyColors::buy_color()});
}

} // namespace

ActivityListProduct::ActivityListProduct(std::function<void()> refresh, QWidget* parent)
    : Activity(parent)
    , refresh_(std::move(refresh))
    , rights_(ProductListRights::current())
{
    setObjectName(kPageName);
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_light());
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(searchDelayMs);
    connect(searchTimer_, &QTimer::timeout, this, &ActivityListProduct::filter);
    reloadTimer_ = new QTimer(this);
    reloadTimer_->setSingleShot(true);
    reloadTimer_->setInterval(0);
    connect(reloadTimer_, &QTimer::timeout, this, &ActivityListProduct::loadData);
    build();
    if (rights_.product == 0)
        return;
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table) {
        if (table == Product::TABLE || table == u"sku" || table == u"in_out" || table == u"inventory"
            || table == u"product_category")
            scheduleReload();
    });
    loadData();
    const QPointer<ActivityListProduct> self(this);
    Sync::start(this, [self](bool newData) {
        if (newData && self != nullptr)
            self->scheduleReload();
    });
}

ActivityListProduct::~ActivityListProduct()
{
    // A tab left while it loads takes its wait overlay with it.
    if (waiting_)
        Common::dismissWait();
}

void ActivityListProduct::build()
{
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const QColor white = MyColors::text_always_white();
    QList<QAbstractButton*> buttons{
        PickerParts::barButton(MyIcons::sort(white, 24), QStringLiteral("مرتب سازی"), QStringLiteral("productSort"),
                               [this] { openSortPopup(); }),
        PickerParts::barButton(MyIcons::filter(white), QStringLiteral("فیلتر"), QStringLiteral("productFilter"),
                               [this] { openFilterPopup(); }),
        PickerParts::barButton(MyIcons::more(white), QStringLiteral("بیشتر"), QStringLiteral("productMore"),
                               [this] { openMorePopup(); })};
    MyAppBarOptions bar{.btns = rights_.product == 0 ? QList<QAbstractButton*>{} : buttons,
                        .className = kPageName,
                        .edtControl = rights_.product == 0 ? nullptr : &search_,
                        .hintText = QStringLiteral("جستجو در کالاها"),
                        .mChange = [this] { searchTimer_->start(); },
                        .title = QStringLiteral("لیست کالاها")};
    if (const auto& sideMenu = MyNavi::knownPages().sideMenu) {
        const QPointer<ActivityListProduct> self(this);
        bar.openMenu = [sideMenu, self] {
            sideMenu([self] {
                // The theme or the account changed: the database opens again before anything reads it.
                AccountData::open();
                if (self != nullptr)
                    self->loadData();
            });
        };
    }
    if (rights_.product == 0) {
        qDeleteAll(buttons);
        bar_ = new MyAppBar(bar);
        column_->addWidget(bar_);
        column_->addWidget(Common::noPermissionUi(), 1);
        return;
    }
    bar_ = new MyAppBar(bar);
    column_->addWidget(bar_);

    bodyRow_ = new QHBoxLayout;
    bodyRow_->setContentsMargins(0, 0, 0, 0);
    bodyRow_->setSpacing(0);
    body_ = PickerParts::listOrEmpty(this, [this](int index) { return buildRow(index); }, model_, view_);
    pull_ = new PullToSync(view_, [this] { loadData(); });
    bodyRow_->addWidget(body_, 1);
    column_->addLayout(bodyRow_, 1);

    new_ = new MyBtn([] { startCreateNewPoroduct({}); }, QStringLiteral("کالای جدید"),
                     {.icon = MyIcons::add(MyColors::text_always_white()), .key = QStringLiteral("productNew"), .type = 3}, this);
    new_->setToolTip(QStringLiteral("کالای جدید"));
    // The page reloads from the change events once the product is written.
    redraw();
}

void ActivityListProduct::startCreateNewPoroduct(std::function<void(qint64)> done)
{
    // The form tells its new identifier just after it has closed; the closing itself
    // comes first, so "none" waits one turn of the event loop for it.
    struct Outcome {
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
    const auto outcome = std::make_shared<Outcome>(Outcome{.done = std::move(done)});
    const auto saved = [outcome](qint64 id) { outcome->tell(id); };
    const auto closed = [outcome] { QTimer::singleShot(0, [outcome] { outcome->tell(0); }); };
    const NaviPages& pages = MyNavi::knownPages();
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

void ActivityListProduct::setLastSort(int sort)
{
    ProductListLoader::setLastSort(sort);
    closeDialog();
    loadData();
}

void ActivityListProduct::scheduleReload()
{
    reloadTimer_->start();
}

void ActivityListProduct::onResume()
{
    scheduleReload();
}

void ActivityListProduct::loadData()
{
    if (rights_.product == 0)
        return;
    sort_ = getLastSort();
    loading_ = true;
    const int generation = ++generation_;
    if (isVisible() && !waiting_) {
        waiting_ = true;
        Common::wait(this, QStringLiteral("درحال پردازش ..."), {.canselable = false});
    }
    DBWorker::run<QList<Product_i>>([sort = sort_, rights = rights_] { return ProductListLoader::load(sort, rights); }, {})
        .then(this, [this, generation](const QList<Product_i>& products) {
            if (generation != generation_)
                return;
            loading_ = false;
            if (waiting_) {
                waiting_ = false;
                Common::dismissWait();
            }
            loaded_ = products;
            filter();
        });
}

void ActivityListProduct::filter()
{
    if (rights_.product == 0)
        return;
    applied_ = search_;
    shown_ = ProductListLoader::filter(loaded_, applied_, ProductCategory::productListFilter(), kind_, rights_);
    redraw();
}

void ActivityListProduct::setKind(int kind)
{
    kind_ = kind;
    filter();
}

bool ActivityListProduct::isWide() const
{
    return width() > wideWidth;
}

bool ActivityListProduct::showsGrid() const
{
    return isWide() && gridChosen();
}

int ActivityListProduct::gridColumns() const
{
    return std::max(2, width() / kCardWidth);
}

void ActivityListProduct::redraw()
{
    if (body_ == nullptr)
        return;
    lastWide_ = isWide();
    lastColumns_ = gridColumns();
    buildChrome();
    const int count = int(shown_.size());
    const int rows = showsGrid() ? (count + gridColumns() - 1) / gridColumns() : count;
    model_->reset(rows);
    body_->setCurrentIndex(count == 0 ? 1 : 0);
    rebuildSidePanel();
    PickerParts::placeAtBottom(new_);
    new_->raise();
}

void ActivityListProduct::buildChrome()
{
    if (chrome_ != nullptr) {
        chrome_->hide();
        chrome_->deleteLater();
    }
    chrome_ = new QWidget;
    auto* layout = new QVBoxLayout(chrome_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = shown_.isEmpty() ? nullptr : buildHeader();
    if (header_ != nullptr)
        layout->addWidget(header_);
    filterBar_ = buildFilterBar();
    if (filterBar_ != nullptr)
        layout->addWidget(filterBar_);
    layout->addWidget(buildKindChoice());
    column_->insertWidget(1, chrome_);
}

QWidget* ActivityListProduct::buildHeader()
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("productHeader"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 4, 12, 4);
    const QString count = QStringLiteral("تعداد کالاها: # نوع").replace(QLatin1Char('#'), Formater::formaterBold(double(shown_.size())));
    row->addWidget(new MyText(count, {.height = 1.2, .size = 13}), 1);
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

void ActivityListProduct::toggleGrid()
{
    MyPreferences::setString(Login::userKey(kGridKey), gridChosen() ? QStringLiteral("0") : QStringLiteral("1"));
    redraw();
}

QWidget* ActivityListProduct::buildFilterBar()
{
    ProductListFilter& shared = ProductCategory::productListFilter();
    const QList<qint64> tags = shared.selected_tags.value_or(QList<qint64>{});
    if (shared.store == 0 && shared.group == 0 && shared.subGroup == 0 && tags.isEmpty())
        return nullptr;
    QList<QWidget*> parts{new MyText(QStringLiteral(" فیلترها: "), {.height = 0, .size = 12})};
    if (shared.store != 0) {
        auto* store = new MyTag(Store::getName(shared.store), {.onCloseIconPressed = [this] {
                                                                  ProductCategory::productListFilter().store = 0;
                                                                  filter();
                                                              },
                                                              .isSelected = true});
        store->setObjectName(QStringLiteral("storeChip"));
        parts.append(store);
    }
    if (QWidget* group = ProductCategory::getGroupWidget(shared.group, shared.subGroup,
                                                         {.bg_color = MyColors::bg_white(),
                                                          .icon = MyIcons::close(),
                                                          .onIconClick = [this] {
                                                              ProductCategory::productListFilter().group = 0;
                                                              ProductCategory::productListFilter().subGroup = 0;
                                                              filter();
                                                          }}))
        parts.append(group);
    if (QWidget* chips = ProductCategory::getTagsWidget(tags, {.showCloseIcon = true, .onCloseTag = [this](qint64 tag) {
                                                                   auto& selected = ProductCategory::productListFilter().selected_tags;
                                                                   if (selected)
                                                                       selected->removeAll(tag);
                                                                   filter();
                                                               }}))
        parts.append(chips);
    QWidget* bar = MyWrap::row(parts, {.spacing = 6, .margin = 8});
    bar->setObjectName(QStringLiteral("productFilterBar"));
    MyColors::setBackground(bar, MyColors::bg_gray());
    return bar;
}

QWidget* ActivityListProduct::buildKindChoice()
{
    MySegmented* choice = nullptr;
    QWidget* strip = PickerParts::kindStrip(kind_, [this](int value) { setKind(value); }, choice);
    choice->setObjectName(QStringLiteral("productKind"));
    return strip;
}

QWidget* ActivityListProduct::buildRow(int index)
{
    if (!showsGrid())
        return index >= 0 && index < shown_.size() ? buildItem(shown_[index], false) : nullptr;
    const int columns = gridColumns();
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    for (int i = index * columns; i < (index + 1) * columns; ++i) {
        QWidget* card = i < shown_.size() ? buildItem(shown_[i], true) : new QWidget;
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
    lines << ProductListTexts::priceLines(product, {.buy = settingOn(kShowBuy) && rights_.showsBuyPrice(product),
                                                    .sell = settingOn(kShowSell),
                                                    .sell2 = settingOn(kShowSell2)});
    if (sort_ == 5 && !product.EXPIRE_TEXT.isEmpty())
        lines << product.EXPIRE_TEXT;
    ProductListItemOptions options{.card = card,
                                   .showCategory = settingOn(kShowCategory),
                                   .search = applied_,
                                   .lines = lines,
                                   .onTap = [this, product] { open(product); }};
    if (MyNavi::knownPages().productMenu)
        options.onMenu = [this, product] { openMenu(product); };
    return new ProductListItem(product, options);
}

void ActivityListProduct::open(const Product_i& product)
{
    const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(Product::TABLE);
    if (!view)
        return;
    const QPointer<ActivityListProduct> self(this);
    Common::openActivity(view(product.ID), [self] {
        if (self != nullptr)
            self->scheduleReload();
    });
    SearchTable::addKeyWord(kPageName, applied_);
}

void ActivityListProduct::openMenu(const Product_i& product)
{
    const auto& menu = MyNavi::knownPages().productMenu;
    if (!menu)
        return;
    const QPointer<ActivityListProduct> self(this);
    menu(this, product.ID,
         [self] {
             if (self == nullptr)
                 return;
             if (self->refresh_)
                 self->refresh_();
             self->loadData();
         },
         [self] {
             if (self != nullptr)
                 self->loadData();
         });
}

void ActivityListProduct::openSortPopup()
{
    const int current = getLastSort();
    QList<BottomSheetStruct> rows;
    for (const SortEntry& entry : sortEntries())
        rows.append({.title = entry.title,
                     .icon = MyIcons::sort(MyColors::text_black(), 24),
                     .onTap = [this, code = entry.code] { setLastSort(code); },
                     .highlight = entry.code == current});
    MyPopup::listAlert(rows, {.title = QStringLiteral("مرتب سازی براساس: "), .title_icon = MyIcons::sort(MyColors::text_always_white(), 24)});
}

void ActivityListProduct::openFilterPopup()
{
    if (Store::getCount() <= 1) {
        openFilterCategory();
        return;
    }
    const QColor black = MyColors::text_black();
    MyPopup::listAlert({{.title = QStringLiteral("گروه کالایی"),
                         .icon = MyIcons::filter(black),
                         .onTap = [this] {
                             closeDialog();
                             openFilterCategory();
                         }},
                        {.title = QStringLiteral("انبار"),
                         .icon = MyIcons::store(black, 24),
                         .onTap = [this] {
                             closeDialog();
                             const QPointer<ActivityListProduct> self(this);
                             Store::selectPopup([self](qint64 store) {
                                 ProductCategory::productListFilter().store = store;
                                 if (self != nullptr)
                                     self->filter();
                             });
                         }}},
                       {.title = QStringLiteral("فیلتر براساس"), .title_icon = MyIcons::filter(MyColors::text_always_white())});
}

void ActivityListProduct::openFilterCategory()
{
    const auto& page = MyNavi::knownPages().selectProductCategory;
    if (!page)
        return;
    const QPointer<ActivityListProduct> self(this);
    const ProductListFilter& shared = ProductCategory::productListFilter();
    // The picker starts without the chosen tags; its answer replaces all three.
    Common::openActivity(page(
        [self](qint64 group, qint64 subGroup, const QList<qint64>& tags) {
            ProductListFilter& filter = ProductCategory::productListFilter();
            filter.group = group;
            filter.subGroup = subGroup;
            filter.selected_tags = tags;
            if (self != nullptr)
                self->filter();
        },
        shared.group, shared.subGroup, true, {}));
}

void ActivityListProduct::openMorePopup()
{
    const QColor black = MyColors::text_black();
    QList<BottomSheetStruct> rows;
    if (const auto& stores = MyNavi::knownPages().storeList)
        rows.append({.title = QStringLiteral("انبارها"), .icon = MyIcons::store(black, 24), .onTap = [stores] {
                         closeDialog();
                         Common::openActivity(stores());
                     }});
    rows.append({.title = QStringLiteral("آرشیو کالا"), .icon = MyIcons::box(black), .onTap = [] {
                     closeDialog();
                     Common::openActivity(new ActivityArchiveProduct);
                 }});
    rows.append({.title = QStringLiteral("تنظیمات نمایش"), .icon = MyIcons::settings(black), .onTap = [this] {
                     closeDialog();
                     viewSettingPopup();
                 }});
    MyPopup::listAlert(rows, {.title = QStringLiteral("بیشتر"), .title_icon = MyIcons::more(MyColors::text_always_white())});
}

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
        auto* check = new MyCheckBox(settingOn(suffix), [suffix](bool on) {
            MyPreferences::getPrefrences().setBool(Login::userKey(suffix), on);
        }, {.title = title});
        check->setObjectName(suffix);
        column->addWidget(check);
    }
    const QPointer<ActivityListProduct> self(this);
    MyPopup::dialogAlert(QStringLiteral("تنظیمات نمایش"), {.extraWidget = box,
                                                         .title_icon = MyIcons::settings(MyColors::text_always_white()),
                                                         .yes = QStringLiteral("اعمال تغییرات"),
                                                         .yes_work = [self] {
                                                             if (self != nullptr)
                                                                 self->loadData();
                                                         }});
}

void ActivityListProduct::rebuildSidePanel()
{
    if (side_ != nullptr) {
        side_->hide();
        side_->deleteLater();
        side_ = nullptr;
    }
    if (!Access::isAdmin() || width() < kSideMinWidth)
        return;
    side_ = lastInOut();
    bodyRow_->addWidget(side_);
}

QWidget* ActivityListProduct::lastInOut()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("productSidePanel"));
    panel->setFixedWidth(kSideWidth + 2);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* rule = new QWidget;
    rule->setFixedWidth(2);
    MyColors::setBackground(rule, MyColors::bg_gray());
    row->addWidget(rule);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(lastMoves(true));
    column->addWidget(lastMoves(false));
    column->addStretch();
    row->addLayout(column, 1);
    return panel;
}

void ActivityListProduct::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    if (body_ == nullptr)
        return;
    if (isWide() != lastWide_ || (showsGrid() && gridColumns() != lastColumns_)
        || (side_ == nullptr) != (!Access::isAdmin() || width() < kSideMinWidth))
        redraw();
    else
        PickerParts::placeAtBottom(new_);
}
