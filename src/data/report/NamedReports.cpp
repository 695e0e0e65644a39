/*
 * Keeps the fixed table that ties each report key to its heading and to the function that builds
 * its rows, and looks entries up by key. Several keys share one builder: the person-side builders
 * read the run's key again to pick their records, so a caller sets the key in the run before
 * calling the builder. Entries without a builder are rankings, for which the pointer is null and
 * must not be called.
 */
#include "data/report/NamedReports.h"

#include <algorithm>

#include "data/product/ProductHelper.h"
#include "data/report/BenefitHelper.h"
#include "data/report/FinancialHelper.h"
#include "data/report/PersonHelper.h"

namespace {

// The table's builder pointer takes only a run, and a default argument does not change a
// function's type, so pay_recive with its extra flag cannot be stored directly. The flag makes
// rows name the receiver; which payments are listed still depends on the run's key.
void payments(ReportRun& run)
{
    PersonHelper::pay_recive(run, true);
}

// Same adapter with the flag off, so each row names the payer, the person the money came from.
void receipts(ReportRun& run)
{
    PersonHelper::pay_recive(run, false);
}

} // namespace

const QList<NamedReport>& NamedReports::all()
{
    // Built on the first call and kept until the program ends, so pointers into it stay valid. An
    // entry with two values, such as "most_pay", leaves build null and thereby counts as a
    // ranking.
    static const QList<NamedReport> reports{
        {QStringLiteral("person_list"), QStringLiteral("اشخاص"), &PersonHelper::getPersons},
        {QStringLiteral("buy"), QStringLiteral("خرید"), &PersonHelper::buy_sell},
        {QStringLiteral("sell"), QStringLiteral("فروش"), &PersonHelper::buy_sell},
        {QStringLiteral("pay"), QStringLiteral("پرداخت"), &payments},
        {QStringLiteral("recive"), QStringLiteral("دریافت"), &receipts},
        {QStringLiteral("person_by_debt"), QStringLiteral("اشخاص بدهکار"), &PersonHelper::personByDebt},
        {QStringLiteral("person_by_request"), QStringLiteral("اشخاص طلبکار"), &PersonHelper::personByDebt},
        {QStringLiteral("most_pay"), QStringLiteral("بیشترین پرداخت")},
        {QStringLiteral("most_sell"), QStringLiteral("بیشترین فروش")},
        {QStringLiteral("most_recive"), QStringLiteral("بیشترین دریافتی")},
        {QStringLiteral("most_buy"), QStringLiteral("بیشترین خرید")},
        {QStringLiteral("most_input"), QStringLiteral("بیشترین ورودی کالا")},
        {QStringLiteral("most_output"), QStringLiteral("بیشترین خروجی کالا")},
        {QStringLiteral("product_list"), QStringLiteral("کالاها"), &ProductHelper::numberOnProducts},
        {QStringLiteral("goods_by_inventory"), QStringLiteral("کالاهای موجود"), &ProductHelper::getProductByInventory},
        {QStringLiteral("goods_by_no_inventory"), QStringLiteral("کالاهای ناموجود"), &ProductHelper::getProductByInventory},
        {QStringLiteral("acc_list"), QStringLiteral("حسابهای بانکی"), &FinancialHelper::accList},
        {QStringLiteral("fund_list"), QStringLiteral("صندوقها"), &FinancialHelper::fundList},
        {QStringLiteral("deposit_to_fund"), QStringLiteral("واریزیها به صندوق"), &FinancialHelper::allDepositToFundAcc},
        {QStringLiteral("deposit_to_acc"), QStringLiteral("واریزیها به حساب بانکی"), &FinancialHelper::allDepositToFundAcc},
        {QStringLiteral("withdrawal_from_fund"), QStringLiteral("برداشتی از صندوق"), &FinancialHelper::allWithdrawalToFundAcc},
        {QStringLiteral("withdrawal_from_acc"), QStringLiteral("برداشتی از حساب بانکی"),
         &FinancialHelper::allWithdrawalToFundAcc},
        {QStringLiteral("cheque_list_due_date_in"), QStringLiteral("چکها"), &FinancialHelper::chequeListForDueDate},
        {QStringLiteral("cheque_list_due_date_out"), QStringLiteral("چکها"), &FinancialHelper::chequeListForDueDate},
        {QStringLiteral("payed_cheque"), QStringLiteral("چکهای پرداختی"), &FinancialHelper::chequeList},
        {QStringLiteral("recived_cheque"), QStringLiteral("چکهای دریافتی"), &FinancialHelper::chequeList},
        {QStringLiteral("transfer_cheque"), QStringLiteral("چکهای واگذار شده"), &FinancialHelper::chequeList},
        {QStringLiteral("input"), QStringLiteral("ورودی کالا"), &ProductHelper::allPayForProduct},
        {QStringLiteral("output"), QStringLiteral("خروجی کالا"), &ProductHelper::allPayForProduct},
        {QStringLiteral("cost"), QStringLiteral("هزینهها"), &FinancialHelper::costs},
        {QStringLiteral("invoice_cost"), QStringLiteral("هزینههای فاکتور"), &FinancialHelper::invoiceCost},
        {QStringLiteral("Benefit"), QStringLiteral("سود"), &BenefitHelper::benefit},
        {QStringLiteral("sarmayeBuy"), QStringLiteral("سرمایه براساس قیمت خرید"), &BenefitHelper::sarmayeBuy},
        {QStringLiteral("sarmayeSell"), QStringLiteral("سرمایه براساس قیمت فروش"), &BenefitHelper::sarmayeSell},
        {QStringLiteral("product_by_expire_soon"), QStringLiteral("کالاهای با تاریخ انقضای کمتر از حد مجاز"),
         &ProductHelper::expireSoon},
        {QStringLiteral("product_by_low_inventory"), QStringLiteral("کالاهای با موجودی کمتر از حد مجاز"),
         &ProductHelper::lowInventory},
    };
    return reports;
}

const NamedReport* NamedReports::find(const QString& key)
{
    // Bound by reference on purpose: the returned pointer aims into this list and would dangle if
    // it were a local copy.
    const QList<NamedReport>& reports = all();
    // The match is exact and case-sensitive: "Benefit" is found, "benefit" is not. The first match
    // wins, so a second entry with the same key would never be reached.
    const auto found = std::find_if(reports.cbegin(), reports.cend(), [&key](const NamedReport& r) { return r.key == key; });
    return found == reports.cend() ? nullptr : &*found;
}
