/*
 * Shows one fund or account as two expandable sections, its details and its totals. The
 * constructor registers the tables to watch and then refreshes; load() fills fund_, and frame()
 * builds the widgets from it. The type given at construction, not the one in the loaded row,
 * decides the right, the titles and the edit form. Edit and menu callbacks come from the known
 * pages and stay empty where no role is filled.
 */
#include "pages/money/FundAccView.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordView.h"

FundAccView::FundAccView(qint64 id, qint64 type, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , type_(type)
{
    // Deposits and withdrawals are watched too because they change the totals even when the fund's
    // own row is not edited. This comes after the initialisers since denied() and load() need id_
    // and type_.
    watch({FundAcc::TABLE, Deposit::TABLE, Withdrawal::TABLE});
    refresh();
}

bool FundAccView::denied() const
{
    // Uses only constructor values, so the right can be checked before fund_ is loaded.
    return Access::isDeny(isAccount() ? QStringLiteral("view_acc") : QStringLiteral("view_fund"), id_);
}

void FundAccView::load()
{
    // The totals of the year selected now, whatever last wrote them.
    fund_ = FundAcc::getUpToDate(id_);
}

QWidget* FundAccView::frame()
{
    const auto redraw = guarded([this] { refresh(); });
    // Handed to the row menu as onRemoved, so that removing the record from there also closes the
    // page that shows it.
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    const bool account = isAccount();
    const QString title = account ? QStringLiteral("اطلاعات حساب بانکی") : QStringLiteral("اطلاعات صندوق");
    const NaviPages& pages = MyNavi::knownPages();
    std::function<void()> edit;
    // The form is captured by copy along with the id, so the callback needs nothing from this
    // function's locals.
    if (const auto& form = account ? pages.addOrEditAcc : pages.addOrEditFund)
        edit = [form, id = id_] { Common::openActivity(form(id)); };
    std::function<void()> menu;
    if (const NaviPages::RecordMenu open = pages.recordMenus.value(QStringLiteral("fund_acc")))
        menu = [open, id = id_, page = this, close] { open(id, {.context = page, .onRemoved = close}); };
    // Only the account page passes a refresh callback; a fund page passes an empty function.
    return MyScaffold::getViewUi(edit, {details(), totals()}, this, title,
                                 {.id = id_,
                                  .onRefresh = account ? std::function<void()>(redraw) : std::function<void()>(),
                                  .right_fun = menu,
                                  .table_name = FundAcc::TABLE});
}

QWidget* FundAccView::details() const
{
    // A fund has no owner, number, card or branch rows, so it returns early with its title and
    // description.
    if (!isAccount())
        return new MyExpandLayout({MyTableRow::myTable({{.title = QStringLiteral("عنوان صندوق"), .value = Test::bold(fund_.NAME)},
                                                        {.title = S::more_info(), .value = fund_.INFO}})},
                                  QStringLiteral("اطلاعات صندوق"));
    return new MyExpandLayout({MyTableRow::myTable({{.title = QStringLiteral("عنوان حساب بانکی"), .value = fund_.NAME},
                                                    {.title = QStringLiteral("نام دارنده حساب"), .value = fund_.OWNER_NAME},
                                                    {.title = QStringLiteral("شماره حساب"), .value = fund_.ACCOUNT_NUMBER},
                                                    {.title = QStringLiteral("شماره کارت"), .value = fund_.CARD_NUMBER},
                                                    {.title = QStringLiteral("شبا"), .value = fund_.SHABA_NUMBER},
                                                    {.title = QStringLiteral("شعبه بانک"), .value = fund_.BANK_BRANCH},
                                                    {.title = S::more_info(), .value = fund_.INFO}})},
                              QStringLiteral("اطلاعات حساب بانکی"));
}

QWidget* FundAccView::totals() const
{
    // The separating space is part of the suffix, so an amount and its unit never run together.
    const QString currency = u' ' + G::currency();
    // Captures the suffix by reference, which holds because the lambda is used only inside this
    // function. Do not store it in a callback.
    const auto money = [&currency](double value) { return Formater::formaterBold(value) + currency; };
    QList<QWidget*> section{MyTableRow::myTable({{.title = QStringLiteral("مجموع واریزی"), .value = money(fund_.DEPOSIT)},
                                                 {.title = QStringLiteral("مجموع برداشت"), .value = money(fund_.WITHDRAWAL)},
                                                 {.title = QStringLiteral("موجودی"), .value = money(fund_.BALANCE)}})};
    // A null button means there is no statement to offer, and the section then consists of the
    // table alone.
    if (QWidget* statement = RecordView::statementButton(
            QStringLiteral("برای مشاهده لیست واریزی و برداشت روی این قسمت کلیک کنید."), FundAcc::TABLE, id_))
        section << statement;
    return new MyExpandLayout(section, QStringLiteral("موجودی"));
}
