/*
 * Keeps the deposit and withdrawal totals stored on the `fund_acc` rows in step with the live
 * movements of the selected year. update() sums both movement tables and writes the totals back
 * with must_update cleared; mustUpdate() runs it for the flagged rows, and updateAll() hands over
 * to RecomputePass. Records read through getInstance or fromRow derive their balance from the
 * stored totals, so a reader that needs current figures must recompute first, as getUpToDate does.
 * addPreFund sets up fund 1, the one the default setting falls back to.
 */
#include "data/money/FundAcc.h"

#include "data/ColumnList.h"

#include <algorithm>

#include "data/G.h"
#include "data/DB.h"
#include "data/DBBatch.h"
#include "data/RecomputePass.h"
#include "data/DBTransaction.h"
#include "data/SystemRow.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "core/Common.h"
#include "core/Test.h"

namespace {

// Sum of `price` over the live movements of the selected year on the fund.
// The "+" keeps the planner on the fund's index rather than the `remove` or `year` one.
double yearTotal(const QString& table, qint64 fund)
{
    QList<double> prices;
    // A table name cannot be a bound parameter, so it is put into the text; the callers here pass
    // only the TABLE constants of Deposit and Withdrawal.
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT price FROM \"%1\" WHERE fund_acc_id = ? AND +remove = 0 AND +year = ?").arg(table),
        {fund, G::year()});
    for (const QVariantList& row : rows)
        prices << Test::tDouble(row.value(0).toString());
    return Common::sum(prices);
}

// Whether a live movement on the fund carries one of these links.
bool hasLinkedMove(const QString& table, const QStringList& links, qint64 fund)
{
    // Unlike yearTotal this has no year condition: a linked movement of an earlier year still
    // counts, even when the fund's totals for the selected year are 0.
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT %1 FROM \"%2\" WHERE fund_acc_id = ? AND remove = 0").arg(links.join(u','), table), {fund});
    return std::any_of(rows.begin(), rows.end(), [](const QVariantList& row) {
        // One link above 0 is enough: a row with links 0 and 57 counts, a row with 0 and 0 does
        // not.
        return std::any_of(row.begin(), row.end(), [](const QVariant& v) { return Test::tInt(v.toString()) > 0; });
    });
}

void updateEach(const QString& sql)
{
    // The whole list is read before the first update, so clearing must_update cannot disturb the
    // selection being walked.
    DBBatch::forEach(DB::queryLists(sql),
                             [](const QVariantList& row) { FundAcc::update(Test::tInt(row.value(0).toString())); });
}

} // namespace

const ColumnList<FundAcc_i>& FundAcc::columns()
{
    using L = ColumnList<FundAcc_i>;
    // `bank_id` has a column but no member in FundAcc_i, while BALANCE has a member but no column:
    // withBalance derives it after each read.
    static const L list(TABLE, L::head(TABLE, &FundAcc_i::ID) + QList<L::Column>{
        L::bind(TYPE, INT_TYPE, &FundAcc_i::TYPE),
        L::plain(BANK_ID, INT_TYPE),
        L::bind(NAME, TEXT_TYPE, &FundAcc_i::NAME),
        L::bind(OWNER_NAME, TEXT_TYPE, &FundAcc_i::OWNER_NAME),
        L::bind(ACCOUNT_NUMBER, TEXT_TYPE, &FundAcc_i::ACCOUNT_NUMBER),
        L::bind(CARD_NUMBER, TEXT_TYPE, &FundAcc_i::CARD_NUMBER),
        L::bind(SHABA_NUMBER, TEXT_TYPE, &FundAcc_i::SHABA_NUMBER),
        L::bind(BANK_BRANCH, TEXT_TYPE, &FundAcc_i::BANK_BRANCH),
        L::bind(DEPOSIT, TEXT_TYPE, &FundAcc_i::DEPOSIT),
        L::bind(WITHDRAWAL, TEXT_TYPE, &FundAcc_i::WITHDRAWAL),
    } + L::tail({}));
    return list;
}

QList<Colume> FundAcc::first_columes() const
{
    return columns().columes();
}

void FundAcc::addPreFund()
{
    // The fund, its place as the default and its totals land together.
    DBTransaction transaction;
    const SystemRow::Outcome outcome =
        SystemRow::keepOne(TABLE, {{ID, 1}, {TYPE, 1}}, {{ID, 1}, {TYPE, 1}, {NAME, QStringLiteral("صندوق اولیه")}});
    // Any other outcome leaves the default setting and the totals as they are.
    if (outcome == SystemRow::Outcome::Inserted) {
        // A default fund the user chose, and that still exists, stays the default.
        if (!Settings::has(QStringLiteral("fund_def")) || !isLive(TABLE, getDefId()))
            setDefId({.sendServer = false});
    } else if (outcome == SystemRow::Outcome::Deduplicated) {
        update(1);
    }
    // A fund 1 without a type is broken; it is set aside, not erased.
    if (DB::value(QStringLiteral("SELECT 1 FROM fund_acc WHERE fund_acc_id = 1 AND type = '' AND remove = 0 LIMIT 1"))
            .isValid())
        DB::delete_(TABLE, {{ID, 1}, {TYPE, QString()}}, false);
    transaction.commit();
}

qint64 FundAcc::getDefId()
{
    return Test::tInt(Settings::getString(QStringLiteral("fund_def"), QStringLiteral("1")));
}

void FundAcc::setDefId(const SettingWriteOptions& options)
{
    // Takes no identifier; choosing another fund goes through FundAccSave::makeDefault, which
    // writes the same setting.
    Settings::setString(QStringLiteral("fund_def"), QStringLiteral("1"), options);
}

namespace {

FundAcc_i withBalance(FundAcc_i fund)
{
    // The withdrawal is negated so that a sum gives the difference: 500 in and 120 out make 380,
    // and more out than in makes the balance negative.
    fund.BALANCE = Common::sum2(fund.DEPOSIT, -fund.WITHDRAWAL);
    return fund;
}

} // namespace

FundAcc_i FundAcc::getInstance(qint64 id)
{
    return withBalance(recordById(columns(), id));
}

FundAcc_i FundAcc::fromRow(const QVariantMap& row)
{
    return withBalance(columns().read(row));
}

QString FundAcc::getTypeName(qint64 id)
{
    return typeName(getType(id));
}

QString FundAcc::typeName(qint64 type)
{
    switch (type) {
    case TYPE_FUND:
        return QStringLiteral("صندوق");
    case TYPE_ACC:
        return QStringLiteral("حساب بانکی");
    default:
        return {};
    }
}

double FundAcc::getCurrentBalance(qint64 id)
{
    // Reads the totals as last stored, even on a row still flagged must_update.
    return getInstance(id).BALANCE;
}

FundAcc_i FundAcc::getUpToDate(qint64 id)
{
    // The order matters: getInstance only reads what update has stored.
    update(id);
    return getInstance(id);
}

void FundAcc::update(qint64 id)
{
    // 0 names no fund, so there is no row to write.
    if (id == 0)
        return;
    // Read and written under one lock: a move saved in between would be lost, flag and all.
    DBTransaction transaction;
    const double deposit = yearTotal(Deposit::TABLE, id);
    const double withdrawal = yearTotal(Withdrawal::TABLE, id);
    // The totals are replaced, not adjusted, so a second run gives the same figures. The flag is
    // cleared in the same statement, and a removed fund is recomputed too, as no condition on
    // `remove` is set.
    DB::exec(QStringLiteral("UPDATE fund_acc SET deposit = ?, withdrawal = ?, must_update = 0 WHERE fund_acc_id = ?"),
             {DB::doubleText(deposit), DB::doubleText(withdrawal), id});
    transaction.commit();
}

void FundAcc::mustUpdate()
{
    // A removed fund keeps its flag, since it is not selected here.
    updateEach(QStringLiteral("SELECT fund_acc_id FROM fund_acc WHERE must_update = 1 AND remove = 0"));
}

void FundAcc::updateAll()
{
    RecomputePass(RecomputePass::Funds).run();
}

bool FundAcc::hasLinkedMoves(qint64 id)
{
    // Only withdrawals are asked for a cost. Transfer links are not asked for on either side, so a
    // plain transfer or an opening deposit does not hold the fund.
    return hasLinkedMove(Deposit::TABLE, {Deposit::PAY_RECIVE_ID, Deposit::CHEQUE_ID}, id)
        || hasLinkedMove(Withdrawal::TABLE, {Withdrawal::PAY_RECIVE_ID, Withdrawal::COST_ID, Withdrawal::CHEQUE_ID}, id);
}

void FundAcc::remove(qint64 id)
{
    // Touches neither the movements nor the default setting; FundAccSave::remove checks the links
    // and resets the default before it calls this.
    DB::delete_(TABLE, {{ID, id}}, true);
}
