#include "data/lists/DocumentList.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/ExactSum.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"

namespace {

constexpr int kNotSent = 0;
constexpr int kPreparing = 3;
constexpr int kSent = 7;

// The sums of the cheques of every invoice that have not bounced, each as
// Cheque::getPassedChequeSumForBuySell gives it.
QHash<qint64, double> chequeSums()
{
    QHash<qint64, ExactSum> sums;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT buy_sell_id, amount FROM cheque "
                                               "WHERE remove = 0 AND is_passed IS NOT 3 AND buy_sell_id > 0"));
         q.next();)
        sums[q.integer(0)].add(q.amount(1));
    QHash<qint64, double> values;
    values.reserve(sums.size());
    for (auto at = sums.cbegin(); at != sums.cend(); ++at)
        values.insert(at.key(), at.value().value());
    return values;
}

} // namespace

bool DocumentKind::isInvoice() const
{
    return kind == QStringLiteral("sells") || kind == QStringLiteral("buyes");
}

bool DocumentKind::isPayment() const
{
    return kind == QStringLiteral("payes") || kind == QStringLiteral("recives");
}

const QList<DocumentKind>& DocumentList::kinds()
{
    static const QList<DocumentKind> kinds{
        {"sells", "buy_sell", "seller_id", "buyer_id", "view_sell", "لیست فروشها", "جستجو در فروشها"},
        {"buyes", "buy_sell", "buyer_id", "seller_id", "view_buy", "لیست خریدها", "جستجو در خریدها"},
        {"back_buy", "back_buy_sell", "buyer_id", "seller_id", "view_back_buy", "لیست برگشت از خرید",
         "جستجو در برگشت از خرید"},
        {"back_sell", "back_buy_sell", "seller_id", "buyer_id", "view_back_sell", "لیست برگشت از فروش",
         "جستجو در برگشت از فروش"},
        {"payes", "pay_recive", {}, "receiver_id", "view_pay", "لیست پرداختیها", "جستجو در پرداختیها"},
        {"recives", "pay_recive", {}, "payer_id", "view_recive", "لیست دریافتیها", "جستجو در دریافتیها"},
    };
    return kinds;
}

std::optional<DocumentKind> DocumentList::kind(const QString& kind)
{
    for (const DocumentKind& k : kinds()) {
        if (k.kind == kind)
            return k;
    }
    return std::nullopt;
}

QList<DocumentRow> DocumentList::load(const DocumentKind& kind, int access, const QString& user, const Period& period,
                                      const QString& currency)
{
    QList<DocumentRow> rows;
    if (access == 0)
        return rows;
    const bool invoice = kind.isInvoice();
    const bool sale = kind.isSale();
    const bool payment = kind.isPayment();
    // Columns 0 to 5 alike for every kind; sales and buys add pay, invoice number and send status.
    QString columns = QStringLiteral("%1_id, %2, amount, info, date_time, insert_by_user").arg(kind.table, kind.partyColumn);
    if (invoice)
        columns += QStringLiteral(", pay, invoice_number, send_status");
    const QString who = payment ? kind.partyColumn + QStringLiteral(" > 0") : kind.ownSide + QStringLiteral(" = -1");
    LedgerQuery q(nullptr, QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND remove = 0").arg(columns, kind.table, who) + G::yearQuery(),
                  {qint64(G::year())});
    const QHash<qint64, QString> names = Person::names();
    const QHash<qint64, double> cheques = invoice ? chequeSums() : QHash<qint64, double>();
    const QString own = Person::getName(-1);
    const FormaterStyle style = Formater::style();
    const QString numberCaption = QStringLiteral("\n") + Test::small(QStringLiteral("شماره فاکتور:"));
    while (q.next()) {
        if (access == 1 && q.string(5) != user)
            continue;
        if (!period.contains(q.dateOnly(4)))
            continue;
        const qint64 party = q.integer(1);
        DocumentRow row{.id = q.integer(0), .dateTime = q.string(4), .sortKey = q.longDate(4)};
        const QString amount = Test::bold(Formater::formater(q.amount(2), style));
        const QString& name = party == -1 ? own : names.value(party);
        row.title.reserve(name.size() + amount.size() + currency.size() + 6 + (sale ? numberCaption.size() + 40 : 0));
        row.title.append(name).append(QStringLiteral("  |  ")).append(amount).append(u' ').append(currency);
        // The search also looks in the information, a sale's number and the stored amount.
        const QString number = sale ? q.string(7) : QString();
        row.details = q.string(3) + number + q.string(2);
        if (invoice) {
            ExactSum remain;
            remain.add(q.amount(2));
            remain.add(-q.amount(6));
            remain.add(-cheques.value(row.id));
            row.remain = remain.value();
        }
        if (sale) {
            if (q.integer(7) > 0)
                row.title.append(numberCaption).append(Test::small(number));
            row.sendStatus = int(q.integer(8));
        }
        if (payment)
            row.partyId = party;
        rows << std::move(row);
    }
    // The keys sort beside the rows' places; the rows then move into their places in
    // the list itself, each cycle of the order followed once.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(rows.size()));
    for (qsizetype at = 0; at < rows.size(); ++at)
        order.emplace_back(rows.at(at).sortKey, at);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    DocumentRow* const data = rows.data();
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start].second < 0)
            continue;
        // Place `start` takes the row from order[start]; follow until the cycle closes.
        DocumentRow held = std::move(data[start]);
        size_t place = start;
        while (true) {
            const qsizetype from = std::exchange(order[place].second, -1);
            if (size_t(from) == start) {
                data[place] = std::move(held);
                break;
            }
            data[place] = std::move(data[from]);
            place = size_t(from);
        }
    }
    return rows;
}

bool DocumentList::StatusFilter::passes(int status) const
{
    return (status == kSent && sent) || (status == kPreparing && preparing) || (status == kNotSent && notSent);
}

int DocumentList::score(const SearchEngin::Query& query, const DocumentRow& row)
{
    return query.score(row.title, {.barcode = QString::number(row.id), .details = row.details});
}

QList<DocumentRow> DocumentList::filter(const QList<DocumentRow>& rows, const QString& search, const StatusFilter& status)
{
    const bool byStatus = !status.all();
    const auto passes = [&status](const DocumentRow& row) { return status.keeps(row.sendStatus); };
    if (search.isEmpty() && !byStatus)
        return rows;
    QList<DocumentRow> shown;
    if (search.isEmpty()) {
        std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(shown), passes);
        return shown;
    }
    // Scores beside the rows, so that the rows are copied only once they are found.
    struct Hit {
        int score;
        qsizetype at;
    };
    std::vector<Hit> hits;
    const SearchEngin::Query query(search);
    for (qsizetype at = 0; at < rows.size(); ++at) {
        const DocumentRow& row = rows.at(at);
        const int score = DocumentList::score(query, row);
        if (score > 0 && passes(row))
            hits.push_back({score, at});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
    shown.reserve(qsizetype(hits.size()));
    for (const Hit& hit : hits) {
        shown << rows.at(hit.at);
        shown.back().score = hit.score;
    }
    return shown;
}
