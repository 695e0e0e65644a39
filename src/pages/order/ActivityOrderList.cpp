/*
 * Shows the orders of a chosen period as a searchable list, with the general list behaviour
 * supplied by RowsPage. load() puts the orders the user may see into the rows model, and the
 * period is set on that model separately. Both ways of changing the period, a choice in the header
 * and a date in the range fields, go through calculate_time() and then refresh(). Opening an
 * order, its menu and the entry page are looked up in MyNavi's known pages, so this list does not
 * depend on those classes.
 */
#include "pages/order/ActivityOrderList.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/order/Order.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/PeriodHeader.h"
#include "pages/record/RecordRow.h"

// The caption for adding is empty when no entry page is registered, and addOrder() tests the same
// entry before opening it.
ActivityOrderList::ActivityOrderList(QWidget* parent)
    : RowsPage({.id = &OrderRow::id,
                .matches = &OrderList::matches,
                .narrow = true,
                .readShowsAll = true,
                .day = [](const OrderRow& order) { return MyDate::convertOnlyDateToLongDate(order.dateTime); }},
               {.bar = {.className = kClassName,
                        .hintText = QStringLiteral("جستجو در سفارشات"),
                        .title = QStringLiteral("سفارشات"),
                        .type = 0},
                .addText = MyNavi::knownPages().addOrEditOrder ? QStringLiteral("سفارش جدید") : QString(),
                .addKey = QStringLiteral("addOrder"),
                .onAdd = [this] { addOrder(); },
                // A sync may bring orders too.
                .watched = {Order::TABLE},
                .pullToSync = true},
               parent)
{
    // The fields are made before refresh() because header() passes them on, and until then both
    // pointers are null.
    from_ = rangeField(QStringLiteral("از تاریخ"));
    to_ = rangeField(QStringLiteral("تا تاریخ"));
    refresh();
}

// Either field leads to pickRange(), which reads both ends afresh, so the date reported by the
// callback is not used.
MyDateView* ActivityOrderList::rangeField(const QString& label)
{
    // Both start empty, and a field may be emptied again.
    return keep(new MyDateView(QString(), label,
                               {.margin = 0,
                                .onSelect = [this](const QString&, int) { pickRange(); },
                                .onlyDate = true,
                                .showClearBtn = true}));
}

bool ActivityOrderList::denied() const
{
    // Level 0 alone closes the page. Other levels open it, and load() passes the level along with
    // the user's name so the rows can be narrowed there.
    return Access::getValue(QStringLiteral("view_order")) == 0;
}

void ActivityOrderList::load()
{
    // A reload shows every row of the period; the search applies again at its next change.
    rowsModel()->setRows(OrderList::load(Access::getValue(QStringLiteral("view_order")), Login::getLoginUserName(), {}));
}

void ActivityOrderList::choosePeriod(int option)
{
    // The bare option goes into the model first because calculate_time() reads it back from there
    // to work out the bounds.
    rowsModel()->setPeriod(Period{.option = option});
    calculate_time();
    refresh();
}

void ActivityOrderList::pickRange()
{
    calculate_time();
    refresh();
}

void ActivityOrderList::calculate_time()
{
    const int option = rowsModel()->period().option;
    // Option 4 is the range typed by the user; the others get their bounds from Period::of(). Only
    // 2 and 3 show both ends in a label, and the rest clear it.
    if (option != 4) {
        const Period period = Period::of(option);
        // Today alone needs no label.
        const bool spans = option == 2 || option == 3;
        label_ = spans ? period.fromText + QStringLiteral(" تا ") + period.toText : QString();
        rowsModel()->setPeriod(period);
        return;
    }
    // The label keeps its text when the range is refused.
    const std::optional<Period> typed = PeriodHeader::typed(from_->text(), to_->text());
    // A refused range still stores option 4, though without bounds, so the choice stays on the
    // range and the next date picked is again read as one.
    rowsModel()->setPeriod(typed.value_or(Period{.option = 4}));
    if (typed)
        label_.clear();
}

QList<QWidget*> ActivityOrderList::header()
{
    return {PeriodHeader::make(period().option, guarded([this](int option) { choosePeriod(option); }),
                               {.key = QStringLiteral("orderPeriod"),
                                .from = from_,
                                .to = to_,
                                .label = label_,
                                .labelKey = QStringLiteral("orderPeriodText")})};
}

QWidget* ActivityOrderList::buildRow(const OrderRow& order)
{
    // Copied out because the handlers run long after this call, when the row behind the reference
    // may have been replaced.
    const qint64 id = order.id;
    return new RecordRow(
        {.key = QStringLiteral("order_%1").arg(id),
         // No order has a picture: the badge shows the icon.
         .imagePath = Img::imagePath(Order::preImageName, id),
         .icon = MyIcons::file(MyColors::hint()),
         .title = order.title + u'\n' + order.dateTime
                  + Test::small(QStringLiteral(" (") + Common::timeDifferent(order.insertTimeMilli) + u')'),
         .onTap = [id] {
             // value() returns an empty function when no view is registered under the key, and a
             // tap then does nothing.
             if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(QStringLiteral("orderr")))
                 Common::openActivity(view(id));
         },
         .onMenu = guarded([this, id] { openMenu(id); })});
}

void ActivityOrderList::openMenu(qint64 id)
{
    // A removal shows at once; other changes reach the list through its watched table.
    if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("orderr")))
        menu(id, {.context = this, .onRemoved = guarded([this] { refresh(); })});
}

void ActivityOrderList::addOrder()
{
    // What the pager saves reaches the list through its watched table.
    if (const auto& entry = MyNavi::knownPages().addOrEditOrder)
        Common::openActivity(entry(0, 0));
}
