/*
 * Fills a new account's database with generated rows, all written in one transaction. generate()
 * sets the login name, creates the database and writes stores, products with their SKUs, persons,
 * invoices with their lines, payments, returns and fund movements, then hands the same connection,
 * random source and identifier mapping to addMoney() for funds, costs and cheques. Rows refer to
 * one another by computing an identifier again from its table's base number plus an index, never
 * by reading it back, so a base used in two places must change in both. One seeded random source
 * serves all draws, so a draw added or removed alters the rows after it.
 */
#include "AccountGenerator.h"

#include <QDebug>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "data/DataLayer.h"
#include "data/G.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"

namespace {

// Finalizes the statement when its owner goes, so the early returns in generate() and addMoney()
// need no cleanup of their own.
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// One prepared insert, bound by position and run once per row.
class BulkInsert {
public:
    BulkInsert(sqlite3* conn, const char* sql)
    {
        // Stays null when the prepare fails, which is what ok() tests; callers check it before
        // they write a row through the statement.
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(conn, sql, -1, &raw, nullptr) != SQLITE_OK)
            qWarning() << "bench: prepare failed:" << sqlite3_errmsg(conn);
        statement_.reset(raw);
    }

    bool ok() const { return statement_ != nullptr; }

    // Binds the values to the placeholders from 1 upward in argument order, so a call must list
    // them as its SQL does; columns given as literals in the SQL take no argument. The comma fold
    // runs left to right, which keeps ++index in step with the values.
    template <typename... Values>
    bool row(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        const int rc = sqlite3_step(statement_.get());
        // A statement must be reset before it can be bound again. Reset keeps the old bindings, so
        // a call with too few values would repeat those of the previous row.
        sqlite3_reset(statement_.get());
        return rc == SQLITE_DONE;
    }

private:
    void bind(int index, qint64 value) { sqlite3_bind_int64(statement_.get(), index, value); }
    void bind(int index, int value) { sqlite3_bind_int64(statement_.get(), index, value); }
    void bind(int index, const QByteArray& value)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, as the binding outlives the caller's
        // temporary. A default QByteArray is stored as empty text and not as NULL, since
        // constData() gives a non-null pointer even then.
        sqlite3_bind_text(statement_.get(), index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }

    Statement statement_;
};

// Prices, amounts and quantities are stored as text in the form DB::doubleText gives, not bound as
// floating-point values.
QByteArray text(double value)
{
    return DB::doubleText(value).toUtf8();
}

// A Jalali date-time of the fiscal year, in the stored form.
QByteArray dateTime(std::mt19937_64& random)
{
    const int month = int(random() % 12) + 1;
    // Stops at 29 because the twelfth Jalali month has no more days in a common year, so each
    // drawn day exists in each month.
    const int day = int(random() % 29) + 1;
    // Month 3, day 7, minute 5 gives "1404/03/07 - 10:05:00". The zero padding makes text order
    // the same as time order, and the first ten characters are the date alone.
    return QStringLiteral("1404/%1/%2 - 10:%3:00")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(int(random() % 60), 2, 10, QLatin1Char('0'))
        .toUtf8();
}

// An account's identifiers: the numbers in order, or each spread by a mixing that is one to
// one on 32 bits, so that the numbers of one table stay distinct and fall where the
// program's own drawn ones do (1000 up, 32 bits wide).
class Ids {
public:
    explicit Ids(bool random)
        : random_(random)
    {
    }

    qint64 operator()(qint64 ordinal) const
    {
        if (!random_)
            return ordinal;
        // Shifting by 16 with xor and multiplying by an odd number can both be undone on 32 bits,
        // so two ordinals below 2^32 never meet. The same ordinal gives the same identifier each
        // time, which lets other tables refer to it.
        auto x = quint32(ordinal);
        x = (x ^ (x >> 16)) * 0x45d9f3bU;
        x = (x ^ (x >> 16)) * 0x45d9f3bU;
        // Adding 1000 keeps the result clear of 0 and -1, which the rows use as markers, and of
        // the store and fund numbered 1.
        return qint64(x ^ (x >> 16)) + 1000;
    }

private:
    bool random_;
};

} // namespace

bool takeRandomIdsArgument(int& argc, char** argv)
{
    // Starts after the program name. Only the first occurrence is taken out; a second would stay
    // among the arguments.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--random-ids") != 0)
            continue;
        // Closes the gap by moving the later arguments down one: {prog, --random-ids, --a, --b}
        // becomes {prog, --a, --b} with argc going from 4 to 3.
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

// Cash funds and bank accounts, costs with their withdrawals, cheques between the business
// and the persons with the movements of the passed ones.
static bool addMoney(sqlite3* conn, std::mt19937_64& random, const AccountGeneratorOptions& options, const Ids& ids)
{
    const qint64 year = G::year();
    const QByteArray user = options.userName.toUtf8();
    BulkInsert fund(conn, "INSERT INTO fund_acc (fund_acc_id, type, name, card_number, account_number, deposit, withdrawal, "
                          "send_to_server, insert_by_user, remove) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 0)");
    BulkInsert cost(conn, "INSERT INTO cost (cost_id, name, cost_group_id, price, pay_from_id, info, date_time, send_to_server, "
                          "insert_by_user, remove, year) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?)");
    BulkInsert cheque(conn, "INSERT INTO cheque (cheque_id, payer_id, receiver_id, amount, is_passed, due_date, cheque_number, "
                            "bank_name, date_time, send_to_server, insert_by_user, remove, year) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?)");
    BulkInsert withdrawal(conn, "INSERT INTO withdrawal (withdrawal_id, fund_acc_id, price, cost_id, cheque_id, date_time, "
                                "send_to_server, remove, must_update, year) VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0, ?)");
    BulkInsert deposit(conn, "INSERT INTO deposit (deposit_id, fund_acc_id, price, cheque_id, date_time, send_to_server, "
                             "remove, must_update, year) VALUES (?, ?, ?, ?, ?, 1, 0, 0, ?)");
    if (!fund.ok() || !cost.ok() || !cheque.ok() || !withdrawal.ok() || !deposit.ok())
        return false;
    // Fund 1 is in the list without being inserted here, so new funds are numbered from 2 and
    // pickFund() has something to pick even when options.funds is 0.
    QList<qint64> funds{1};
    for (int i = 0; i < options.funds; ++i) {
        const qint64 id = ids(2 + i);
        funds << id;
        // Even rows are type 1 and named "fund", odd rows type 2 and named "account".
        fund.row(id, qint64(i % 2 + 1), QByteArray(i % 2 ? "account " : "fund ") + QByteArray::number(i),
                 QByteArray::number(6037990000000000LL + i), QByteArray::number(1000 + i), text(double(random() % 900000)),
                 text(double(random() % 900000)), user);
    }
    const auto pickFund = [&] { return funds.at(qsizetype(random() % funds.size())); };
    // One counter numbers both the deposits and the withdrawals. It starts above the 500,000,000
    // base that generate() uses for its own rows in the deposit table, so the two sets stay apart
    // while fundMoves is at most 100 million.
    qint64 nextMove = 600'000'000;
    for (int i = 0; i < options.costs; ++i) {
        const qint64 id = ids(700'000'000 + i);
        // Quarter steps from 25 to 22524.75. Price, date and fund are drawn once into locals
        // because the cost and its withdrawal must carry the same ones.
        const QByteArray price = text(double(random() % 90000 + 100) / 4);
        const QByteArray when = dateTime(random);
        const qint64 from = pickFund();
        cost.row(id, QByteArray("cost ") + QByteArray::number(i), qint64(i % 7), price, from, QByteArray("note"), when, user,
                 year);
        withdrawal.row(ids(++nextMove), from, price, id, qint64(0), when, year);
    }
    for (int i = 0; i < options.cheques; ++i) {
        const qint64 id = ids(800'000'000 + i);
        // The same base as the person rows in generate(), so the cheque names a person who was
        // written. std::max keeps the modulus from being zero.
        const qint64 person = ids(10'000 + qint64(random() % std::max(1, options.persons)));
        const bool received = i % 2 == 0;
        // State 2 is the passed one. States repeat every three cheques and direction every two, so
        // passed cheques alternate: number 1 is given and writes a withdrawal, number 4 is
        // received and writes a deposit.
        const qint64 state = qint64(i % 3 + 1);
        const QByteArray amount = text(double(random() % 500000 + 1000));
        const QByteArray when = dateTime(random);
        // The business is -1, on the receiving side of a received cheque and the paying side of a
        // given one.
        cheque.row(id, received ? person : qint64(-1), received ? qint64(-1) : person, amount, state, when.left(10),
                   QByteArray::number(100000 + i), QByteArray("bank"), when, user, year);
        if (state != 2)
            continue;
        if (received)
            deposit.row(ids(++nextMove), pickFund(), amount, id, when, year);
        else
            withdrawal.row(ids(++nextMove), pickFund(), amount, qint64(0), id, when, year);
    }
    return true;
}

AccountGeneratorOptions AccountGeneratorOptions::scaled(double scale)
{
    AccountGeneratorOptions options;
    // Rounds to the nearest count but never below one: at scale 0.25, 20000 products become 5000
    // and 500 advanced ones 125.
    const auto times = [scale](int count) { return std::max(1, int(std::lround(count * scale))); };
    // Scale 0.25 gives "bench250" and 1 gives "bench1000"; scales that round to the same
    // thousandth share a name.
    options.userName = QStringLiteral("bench%1").arg(int(std::lround(scale * 1000)));
    options.products = times(options.products);
    options.advancedProducts = times(options.advancedProducts);
    options.persons = times(options.persons);
    options.invoices = times(options.invoices);
    options.movements = times(options.movements);
    options.payments = times(options.payments);
    options.returns = times(options.returns);
    options.fundMoves = times(options.fundMoves);
    // These three default to 0 and must be able to stay there, so they bypass times(), which would
    // turn 0 into 1.
    options.funds = int(std::lround(options.funds * scale));
    options.costs = int(std::lround(options.costs * scale));
    options.cheques = int(std::lround(options.cheques * scale));
    return options;
}

AccountGenerator::AccountGenerator(AccountGeneratorOptions options)
    : options_(std::move(options))
{
}

bool AccountGenerator::generate()
{
    DataLayer::install();
    MyPreferences::loadPref();
    Login::setLoginUserName(options_.userName);
    if (!DBHelper::createFoldersAndDB())
        return false;
    sqlite3* conn = DB::db();
    // Without an open transaction SQLite would commit each insert separately, which is far slower
    // for this many rows.
    if (!conn || !DB::exec(QStringLiteral("BEGIN")))
        return false;

    std::mt19937_64 random(options_.seed);
    const Ids ids(options_.randomIds);
    const qint64 year = G::year();
    const QByteArray user = options_.userName.toUtf8();

    // Store 1 is listed but not inserted here, so the extra ones are numbered from 2 and the list
    // is never empty.
    QList<qint64> stores{1};
    BulkInsert store(conn, "INSERT INTO store (store_id, name, send_to_server, remove) VALUES (?, ?, 1, 0)");
    for (int i = 0; i < options_.extraStores; ++i) {
        stores << ids(2 + i);
        store.row(stores.last(), QByteArray("store"));
    }

    BulkInsert product(conn, "INSERT INTO product (product_id, name, is_advanced_product, buy_price, sell_price, "
                             "send_to_server, insert_by_user, remove, must_update) VALUES (?, ?, ?, ?, ?, 1, ?, 0, 0)");
    BulkInsert sku(conn, "INSERT INTO sku (sku_id, product_id, name, buy_price, sell_price, send_to_server, remove) "
                         "VALUES (?, ?, ?, ?, ?, 1, 0)");
    QList<std::pair<qint64, qint64>> items; // (product, sku) every movement picks from
    for (int i = 0; i < options_.products; ++i) {
        // Product ordinals can run into those of the persons, from 10,000 up. That does no harm,
        // as an identifier has to be unique only within its own table.
        const qint64 id = ids(1000 + i);
        const bool advanced = i < options_.advancedProducts;
        product.row(id, QByteArray("product ") + QByteArray::number(i), advanced ? 1 : 0, text(100 + i % 50),
                    text(130 + i % 70), user);
        if (!advanced) {
            simpleProducts_ << id;
            // A SKU of 0 marks a product without SKUs. Such a product has one entry and an
            // advanced one three, so a pick is even over sellable items: with the defaults, 19500
            // + 1500 = 21000 entries.
            items.append({id, 0});
            continue;
        }
        advancedProducts_ << id;
        for (int s = 0; s < 3; ++s) {
            // Three consecutive ordinals per product, so product 2 takes 5,000,006 to 5,000,008
            // and no two products overlap.
            const qint64 skuId = ids(5'000'000 + i * 3 + s);
            sku.row(skuId, id, QByteArray("sku"), text(90 + s), text(120 + s));
            items.append({id, skuId});
        }
    }

    BulkInsert person(conn, "INSERT INTO person (person_id, name, send_to_server, remove, must_update) "
                            "VALUES (?, ?, 1, 0, 0)");
    for (int i = 0; i < options_.persons; ++i)
        person.row(ids(10'000 + i), QByteArray("person ") + QByteArray::number(i));

    BulkInsert invoice(conn, "INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, date_time, send_to_server, "
                             "insert_by_user, remove, must_update, year) VALUES (?, ?, ?, ?, 1, ?, 0, 0, ?)");
    BulkInsert movement(conn, "INSERT INTO in_out (in_out_id, product_id, sku_id, store_id, from_store_id, "
                              "buy_sell_id, person_id, production_inout_id, input, output, price, is_sub, date_time, "
                              "send_to_server, insert_by_user, remove, must_update, year) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, 0, ?)");
    if (!store.ok() || !product.ok() || !sku.ok() || !person.ok() || !invoice.ok() || !movement.ok())
        return false;

    // Whole division, so a remainder is not written: 11 movements over 3 invoices make 3 lines
    // each, 9 in all. With more invoices than movements each gets one line until the movements run
    // out, and the later invoices have none.
    const int perInvoice = std::max(1, options_.movements / std::max(1, options_.invoices));
    qint64 nextMovement = 1;
    const auto pickStore = [&] { return stores.at(qsizetype(random() % stores.size())); };
    for (int i = 0; i < options_.invoices; ++i) {
        const qint64 invoiceId = ids(100'000'000 + i);
        const qint64 party = ids(10'000 + qint64(random() % std::max(1, options_.persons)));
        // Two invoices in three are sales. The person is then the buyer and the business, -1, the
        // seller; in a purchase they change places.
        const bool sale = random() % 3 != 0;
        const QByteArray when = dateTime(random);
        invoice.row(invoiceId, sale ? party : qint64(-1), sale ? qint64(-1) : party, when, user, year);
        for (int line = 0; line < perInvoice && nextMovement <= options_.movements; ++line, ++nextMovement) {
            const auto [productId, skuId] = items.at(qsizetype(random() % items.size()));
            // From 1 to 40 pieces, and for about a quarter of the lines a tenth of that, such as
            // 3.7, so that fractions occur too.
            const double quantity = double(random() % 40 + 1) / (random() % 4 == 0 ? 10 : 1);
            // One draw settles the kind of line, in ranges that do not overlap: 0 and 1 a
            // transfer, 2 a produced line, 90 to 99 a line in the sub unit, which needs an item
            // without a SKU.
            const int roll = int(random() % 100);
            // A few transfers between stores and produced lines among the invoice lines.
            const qint64 from = roll < 2 ? pickStore() : 0;
            const qint64 production = roll == 2 ? qint64(-1) : 0;
            const int sub = skuId == 0 && roll >= 90 ? 1 : 0;
            // A transfer is written as an input to the picked store even on a sale, with neither
            // invoice nor person; other sale lines go out. The side not used gets empty text.
            const bool out = sale && from == 0;
            movement.row(ids(nextMovement), productId, skuId, pickStore(), from, from ? qint64(0) : invoiceId,
                         from ? qint64(0) : party, production, out ? QByteArray() : text(quantity),
                         out ? text(quantity) : QByteArray(), text(double(random() % 900 + 100)), sub, when, user, year);
        }
    }
    BulkInsert payment(conn, "INSERT INTO pay_recive (pay_recive_id, buy_sell_id, payer_id, receiver_id, amount, "
                             "fund_acc_id, date_time, send_to_server, remove, must_update, year) "
                             "VALUES (?, ?, ?, ?, ?, 1, ?, 1, 0, 0, ?)");
    BulkInsert back(conn, "INSERT INTO back_buy_sell (back_buy_sell_id, buyer_id, seller_id, date_time, send_to_server, "
                          "remove, must_update, year) VALUES (?, ?, ?, ?, 1, 0, 0, ?)");
    BulkInsert fundMove(conn, "INSERT INTO deposit (deposit_id, fund_acc_id, price, date_time, send_to_server, remove, "
                              "must_update, year) VALUES (?, 1, ?, ?, 1, 0, 0, ?)");
    BulkInsert backLine(conn, "INSERT INTO in_out (in_out_id, product_id, sku_id, store_id, back_buy_sell_id, input, "
                              "fee, date_time, send_to_server, insert_by_user, remove, must_update, year) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, 0, ?)");
    if (!payment.ok() || !back.ok() || !fundMove.ok() || !backLine.ok())
        return false;
    const auto pickPerson = [&] { return ids(10'000 + qint64(random() % std::max(1, options_.persons))); };
    for (int i = 0; i < options_.payments; ++i) {
        // Most on an invoice, paid by its party; the rest between two persons.
        const bool onInvoice = i % 4 != 3;
        // Computed from the invoices' own base, so it hits an invoice written above; 0 marks a
        // payment without one.
        const qint64 invoiceId = onInvoice ? ids(100'000'000 + qint64(random() % std::max(1, options_.invoices))) : 0;
        payment.row(ids(300'000'000 + i), invoiceId, pickPerson(), onInvoice ? qint64(-1) : pickPerson(),
                    text(double(random() % 5000 + 10)), dateTime(random), year);
    }
    // A customer's return brings one item back in.
    for (int i = 0; i < options_.returns; ++i) {
        const qint64 backId = ids(400'000'000 + i);
        const QByteArray when = dateTime(random);
        back.row(backId, pickPerson(), qint64(-1), when, year);
        const auto [productId, skuId] = items.at(qsizetype(random() % items.size()));
        // Return lines share the in_out table with the invoice lines, so they go on from the same
        // counter. It already stands past the last line written, and the increment merely leaves
        // one number unused.
        backLine.row(ids(++nextMovement), productId, skuId, pickStore(), backId, text(1), text(double(random() % 900 + 100)),
                     when, user, year);
    }
    for (int i = 0; i < options_.fundMoves; ++i)
        fundMove.row(ids(500'000'000 + i), text(double(random() % 9000 + 100)), dateTime(random), year);
    // Drawing last means that other numbers of funds, costs or cheques leave all the rows above
    // unchanged.
    if (!addMoney(conn, random, options_, ids))
        return false;
    if (!DB::exec(QStringLiteral("COMMIT")))
        return false;
    DBHelper::analyze();
    return true;
}
