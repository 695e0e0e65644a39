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
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"
#include "pages/money/MoneyRemoval.h"
#include "pages/record/RecordMenu.h"

namespace {

void openView(const QString& table, qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(table))
        Common::openActivity(make(id));
}

} // namespace

FundMoveView::FundMoveView(qint64 id, const FundMoveKind& kind, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , kind_(kind)
{
    watch({kind_.own.table, kind_.other.table, FundAcc::TABLE});
    refresh();
}

bool FundMoveView::denied() const
{
    return Access::isDeny(QStringLiteral("view_") + kind_.own.table, id_);
}

void FundMoveView::load()
{
    move_ = kind_.saver.stored(id_);
    reason_ = kind_.reason(id_);
}

QWidget* FundMoveView::frame()
{
    const auto redraw = guarded([this] { refresh(); });
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    const std::function<QWidget*(qint64)>& editor = kind_.editor;
    const qint64 id = id_;
    return MyScaffold::getViewUi([editor, id, redraw] { Common::openActivity(editor(id), redraw); }, {section()}, this,
                                 kind_.title,
                                 {.id = id_,
                                  .onRefresh = redraw,
                                  .right_fun = guarded([this, redraw, close] { showMenu(kind_, move_, redraw, close); }),
                                  .table_name = kind_.own.table});
}

QWidget* FundMoveView::section()
{
    const qint64 fund = move_.FUND_ACC_ID;
    const QString since = QStringLiteral(" (") + Common::timeDifferent(move_.INSERT_TIME_MILLI) + u')';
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
    const QVariantMap row = FundMove::liveRow(kind_.own, id_);
    if (row.isEmpty())
        return;
    if (const qint64 payment = Test::tInt(row, Deposit::PAY_RECIVE_ID); payment > 0)
        Pay_Recive::view(payment);
    if (const qint64 cheque = Test::tInt(row, Deposit::CHEQUE_ID); cheque > 0)
        openView(Cheque::TABLE, cheque);
    if (const qint64 pair = Test::tInt(row, kind_.own.pairColumn); pair > 0)
        openView(kind_.other.table, pair);
}

void FundMoveView::showMenu(const FundMoveKind& kind, const FundMove_i& move, std::function<void()> onChange,
                            std::function<void()> onRemoved)
{
    const qint64 id = move.ID;
    const FundMoveSave saver = kind.saver;
    QList<BottomSheetStruct> rows;
    RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(MyColors::text_always_white()),
                     [editor = kind.editor, id] { return editor(id); }, onChange);
    MoneyRemoval::entry(rows, {.caption = QStringLiteral("حذف ") + kind.what,
                               .subject = Formater::formaterBold(move.PRICE),
                               .question = QStringLiteral("آیا برای حذف %1 مطمئن هستید؟").arg(kind.what),
                               .refused = [saver, id] {
                                   if (!saver.removalDenied(id))
                                       return false;
                                   Access::noPermissionPopup();
                                   return true;
                               },
                               .remove = [saver, id] { return saver.remove(id); },
                               .onRemoved = std::move(onRemoved)});
    MyBottomSheet::show(rows);
}
