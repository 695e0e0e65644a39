/*
 * Recalculates the totals of a report run, one section per pass. A pass first resets its fields in
 * run.totals, then hands the same run to a fixed series of helper steps, so the steps share its
 * totals, selection and period. Since a pass resets just the fields it lists, several can follow
 * one another on one run and keep each other's results.
 */
#include "data/report/ReportPasses.h"

#include "data/product/ProductHelper.h"
#include "data/report/BenefitHelper.h"
#include "data/report/FinancialHelper.h"
#include "data/report/PersonHelper.h"

namespace {

// Each argument is a pointer to a member of ReportTotals. The comma fold assigns {} to them one
// after another, so fields of different types can be reset in the same call.
template <typename... Members>
void zero(ReportTotals& totals, Members... members)
{
    ((totals.*members = {}), ...);
}

} // namespace

void ReportPasses::calculatePerson(ReportRun& run)
{
    using T = ReportTotals;
    zero(run.totals, &T::mostBuy, &T::mostPay, &T::mostSell, &T::mostRecive, &T::mostBuyName, &T::mostPayName,
         &T::mostSellName, &T::mostReciveName, &T::debtorCount, &T::creditorCount, &T::debtorTotal, &T::creditorTotal,
         &T::personCount, &T::buyTotal, &T::sellTotal, &T::payTotal, &T::reciveTotal);
    // With a narrower selection this step is skipped, and a total that nothing else fills stays at
    // the reset value.
    if (run.selection.allPersons)
        PersonHelper::getPersons(run);
    PersonHelper::buy_sell(run);
    PersonHelper::pay_recive(run);
    PersonHelper::personByDebt(run);
}

void ReportPasses::calculateProduct(ReportRun& run)
{
    using T = ReportTotals;
    zero(run.totals, &T::mostInput, &T::mostInputProductId, &T::mostOutput, &T::mostOutputProductId,
         &T::inventoryTotal, &T::inStockCount, &T::noStockCount, &T::productCount, &T::inputCount, &T::inputAmount,
         &T::outputCount, &T::outputAmount, &T::expireSoonCount, &T::lowInventoryCount);
    const bool all = run.selection.allProducts;
    if (all)
        ProductHelper::numberOnProducts(run);
    ProductHelper::allPayForProduct(run);
    ProductHelper::getProductByInventory(run);
    ProductHelper::mostProdctInOut(run);
    // These two steps need both the whole product list and a period without time bounds. Otherwise
    // expireSoonCount and lowInventoryCount keep the reset value unless an earlier step has set
    // them.
    if (all && !run.period.hasTime()) {
        ProductHelper::expireSoon(run);
        ProductHelper::lowInventory(run);
    }
}

void ReportPasses::calculateFinancial(ReportRun& run)
{
    using T = ReportTotals;
    zero(run.totals, &T::fundCount, &T::accCount, &T::depositToFund, &T::depositToAcc, &T::withdrawalFromFund,
         &T::withdrawalFromAcc, &T::costTotal, &T::recivedChequeCount, &T::payedChequeCount, &T::transferChequeCount,
         &T::recivedChequeTotal, &T::payedChequeTotal, &T::transferChequeTotal, &T::dueChequeInCount,
         &T::dueChequeOutCount, &T::invoiceCostTotal);
    FinancialHelper::fundList(run);
    FinancialHelper::accList(run);
    FinancialHelper::allDepositToFundAcc(run);
    FinancialHelper::allWithdrawalToFundAcc(run);
    FinancialHelper::costs(run);
    FinancialHelper::chequeList(run);
    FinancialHelper::chequeListForDueDate(run);
}

void ReportPasses::calculateBenefit(ReportRun& run)
{
    using T = ReportTotals;
    // costTotal is also reset by the financial pass. Under All, costs() has already run there and
    // runs again below, so without this second reset the same costs would be added twice.
    zero(run.totals, &T::benefitTotal, &T::discountTotal, &T::costTotal, &T::sarmayeSellTotal, &T::sarmayeBuyTotal);
    BenefitHelper::benefit(run);
    FinancialHelper::costs(run);
    FinancialHelper::invoiceCost(run);
    BenefitHelper::sarmayeBuy(run);
    BenefitHelper::sarmayeSell(run);
}

// The four tests are independent, not an else chain: All (4) passes each of them, while 2 runs the
// financial pass alone. A number outside the enum matches none and leaves the run untouched.
void ReportPasses::calculate(ReportRun& run, int section)
{
    if (section == Persons || section == All)
        calculatePerson(run);
    if (section == Products || section == All)
        calculateProduct(run);
    if (section == Financial || section == All)
        calculateFinancial(run);
    if (section == Profit || section == All)
        calculateBenefit(run);
}
