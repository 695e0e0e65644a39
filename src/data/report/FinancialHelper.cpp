/*
 * Builds the money part of a report from the account's tables, either as totals or as the rows of
 * one list or export. A ReportRun passes through each operation and carries the mode, the list
 * key, the period and the place for results. An operation reads its live records, drops those
 * outside the period or selection, then adds to run.totals or hands the record to a row maker.
 * List makers work from the columns already read, while Excel makers read the full record again by
 * its identifier. In an export the header comes last, by a call with identifier 0, even when no
 * record matched.
 */
#include "data/report/FinancialHelper.h"

#include <algorithm>

#include "core/Common.h"
#include "core/ExactSum.h"
#include "core/MyDate.h"
#include "data/G.h"
#include "data/money/ChequeState.h"
#include "data/money/Cost_Group.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"
#include "data/product/ProductHelper.h"

namespace {

// List keys, compared as plain text with run.reportKey. Their spelling, "payed" and "recived"
// included, is what callers pass, so changing one here alone makes its operation return without
// rows.
const QString kInvoiceCost = QStringLiteral("invoice_cost");
const QString kCost = QStringLiteral("cost");
const QString kCheques = QStringLiteral("cheque_list");
const QString kPayedCheques = QStringLiteral("payed_cheque");
const QString kRecivedCheques = QStringLiteral("recived_cheque");
const QString kTransferCheques = QStringLiteral("transfer_cheque");
const QString kDueIn = QStringLiteral("cheque_list_due_date_in");
const QString kDueOut = QStringLiteral("cheque_list_due_date_out");
// Not a list key: the view name put on the rows of funds and bank accounts alike.
const QString kFundView = QStringLiteral("fund_acc");

// The all-groups switch wins over the selected set. With the switch off and nothing selected, no
// cost passes.
bool costGroupPasses(const ReportSelection& selection, qint64 groupId)
{
    return selection.allCostGroups || selection.selectedCostGroups.contains(groupId);
}

// The year's live cheques, in the table's order.
QList<Cheque_i> cheques()
{
    // Holds just the seven columns that filtering, totals and list rows need. Status, bank and
    // number stay at their defaults, so code that wants them must load the cheque by its
    // identifier, as the Excel maker does.
    QList<Cheque_i> all;
    LedgerQuery row(nullptr,
                    QStringLiteral("SELECT cheque_id, payer_id, receiver_id, transfer_to_id, amount, date_time, due_date "
                                   "FROM cheque WHERE remove = 0")
                        + G::yearQuery(),
                    {G::year()});
    // Designated initialisers must follow the member order of Cheque_i, which is why column 6 is
    // read before column 5. The numbers follow the SELECT above: a change to its column order has
    // to be repeated here.
    while (row.next())
        all << Cheque_i{.ID = row.integer(0),
                        .PAYER_ID = row.integer(1),
                        .RECEIVER_ID = row.integer(2),
                        .TRANSFER_TO_ID = row.integer(3),
                        .AMOUNT = row.amount(4),
                        .DUE_DATE = row.string(6),
                        .DATE_TIME = row.string(5)};
    return all;
}

// One cheque's list or Excel row.
void addCheque(ReportRun& run, const Cheque_i& cheque, const QHash<qint64, QString>& names)
{
    // The export passes on the identifier alone, because its columns need fields that cheques()
    // does not read. `names` serves the list branch.
    if (run.isExcel)
        FinancialHelper::getChequeForExcel(run, cheque.ID);
    else
        FinancialHelper::getChequeCusrorForListArray(run, cheque, names);
}

// The Excel maker asks Person for its names itself, so an export is spared the reading of this
// map.
QHash<qint64, QString> namesFor(const ReportRun& run)
{
    return run.isExcel ? QHash<qint64, QString>() : Person::names();
}

// On a cheque, -1 stands for the account's own side and is looked up apart from the map. Any other
// identifier missing from the map gives an empty name.
QString personName(const QHash<qint64, QString>& names, qint64 id)
{
    return id == -1 ? Person::getName(-1) : names.value(id);
}

// The type and name of every fund and bank account, removed ones included: read once a run.
struct FundInfo {
    // Stays 0 for a movement whose fund is not found. That is neither a fund nor a bank account,
    // so fundMoves() leaves the movement out.
    qint64 type = 0;
    QString name;
};

QHash<qint64, FundInfo> funds()
{
    QHash<qint64, FundInfo> all;
    // There is no condition on `remove`: a live movement of a fund removed since must still find
    // its type and name, or it would drop out of the totals.
    LedgerQuery row(nullptr, QStringLiteral("SELECT fund_acc_id, type, name FROM fund_acc"));
    while (row.next())
        all.insert(row.integer(0), {.type = row.integer(1), .name = row.string(2)});
    return all;
}

// The deposit and withdrawal reports differ only in their table, their totals and their keys.
struct MoveSide {
    // Goes straight into the SQL text, both as the table and as the start of its identifier
    // column, so it must be a fixed table name and never user input.
    QString table;
    QString fundKey;
    QString accKey;
    // Pointers to members tell the shared loop which two totals to read and write back.
    double ReportTotals::*toFund;
    double ReportTotals::*toAcc;
    ReportDetailStruct& (*listRow)(ReportRun&, const FundMove_i&, const QString&);
    void (*excelRow)(ReportRun&, qint64);
};

// One pass over the year's live movements. In totals mode it fills both sums at once; in list mode
// it makes rows for the one kind of account the key names.
void fundMoves(ReportRun& run, const MoveSide& side)
{
    // With a key of neither kind the call does nothing, not even a header, so a caller may run
    // both movement operations for any key.
    if (!run.totalsMode() && run.reportKey != side.fundKey && run.reportKey != side.accKey)
        return;
    const QHash<qint64, FundInfo> fundInfo = funds();
    ExactSum toFund;
    ExactSum toAcc;
    // The sums start from the totals already in the run, since the values written back at the end
    // replace them. With 100 present and movements of 30 and 20, the total becomes 150.
    toFund.add(run.totals.*side.toFund);
    toAcc.add(run.totals.*side.toAcc);
    // Used in list mode alone, where the check above leaves just the two keys: not the fund key
    // means the account key.
    const qint64 listedType = run.reportKey == side.fundKey ? FundAcc::TYPE_FUND : FundAcc::TYPE_ACC;
    // The one arg() call fills both places of %1. The year's condition is joined on afterwards, so
    // arg() does not touch its text.
    LedgerQuery row(nullptr,
                    QStringLiteral("SELECT %1_id, fund_acc_id, price, date_time FROM %1 WHERE remove = 0").arg(side.table)
                        + G::yearQuery(),
                    {G::year()});
    while (row.next()) {
        const FundInfo fund = fundInfo.value(row.integer(1));
        // Runs before the modes part, so a list holds the same movements that its total counts.
        if ((fund.type != FundAcc::TYPE_FUND && fund.type != FundAcc::TYPE_ACC) || !run.period.totalsTake(row.dateOnly(3)))
            continue;
        if (run.totalsMode()) {
            (fund.type == FundAcc::TYPE_FUND ? toFund : toAcc).add(row.amount(2));
            continue;
        }
        if (fund.type != listedType)
            continue;
        if (run.isExcel)
            side.excelRow(run, row.integer(0));
        else
            side.listRow(run, {.ID = row.integer(0), .FUND_ACC_ID = row.integer(1), .PRICE = row.amount(2),
                               .DATE_TIME = row.string(3)}, fund.name);
    }
    if (run.totalsMode()) {
        // Written once after the loop, so the whole pass is summed in ExactSum and turned into a
        // double a single time.
        run.totals.*side.toFund = toFund.value();
        run.totals.*side.toAcc = toAcc.value();
    } else if (run.isExcel) {
        side.excelRow(run, 0);
    }
}

// The funds (type 1) or bank accounts (type 2), with a period those opened within it.
void fundAccs(ReportRun& run, qint64 type, qint64 ReportTotals::*count,
              ReportDetailStruct& (*listRow)(ReportRun&, const FundAcc_i&), void (*excelRow)(ReportRun&, qint64))
{
    // The stored times are texts: compared as numbers, bounds of any length hold.
    QString sql = QStringLiteral("SELECT fund_acc_id, name, deposit, withdrawal FROM fund_acc WHERE remove = 0 AND type = ?");
    // Funds and accounts belong to no fiscal year here, so no year condition is added. The values
    // are bound in the order of the question marks: the type first, then the two period bounds.
    QList<qint64> params{type};
    if (run.period.hasTime()) {
        // BETWEEN includes both ends: a fund opened exactly at fromMilli or toMilli is taken.
        sql += QStringLiteral(" AND CAST(insert_time_milli AS INTEGER) BETWEEN ? AND ?");
        params << run.period.fromMilli << run.period.toMilli;
    }
    qint64 found = 0;
    // The count grows in the loop's own step, which `continue` still reaches. Moving it to the end
    // of the body would leave the count at 0 in totals mode.
    for (LedgerQuery row(nullptr, sql, params); row.next(); ++found) {
        if (run.totalsMode())
            continue;
        if (run.isExcel)
            excelRow(run, row.integer(0));
        else
            listRow(run, {.ID = row.integer(0), .NAME = row.string(1), .DEPOSIT = row.amount(2),
                          .WITHDRAWAL = row.amount(3)});
    }
    // Assigned, not added: a second totals pass gives the same count instead of doubling it.
    if (run.totalsMode())
        run.totals.*count = found;
    else if (run.isExcel)
        excelRow(run, 0);
}

// Deposits less withdrawals: 500 in and 200 out give 300, and a fund with more taken out than put
// in comes out negative. The list and the export share it so that they show the same balance.
double balanceOf(const FundAcc_i& fund)
{
    return Common::sum2(fund.DEPOSIT, -fund.WITHDRAWAL);
}

// Shared by both list makers, which differ in heading and icon. The returned reference points into
// run.rows, so use it before another row is appended, which may move the list's storage.
ReportDetailStruct& fundRow(ReportRun& run, const FundAcc_i& fund, const char16_t* heading, ReportDetailStruct::Icon icon)
{
    // A bank account opens its own page: the view picks it by the record's type.
    run.rows.append({.id = fund.ID,
                     .name = {heading, fund.NAME},
                     .line1 = ReportText::money(u"موجودی: ", balanceOf(fund)),
                     .imagePrefix = FundAcc::preImageName,
                     .view = kFundView,
                     .icon = icon});
    return run.rows.last();
}

} // namespace

// The two modes read by different routes: totals run a narrow query of their own, while rows need
// the stock lines that the ProductHelper makers take.
void FinancialHelper::invoiceCost(ReportRun& run)
{
    const bool totals = run.totalsMode();
    if (!totals && run.reportKey != kInvoiceCost)
        return;
    if (totals) {
        // The total reads only the lines SQL can tell are invoice costs (a superset of those
        // read as such) instead of the whole year.
        ExactSum sum;
        LedgerQuery line(nullptr,
                         QStringLiteral("SELECT invoice_cost_id, price, input, date_time FROM in_out "
                                        "WHERE remove = 0 AND invoice_cost_id != 0")
                             + G::yearQuery(),
                         {G::year()});
        while (line.next()) {
            const double price = line.amount(1);
            const double input = line.amount(2);
            // The identifier is tested again after being read as an integer, because SQL's test
            // against 0 also lets through a text that reads as 0. A price of 50 with an input of 3
            // adds 150.
            if (line.integer(0) != 0 && price != 0 && input > 0 && run.period.totalsTake(line.dateOnly(3)))
                sum.add(price * input);
        }
        // Replaces the total, unlike costs(), which starts from the value already there.
        run.totals.invoiceCostTotal = sum.value();
        return;
    }
    // One set of names is handed to every row of the run, so it has to outlive the reading below.
    ProductHelper::LineNames names;
    ProductHelper::readStockLines([&](const ProductHelper::StockLine& line) {
        if (line.invoice_cost_id == 0 || line.price == 0 || line.input == 0)
            return;
        if (!run.period.listTakes(line.day))
            return;
        if (run.isExcel)
            ProductHelper::getInOutForExcel(run, line.in_out_id, names);
        else
            ProductHelper::getInOutCusrorForListArray(run, line, names);
    });
    if (run.isExcel)
        ProductHelper::getInOutForExcel(run, 0, names);
}

// Tells three cases apart: no period, a cost of one day, and a cost spread over days. An empty
// result means that a one-day cost is dated outside the period; a spread cost without a day in it
// gives 0.
std::optional<double> FinancialHelper::costAmount(const Cost_i& cost, const ReportPeriod& period)
{
    if (!period.hasTime())
        return cost.PRICE;
    const qint64 first = MyDate::convertOnlyDateToLongDate(cost.FROM_DATE);
    const qint64 last = MyDate::convertOnlyDateToLongDate(cost.TO_DATE);
    // A date that converts to 0 counts as not given. If either end is missing, the cost belongs to
    // its entry day and is taken whole or not at all.
    if (first == 0 || last == 0) {
        if (!period.totalsTake(MyDate::convertOnlyDateToLongDate(cost.DATE_TIME)))
            return std::nullopt;
        return cost.PRICE;
    }
    // The later date goes first, so the span is positive for a range in the right order, and 0
    // when both ends are the same day.
    const qint64 span = MyDate::dayesBetwean2Date(cost.TO_DATE, cost.FROM_DATE);
    // Besides skipping ranges that miss the period, this keeps a reversed range from the division
    // below, where a span of -1 would divide by zero.
    if (span < 0 || last < period.fromDate || first > period.toDate)
        return 0.0;
    // Both end days count, hence the +1. A price of 300 from day 1 to day 10 has a span of 9 and a
    // share of 30; a period from day 8 to day 20 takes days 8, 9 and 10, which makes 90.
    const double share = cost.PRICE / double(span + 1);
    // Walked in the account's own calendar, each day once.
    double amount = 0;
    // The walk covers the cost's whole range, not just the part inside the period, so its work
    // grows with the length of the range.
    for (qint64 i = 0; i <= span; ++i)
        if (period.totalsTake(MyDate::convertOnlyDateToLongDate(MyDate::dateAddDay(cost.FROM_DATE, i))))
            amount += share;
    return amount;
}

void FinancialHelper::costs(ReportRun& run)
{
    const bool totals = run.totalsMode();
    if (!totals && run.reportKey != kCost)
        return;
    ExactSum sum;
    // Starts from the total already in the run, because the result is assigned back below.
    sum.add(run.totals.costTotal);
    // Shared by the count and the read, so that both speak of the same records.
    const QString live = QStringLiteral(" FROM cost WHERE remove = 0") + G::yearQuery();
    if (!totals && !run.isExcel) {
        // An upper bound: the price, group and period checks come later and may drop some of the
        // counted costs. It serves to reserve room, not to report a number.
        LedgerQuery count(nullptr, QStringLiteral("SELECT COUNT(*)") + live, {G::year()});
        if (count.next())
            run.reserveRows(count.integer(0));
    }
    LedgerQuery row(nullptr,
                    QStringLiteral("SELECT cost_id, name, cost_group_id, price, from_date, to_date, date_time") + live,
                    {G::year()});
    while (row.next()) {
        const Cost_i cost{.ID = row.integer(0),
                          .NAME = row.string(1),
                          .GROUP_ID = row.integer(2),
                          .PRICE = row.amount(3),
                          .FROM_DATE = row.string(4),
                          .TO_DATE = row.string(5),
                          .DATE_TIME = row.string(6)};
        if (cost.PRICE == 0 || !costGroupPasses(run.selection, cost.GROUP_ID))
            continue;
        const std::optional<double> amount = costAmount(cost, run.period);
        if (!amount)
            continue;
        if (totals) {
            sum.add(*amount);
            continue;
        }
        // A spread cost with no day in the period would show as a row of zero. In totals mode it
        // needs no check, since adding 0 changes nothing.
        if (*amount == 0)
            continue;
        // The amount goes along with the identifier because it is the period's share, which the
        // stored record does not hold.
        if (run.isExcel)
            getCostForExcel(run, cost.ID, *amount);
        else
            getCostCusrorForListArray(run, cost, *amount);
    }
    if (totals)
        run.totals.costTotal = sum.value();
    else if (run.isExcel)
        getCostForExcel(run, 0, 0);
}

// Goes by the day a cheque was entered, whereas chequeListForDueDate() goes by its due day. Totals
// need no names, so that mode skips reading them.
void FinancialHelper::chequeList(ReportRun& run)
{
    const bool totals = run.totalsMode();
    const QString& key = run.reportKey;
    if (!totals && key != kCheques && key != kPayedCheques && key != kRecivedCheques && key != kTransferCheques)
        return;
    const QHash<qint64, QString> names = totals ? QHash<qint64, QString>() : namesFor(run);
    ReportTotals& sums = run.totals;
    ExactSum payed;
    ExactSum recived;
    ExactSum transfered;
    // Counts are raised directly in the run, while the amounts pass through these sums, started
    // from the present totals. Both therefore add to what the run already holds.
    payed.add(sums.payedChequeTotal);
    recived.add(sums.recivedChequeTotal);
    transfered.add(sums.transferChequeTotal);
    for (const Cheque_i& cheque : cheques()) {
        const qint64 day = MyDate::convertOnlyDateToLongDate(cheque.DATE_TIME);
        if (totals) {
            if (!run.period.totalsTake(day))
                continue;
            // The payer is tested first, so a cheque with -1 on both sides counts as paid. One
            // between two other persons, say 5 and 7, enters no total, though the lists can show
            // it.
            if (cheque.PAYER_ID == -1) {
                ++sums.payedChequeCount;
                payed.add(cheque.AMOUNT);
            } else if (cheque.RECEIVER_ID == -1) {
                ++sums.recivedChequeCount;
                recived.add(cheque.AMOUNT);
                // Passing a cheque on does not take it out of the received ones: a received cheque
                // of 200 given to person 9 adds 200 to both totals.
                if (cheque.TRANSFER_TO_ID > 0) {
                    ++sums.transferChequeCount;
                    transfered.add(cheque.AMOUNT);
                }
            }
            continue;
        }
        if (!run.period.listTakes(day))
            continue;
        // A cheque between two persons is in both the paid and the received lists.
        if ((key == kPayedCheques && cheque.RECEIVER_ID == -1) || (key == kRecivedCheques && cheque.PAYER_ID == -1)
            || (key == kTransferCheques && cheque.TRANSFER_TO_ID == 0))
            continue;
        // The general key meets none of the exclusions above, so that list shows the cheques of
        // both directions.
        addCheque(run, cheque, names);
    }
    if (totals) {
        sums.payedChequeTotal = payed.value();
        sums.recivedChequeTotal = recived.value();
        sums.transferChequeTotal = transfered.value();
    } else if (run.isExcel) {
        // Comes after the rows, yet putHeader() places the header in front of them.
        getChequeForExcel(run, 0);
    }
}

void FinancialHelper::chequeListForDueDate(ReportRun& run)
{
    const bool totals = run.totalsMode();
    const QString& key = run.reportKey;
    if (!totals && key != kDueIn && key != kDueOut)
        return;
    // Both counts start again from 0, so repeating the totals pass does not double them. The
    // cheque totals by entry day, in contrast, build on what is there.
    if (totals) {
        run.totals.dueChequeInCount = 0;
        run.totals.dueChequeOutCount = 0;
    }
    const QHash<qint64, QString> names = totals ? QHash<qint64, QString>() : namesFor(run);
    for (const Cheque_i& cheque : cheques()) {
        // A due date that converts to 0 leaves the cheque out in both modes, as it cannot be
        // placed in any period.
        const qint64 due = MyDate::convertDateToLongDate(cheque.DUE_DATE);
        if (due == 0)
            continue;
        if (totals) {
            if (!run.period.totalsTake(due))
                continue;
            // A cheque the account pays is money going out when due, and one it receives is money
            // coming in. A cheque between two other persons is in neither count.
            if (cheque.PAYER_ID == -1)
                ++run.totals.dueChequeOutCount;
            else if (cheque.RECEIVER_ID == -1)
                ++run.totals.dueChequeInCount;
            continue;
        }
        // Each list drops just the opposite direction, so a cheque between two other persons
        // stands in both of them.
        if (!run.period.listTakes(due) || (key == kDueOut && cheque.RECEIVER_ID == -1)
            || (key == kDueIn && cheque.PAYER_ID == -1))
            continue;
        addCheque(run, cheque, names);
    }
    if (!totals && run.isExcel)
        getChequeForExcel(run, 0);
}

// Supplies the withdrawal side to fundMoves(), which does the reading and the checks. The table,
// keys, totals and makers must belong to the same side, as nothing there compares them.
void FinancialHelper::allWithdrawalToFundAcc(ReportRun& run)
{
    fundMoves(run, {.table = Withdrawal::TABLE,
                    .fundKey = QStringLiteral("withdrawal_from_fund"),
                    .accKey = QStringLiteral("withdrawal_from_acc"),
                    .toFund = &ReportTotals::withdrawalFromFund,
                    .toAcc = &ReportTotals::withdrawalFromAcc,
                    .listRow = &getWithdrawalCusrorForListArray,
                    .excelRow = &getWithdrawalCusrorForExcel});
}

// The deposit counterpart, through the same loop, so a change to the rules in fundMoves() reaches
// both reports.
void FinancialHelper::allDepositToFundAcc(ReportRun& run)
{
    fundMoves(run, {.table = Deposit::TABLE,
                    .fundKey = QStringLiteral("deposit_to_fund"),
                    .accKey = QStringLiteral("deposit_to_acc"),
                    .toFund = &ReportTotals::depositToFund,
                    .toAcc = &ReportTotals::depositToAcc,
                    .listRow = &getDepositCusrorForListArray,
                    .excelRow = &getDepositCusrorForExcel});
}

void FinancialHelper::fundList(ReportRun& run)
{
    // Neither this call nor accList() looks at run.reportKey: outside totals mode the rows are
    // made whatever the key, so the caller has to choose which of the two to run.
    fundAccs(run, FundAcc::TYPE_FUND, &ReportTotals::fundCount, &getFundCusrorForListArray, &getFundForExcel);
}

void FinancialHelper::accList(ReportRun& run)
{
    fundAccs(run, FundAcc::TYPE_ACC, &ReportTotals::accCount, &getAccCusrorForListArray, &getAccForExcel);
}

// The amount shown is the one passed in, which for a spread cost may be less than its full price.
ReportDetailStruct& FinancialHelper::getCostCusrorForListArray(ReportRun& run, const Cost_i& cost, double amount)
{
    // One filled end is enough for the date range to be shown, the other then staying blank. With
    // both empty, the entry time takes its place.
    const bool spread = !cost.FROM_DATE.isEmpty() || !cost.TO_DATE.isEmpty();
    run.rows.append({.id = cost.ID,
                     .name = {u"عنوان هزینه: ", cost.NAME},
                     .line1 = ReportText::money(u"مبلغ : ", amount),
                     .line2 = spread ? ReportText(QStringLiteral("از تاریخ: ") + cost.FROM_DATE + QStringLiteral("  ")
                                                  + QStringLiteral("تا تاریخ: ") + cost.TO_DATE)
                                     : ReportText::dateTime(u"زمان ثبت: ", cost.DATE_TIME),
                     .imagePrefix = Cost::preImageName,
                     .view = Cost::TABLE,
                     .icon = ReportDetailStruct::Icon::Money});
    return run.rows.last();
}

void FinancialHelper::getCostForExcel(ReportRun& run, qint64 costId, double amount)
{
    ExcelRow row;
    if (costId == 0) {
        // The order of these titles must match the order of the values added below, as cells and
        // titles meet by position alone.
        row.addAll({"عنوان هزینه", "گروه هزینه", "مبلغ هزینه " + run.currency, "از تاریخ", "تا تاریخ", "زمان ثبت",
                    "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const Cost_i cost = Cost::getInstance(costId);
    row.set(Cost::TABLE, costId);
    row.addAll({cost.NAME, Cost_Group::getName(cost.GROUP_ID), run.number(amount), cost.FROM_DATE, cost.TO_DATE,
                cost.DATE_TIME, cost.INFO});
    run.excel.append(std::move(row));
}

ReportDetailStruct& FinancialHelper::getChequeCusrorForListArray(ReportRun& run, const Cheque_i& cheque,
                                                                 const QHash<qint64, QString>& names)
{
    // The account's own side is -1, so the larger identifier is the other person: payer -1 and
    // receiver 42 give 42.
    const QString party = personName(names, std::max(cheque.PAYER_ID, cheque.RECEIVER_ID));
    // Stays empty for a cheque between two other persons, since neither heading would fit it.
    QString name;
    if (cheque.RECEIVER_ID == -1)
        name = QStringLiteral("پرداخت کننده: ") + party;
    else if (cheque.PAYER_ID == -1)
        name = QStringLiteral("دریافت کننده: ") + party;
    run.rows.append({.id = cheque.ID,
                     .name = name,
                     .line1 = ReportText::money(u"مبلغ چک: ", cheque.AMOUNT),
                     .line2 = {u"زمان: ", cheque.DATE_TIME},
                     .imagePrefix = Cheque::preImageName,
                     .view = Cheque::TABLE,
                     .icon = ReportDetailStruct::Icon::Money});
    return run.rows.last();
}

void FinancialHelper::getChequeForExcel(ReportRun& run, qint64 chequeId)
{
    ExcelRow row;
    if (chequeId == 0) {
        row.addAll({"شناسه", "پرداخت کننده", "دریافت کننده", "مبلغ چک", "وضعیت", "زمان", "تاریخ سررسید", "بانک",
                    "شماره چک", "واگذار شده به", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    // Loads the full cheque for its status, bank, number and notes, which the list's query leaves
    // out. The names of the three parties are looked up row by row as well.
    const Cheque_i cheque = Cheque::getInstance(chequeId);
    row.set(Cheque::TABLE, chequeId);
    row.addAll({QString::number(chequeId), Person::getName(cheque.PAYER_ID), Person::getName(cheque.RECEIVER_ID),
                run.number(cheque.AMOUNT), ChequeState::text(cheque.IS_PASSED), cheque.DATE_TIME, cheque.DUE_DATE,
                cheque.BANK_NAME, cheque.CHEQUE_NUMBER, Person::getName(cheque.TRANSFER_TO_ID), cheque.INFO});
    run.excel.append(std::move(row));
}

// The fund's name comes from the map that fundMoves() read once, so no lookup is made for a row
// and a removed fund is still named.
ReportDetailStruct& FinancialHelper::getWithdrawalCusrorForListArray(ReportRun& run, const FundMove_i& move,
                                                                     const QString& fundName)
{
    run.rows.append({.id = move.ID,
                     .name = {u"برداشت از: ", fundName},
                     .line1 = ReportText::money(u"مبلغ: ", move.PRICE),
                     .line2 = {u"زمان: ", move.DATE_TIME},
                     .imagePrefix = Withdrawal::preImageName,
                     .view = Withdrawal::TABLE,
                     .icon = ReportDetailStruct::Icon::Output});
    return run.rows.last();
}

void FinancialHelper::getWithdrawalCusrorForExcel(ReportRun& run, qint64 withdrawalId)
{
    ExcelRow row;
    if (withdrawalId == 0) {
        // Here the reason stands before the notes; the deposit export has them the other way
        // round. Keep each title row in step with its own values.
        row.addAll({"شناسه", "حساب یا صندوق", "مبلغ", "زمان", "علت", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const Withdrawal_i move = Withdrawal::getInstance(withdrawalId);
    row.set(Withdrawal::TABLE, withdrawalId);
    row.addAll({QString::number(withdrawalId), FundAcc::getName(move.FUND_ACC_ID), run.number(move.PRICE),
                move.DATE_TIME, Withdrawal::getResion(withdrawalId), move.INFO});
    run.excel.append(std::move(row));
}

// Takes the part-filled movement built in fundMoves(), which holds the identifier, fund, price and
// time and nothing more.
ReportDetailStruct& FinancialHelper::getDepositCusrorForListArray(ReportRun& run, const FundMove_i& move,
                                                                  const QString& fundName)
{
    run.rows.append({.id = move.ID,
                     .name = {u"واریز به: ", fundName},
                     .line1 = ReportText::money(u"مبلغ واریزی: ", move.PRICE),
                     .line2 = {u"زمان واریزی: ", move.DATE_TIME},
                     .imagePrefix = Deposit::preImageName,
                     .view = Deposit::TABLE,
                     .icon = ReportDetailStruct::Icon::Input});
    return run.rows.last();
}

void FinancialHelper::getDepositCusrorForExcel(ReportRun& run, qint64 depositId)
{
    ExcelRow row;
    if (depositId == 0) {
        // The notes come before the reason, as in the values below, so this title row cannot be
        // swapped with the withdrawal one.
        row.addAll({"شناسه", "صندوق یا حساب", "مبلغ", "زمان", "اطلاعات بیشتر", "علت"});
        run.putHeader(std::move(row));
        return;
    }
    const Deposit_i move = Deposit::getInstance(depositId);
    row.set(Deposit::TABLE, depositId);
    row.addAll({QString::number(depositId), FundAcc::getName(move.FUND_ACC_ID), run.number(move.PRICE),
                move.DATE_TIME, move.INFO, Deposit::getResion(depositId)});
    run.excel.append(std::move(row));
}

ReportDetailStruct& FinancialHelper::getFundCusrorForListArray(ReportRun& run, const FundAcc_i& fund)
{
    return fundRow(run, fund, u"نام صندوق: ", ReportDetailStruct::Icon::Bank);
}

void FinancialHelper::getFundForExcel(ReportRun& run, qint64 fundAccId)
{
    ExcelRow row;
    if (fundAccId == 0) {
        row.addAll({"شناسه", "نام", "واریزی", "برداشت", "موجودی", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const FundAcc_i fund = FundAcc::getInstance(fundAccId);
    row.set(FundAcc::TABLE, fundAccId);
    // The balance is worked out from the record just loaded, by the same function as the list row,
    // and not read as a stored value.
    row.addAll({QString::number(fundAccId), fund.NAME, run.number(fund.DEPOSIT), run.number(fund.WITHDRAWAL),
                run.number(balanceOf(fund)), fund.INFO});
    run.excel.append(std::move(row));
}

ReportDetailStruct& FinancialHelper::getAccCusrorForListArray(ReportRun& run, const FundAcc_i& acc)
{
    return fundRow(run, acc, u"حساب: ", ReportDetailStruct::Icon::Card);
}

// Has its own maker because a bank account exports its owner, card, account number and branch too,
// while both kinds come from the same table and record type.
void FinancialHelper::getAccForExcel(ReportRun& run, qint64 fundAccId)
{
    ExcelRow row;
    if (fundAccId == 0) {
        row.addAll({"شناسه", "نام", "صاحب حساب", "واریزی", "برداشت", "موجودی", "شماره کارت", "شماره حساب", "شبا",
                    "نام شعبه", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const FundAcc_i acc = FundAcc::getInstance(fundAccId);
    row.set(FundAcc::TABLE, fundAccId);
    row.addAll({QString::number(fundAccId), acc.NAME, acc.OWNER_NAME, run.number(acc.DEPOSIT),
                run.number(acc.WITHDRAWAL), run.number(balanceOf(acc)), acc.CARD_NUMBER, acc.ACCOUNT_NUMBER,
                acc.SHABA_NUMBER, acc.BANK_BRANCH, acc.INFO});
    run.excel.append(std::move(row));
}
