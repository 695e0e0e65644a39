#include "data/YearRollover.h"

#include <QHash>
#include <QSet>

#include <cmath>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/G.h"
#include "data/Year.h"
#include "data/money/Cheque.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"

namespace {

const QString kSystem = QStringLiteral("SYSTEM");
const QString kOpening = QStringLiteral("موجودی اول دوره");
const QString kShortage = QStringLiteral("کسری اول دوره");

// A write of the closing; a failed one fails the whole transaction.
bool inserted(const QString& table, const KeyValues& values)
{
    return DB::insert(table, values, true) != 0;
}

QList<QVariantMap> waitingChequeRows(qint64 year, const QString& columns)
{
    const QString sql = QStringLiteral("SELECT %1 FROM cheque WHERE remove = 0 AND year = ? AND is_passed = ?");
    return DB::query(sql.arg(columns), {year, Cheque::WAITING});
}

// The waiting cheques of `year` as they weigh on each person's balance, summed exactly.
QHash<qint64, double> waitingCheques(qint64 year)
{
    QHash<qint64, QList<double>> terms;
    const QString columns = QStringLiteral("payer_id, receiver_id, transfer_to_id, amount");
    for (const QVariantMap& row : waitingChequeRows(year, columns)) {
        const qint64 payer = Test::tInt(row, Cheque::PAYER_ID);
        const qint64 receiver = Test::tInt(row, Cheque::RECEIVER_ID);
        const qint64 transferTo = Test::tInt(row, Cheque::TRANSFER_TO_ID);
        const double amount = Test::tDouble(row, Cheque::AMOUNT);
        // Each person the cheque names, once.
        for (const qint64 person : QSet<qint64>{payer, receiver, transferTo}) {
            if (payer == -1)
                terms[person] << amount;
            else if (receiver == -1 && transferTo != person)
                terms[person] << -amount;
            if (transferTo == person)
                terms[person] << amount;
        }
    }
    QHash<qint64, double> sums;
    for (auto it = terms.cbegin(); it != terms.cend(); ++it)
        sums.insert(it.key(), Common::sum(it.value()));
    return sums;
}

// Every person's stored totals from one read, each identifier's oldest row as a read by
// identifier gives it.
QHash<qint64, Person_i> storedTotals()
{
    QHash<qint64, Person_i> totals;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT person_id, sell, buy, pay, receive, back_from_sell, back_from_buy "
                                               "FROM person ORDER BY id"));
         q.next();) {
        const qint64 id = q.integer(0);
        if (totals.contains(id))
            continue;
        totals.insert(id, {.ID = id,
                           .SELL = q.amount(1),
                           .BUY = q.amount(2),
                           .PAY = q.amount(3),
                           .RECEIVE = q.amount(4),
                           .BACK_FROM_SELL = q.amount(5),
                           .BACK_FROM_BUY = q.amount(6)});
    }
    return totals;
}

bool carryPersons(qint64 year, qint64 next, const QString& now)
{
    const QHash<qint64, double> waiting = waitingCheques(year);
    // Balances as Person::getDebitOnly gives them, from two reads instead of two per person.
    const QHash<qint64, Person_i> totals = storedTotals();
    const QHash<qint64, double> passed = Cheque::passedChequeSums();
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT person_id FROM person WHERE remove = 0"))) {
        const qint64 person = Test::tInt(row, Person::ID);
        const double debit = person == 0 || person == -1 ? 0 : Person::balance(totals.value(person), passed.value(person));
        const double balance = Common::sum({debit, -waiting.value(person)});
        if (balance == 0)
            continue;
        KeyValues values{{Tables::DATE_TIME, now},
                         {Tables::INSERT_BY_USER, kSystem},
                         {Tables::UPDATE_BY_USER, kSystem},
                         {Tables::YEAR, next},
                         {Pay_Recive::AMOUNT, std::abs(balance)}};
        // A debtor is paid its debt by the business, a creditor pays its credit: the
        // opening row carries the balance with the sign it had.
        if (balance > 0)
            values << KeyValue{Pay_Recive::RECEIVER_ID, person} << KeyValue{Pay_Recive::PAYER_ID, QStringLiteral("-1")}
                   << KeyValue{Tables::INFO, QStringLiteral("بدهی اول دوره")};
        else
            values << KeyValue{Pay_Recive::PAYER_ID, person} << KeyValue{Pay_Recive::RECEIVER_ID, QStringLiteral("-1")}
                   << KeyValue{Tables::INFO, QStringLiteral("طلب اول دوره")};
        if (!inserted(Pay_Recive::TABLE, values))
            return false;
    }
    return true;
}

// One opening movement in store 1: an input at the buy price, or a shortage as an
// output at the sell price that earns no profit.
KeyValues stockValues(double quantity, double buyPrice, double sellPrice)
{
    if (quantity > 0)
        return {{InOut::FEE, buyPrice}, {InOut::PRICE, buyPrice}, {InOut::INPUT, quantity}, {Tables::INFO, kOpening}};
    return {{InOut::FEE, sellPrice},
            {InOut::PRICE, sellPrice},
            {InOut::OUTPUT, std::abs(quantity)},
            {InOut::NO_BENEFIT, QStringLiteral("1")},
            {Tables::INFO, kShortage}};
}

KeyValues movementHead(qint64 next)
{
    return {{InOut::STORE_ID, QStringLiteral("1")},
            {Tables::INSERT_BY_USER, kSystem},
            {Tables::UPDATE_BY_USER, kSystem},
            {Tables::YEAR, next}};
}

bool carryProducts(qint64 next, const QString& now)
{
    // One read of the stock table for all products, not one per product.
    QHash<qint64, inventory_i> stock;
    for (const inventory_i& sums : Inventory::getAllProductInventory())
        stock.insert(sums.PRODUCT_ID, sums);
    const QString sql = QStringLiteral(
        "SELECT product_id, zarib, is_advanced_product, buy_price, sell_price FROM product WHERE remove = 0");
    for (const QVariantMap& row : DB::query(sql)) {
        if (Test::tInt(row, Product::IS_ADVANCED_PRODUCT) != 0)
            continue;
        const qint64 product = Test::tInt(row, Product::ID);
        const inventory_i sums = stock.value(product);
        const double zarib = Test::tDouble(row, Product::ZARIB);
        const double quantity =
            zarib != 0 ? Common::sum({sums.INVENTORY, Common::devide(sums.SUB_INVENTORY, zarib)}) : sums.INVENTORY;
        if (quantity == 0)
            continue;
        const KeyValues values = KeyValues{{Tables::DATE_TIME, now}, {InOut::PRODUCT_ID, product}}
            + movementHead(next)
            + stockValues(quantity, Test::tDouble(row, Product::BUY_PRICE), Test::tDouble(row, Product::SELL_PRICE));
        if (!inserted(InOut::TABLE, values))
            return false;
    }
    return true;
}

bool carrySkus(qint64 next, const QString& now)
{
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT sku_id, product_id FROM sku WHERE remove = 0"))) {
        const qint64 sku = Test::tInt(row, SKU::ID);
        const double quantity = Inventory::getSkuInevntorySlow(sku, 0);
        if (quantity == 0)
            continue;
        const KeyValues values = KeyValues{{Tables::DATE_TIME, now},
                                           {InOut::SKU_ID, sku},
                                           {InOut::PRODUCT_ID, Test::tInt(row, SKU::PRODUCT_ID)}}
            + movementHead(next)
            + stockValues(quantity, SKU::getPrice(sku, SKU::BUY_PRICE), SKU::getPrice(sku, SKU::SELL_PRICE));
        if (!inserted(InOut::TABLE, values))
            return false;
    }
    return true;
}

bool carryFunds(qint64 next, const QString& now)
{
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT fund_acc_id FROM fund_acc WHERE remove = 0"))) {
        const qint64 fund = Test::tInt(row, FundAcc::ID);
        const double balance = FundAcc::getCurrentBalance(fund);
        if (balance == 0)
            continue;
        const bool positive = balance > 0;
        const KeyValues values{{Tables::DATE_TIME, now},
                               {Deposit::PRICE, std::abs(balance)},
                               {Deposit::FUND_ACC_ID, fund},
                               {Tables::INFO, positive ? kOpening : kShortage},
                               {Tables::YEAR, next}};
        if (!inserted(positive ? Deposit::TABLE : Withdrawal::TABLE, values))
            return false;
    }
    return true;
}

bool carryCheques(qint64 year, qint64 next)
{
    const QString from = QStringLiteral(" - ") + QStringLiteral("انتقال از دوره مالی ") + Year::getName(year);
    for (const QVariantMap& row : waitingChequeRows(year, Cheque::ID)) {
        const Cheque_i cheque = Cheque::getInstance(Test::tInt(row, Cheque::ID));
        const KeyValues values{{Cheque::ACCOUNT_ID, cheque.ACCOUNT_ID},
                               {Cheque::BUY_SELL_ID, cheque.BUY_SELL_ID},
                               {Cheque::CHEQUE_NUMBER, cheque.CHEQUE_NUMBER},
                               {Cheque::NAME, cheque.NAME},
                               {Cheque::BANK_NAME, cheque.BANK_NAME},
                               {Cheque::PAYER_ID, cheque.PAYER_ID},
                               {Cheque::RECEIVER_ID, cheque.RECEIVER_ID},
                               {Cheque::TRANSFER_TO_ID, cheque.TRANSFER_TO_ID},
                               {Cheque::PAY_FOR, cheque.PAY_FOR},
                               {Cheque::AMOUNT, cheque.AMOUNT},
                               {Cheque::TRANSFER_DATE_TIME, cheque.TRANSFER_DATE_TIME},
                               {Cheque::DUE_DATE, cheque.DUE_DATE},
                               {Cheque::IS_PASSED, cheque.IS_PASSED},
                               {Tables::YEAR, next},
                               {Tables::INFO, cheque.INFO + from}};
        if (!inserted(Cheque::TABLE, values))
            return false;
    }
    return true;
}

} // namespace

YearOpened YearRollover::open(const QString& name, const QString& info)
{
    const qint64 year = Year::getLastYearId();
    // The balances and stock read below are those of the selected year.
    if (G::year() != year)
        return {.error = QStringLiteral("ابتدا دوره مالی فعلی را به آخرین دوره تغییر دهید، سپس اقدام کنید.")};
    const qint64 next = year + 1;
    // Every row of the opening bears the one moment it was written at (the clock is slow to read).
    const QString now = MyDate::currentDateTime();
    DBTransaction transaction;
    const bool written = carryPersons(year, next, now) && carryProducts(next, now) && carrySkus(next, now)
        && carryFunds(next, now) && carryCheques(year, next)
        && inserted(Year::TABLE,
                    {{Year::ID, next}, {Year::NAME, name}, {Tables::INFO, info}, {Tables::DATE_TIME, now}});
    if (!written || !transaction.commit())
        return {.error = DB::lastError()};
    return {.year = next};
}
