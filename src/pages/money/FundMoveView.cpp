/*
 * Shows one deposit or withdrawal, with a FundMoveKind supplying all that differs between the two.
 * load() reads the row and the text of its reason, and frame() lays them out with the edit and
 * menu callbacks. Tapping the fund opens its page, while tapping the reason goes through
 * openOrigin(), which follows the links stored in the row.
 */
#include "pages/money/FundMoveView.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/person/Pay_Recive.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"

namespace {

void openView(const QString& table, qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(table))
        Common::openActivity(make(id));
}

} // namespace

// kind_ is kept as a reference, so the kind passed in must outlive the page; a temporary would
// leave it dangling.
FundMoveView::FundMoveView(qint64 id, const FundMoveKind& kind, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , kind_(kind)
{
    // The other table is watched for the second half of a transfer, and the funds for the name
    // shown here.
    watch({kind_.own.table, kind_.other.table, FundAcc::TABLE});
    refresh();
}

bool FundMoveView::denied() const
{
    // The right is named after the table: a table called deposit asks for view_deposit.
    return Access::isDeny(QStringLiteral("view_") + kind_.own.table, id_);
}

void FundMoveView::load()
{
    move_ = kind_.saver.stored(id_);
    reason_ = kind_.reason(id_);
}

QWidget* FundMoveView::frame()
{
    const NaviPages& pages = MyNavi::knownPages();
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    std::function<void()> edit;
    if (const auto& form = pages.*kind_.form)
        edit = [form, id = id_] { Common::openActivity(form(id, 0)); };
    std::function<void()> menu;
    if (const NaviPages::RecordMenu open = pages.recordMenus.value(kind_.own.table))
        menu = [open, id = id_, page = this, close] { open(id, {.context = page, .onRemoved = close}); };
    return MyScaffold::getViewUi(edit, {section()}, this, kind_.title,
                                 {.id = id_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun = menu,
                                  .table_name = kind_.own.table});
}

QWidget* FundMoveView::section()
{
    const qint64 fund = move_.FUND_ACC_ID;
    const QString since = QStringLiteral(" (") + Common::timeDifferent(move_.INSERT_TIME_MILLI) + u')';
    // AlignAbsolute keeps right meaning right whatever the layout direction, while the date itself
    // runs left to right.
    auto* date = new MyText(Test::bold(move_.DATE_TIME) + Test::small(since),
                            {.align = Qt::AlignRight | Qt::AlignAbsolute, .size = 13, .textDirection = Qt::LeftToRight});
    return new MyExpandLayout(
        {MyTableRow::myTable(
            {{.title = kind_.fundLabel, .value = Test::bold(FundAcc::getName(fund)), .onTap = [fund] { FundAcc::view(fund); }},
             {.title = kind_.priceLabel, .value = Formater::formaterBold(move_.PRICE) + u' ' + G::currency()},
             {.title = kind_.dateLabel, .valueView = date},
             {.title = kind_.reasonLabel, .value = Test::bold(reason_), .onTap = guarded([this] { openOrigin(); })},
             {.title = S::more_info(), .value = kind_.boldInfo ? Test::bold(move_.INFO) : move_.INFO}})},
        kind_.title);
}

void FundMoveView::openOrigin() const
{
    // Read again at the tap, because the link columns are taken from the row map, not from move_.
    const QVariantMap row = FundMove::liveRow(kind_.own, id_);
    if (row.isEmpty())
        return;
    // Deposit's column names serve withdrawals too, so both tables must share them. The three
    // links are tested independently: a row with two of them set would open two pages.
    if (const qint64 payment = Test::tInt(row, Deposit::PAY_RECIVE_ID); payment > 0)
        Pay_Recive::view(payment);
    if (const qint64 cheque = Test::tInt(row, Deposit::CHEQUE_ID); cheque > 0)
        openView(Cheque::TABLE, cheque);
    // The pair column belongs to the record's own side, but the id in it is looked up among the
    // other side's pages.
    if (const qint64 pair = Test::tInt(row, kind_.own.pairColumn); pair > 0)
        openView(kind_.other.table, pair);
}
