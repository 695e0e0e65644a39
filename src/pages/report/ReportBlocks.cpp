/*
 * Turns the computed totals into titled blocks of text lines for display. Each block reads the
 * totals, and where needed the selection and the period, from Report at the moment of the call and
 * keeps nothing between calls. Three of the blocks list candidate lines with a rule and let
 * shownOf() drop those whose rule fails, while the financial block returns its lines unfiltered.
 * The figures are right only if the selection and period are still those the totals were computed
 * for.
 */
#include "pages/report/ReportBlocks.h"

#include <cmath>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/report/Report.h"
#include "data/report/ReportPasses.h"

namespace {

// An amount in bold with the currency word.
QString money(double amount)
{
    return Formater::formaterBold(amount) + u' ' + G::currency();
}

// A count or quantity in bold followed by its unit word.
QString count(double n, const QString& unit)
{
    // Adds no space of its own, unlike money(), so the unit must bring it: 3 with " عدد " reads as
    // the number, a space and the word.
    return Formater::formaterBold(n) + unit;
}

// The largest in or out of one product: the quantity, its unit and the product's name.
QString mostGoods(double quantity, qint64 productId)
{
    // The unit and the name are looked up by the identifier when the text is built; they are not
    // part of the totals.
    return Formater::formaterBold(quantity) + u' ' + Product::getUnit(productId, QString()) + u'\n'
         + QStringLiteral("برای: ") + Product::getName(productId);
}

// The rows whose rule holds, in their order.
struct Candidate {
    // The flag only hides a line, it does not guard the making of it. The texts of all candidates
    // are built before shownOf() looks at the flags, so an expression in a line must also cope
    // with the case its rule excludes, such as mostGoods() with a quantity of 0.
    bool shown;
    TotalsLine line;
};

QList<TotalsLine> shownOf(const QList<Candidate>& candidates)
{
    QList<TotalsLine> lines;
    for (const Candidate& c : candidates)
        if (c.shown)
            lines << c.line;
    return lines;
}

} // namespace

QList<TotalsBlock> ReportBlocks::of(int section)
{
    // A section other than the four named ones gives all four blocks, in the order persons,
    // products, financial, profit.
    switch (section) {
    case ReportPasses::Persons:
        return {persons()};
    case ReportPasses::Products:
        return {products()};
    case ReportPasses::Financial:
        return {financial()};
    case ReportPasses::Profit:
        return {benefit()};
    default:
        return {persons(), products(), financial(), benefit()};
    }
}

// Two flags shape the block. Lines that count or rank people need all persons selected, and
// balances appear only without a period, which also changes the count's title from new persons to
// persons. With some persons selected and a period set, just the four sums remain. With all
// persons and no period there are eight lines, plus up to four for the largest amounts, each shown
// only when above 0.
TotalsBlock ReportBlocks::persons()
{
    const ReportTotals& t = Report::totals();
    const bool all = Report::selection().allPersons;
    const bool time = Report::period().hasTime();
    const QString persons = QStringLiteral(" شخص");
    // The creditors' total can be negative, so its own line prints the absolute value while the
    // combined balance adds it with its sign: debtors 500 and creditors -200 give a balance of
    // 300, and the creditors' line shows 200.
    return {QStringLiteral("اشخاص"),
            shownOf({
                {all, {time ? QStringLiteral("تعداد اشخاص جدید") : QStringLiteral("تعداد اشخاص"),
                       Test::bold(Formater::formater_int(t.personCount)), QStringLiteral("person_list")}},
                {true, {QStringLiteral("مجموع خرید"), money(t.buyTotal), QStringLiteral("buy")}},
                {true, {QStringLiteral("مجموع فروش"), money(t.sellTotal), QStringLiteral("sell")}},
                {true, {QStringLiteral("مجموع پرداخت"), money(t.payTotal), QStringLiteral("pay")}},
                {true, {QStringLiteral("مجموع دریافت"), money(t.reciveTotal), QStringLiteral("recive")}},
                {!time, {QStringLiteral("جمع مانده حسابها(با احتساب بدهی های شما)"),
                         money(Common::sum({t.debtorTotal, t.creditorTotal}))}},
                {all && !time, {QStringLiteral("تعداد اشخاص بدهکار"),
                                count(double(t.debtorCount), persons) + QStringLiteral(" (") + money(t.debtorTotal) + u')',
                                QStringLiteral("person_by_debt")}},
                {all && !time, {QStringLiteral("تعداد اشخاص طلبکار"),
                                count(double(t.creditorCount), persons) + QStringLiteral(" (")
                                    + money(std::abs(t.creditorTotal)) + u')',
                                QStringLiteral("person_by_request")}},
                {all && t.mostBuy > 0, {QStringLiteral("بیشترین خرید"),
                                        money(t.mostBuy) + QStringLiteral("\nاز: ") + t.mostBuyName,
                                        QStringLiteral("most_buy")}},
                {all && t.mostSell > 0, {QStringLiteral("بیشترین فروش"),
                                         money(t.mostSell) + QStringLiteral("\nبه: ") + t.mostSellName,
                                         QStringLiteral("most_sell")}},
                {all && t.mostPay > 0, {QStringLiteral("بیشترین پرداخت"),
                                        money(t.mostPay) + QStringLiteral("\nبه: ") + t.mostPayName,
                                        QStringLiteral("most_pay")}},
                {all && t.mostRecive > 0, {QStringLiteral("بیشترین دریافت"),
                                           money(t.mostRecive) + QStringLiteral("\nاز: ") + t.mostReciveName,
                                           QStringLiteral("most_recive")}},
            })};
}

// Exactly one of the first two lines shows: new products with a period, kinds of product without
// one. Stock figures appear only without a period, and the expiry and low stock lines also need
// all products selected. The least is five lines, for a partial selection with a period; the most
// is twelve, for all products without a period when both largest quantities are above 0.
TotalsBlock ReportBlocks::products()
{
    const ReportTotals& t = Report::totals();
    const ReportSelection& selection = Report::selection();
    const bool all = selection.allProducts;
    const bool time = Report::period().hasTime();
    const QString units = QStringLiteral(" واحد ");
    const QString goods = QStringLiteral("کالا");
    // With a partial selection this is the number of products picked, so three picked products
    // give 3 whatever productCount holds. It is used only by the line shown without a period.
    const double kinds = all ? double(t.productCount) : double(selection.selectedProducts.size());
    return {QStringLiteral("کالاها"),
            shownOf({
                {time, {QStringLiteral("کالای جدید"), count(double(t.productCount), units), QStringLiteral("product_list")}},
                {!time, {QStringLiteral("نوع کالا"), count(kinds, units), QStringLiteral("product_list")}},
                {true, {QStringLiteral("تعداد ورودی"), count(t.inputCount, units), QStringLiteral("input")}},
                {true, {QStringLiteral("تعداد خروجی"), count(t.outputCount, units), QStringLiteral("output")}},
                {!time, {QStringLiteral("مجموع موجودی کل کالاها(بدون احتساب کسریها)"), count(t.inventoryTotal, units)}},
                {!time, {QStringLiteral("تعداد کالاهایی که موجودی دارند"), count(double(t.inStockCount), units),
                         QStringLiteral("goods_by_inventory")}},
                {!time, {QStringLiteral("تعداد کالاهایی که موجودی ندارند"), count(double(t.noStockCount), units),
                         QStringLiteral("goods_by_no_inventory")}},
                {true, {QStringLiteral("کل مبلغ پرداختی در ازای خرید کالاها(بدون احتساب تخفیف ها)"), money(t.inputAmount)}},
                {true, {QStringLiteral("کل مبلغ دریافتی در ازای فروش کالاها(بدون احتساب تخفیف ها)"), money(t.outputAmount)}},
                {all && t.mostInput > 0, {QStringLiteral("بیشترین ورودی"), mostGoods(t.mostInput, t.mostInputProductId),
                                          QStringLiteral("most_input")}},
                {all && t.mostOutput > 0, {QStringLiteral("بیشترین خروجی"), mostGoods(t.mostOutput, t.mostOutputProductId),
                                           QStringLiteral("most_output")}},
                {all && !time, {QStringLiteral("کالاهای با تاریخ انقضای کمتر از حد مجاز"),
                                count(double(t.expireSoonCount), QStringLiteral(" ")) + goods,
                                QStringLiteral("product_by_expire_soon")}},
                {all && !time, {QStringLiteral("کالاهای با موجودی کمتر از حد مجاز"),
                                count(double(t.lowInventoryCount), QStringLiteral(" ")) + goods,
                                QStringLiteral("product_by_low_inventory")}},
            })};
}

// Neither the selection nor the period is consulted here, so the same fifteen lines come back
// every time, those with a value of 0 included. The last three, the cheque sums, carry no key and
// so open no report.
TotalsBlock ReportBlocks::financial()
{
    const ReportTotals& t = Report::totals();
    const QString pieces = QStringLiteral(" عدد ");
    const QString items = QStringLiteral(" مورد ");
    return {QStringLiteral("امور مالی"),
            {
                {QStringLiteral("تعداد صندوق"), count(double(t.fundCount), pieces), QStringLiteral("fund_list")},
                {QStringLiteral("تعداد حساب"), count(double(t.accCount), pieces), QStringLiteral("acc_list")},
                {QStringLiteral("مقدار واریز به صندوقها"), money(t.depositToFund), QStringLiteral("deposit_to_fund")},
                {QStringLiteral("مقدار واریز به حسابها"), money(t.depositToAcc), QStringLiteral("deposit_to_acc")},
                {QStringLiteral("مقدار برداشت از صندوقها"), money(t.withdrawalFromFund), QStringLiteral("withdrawal_from_fund")},
                {QStringLiteral("مقدار برداشت از حسابها"), money(t.withdrawalFromAcc), QStringLiteral("withdrawal_from_acc")},
                {QStringLiteral("هزینهها"), money(t.costTotal), QStringLiteral("cost")},
                {QStringLiteral("تعداد چک دریافتی"), count(double(t.recivedChequeCount), items), QStringLiteral("recived_cheque")},
                {QStringLiteral("تعداد چک پرداختی"), count(double(t.payedChequeCount), items), QStringLiteral("payed_cheque")},
                {QStringLiteral("تعداد چک واگذار شده"), count(double(t.transferChequeCount), items),
                 QStringLiteral("transfer_cheque")},
                {QStringLiteral("تعداد چک دریافتی با تاریخ سررسید"), count(double(t.dueChequeInCount), items),
                 QStringLiteral("cheque_list_due_date_in")},
                {QStringLiteral("تعداد چک پرداختی با تاریخ سررسید"), count(double(t.dueChequeOutCount), items),
                 QStringLiteral("cheque_list_due_date_out")},
                {QStringLiteral("مجموع چکهای دریافتی"), money(t.recivedChequeTotal)},
                {QStringLiteral("مجموع چکهای پرداختی"), money(t.payedChequeTotal)},
                {QStringLiteral("مجموع چکهای واگذار شده"), money(t.transferChequeTotal)},
            }};
}

// The first five lines always show; the two values of the stock need a report without a period.
TotalsBlock ReportBlocks::benefit()
{
    const ReportTotals& t = Report::totals();
    const bool time = Report::period().hasTime();
    // The fifth line is worked out here from the raw totals of the four above it: a sales profit
    // of 1000, discounts of 50, costs of 200 and invoice costs of 30 leave 720. The deductions are
    // negated before summing, so they are expected as positive amounts. Costs have no key in this
    // block, though the financial block gives them one.
    return {QStringLiteral("سود و سرمایه"),
            shownOf({
                {true, {QStringLiteral("سود فروش"), money(t.benefitTotal), QStringLiteral("Benefit")}},
                {true, {QStringLiteral("تخفیف کل"), money(t.discountTotal)}},
                {true, {QStringLiteral("هزینهها"), money(t.costTotal)}},
                {true, {QStringLiteral("هزینههای فاکتور"), money(t.invoiceCostTotal), QStringLiteral("invoice_cost")}},
                {true, {QStringLiteral("سود با کسر هزینهها و تخفیفها"),
                        money(Common::sum({t.benefitTotal, -t.costTotal, -t.discountTotal, -t.invoiceCostTotal}))}},
                {!time, {QStringLiteral("سرمایه انبار براساس قیمت خرید"), money(t.sarmayeBuyTotal), QStringLiteral("sarmayeBuy")}},
                {!time, {QStringLiteral("سرمایه انبار براساس قیمت فروش"), money(t.sarmayeSellTotal),
                         QStringLiteral("sarmayeSell")}},
            })};
}
