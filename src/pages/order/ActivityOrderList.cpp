#include "pages/order/ActivityOrderList.h"

#include "core/Common.h"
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
#include "kit/list/MemoryListModel.h"
#include "pages/record/RecordRow.h"

ActivityOrderList::ActivityOrderList(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return row(index); },
               {.bar = {.className = kClassName,
                        .hintText = QStringLiteral("جستجو در سفارشات"),
                        .mChange = [this] { filter(); },
                        .title = QStringLiteral("سفارشات"),
                        .type = 0},
                .addText = MyNavi::knownPages().addOrEditOrder ? QStringLiteral("سفارش جدید") : QString(),
                .addKey = QStringLiteral("addOrder"),
                .onAdd = [this] { addOrder(); },
                // A sync may bring orders too.
                .watched = {Order::TABLE},
                .pullToSync = true},
               parent)
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    from_ = rangeField(QStringLiteral("از تاریخ"));
    to_ = rangeField(QStringLiteral("تا تاریخ"));
    refresh();
}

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
    return Access::getValue(QStringLiteral("view_order")) == 0;
}

void ActivityOrderList::load()
{
    all_ = OrderList::load(Access::getValue(QStringLiteral("view_order")), Login::getLoginUserName(), period_);
    // A reload shows every row; the search applies again at its next change.
    shown_ = all_;
    model_->reset(int(shown_.size()));
}

void ActivityOrderList::filter()
{
    OrderList::search(shown_, all_, searchText());
    model_->reset(int(shown_.size()));
    draw();
}

void ActivityOrderList::choosePeriod(int option)
{
    period_.option = option;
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
    if (period_.option != 4) {
        period_ = Period::of(period_.option);
        // Today alone needs no label.
        const bool spans = period_.option == 2 || period_.option == 3;
        label_ = spans ? period_.fromText + QStringLiteral(" تا ") + period_.toText : QString();
        return;
    }
    period_ = Period{.option = 4};
    // The label keeps its text when the range is refused.
    const std::optional<Period> typed = PeriodHeader::typed(from_->text(), to_->text());
    if (!typed)
        return;
    period_ = *typed;
    label_.clear();
}

QList<QWidget*> ActivityOrderList::header()
{
    return {PeriodHeader::make(period_.option, guarded([this](int option) { choosePeriod(option); }),
                               {.key = QStringLiteral("orderPeriod"),
                                .from = from_,
                                .to = to_,
                                .label = label_,
                                .labelKey = QStringLiteral("orderPeriodText")})};
}

QWidget* ActivityOrderList::row(int index)
{
    const OrderRow order = shown_.value(index);
    const qint64 id = order.id;
    return new RecordRow(
        {.key = QStringLiteral("order_%1").arg(id),
         // No order has a picture: the badge shows the icon.
         .imagePath = Img::imagePath(Order::preImageName, id),
         .icon = MyIcons::file(MyColors::hint()),
         .title = order.title + u'\n' + order.dateTime
                  + Test::small(QStringLiteral(" (") + Common::timeDifferent(order.insertTimeMilli) + u')'),
         .onTap = [id] {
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
    // The entry page hands the reload on to the pager it leads to.
    if (const auto& entry = MyNavi::knownPages().addOrEditOrder)
        Common::openActivity(entry(0, 0, guarded([this] { refresh(); })));
}
