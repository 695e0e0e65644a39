/*
 * Gathers the dealings of one person in the selected year. load counts six kinds of document with
 * one query each, then walks the person's invoices and payments once to pick the newest of four
 * kinds. cheques is a read of its own that splits the cheque amounts by the side the business is
 * on, and totalsUpToDate hands the recomputation to Person's worker. Nothing is kept between
 * calls, so a result has to be loaded again once the totals have changed.
 */
#include "data/person/PersonDealings.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/person/Person.h"

namespace {

// Table and side become part of the SQL text, so they must be fixed names from the code. The
// person and the year are bound, in the order their conditions stand.
qint64 countOf(const QString& table, const QString& side, qint64 person)
{
    return DB::value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE remove = 0 AND %2 = ?").arg(table, side) + G::yearQuery(),
                     {person, G::year()})
        .toLongLong();
}

// A document replaces the one held only with a strictly greater date.
void keepNewer(PersonDealings::Latest& latest, qint64& best, qint64 id, const QString& dateTime, const QString& label)
{
    // best starts at 0, so a document whose date converts to 0 or less is not taken and the id
    // stays 0.
    const qint64 date = MyDate::convertDateToLongDate(dateTime);
    if (date <= best)
        return;
    best = date;
    latest = {.id = id, .text = label + dateTime};
}

} // namespace

PersonDealings PersonDealings::load(qint64 personId)
{
    PersonDealings dealings{
        .sales = countOf(QStringLiteral("buy_sell"), QStringLiteral("buyer_id"), personId),
        .buys = countOf(QStringLiteral("buy_sell"), QStringLiteral("seller_id"), personId),
        .receipts = countOf(QStringLiteral("pay_recive"), QStringLiteral("payer_id"), personId),
        .payments = countOf(QStringLiteral("pay_recive"), QStringLiteral("receiver_id"), personId),
        .backFromSell = countOf(QStringLiteral("back_buy_sell"), QStringLiteral("buyer_id"), personId),
        .backFromBuy = countOf(QStringLiteral("back_buy_sell"), QStringLiteral("seller_id"), personId),
    };
    qint64 sale = 0;
    qint64 buy = 0;
    for (const Buy_Sell_i& invoice : Person::get_buy_sell_array({.person_id = personId})) {
        // The two sides are tested separately, as one invoice can count as both a sale and a buy
        // when the person stands on both.
        if (invoice.BUYER_ID == personId)
            keepNewer(dealings.sale, sale, invoice.ID, invoice.DATE_TIME, QStringLiteral("آخرین فروش: "));
        if (invoice.SELLER_ID == personId)
            keepNewer(dealings.buy, buy, invoice.ID, invoice.DATE_TIME, QStringLiteral("آخرین خرید: "));
    }
    qint64 receipt = 0;
    qint64 payment = 0;
    for (const Pay_Recive_i& document : Person::get_pay_recive_array({.person_id = personId})) {
        if (document.PAYER_ID == personId)
            keepNewer(dealings.receipt, receipt, document.ID, document.DATE_TIME, QStringLiteral("آخرین دریافتی: "));
        if (document.RECEIVER_ID == personId)
            keepNewer(dealings.payment, payment, document.ID, document.DATE_TIME, QStringLiteral("آخرین پرداختی: "));
    }
    return dealings;
}

// The tests run in order and the first match decides. Take a cheque of 500 from person 7 to the
// business, passed on to person 9: asked for 9 it adds 500 to paid without a count, asked for 7 it
// adds 500 to received and counts one. A cheque between two persons that was not passed on to this
// one adds nothing.
PersonDealings::Cheques PersonDealings::cheques(qint64 personId)
{
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT amount, payer_id, receiver_id, transfer_to_id, is_passed FROM cheque WHERE remove = 0"
                       " AND (payer_id = ? OR receiver_id = ? OR transfer_to_id = ?)")
            + G::yearQuery(),
        {personId, personId, personId, G::year()});
    // The leading 0 leaves the sum as it is and means Common::sum gets a non-empty list even for a
    // person without cheques.
    QList<double> paid{0};
    QList<double> received{0};
    Cheques cheques;
    for (const QVariantList& row : rows) {
        if (Test::tInt(row[4].toString()) == Cheque::NOT_PASSED)
            continue;
        const double amount = Test::tDouble(row[0].toString());
        if (Test::tInt(row[3].toString()) == personId) {
            paid << amount;
        } else if (Test::tInt(row[1].toString()) == -1) {
            paid << amount;
            ++cheques.paidCount;
        } else if (Test::tInt(row[2].toString()) == -1) {
            received << amount;
            ++cheques.receivedCount;
        }
    }
    cheques.paid = Common::sum(paid);
    cheques.received = Common::sum(received);
    return cheques;
}

QFuture<bool> PersonDealings::totalsUpToDate(qint64 personId)
{
    return Person::update_by_thread(personId);
}
