/*
 * Builds the dashboard's quick entry tiles and its block of lists and modules, as widgets without
 * a parent for the page to place. Tables of options pair the look of a tile with an action made
 * from a role of MyNavi::knownPages(). An empty role gives an empty action, and available() drops
 * such entries before anything is laid out, so the roles have to be filled before the tiles are
 * built. The builders choose their layout from the width they are given, and getList() and
 * besideWidth() have to read the same thresholds alike.
 */
#include "pages/dashboard/DashboardEntries.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/login/Login.h"
#include "data/DBHelper.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyColors.h"
#include "kit/MyGrid.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/dashboard/EntryTile.h"

namespace {

// Sides as shown on screen. disc() works at twice these, so the list disc is drawn 64 wide with a
// 36 wide icon, and the module disc 80 wide with a 60 wide picture.
constexpr int kListDisc = 32;
constexpr int kListIconSide = 18;
constexpr int kModuleDisc = 40;
constexpr int kModulePicture = 30;
// Material's teal, grey 700 and deep purple.
const QColor kTeal(0x009688);
const QColor kGrey700(0x616161);
const QColor kDeepPurple(0x673AB7);

// A reference, so each call sees the roles as they are now; what opens() makes from one keeps its
// own copy.
NaviPages& roles()
{
    return MyNavi::knownPages();
}

// What a role opens, as an action; none while the role is empty.
template <typename Make, typename... Args>
std::function<void()> opens(const Make& make, Args... args)
{
    // The test runs while the tile is built, and the empty function returned here is what
    // available() and addRow() look for.
    if (!make)
        return {};
    // The role and its arguments are captured by value, since the action outlives this call. The
    // page itself is made only at the tap, a new one each time.
    return [make, args...] { Common::openActivity(make(args...)); };
}

// A new sale or buy: the unsaved lines left by invoices no editor shows go first.
std::function<void()> newInvoice(qint64 buyer, qint64 seller)
{
    // Wrapped rather than returned, so that an empty role still gives an empty action and no
    // drafts are removed for a page that cannot open.
    const std::function<void()> open = opens(roles().addOrEditBuySell, BuySellPageArgs{.buyer_id = buyer, .seller_id = seller});
    if (!open)
        return {};
    return [open] {
        DBHelper::removeDrafts();
        open();
    };
}

std::function<void()> payRecive(qint64 payer, qint64 receiver)
{
    // Unlike newInvoice(), this leaves the drafts alone and opens the page straight away.
    return opens(roles().addOrEditPayRecive, PayRecivePageArgs{.payer_id = payer, .receiver_id = receiver});
}

std::function<void()> cheque(qint64 payer, qint64 receiver)
{
    return opens(roles().addOrEditCheque, ChequePageArgs{.payer_id = payer, .receiver_id = receiver});
}

std::function<void()> productBack(qint64 buyer, qint64 seller)
{
    // The third argument is written as qint64 because opens() deduces and stores the types it is
    // given; a bare 0 would be kept as an int.
    return opens(roles().addOrEditProductBack, buyer, seller, qint64(0));
}

QColor white()
{
    return MyColors::text_always_white();
}

// The sales to sum up are picked after a word of what comes next.
std::function<void()> tajmiSells()
{
    // Both roles are copied here, because the action runs long after this function has returned,
    // in nested callbacks that each need their own copy.
    const auto select = roles().select;
    const auto tajmi = roles().tajmiSells;
    // The picker is of no use without the page that takes its result, so one empty role is enough
    // to leave the row out.
    if (!select || !tajmi)
        return {};
    // The steps are chained by callbacks: the dialog's yes opens the picker for several sales, and
    // the picker's onPicked opens the summing page with the chosen ids. Declining the dialog opens
    // nothing.
    return [select, tajmi] {
        MyPopup::dialogAlert(QStringLiteral("انتخاب فروش"),
                             {.desc = QStringLiteral("از منوی بعد فروشهای مورد نظر را انتخاب کنید."),
                              .yes = QStringLiteral("باشه"),
                              .yes_work = [select, tajmi] {
                                  Common::openActivity(select({.kind = QStringLiteral("sells"),
                                                               .is_multi_select = true,
                                                               .onPicked = [tajmi](const QList<qint64>& ids) {
                                                                   Common::openActivity(tajmi(ids));
                                                               }}));
                              }});
    };
}

// A menu row closes its menu, then does its work; none while there is no work.
void addRow(QList<BottomSheetStruct>& rows, const QString& title, const QIcon& icon, const std::function<void()>& work)
{
    // Leaving the row out here keeps dead rows from showing, and lets a caller tell from an empty
    // list that the whole menu has nothing to offer.
    if (!work)
        return;
    // The row holds a copy of its work. The menu is popped before the work runs, because the work
    // opens a page or dialog of its own and a later pop could close that instead. Without a
    // navigator the pop is skipped and the work still runs.
    rows << BottomSheetStruct{.title = title, .icon = icon, .onTap = [work] {
                                  if (MyNavi* navi = MyNavi::navi())
                                      navi->pop();
                                  work();
                              }};
}

// The menu is gone when a tool's page closes.
std::function<void()> toolsMenu()
{
    // The rows are made once, with the tile, and shown again at each tap. This differs from
    // showOtherLists(), which makes its rows anew at each opening.
    QList<BottomSheetStruct> rows;
    addRow(rows, QStringLiteral("تبدیل رقم به متن"), MyIcons::published_with_changes(white()), opens(roles().digitToWord));
    addRow(rows, QStringLiteral("تغییر گروهی قیمت کالاها"), MyIcons::currency_exchange(white()), opens(roles().changeProductPrice));
    addRow(rows, QStringLiteral("تجمیع کالاهای چند فاکتور"), MyIcons::compress(white()), tajmiSells());
    addRow(rows, QStringLiteral("آمار دیتابیس"), MyIcons::table_rows(white()), opens(roles().dbTablesInfo));
    // With no tool to offer, the empty action makes available() drop the tools tile itself.
    if (rows.isEmpty())
        return {};
    return [rows] {
        MyPopup::listAlert(rows, {.title = QStringLiteral("ابزارها"), .title_icon = MyIcons::tool_case(white())});
    };
}

// Declared ahead because the calls form a circle: showOtherLists() makes its rows through
// otherListRows(), which uses keepingMenu(), which names showOtherLists() again.
void showOtherLists();

// A list opened from the other lists brings the menu back when it closes, as if the
// menu had stayed under it.
std::function<void()> keepingMenu(const std::function<QWidget*()>& make)
{
    if (!make)
        return {};
    // The menu's own row has already popped it by the time this runs, so it has to be shown anew
    // through the second argument.
    return [make] { Common::openActivity(make(), showOtherLists); };
}

QList<BottomSheetStruct> otherListRows()
{
    // Called at two moments: by listTiles() to decide whether the menu gets a tile, and by
    // showOtherLists() for the rows to show.
    QList<BottomSheetStruct> rows;
    addRow(rows, QStringLiteral("خدمات"), MyIcons::tool_case(white()), keepingMenu(roles().listService));
    addRow(rows, QStringLiteral("هزینههای فاکتور"), MyIcons::attach_money(white()), keepingMenu(roles().listInvoiceCost));
    return rows;
}

void showOtherLists()
{
    // The rows are read afresh, so they may differ from those that gave the tile its place; with
    // none left, no empty menu opens.
    const QList<BottomSheetStruct> rows = otherListRows();
    if (!rows.isEmpty())
        MyPopup::listAlert(rows, {.title = QStringLiteral("سایر لیستها"), .title_icon = MyIcons::list(white(), 24)});
}

QList<MyGridOptions> quickTiles()
{
    // The order here is the order in the grid. The two ids alone set a sale apart from a buy:
    // newInvoice(0, -1) against newInvoice(-1, 0). Receipts and payments, the cheques and the two
    // kinds of returns are paired the same way, so swapping the ids turns an entry into its
    // opposite.
    return {
        {.title = QStringLiteral("فروش \u200Cجدید"), .subtitle = QStringLiteral("فروش داشتید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("sell"), .shortcut = QStringLiteral("F3"), .edgeColor = MyColors::sell_color(),
         .onTap = newInvoice(0, -1)},
        {.title = QStringLiteral("خرید جدید"), .subtitle = QStringLiteral("خرید کردید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("buy"), .shortcut = QStringLiteral("F4"), .edgeColor = MyColors::buy_color(),
         .onTap = newInvoice(-1, 0)},
        {.title = QStringLiteral("دریافت جدید"), .subtitle = QStringLiteral("دریافتی داشتید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("recive"), .shortcut = QStringLiteral("F5"), .edgeColor = MyColors::recive_color(),
         .onTap = payRecive(0, -1)},
        {.title = QStringLiteral("پرداخت جدید"), .subtitle = QStringLiteral("پرداخت کردید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("pay"), .shortcut = QStringLiteral("F6"), .edgeColor = MyColors::pay_color(),
         .onTap = payRecive(-1, 0)},
        {.title = QStringLiteral("چک دریافتی"), .subtitle = QStringLiteral("چک دریافت کردید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("cheqeu_recive"), .edgeColor = MyColors::recive_color(), .onTap = cheque(0, -1)},
        {.title = QStringLiteral("چک پرداختی"), .subtitle = QStringLiteral("چک پرداخت کردید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("cheqeu_pay"), .edgeColor = MyColors::pay_color(), .onTap = cheque(-1, 0)},
        {.title = QStringLiteral("برگشت از فروش"), .subtitle = QStringLiteral("کالا برگشت داده شده؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("back_sell"), .edgeColor = MyColors::back_from_sell_color(), .onTap = productBack(0, -1)},
        {.title = QStringLiteral("برگشت از خرید"), .subtitle = QStringLiteral("کالا برگشت دادهاید؟-از این قسمت ثبت کنید."),
         .icon = QStringLiteral("back_buy"), .edgeColor = MyColors::back_from_buy_color(), .onTap = productBack(-1, 0)},
        {.title = QStringLiteral("پیش فاکتور"), .subtitle = QStringLiteral("ثبت پیش فاکتور جدید-"),
         .icon = QStringLiteral("invoice"), .edgeColor = MyColors::transparent(),
         .onTap = opens(roles().addOrEditPreInvoice, qint64(0), qint64(0))},
        {.title = QStringLiteral("ابزارها"), .subtitle = QStringLiteral("تبدیل رقم به حروف-تغییر گروهی قیمت کالاها"),
         .icon = QStringLiteral("tools"), .edgeColor = MyColors::transparent(), .onTap = toolsMenu()},
    };
}

QList<ListItemOptions> listTiles()
{
    // One role serves six of the tiles, told apart by the kind alone. The string reaches the page
    // unchanged, so its spelling must be kept as it is.
    const auto documents = [](const QString& kind) { return opens(roles().documentLists, kind); };
    return {
        {QStringLiteral("لیست فروشها"), MyIcons::shopping_cart_checkout(MyColors::sell_color()), MyColors::sell_color(),
         documents(QStringLiteral("sells"))},
        {QStringLiteral("لیست خریدها"), MyIcons::add_shopping_cart(MyColors::buy_color()), MyColors::buy_color(),
         documents(QStringLiteral("buyes"))},
        {QStringLiteral("لیست دریافتها"), MyIcons::payment(MyColors::recive_color()), MyColors::recive_color(),
         documents(QStringLiteral("recives"))},
        {QStringLiteral("لیست پرداختها"), MyIcons::payment(MyColors::pay_color()), MyColors::pay_color(),
         documents(QStringLiteral("payes"))},
        {QStringLiteral("لیست برگشت از فروش"), MyIcons::remove_shopping_cart(MyColors::back_from_sell_color()),
         MyColors::back_from_sell_color(), documents(QStringLiteral("back_sell"))},
        {QStringLiteral("لیست برگشت از خرید"), MyIcons::remove_shopping_cart(MyColors::back_from_buy_color()),
         MyColors::back_from_buy_color(), documents(QStringLiteral("back_buy"))},
        {QStringLiteral("لیست پیش فاکتورها"), MyIcons::receipt(kTeal), kTeal, opens(roles().preInvoiceList, qint64(0))},
        // Every user's changes: one staff member's are opened from the staff list.
        {QStringLiteral("لیست آخرین تغییرات"), MyIcons::published_with_changes(kGrey700), kGrey700,
         opens(roles().lastChanges, QString())},
        {QStringLiteral("سایر لیستها"), MyIcons::list(kDeepPurple, 24), kDeepPurple,
         otherListRows().isEmpty() ? std::function<void()>() : std::function<void()>(showOtherLists)},
    };
}

QList<ModuleItemOptions> moduleTiles()
{
    // The login is asked at each build, so a change of account shows only once the tiles are made
    // again. The staff tile comes first or not at all; the others follow in a fixed order and lose
    // those without a role later, in available().
    QList<ModuleItemOptions> modules;
    // Staff do not manage staff.
    if (!Login::isLogAsMarketer())
        modules << ModuleItemOptions{QStringLiteral("مدیریت کارکنان"), QStringLiteral("لیست کارکنان"), QStringLiteral("marketers"),
                                     MyColors::color_attention_reverse(), opens(roles().marketerList)};
    modules << ModuleItemOptions{QStringLiteral("سامانه ارسال پیامک"), QStringLiteral("لیست پیامها - قالبهای پیامکی"),
                                 QStringLiteral("sms"), MyColors::color_attention(), opens(roles().smsList)}
            << ModuleItemOptions{QStringLiteral("آنلاین شاپ"), QStringLiteral("تنظیمات آنلاین شاپ"), QStringLiteral("store"),
                                 MyColors::red(), opens(roles().onlineShop)}
            << ModuleItemOptions{QStringLiteral("سفارشات"), QStringLiteral("لیست سفارشات ثبت شده - ثبت سفارش جدید با کاتالوگ"),
                                 QStringLiteral("order"), MyColors::sell_color(), opens(roles().orderList)}
            << ModuleItemOptions{QStringLiteral("کاتالوگ"), QStringLiteral("ساخت کاتالوگ کالا - برای سفارش گیری سریعتر"),
                                 QStringLiteral("catalog"), MyColors::sell_color(), opens(roles().catalogList)}
            << ModuleItemOptions{QStringLiteral("چاپخونه"), QStringLiteral("چاپ لیبل کالا"), QStringLiteral("print"),
                                 MyColors::green(), opens(roles().chapkhane)}
            << ModuleItemOptions{QStringLiteral("رابط برنامه نویسی"), QStringLiteral("(API)"), QStringLiteral("api"),
                                 MyColors::color_attention(), opens(roles().api)};
    return modules;
}

template <typename Options>
QList<Options> available(QList<Options> entries)
{
    // The list came by value, so the caller's own is untouched, and the remaining entries keep
    // their order. Any options type with an onTap will do.
    entries.removeIf([](const Options& entry) { return !entry.onTap; });
    return entries;
}

// A round ground of `color` `side` wide with the picture, `inner` wide, in its middle;
// drawn at twice the size for sharp screens.
QLabel* disc(const QColor& color, const QPixmap& picture, int side, int inner)
{
    QPixmap pixmap(2 * side, 2 * side);
    // A new pixmap's contents are undefined, and the corners outside the circle are never painted,
    // so they have to be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(pixmap.rect());
    // Half the difference of the doubled sides, (2 * side - 2 * inner) / 2. For a list icon that
    // is 32 - 18 = 14, which leaves 64 - 28 = 36, twice 18.
    const int margin = side - inner;
    painter.drawPixmap(pixmap.rect().adjusted(margin, margin, -margin, -margin), picture);
    // The painter has to let go of the pixmap before the pixmap is changed below.
    painter.end();
    // Set only after the drawing: with a ratio of 2 the painter would count in halved units, while
    // pixmap.rect() stays in full pixels, and the circle would run off the edge. From here on the
    // 64 pixels show as 32.
    pixmap.setDevicePixelRatio(2);
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(side, side);
    return label;
}

MyText* heading(const QString& text)
{
    return new MyText(text, {.bold = true, .size = 15});
}

QVBoxLayout* column(QWidget* host)
{
    // Passing the host installs the layout on it, so the host must not have one yet; it also
    // becomes the owner of the widgets added.
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    return layout;
}

QWidget* moduleColumn(const QList<ModuleItemOptions>& modules)
{
    // Null rather than a heading with nothing under it; getList() tests for this before it adds a
    // line or a column.
    if (modules.isEmpty())
        return nullptr;
    auto* block = new QWidget;
    QVBoxLayout* layout = column(block);
    // The block is set into another layout, and sideColumn() already brings a margin of 8, so its
    // own would indent the modules twice.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(QStringLiteral("افزونهها:")));
    for (const ModuleItemOptions& module : modules)
        layout->addWidget(DashboardEntries::createListItemsForMadual(module));
    return block;
}

// A column beside the body, scrolling on its own, its entries at the top.
QScrollArea* sideColumn(const QList<QWidget*>& parts)
{
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body);
    for (QWidget* part : parts)
        layout->addWidget(part);
    // Takes up the spare height, so a short list stays at the top instead of spreading over the
    // column.
    layout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    // The body follows the width of the viewport, which lets the texts wrap inside the fixed
    // column; only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setWidget() switches the body's background filling on, so these two calls must come after it
    // for the page's ground to show through.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    // besideWidth() reckons with exactly this width for each column.
    scroll->setFixedWidth(DashboardEntries::kColumnWidth);
    return scroll;
}

} // namespace

QWidget* DashboardEntries::getIcons(int width)
{
    // Filtered before the places are given out, so a missing role leaves no hole in the grid.
    const QList<MyGridOptions> tiles = available(quickTiles());
    if (tiles.isEmpty())
        return nullptr;
    // Four columns need more than kFourTilesWidth; exactly that width still gives two.
    const int columns = width > kFourTilesWidth ? 4 : 2;
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("quickEntries"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        auto* tile = new MyGrid(tiles.at(i));
        // Four a row beside both side columns only just fit: a tile may narrow, its texts
        // wrapping, rather than be cut at the page's edge; a row's tiles share its height.
        tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Fills row by row: the sixth tile, i = 5, lands in row 1, column 1 with four columns, and
        // in row 2, column 1 with two.
        grid->addWidget(tile, int(i / columns), int(i % columns));
    }
    // Only the two column table has a fixed width; with four columns the tiles share whatever
    // width the page gives.
    if (columns == 2)
        table->setFixedWidth(kTableWidth);
    return table;
}

QWidget* DashboardEntries::getList(int width)
{
    // The tiles have no parent until one of the layouts below adopts them, so each branch has to
    // place both the lists and the modules.
    QList<QWidget*> lists;
    for (const ListItemOptions& item : available(listTiles()))
        lists << createListItems(item);
    QWidget* modules = moduleColumn(available(moduleTiles()));
    // Either half may be missing and the block still stands; null means that both are, and then no
    // widget has been made that would be left over.
    if (lists.isEmpty() && modules == nullptr)
        return nullptr;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("listsBlock"));

    // Two columns side by side. The limits are those of besideWidth(): strictly above
    // kBesideWidth, and from kTwoColumnsWidth on, that width included. Changing one without the
    // other would give the block a width that does not fit its columns.
    if (width > kBesideWidth && width >= kTwoColumnsWidth) {
        auto* row = new QHBoxLayout(block);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        if (!lists.isEmpty())
            row->addWidget(sideColumn(QList<QWidget*>{heading(QStringLiteral("لیستها:"))} + lists
                                      + QList<QWidget*>{separator(Qt::Horizontal)}));
        // The line is drawn only between two columns; its kLineWidth is part of the sum in
        // besideWidth().
        if (!lists.isEmpty() && modules != nullptr)
            row->addWidget(separator(Qt::Vertical));
        if (modules != nullptr)
            row->addWidget(sideColumn({modules}));
        return block;
    }
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    // Wide enough for a place beside the body but not for two columns: lists and modules share one
    // scrolling column, divided by a line only when both are there.
    if (width > kBesideWidth) {
        QList<QWidget*> parts = lists;
        if (!lists.isEmpty() && modules != nullptr)
            parts << separator(Qt::Horizontal);
        if (modules != nullptr)
            parts << modules;
        layout->addWidget(sideColumn(parts));
        return block;
    }

    // Under the tiles: the list tiles two to a row, each half of it.
    layout->setSpacing(6);
    if (!lists.isEmpty()) {
        layout->addWidget(heading(QStringLiteral("لیستها:")));
        auto* grid = new QGridLayout;
        grid->setSpacing(6);
        // Equal stretch shares out the spare width evenly. With all nine tiles the last, i = 8,
        // stands alone in row 4, column 0, and the other half stays empty.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        for (qsizetype i = 0; i < lists.size(); ++i)
            grid->addWidget(lists.at(i), int(i / 2), int(i % 2));
        layout->addLayout(grid);
    }
    if (!lists.isEmpty() && modules != nullptr) {
        // Two lines with the layout's spacing of 6 between them make a double rule.
        layout->addWidget(separator(Qt::Horizontal));
        layout->addWidget(separator(Qt::Horizontal));
    }
    if (modules != nullptr)
        layout->addWidget(modules);
    return block;
}

int DashboardEntries::besideWidth(int width)
{
    // Zero means that nothing stands beside the body, the case in which getList() builds the block
    // for under the tiles.
    if (width <= kBesideWidth)
        return 0;
    // The lists and the modules side by side with a line between them, or one column.
    return width >= kTwoColumnsWidth ? 2 * kColumnWidth + kLineWidth : kColumnWidth;
}

QFrame* DashboardEntries::separator(Qt::Orientation orientation)
{
    // No frame shape is set: the line is just the widget's background, as thick as the fixed side,
    // and it stretches along the other.
    auto* line = new QFrame;
    if (orientation == Qt::Vertical)
        line->setFixedWidth(kLineWidth);
    else
        line->setFixedHeight(1);
    MyColors::setBackground(line, MyColors::bg_gray());
    return line;
}

QWidget* DashboardEntries::createListItems(const ListItemOptions& options)
{
    auto* tile = new EntryTile({.fill = options.color, .onTap = options.onTap});
    tile->setObjectName(QStringLiteral("listEntry"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    QColor light = MyColors::text_always_white();
    // Slightly see-through, so a little of the tile's own colour tints the disc.
    light.setAlphaF(0.9f);
    // The icon is asked for at 36, the size disc() draws it at, so it is not enlarged from a
    // smaller picture.
    row->addWidget(disc(light, options.icon.pixmap(2 * kListIconSide, 2 * kListIconSide), kListDisc, kListIconSide));
    auto* title = new MyText(options.title, {.bold = true, .color = MyColors::text_always_white(), .height = 1.2, .size = 13});
    title->setObjectName(QStringLiteral("entryTitle"));
    row->addWidget(title, 1);
    return tile;
}

QWidget* DashboardEntries::createListItemsForMadual(const ModuleItemOptions& options)
{
    auto* tile = new EntryTile({.fill = MyColors::bg_white(), .edge = options.color, .onTap = options.onTap});
    tile->setObjectName(QStringLiteral("moduleEntry"));
    auto* row = new QHBoxLayout(tile);
    // The left margin adds the width of the coloured edge, so the content keeps its distance of 8
    // from the edge and not from the tile's border.
    row->setContentsMargins(8 + EntryTile::kEdgeWidth, 8, 8, 8);
    row->setSpacing(8);
    // A picture that is not among the resources gives a null pixmap, and the plain coloured disc
    // is shown. Aligned to the top, the disc stays beside the title when the description takes
    // several lines.
    row->addWidget(disc(options.color, QPixmap(QStringLiteral(":/images/%1.png").arg(options.img)), kModuleDisc, kModulePicture),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new MyText(options.title, {.bold = true, .height = 1.2, .size = 13});
    title->setObjectName(QStringLiteral("entryTitle"));
    texts->addWidget(title);
    auto* desc = new MyText(options.desc, {.color = MyColors::text_gray(), .height = 1.2, .size = 10});
    // The columns are of fixed width and do not scroll sideways, so a long description has to grow
    // downwards.
    desc->setWordWrap(true);
    texts->addWidget(desc);
    row->addLayout(texts, 1);
    return tile;
}
