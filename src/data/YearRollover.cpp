#include "data/YearRollover.h"

#include <QHash>
#include <QSet>

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/G.h"
#include "data/PreparedWrite.h"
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

constexpr std::string_view kSystemText = "SYSTEM";
constexpr std::string_view kBusiness = "-1";
const QString kOpening = QStringLiteral("موجودی اول دوره");
const QString kShortage = QStringLiteral("کسری اول دوره");

// A write of the closing; a failed one fails the whole transaction.
bool inserted(const QString& table, const KeyValues& values)
{
    return DB::insert(table, values, true) != 0;
}

// A number as the text DB::insert binds for it.
class NumberText {
public:
    explicit NumberText(qint64 value)
        : size_(int(std::to_chars(text_, text_ + sizeof text_, value).ptr - text_))
    {
    }
    explicit NumberText(double value)
        : size_(DB::doubleChars(value, text_))
    {
    }
    std::string_view view() const { return {text_, size_t(size_)}; }

private:
    char text_[DB::kDoubleChars];
    int size_;
};

// The opening's rows of one table with one set of columns, written as DB::insert writes
// them (every value bound as its text, the identifier drawn the same way, the change time
// in both times, listeners told at the commit) through one statement prepared once: the
// thousands of opening rows spend nothing on building and looking up a statement each.
class OpeningRows {
public:
    OpeningRows(const QString& table, const QStringList& columns)
        : table_(table)
        , write_(QStringLiteral("INSERT INTO \"%1\" (\"%1_id\", \"%2\", update_time_milli, insert_time_milli) VALUES (?%3, ?, ?)")
                     .arg(table, columns.join(QStringLiteral("\", \"")), QStringLiteral(", ?").repeated(columns.size())))
        , size_(int(columns.size()))
    {
    }

    // `texts` in the order of the columns.
    bool insert(std::span<const std::string_view> texts)
    {
        Q_ASSERT(int(texts.size()) == size_);
        const qint64 id = DB::generateRandomNumber(table_);
        if (id == 0)
            return false;
        const NumberText idText(id);
        const NumberText time(PreparedWrite::changeTime());
        int at = 1;
        write_.bind(at++, idText.view());
        for (const std::string_view text : texts)
            write_.bind(at++, text);
        write_.bind(at++, time.view());
        write_.bind(at, time.view());
        return write_.run(table_, id);
    }

private:
    QString table_;
    PreparedWrite write_;
    int size_;
};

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

std::string_view view(const QByteArray& text)
{
    return {text.constData(), size_t(text.size())};
}

bool carryPersons(qint64 year, qint64 next, const QString& now)
{
    const QHash<qint64, double> waiting = waitingCheques(year);
    // Balances as Person::getDebitOnly gives them, from two reads instead of two per person.
    const QHash<qint64, Person_i> totals = storedTotals();
    const QHash<qint64, double> passed = Cheque::passedChequeSums();
    const QByteArray date = now.toUtf8();
    const NumberText nextText(next);
    // A debtor is paid its debt by the business, a creditor pays its credit: the opening
    // row carries the balance with the sign it had.
    OpeningRows rows(Pay_Recive::TABLE, {Tables::DATE_TIME, Tables::INSERT_BY_USER, Tables::UPDATE_BY_USER, Tables::YEAR,
                                         Pay_Recive::AMOUNT, Pay_Recive::RECEIVER_ID, Pay_Recive::PAYER_ID, Tables::INFO});
    const QByteArray debt = QStringLiteral("بدهی اول دوره").toUtf8();
    const QByteArray credit = QStringLiteral("طلب اول دوره").toUtf8();
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT person_id FROM person WHERE remove = 0")); q.next();) {
        const qint64 person = q.integer(0);
        const double debit = person == 0 || person == -1 ? 0 : Person::balance(totals.value(person), passed.value(person));
        const double balance = Common::sum({debit, -waiting.value(person)});
        if (balance == 0)
            continue;
        const NumberText id(person);
        const bool debtor = balance > 0;
        const NumberText amount(std::abs(balance));
        const std::string_view texts[] = {view(date), kSystemText, kSystemText, nextText.view(), amount.view(),
                                          debtor ? id.view() : kBusiness, debtor ? kBusiness : id.view(),
                                          view(debtor ? debt : credit)};
        if (!rows.insert(texts))
            return false;
    }
    return true;
}

// The opening movements in store 1: an input at the buy price, or a shortage as an output
// at the sell price that earns no profit; of a product, or of a SKU with its product.
class OpeningStock {
public:
    OpeningStock(qint64 next, const QString& now)
        : date_(now.toUtf8())
        , next_(next)
    {
    }

    bool insert(qint64 product, qint64 sku, double quantity, double buyPrice, double sellPrice)
    {
        const bool input = quantity > 0;
        const NumberText productText(product);
        const NumberText skuText(sku);
        const NumberText price(input ? buyPrice : sellPrice);
        const NumberText amount(std::abs(quantity));
        std::string_view texts[12];
        size_t size = 0;
        for (const std::string_view text : {view(date_), productText.view()})
            texts[size++] = text;
        if (sku > 0)
            texts[size++] = skuText.view();
        for (const std::string_view text : {std::string_view("1"), kSystemText, kSystemText, next_.view(), price.view(),
                                            price.view(), amount.view()})
            texts[size++] = text;
        if (!input)
            texts[size++] = "1";
        texts[size++] = view(input ? opening_ : shortage_);
        return rows(sku > 0, input).insert(std::span<const std::string_view>(texts, size));
    }

private:
    OpeningRows& rows(bool sku, bool input)
    {
        std::optional<OpeningRows>& rows = shapes_[(sku ? 2 : 0) + (input ? 1 : 0)];
        if (!rows) {
            QStringList columns{Tables::DATE_TIME, InOut::PRODUCT_ID};
            if (sku)
                columns << InOut::SKU_ID;
            columns << InOut::STORE_ID << Tables::INSERT_BY_USER << Tables::UPDATE_BY_USER << Tables::YEAR << InOut::FEE
                    << InOut::PRICE;
            if (input)
                columns << InOut::INPUT;
            else
                columns << InOut::OUTPUT << InOut::NO_BENEFIT;
            columns << Tables::INFO;
            rows.emplace(InOut::TABLE, columns);
        }
        return *rows;
    }

    const QByteArray date_;
    const NumberText next_;
    const QByteArray opening_ = kOpening.toUtf8();
    const QByteArray shortage_ = kShortage.toUtf8();
    std::optional<OpeningRows> shapes_[4];
};

bool carryProducts(OpeningStock& movements)
{
    // One read of the stock table for all products, not one per product.
    QHash<qint64, inventory_i> stock;
    for (const inventory_i& sums : Inventory::getAllProductInventory())
        stock.insert(sums.PRODUCT_ID, sums);
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT product_id, zarib, is_advanced_product, buy_price, sell_price "
                                               "FROM product WHERE remove = 0"));
         q.next();) {
        if (q.integer(2) != 0)
            continue;
        const qint64 product = q.integer(0);
        const inventory_i sums = stock.value(product);
        const double zarib = q.amount(1);
        const double quantity =
            zarib != 0 ? Common::sum({sums.INVENTORY, Common::devide(sums.SUB_INVENTORY, zarib)}) : sums.INVENTORY;
        if (quantity != 0 && !movements.insert(product, 0, quantity, q.amount(3), q.amount(4)))
            return false;
    }
    return true;
}

bool carrySkus(OpeningStock& movements)
{
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT sku_id, product_id FROM sku WHERE remove = 0"))) {
        const qint64 sku = Test::tInt(row, SKU::ID);
        const double quantity = Inventory::getSkuInevntorySlow(sku, 0);
        if (quantity != 0
            && !movements.insert(Test::tInt(row, SKU::PRODUCT_ID), sku, quantity, SKU::getPrice(sku, SKU::BUY_PRICE),
                                 SKU::getPrice(sku, SKU::SELL_PRICE)))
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

// Each copy bears the moment of the opening, as the balance rows do. The opening balance
// leaves the waiting cheques out, so they must follow it: a statement orders one moment's
// payments before its cheques. Dated earlier, or undated, a cheque would lead the new year
// and swing its running balance to the other side.
bool carryCheques(qint64 year, qint64 next, const QString& now)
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
                               {Tables::DATE_TIME, now},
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
    OpeningStock movements(next, now);
    const bool written = carryPersons(year, next, now) && carryProducts(movements) && carrySkus(movements)
        && carryFunds(next, now) && carryCheques(year, next, now)
        && inserted(Year::TABLE,
                    {{Year::ID, next}, {Year::NAME, name}, {Tables::INFO, info}, {Tables::DATE_TIME, now}});
    if (!written || !transaction.commit())
        return {.error = DB::lastError()};
    return {.year = next};
}
