/*
 * Shows one cost as a table of its stored values. load() reads the row into cost_, and frame()
 * turns it into one section, which it hands to RecordView::frame() together with the form and the
 * row menu registered in MyNavi. Removing the cost from that menu closes the page.
 */
#include "pages/money/ActivityViewCost.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordView.h"

ActivityViewCost::ActivityViewCost(qint64 costId, QWidget* parent)
    : Activity(parent)
    , costId_(costId)
{
    // The page prints the names of the cost's group and of the fund that paid it, so it watches
    // those two tables as well: a rename there has to show here.
    watch({Cost::TABLE, Cost_Group::TABLE, FundAcc::TABLE});
    refresh();
}

bool ActivityViewCost::denied() const
{
    return Access::isDeny(QStringLiteral("view_cost"), costId_);
}

void ActivityViewCost::load()
{
    cost_ = Cost::getInstance(costId_);
}

QWidget* ActivityViewCost::frame()
{
    const QString title = QStringLiteral("اطلاعات هزینه");
    const QString since = QStringLiteral(" (") + Common::timeDifferent(cost_.INSERT_TIME_MILLI) + u')';
    // The registration date is laid left to right yet stays at the right edge, as AlignAbsolute
    // stops Qt from mirroring AlignRight.
    auto* section = new MyExpandLayout(
        {MyTableRow::myTable(
            {{.title = QStringLiteral("عنوان هزینه"), .value = Test::bold(cost_.NAME)},
             {.title = QStringLiteral("مبلغ هزینه"), .value = Formater::formaterBold(cost_.PRICE) + u' ' + G::currency()},
             {.title = QStringLiteral("گروه هزینه"), .value = Test::bold(Cost_Group::getName(cost_.GROUP_ID))},
             {.title = QStringLiteral("از تاریخ"), .value = Test::bold(cost_.FROM_DATE)},
             {.title = QStringLiteral("تا تاریخ"), .value = Test::bold(cost_.TO_DATE)},
             {.title = QStringLiteral("تاریخ ثبت"),
              .valueView = new MyText(Test::bold(cost_.DATE_TIME) + Test::small(since),
                                      {.align = Qt::AlignRight | Qt::AlignAbsolute,
                                       .size = 13,
                                       .textDirection = Qt::LeftToRight})},
             {.title = QStringLiteral("برداشت از"), .value = Test::bold(FundAcc::getName(cost_.PAY_FROM_ID))}})},
        title);
    const NaviPages& pages = MyNavi::knownPages();
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    std::function<void()> menu;
    // An unknown key gives an empty function, and menu then stays empty too. The lambda copies
    // open, the id and close, because it runs after frame() has returned and its locals are gone.
    if (const NaviPages::RecordMenu open = pages.recordMenus.value(QStringLiteral("cost")))
        menu = [open, id = costId_, page = this, close] { open(id, {.context = page, .onRemoved = close}); };
    return RecordView::frame(this, {.title = title,
                                    .table = Cost::TABLE,
                                    .id = costId_,
                                    .sections = {section},
                                    .editor = pages.addOrEditCost,
                                    .menu = menu});
}
