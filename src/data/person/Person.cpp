/*
 * Keeps each person's stored totals (sold, bought, paid, received, returned) in line with the
 * documents of the selected year and derives the balance from them. The update adds up the amounts
 * of invoices, payments and returns by the side the person is on and writes six totals in one
 * statement; the balance then combines those with the passed cheques. Identifier -1 stands for the
 * business and 0 for nobody, and neither has totals. The rest lists documents and names for the
 * screens, and clears a person's year by removing its documents first and recomputing afterwards.
 */
#include "data/person/Person.h"

#include "data/ColumnList.h"

#include "data/G.h"
#include "core/login/Login.h"
#include "data/invoice/BackBuySell.h"
#include "data/money/Cheque.h"
#include "data/DB.h"
#include "data/RowSet.h"
#include "data/DBBatch.h"
#include "data/DBWorker.h"
#include "data/DBTransaction.h"
#include "data/RecomputePass.h"
#include "data/person/Pay_Recive.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/InOut.h"
#include "core/Common.h"
#include "data/Formater.h"
#include "core/MyDate.h"
#include "core/Test.h"

namespace {

qint64 intOf(const QVariant& value)
{
    return Test::tInt(value.toString());
}

// Takes the first column of the result; a query without rows gives an empty list.
QList<qint64> idsOf(const QString& sql, const QVariantList& params)
{
    QList<qint64> ids;
    for (const QVariantList& row : DB::queryLists(sql, params))
        ids << intOf(row.first());
    return ids;
}

// Live rows of the selected year where the person is on either side of a document.
// The "+" keeps the planner on the two party indexes (here and below): the `remove` or
// `year` index would walk nearly every document for one person.
QList<qint64> documentIds(const QString& table, const QString& first, const QString& second, qint64 person)
{
    // The identifier column is built from the table name, so buy_sell is read through buy_sell_id.
    // It works just for tables that follow this naming. The person is bound twice, once for each
    // party column, and the year last.
    return idsOf(QStringLiteral("SELECT %1_id FROM %1 WHERE +remove = 0 AND (%2 = ? OR %3 = ?) AND +year = ?")
                     .arg(table, first, second),
                 {person, person, G::year()});
}

// The amounts of those rows, split by the side the person is on.
struct SideTotals {
    // Amounts where the person is in the first party column: the buyer or the payer.
    double first = 0;
    // Amounts where the person is in the second party column: the seller or the receiver.
    double second = 0;
};

SideTotals sideTotals(const QString& table, const QString& first, const QString& second, qint64 person)
{
    const QList<QVariantList> rows =
        DB::queryLists(QStringLiteral("SELECT amount, %2, %3 FROM %1 WHERE +remove = 0 AND (%2 = ? OR %3 = ?) AND +year = ?")
                           .arg(table, first, second),
                       {person, person, G::year()});
    // The starting 0 keeps the list from being empty when the person has no document on that side.
    QList<double> firsts{0};
    QList<double> seconds{0};
    for (const QVariantList& row : rows) {
        const double amount = Test::tDouble(row[0].toString());
        // For person 7, a row of 100 with parties 7 and -1 adds to the first total, and a row of
        // 40 with parties -1 and 7 to the second. A document naming the person twice counts once,
        // on the first side.
        if (intOf(row[1]) == person)
            firsts << amount;
        else if (intOf(row[2]) == person)
            seconds << amount;
    }
    return {.first = Common::sum(firsts), .second = Common::sum(seconds)};
}

// A document of the selected year as the persons list needs it to find each party's latest one.
struct PartyDoc {
    // Filled when one person's documents are asked for; 0 in the list of everybody's.
    qint64 id = 0;
    qint64 first = 0;
    qint64 second = 0;
    QString dateTime;
    // The date part of dateTime as a number, so that documents can be compared by day.
    qint64 date = 0;
};

// A person above 0 narrows the list to the documents naming that person; 0 or less gives the whole
// year's documents.
QList<PartyDoc> partyDocs(const QString& table, const QString& first, const QString& second, qint64 person)
{
    const bool one = person > 0;
    QString sql = QStringLiteral("SELECT %1_id, date_time, %2, %3 FROM %1 WHERE remove = 0").arg(table, first, second);
    QVariantList params;
    if (one) {
        sql += QStringLiteral(" AND (%1 = ? OR %2 = ?)").arg(first, second);
        params << person << person;
    }
    // The year condition comes after the party condition, and its value is bound in the same
    // order: person, person, year.
    sql += G::yearQuery();
    params << G::year();
    QList<PartyDoc> docs;
    for (const QVariantList& row : DB::queryLists(sql, params)) {
        const QString dateTime = row[1].toString();
        docs << PartyDoc{.id = one ? intOf(row[0]) : 0,
                         .first = intOf(row[2]),
                         .second = intOf(row[3]),
                         .dateTime = dateTime,
                         .date = MyDate::convertOnlyDateToLongDate(dateTime)};
    }
    return docs;
}

// Whether a live person other than `id` has this text in the column. Leaving `id` out lets a
// person be saved again under an unchanged name or phone. An empty text is compared like the rest.
bool isLiveNamedBy(const QString& column, const QString& text, qint64 id)
{
    const QList<qint64> ids =
        idsOf(QStringLiteral("SELECT person_id FROM person WHERE remove = 0 AND %1 = ?").arg(column), {text});
    return std::any_of(ids.begin(), ids.end(), [id](qint64 other) { return other != id; });
}

QString coordinate(double value)
{
    constexpr int kCoordinateLength = 10;
    // The text is cut, not rounded, and the sign and the point count towards the ten characters:
    // 12.34567899 becomes 12.3456789.
    return DB::doubleText(value).left(kCoordinateLength);
}

void removeCheques(const QList<qint64>& ids)
{
    for (const qint64 chequeId : ids)
        Cheque::remove(chequeId);
}

} // namespace

// Built at the first call and shared afterwards. The totals are text columns, which is why update
// writes them through DB::doubleText. The view counter has no member in the record: plusView
// changes it directly in the table.
const ColumnList<Person_i>& Person::columns()
{
    using L = ColumnList<Person_i>;
    static const L list(TABLE, L::head(TABLE, &Person_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &Person_i::NAME),
        L::bind(SELL, TEXT_TYPE, &Person_i::SELL),
        L::bind(BUY, TEXT_TYPE, &Person_i::BUY),
        L::bind(PAY, TEXT_TYPE, &Person_i::PAY),
        L::bind(RECEIVE, TEXT_TYPE, &Person_i::RECEIVE),
        L::bind(BACK_FROM_SELL, TEXT_TYPE, &Person_i::BACK_FROM_SELL),
        L::bind(BACK_FROM_BUY, TEXT_TYPE, &Person_i::BACK_FROM_BUY),
        L::bind(PHONE, TEXT_TYPE, &Person_i::PHONE),
        L::bind(ADDRESS, TEXT_TYPE, &Person_i::ADDRESS),
        L::bind(POSTAL_CODE, TEXT_TYPE, &Person_i::POSTAL_CODE),
        L::bind(PERSON_GROUP, TEXT_TYPE, &Person_i::PERSON_GROUP),
        L::bind(BIRTHDAY, TEXT_TYPE, &Person_i::BIRTHDAY),
        L::bind(CODE_SHENASE_MELI, TEXT_TYPE, &Person_i::CODE_SHENASE_MELI),
        L::bind(CODE_EGHTESADI, TEXT_TYPE, &Person_i::CODE_EGHTESADI),
        L::bind(LOCATION, TEXT_TYPE, &Person_i::LOCATION),
        L::bind(LINK, TEXT_TYPE, &Person_i::LINK),
        L::plain(VIEW, INT_ZERO_TYPE),
    } + L::tail({}));
    return list;
}

QList<Colume> Person::first_columes() const
{
    return columns().columes();
}

Person_i Person::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

// The business has no name of its own here: it takes the store name of the login, or the Persian
// word for "myself" when that is empty. Nobody (0) gives an empty text.
QString Person::getName(qint64 id)
{
    if (id == -1) {
        const QString store = Login::getLoginStoreName();
        return store.isEmpty() ? QStringLiteral("خودم") : store;
    }
    if (id == 0)
        return {};
    return getStringValue(TABLE, NAME, id);
}

// One query for the whole table, removed persons included, so that old documents can still show a
// name. The special answers of getName for -1 and 0 are not added.
QHash<qint64, QString> Person::names()
{
    QHash<qint64, QString> names;
    // Oldest first, so that each identifier keeps its oldest row's name, as getName does.
    const RowSet rows = RowSet::query(QStringLiteral("SELECT person_id, name FROM person ORDER BY id"));
    names.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const qint64 id = rows.whole(row, 0);
        // An insert on an existing key would replace the value, so later rows of the same
        // identifier are skipped.
        if (!names.contains(id))
            names.insert(id, rows.text(row, 1));
    }
    return names;
}

QString Person::getNameByDebit(qint64 id)
{
    if (id == 0)
        return {};
    const QString name = Test::bold(getName(id));
    if (id == -1)
        return name;
    const double debit = getDebitOnly(id);
    // The sign is told by the caption and the number is shown without it: 250 reads as a remaining
    // debt, -250 as 250 the person is owed. Zero falls under the first caption.
    const QString caption = debit >= 0 ? QStringLiteral(" (مانده: ") : QStringLiteral(" (طلب: ");
    return name
        + Test::small(caption + Formater::formater(std::abs(debit)) + QLatin1Char(' ') + G::currency()
                      + QLatin1Char(')'));
}

// Positive when the person owes the business. Sales, money paid to the person and goods returned
// to the person raise it; the opposite three lower it. Sales of 1000 with 600 received and 100
// returned leave 300, before the cheque term is added with its own sign.
double Person::balance(const Person_i& person, double chequeTerm)
{
    return Common::sum({person.SELL, -person.BUY, person.PAY, -person.RECEIVE, person.BACK_FROM_BUY,
                        -person.BACK_FROM_SELL, chequeTerm});
}

// Works on the totals as last stored, without recomputing them; debitUpToDate is the variant that
// runs update first.
double Person::getDebitOnly(qint64 id)
{
    if (id == 0 || id == -1)
        return 0;
    return balance(getInstance(id), Cheque::getPassedChequeSum(id));
}

QFuture<double> Person::debitUpToDate(qint64 id)
{
    if (id == 0 || id == -1)
        return QtFuture::makeReadyFuture(0.0);
    // The worker must update before it reads, or it would return the old balance. The last
    // argument is worked out at once on the calling thread, from the totals stored so far.
    return DBWorker::run(
        [id] {
            update(id);
            return getDebitOnly(id);
        },
        getDebitOnly(id));
}

// Returns whether one of the six totals changed, so a caller can tell if there is something to
// redraw. With deep_update the person's invoices and returns are recomputed first; payments are
// taken as they are.
bool Person::update(qint64 id, const PersonUpdateOptions& options)
{
    if (id == 0 || id == -1)
        return false;
    if (options.deep_update) {
        // Documents first, so the totals below add their fresh amounts.
        for (const qint64 invoice : documentIds(Buy_Sell::TABLE, Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, id))
            Buy_Sell::update(invoice);
        for (const qint64 back : documentIds(BackBuySell::TABLE, BackBuySell::BUYER_ID, BackBuySell::SELLER_ID, id))
            BackBuySell::update(back);
    }
    // The totals are read and written under one lock: a document saved in between would
    // be lost, flag and all.
    DBTransaction transaction;
    const SideTotals invoices = sideTotals(Buy_Sell::TABLE, Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, id);
    const SideTotals payments = sideTotals(Pay_Recive::TABLE, Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID, id);
    const SideTotals returns = sideTotals(BackBuySell::TABLE, BackBuySell::BUYER_ID, BackBuySell::SELLER_ID, id);
    // Read before the UPDATE below, as the old side of the comparison.
    const Person_i stored = getInstance(id);

    const QList<double> before{stored.SELL, stored.BUY, stored.PAY, stored.RECEIVE, stored.BACK_FROM_SELL,
                               stored.BACK_FROM_BUY};
    // Same order as `before` and as the SET list below; the three must be changed together.
    // Invoices name the buyer first, so the first side is what was sold to the person. Payments
    // are crossed over: the person as receiver (second) is money the business paid, the person as
    // payer (first) is money it received. A payment of 200 to person 7 ends in pay.
    const QList<double> after{invoices.first, invoices.second, payments.second, payments.first, returns.first,
                              returns.second};
    QVariantList bound;
    for (const double total : after)
        bound << DB::doubleText(total);
    bound << id;
    // Written even when the totals are unchanged, because the same statement lowers must_update.
    DB::exec(QStringLiteral("UPDATE person SET sell = ?, buy = ?, pay = ?, receive = ?, back_from_sell = ?, "
                            "back_from_buy = ?, must_update = 0 WHERE person_id = ?"),
             bound);
    transaction.commit();
    return before != after;
}

// The options are captured by value: the worker may run after the caller's object is gone.
QFuture<bool> Person::update_by_thread(qint64 id, const PersonUpdateOptions& options)
{
    if (id == 0 || id == -1)
        return QtFuture::makeReadyFuture(false);
    return DBWorker::run([id, options] { return update(id, options); }, false);
}

void Person::mustUpdate()
{
    // Deep, as update() does it, but each document and each person a step of its own: a
    // customer with tens of thousands of invoices never keeps the write lock for long.
    QList<std::function<void()>> steps;
    // The steps are gathered before they are run, with a person's documents queued ahead of the
    // person, so the totals add fresh amounts.
    for (const qint64 id : idsOf(QStringLiteral("SELECT person_id FROM person WHERE must_update = 1 AND remove = 0"), {})) {
        if (id == 0 || id == -1)
            continue;
        for (const qint64 invoice : documentIds(Buy_Sell::TABLE, Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, id))
            steps << [invoice] { Buy_Sell::update(invoice); };
        for (const qint64 back : documentIds(BackBuySell::TABLE, BackBuySell::BUYER_ID, BackBuySell::SELLER_ID, id))
            steps << [back] { BackBuySell::update(back); };
        // Not deep: the documents already have steps of their own above.
        steps << [id] { update(id, {.deep_update = false}); };
    }
    DBBatch::forEach(steps, [](const std::function<void()>& step) { step(); });
}

void Person::updateAll()
{
    RecomputePass(RecomputePass::Persons).run();
}

// Live persons in no set order; two persons of the same name give it twice.
QStringList Person::persons()
{
    QStringList names;
    for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT name FROM person WHERE remove = 0")))
        names << row.first().toString();
    return names;
}

// Light records for finding the latest document: amount, fund and method keep their empty
// defaults. UPDATE_TIME_MILLI carries the document's date as a number, not the time of its last
// change, and ID is 0 unless one person was asked for.
QList<Pay_Recive_i> Person::get_pay_recive_array(const PersonDocsOptions& options)
{
    QList<Pay_Recive_i> list;
    for (const PartyDoc& doc : partyDocs(Pay_Recive::TABLE, Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID,
                                         options.person_id)) {
        Pay_Recive_i payment;
        payment.ID = doc.id;
        payment.PAYER_ID = doc.first;
        payment.RECEIVER_ID = doc.second;
        payment.DATE_TIME = doc.dateTime;
        payment.UPDATE_TIME_MILLI = doc.date;
        list << payment;
    }
    return list;
}

// Filled in the same light way as the payments above, with the buyer as first party and the seller
// as second.
QList<Buy_Sell_i> Person::get_buy_sell_array(const PersonDocsOptions& options)
{
    QList<Buy_Sell_i> list;
    for (const PartyDoc& doc : partyDocs(Buy_Sell::TABLE, Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, options.person_id)) {
        Buy_Sell_i invoice;
        invoice.ID = doc.id;
        invoice.BUYER_ID = doc.first;
        invoice.SELLER_ID = doc.second;
        invoice.DATE_TIME = doc.dateTime;
        invoice.UPDATE_TIME_MILLI = doc.date;
        list << invoice;
    }
    return list;
}

bool Person::plusView(qint64 id)
{
    // The database does the adding, so two calls close together both count.
    return DB::exec(QStringLiteral("UPDATE person SET view = view + 1 WHERE person_id = ?"), {id});
}

// The business exists without a row in the table.
bool Person::isExist(qint64 id)
{
    return id == -1 || isLive(TABLE, id);
}

bool Person::isPersonExistByName(const QString& name, qint64 id)
{
    return isLiveNamedBy(NAME, name, id);
}

bool Person::isPersonExistByPhone(const QString& phone, qint64 id)
{
    return isLiveNamedBy(PHONE, phone, id);
}

QString Person::locationText(double latitude, double longitude)
{
    return coordinate(latitude) + QStringLiteral(", ") + coordinate(longitude);
}

// Touches the person's row alone and leaves the documents; removeWithHistory takes those along.
void Person::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}

void Person::setPersonClearHistory(qint64 id, const PersonClearHistoryOptions& options)
{
    // The business (-1) and "no party" (0) have no history of their own: clearing them
    // would sweep every document of the year.
    if (id <= 0)
        return;
    // Read once and bound in the removals below, so they work on one and the same year.
    const qint64 year = G::year();
    DBTransaction transaction;

    // One pass for each party column, to reach the invoices the person bought as well as those
    // sold.
    for (const QString& side : {Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID})
        DB::delete_(Buy_Sell::TABLE, {{side, id}, {YEAR, year}}, true);

    // Through their own removal, so the fund rows that mirror them go too.
    for (const QString& side : {Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID})
        for (const qint64 payment :
             idsOf(QStringLiteral("SELECT pay_recive_id FROM pay_recive WHERE remove = 0 AND %1 = ?").arg(side)
                       + G::yearQuery(),
                   {id, year}))
            Pay_Recive::remove(payment);

    for (const QString& side : {BackBuySell::BUYER_ID, BackBuySell::SELLER_ID})
        DB::delete_(BackBuySell::TABLE, {{side, id}, {YEAR, year}}, true);

    // Cheques the business gave to the person go entirely, whoever holds them.
    removeCheques(idsOf(QStringLiteral("SELECT cheque_id FROM cheque WHERE remove = 0 AND receiver_id = ?")
                            + G::yearQuery(),
                        {id, year}));
    // A cheque the person gave that the business passed on stays with its new holder,
    // detached from the person but still bearing the person's name.
    const QList<QVariantList> given = DB::queryLists(
        QStringLiteral("SELECT cheque_id, transfer_to_id FROM cheque WHERE remove = 0 AND payer_id = ?")
            + G::yearQuery(),
        {id, year});
    // Taken before the loop, because the link to the person is cut there and the name is what
    // remains on the cheque.
    const QString name = getName(id);
    for (const QVariantList& row : given) {
        const qint64 chequeId = intOf(row[0]);
        // Below 1 the cheque was not passed on: transfer_to_id 0 removes it, 12 keeps it for
        // person 12 with payer 0.
        if (intOf(row[1]) < 1) {
            Cheque::remove(chequeId);
            continue;
        }
        DB::update(Cheque::TABLE,
                   {{Cheque::PAYER_ID, QStringLiteral("0")},
                    {SEND_TO_SERVER, QStringLiteral("0")},
                    {Cheque::NAME, name}},
                   {{Cheque::ID, chequeId}}, true);
    }

    // After the removals, so the totals add up what is left of the year. It also lowers the flag
    // that removing the payments raised on this person; the other party of such a payment stays
    // flagged.
    update(id);

    if (options.remove_inout) {
        const QList<QVariantList> moves = DB::queryLists(
            QStringLiteral("SELECT in_out_id, product_id FROM in_out WHERE remove = 0 AND person_id = ?")
                + G::yearQuery(),
            {id, year});
        for (const QVariantList& row : moves) {
            // A movement without a product has nothing to flag.
            if (const qint64 product = intOf(row[1]); product > 0)
                Tables::mustUpdate(Product::TABLE, product);
            DB::delete_(InOut::TABLE, {{InOut::ID, intOf(row[0])}}, true);
        }
        // Once after the loop rather than for each movement.
        Inventory::mustUpdate();
    }
    transaction.commit();
}

// One transaction around both steps, and its commit is the result. The person's row goes first;
// the recomputation inside the clearing still reaches it, since that UPDATE does not look at the
// remove column.
bool Person::removeWithHistory(qint64 id)
{
    DBTransaction transaction;
    remove(id);
    setPersonClearHistory(id, {.remove_inout = true});
    return transaction.commit();
}
