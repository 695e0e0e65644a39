#include "data/report/ChangeLog.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <iterator>

#include "data/Formater.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"

namespace {

// Columns every query reads first; the query's own columns follow.
enum Column { kId, kRemove, kInsertTime, kUpdateTime, kFirst, kSecond };

struct Fund {
    QString name;
    qint64 type{};
};

// What the texts name, read once per read.
struct Lookups {
    QHash<qint64, QString> persons;
    QString own;
    QHash<qint64, Fund> funds;
    FormaterStyle style;
    QString currency;

    // As Person::getName: the business by its own name, no one (0) by none.
    QString person(qint64 id) const
    {
        if (id == -1)
            return own;
        return id == 0 ? QString() : persons.value(id);
    }
};

// The prefixes of one kind of record, by its status.
struct Prefixes {
    QString removed;
    QString added;
    QString edited;

    const QString& of(int status) const
    {
        if (status == ChangeLog::kRemoved)
            return removed;
        return status == ChangeLog::kAdded ? added : edited;
    }
};

QString personText(const LedgerQuery& q, int status, const Lookups&)
{
    static const Prefixes prefixes{QStringLiteral("حذف شخص: "), QStringLiteral("شخص جدید: "), QStringLiteral("ویرایش شخص: ")};
    return prefixes.of(status) + q.string(kFirst);
}

// A removed invoice is read as a sale when both sides are the business, a new or edited
// one as a buy; neither side the business gives no text.
QString buySellText(const LedgerQuery& q, int status, const Lookups& lookups)
{
    static const Prefixes buy{QStringLiteral("حذف خرید: "), QStringLiteral("خرید جدید: "), QStringLiteral("ویرایش خرید: ")};
    static const Prefixes sale{QStringLiteral("حذف فروش: "), QStringLiteral("فروش جدید: "), QStringLiteral("ویرایش فروش: ")};
    const qint64 buyer = q.integer(kFirst);
    const qint64 seller = q.integer(kSecond);
    const bool isBuy = buyer == -1;
    const bool isSale = seller == -1;
    if (!isBuy && !isSale)
        return {};
    if (isBuy && (!isSale || status != ChangeLog::kRemoved))
        return buy.of(status) + lookups.person(seller);
    return sale.of(status) + lookups.person(buyer);
}

QString payReciveText(const LedgerQuery& q, int status, const Lookups& lookups)
{
    static const Prefixes payment{QStringLiteral("حذف پرداخت: "), QStringLiteral("پرداخت جدید: "),
                                  QStringLiteral("ویرایش  پرداخت: ")};
    static const Prefixes receipt{QStringLiteral("حذف دریافت؛ "), QStringLiteral("دریافتی جدید: "),
                                  QStringLiteral("ویرایش دریافتی: ")};
    const qint64 receiver = q.integer(kSecond);
    if (receiver != -1)
        return payment.of(status) + lookups.person(receiver);
    return receipt.of(status) + lookups.person(q.integer(kFirst));
}

QString productText(const LedgerQuery& q, int status, const Lookups&)
{
    static const Prefixes prefixes{QStringLiteral("حذف کالا: "), QStringLiteral("کالای جدید: "), QStringLiteral("ویرایش کالا: ")};
    return prefixes.of(status) + q.string(kFirst);
}

QString inOutText(const LedgerQuery& q, int status, const Lookups&)
{
    static const Prefixes input{QStringLiteral("حذف ورودی: "), QStringLiteral("ورودی جدید: "), QStringLiteral("ویرایش ورودی: ")};
    static const Prefixes output{QStringLiteral("حذف خروجی: "), QStringLiteral("خروجی جدید: "), QStringLiteral("ویرایش خروجی: ")};
    return (q.amount(kSecond) > 0 ? input : output).of(status) + q.string(kFirst);
}

// Costs, cheques and cash funds carry the new record's prefix when edited too: only the
// status tells an edit apart.
QString costText(const LedgerQuery& q, int status, const Lookups&)
{
    static const Prefixes prefixes{QStringLiteral("حذف هزینه: "), QStringLiteral("هزینه جدید: "), QStringLiteral("هزینه جدید: ")};
    return prefixes.of(status) + q.string(kFirst);
}

QString chequeText(const LedgerQuery& q, int status, const Lookups& lookups)
{
    static const Prefixes prefixes{QStringLiteral("حذف چک: "), QStringLiteral("چک جدید: "), QStringLiteral("چک جدید: ")};
    const QString side = q.integer(kSecond) == -1 ? QStringLiteral("مبلغ پرداختی: ") : QStringLiteral("مبلغ دریافتی: ");
    return prefixes.of(status) + side + Formater::formater(q.amount(kFirst), lookups.style) + u' ' + lookups.currency;
}

QString fundText(const LedgerQuery& q, int status, const Lookups&)
{
    static const Prefixes prefixes{QStringLiteral("حذف صندوق: "), QStringLiteral("صندوق جدید: "), QStringLiteral("صندوق جدید: ")};
    return prefixes.of(status) + q.string(kFirst);
}

QString bankText(const LedgerQuery& q, int status, const Lookups&)
{
    static const Prefixes prefixes{QStringLiteral("حذف حساب بانکی: "), QStringLiteral("حساب جدید بانکی: "),
                                   QStringLiteral("ویرایش حساب بانکی: ")};
    return prefixes.of(status) + q.string(kFirst);
}

QString depositText(const LedgerQuery& q, int status, const Lookups& lookups)
{
    static const Prefixes prefixes{QStringLiteral("حذف واریزی: "), QStringLiteral("واریزی جدید: "), QStringLiteral("ویرایش واریزی: ")};
    return prefixes.of(status) + lookups.funds.value(q.integer(kFirst)).name;
}

// A fund account that is gone has no kind.
QString withdrawalText(const LedgerQuery& q, int status, const Lookups& lookups)
{
    static const Prefixes prefixes{QStringLiteral("حذف برداشت: "), QStringLiteral("برداشت جدید: "), QStringLiteral("ویرایش برداشت: ")};
    return prefixes.of(status) + FundAcc::typeName(lookups.funds.value(q.integer(kFirst)).type);
}

// The business is -1 on a return and the party an identifier of 1000 or more.
QString backBuySellText(const LedgerQuery& q, int status, const Lookups& lookups)
{
    static const Prefixes prefixes{QStringLiteral("حذف برگشت کالا: "), QStringLiteral("برگشت کالای جدید: "),
                                   QStringLiteral("ویرایش برگشت کالا: ")};
    return prefixes.of(status) + lookups.person(std::max(q.integer(kFirst), q.integer(kSecond)));
}

enum class Scope {
    Record,     // no year: listed from all time
    Document,   // of the selected fiscal year
};

struct Query {
    bool ChangeLog::Sections::* section;
    const char* table;
    const char* columns;        // read after the four common ones
    Scope scope;
    qint64 fundType;            // above 0: only fund accounts of this type
    bool integerTimes;          // the two times compared as numbers, else as stored texts
    QString (*describe)(const LedgerQuery&, int status, const Lookups&);
};

using Sections = ChangeLog::Sections;

// In the order the log is read.
constexpr Query kQueries[] = {
    {&Sections::persons, "person", "name", Scope::Record, 0, true, personText},
    {&Sections::persons, "buy_sell", "buyer_id, seller_id", Scope::Document, 0, false, buySellText},
    {&Sections::persons, "pay_recive", "payer_id, receiver_id", Scope::Document, 0, false, payReciveText},
    {&Sections::products, "product", "name", Scope::Record, 0, false, productText},
    {&Sections::products, "sku", "name", Scope::Record, 0, false, productText},
    {&Sections::products, "in_out", "name, input", Scope::Document, 0, false, inOutText},
    {&Sections::financial, "cost", "name", Scope::Document, 0, false, costText},
    {&Sections::financial, "cheque", "amount, payer_id", Scope::Document, 0, false, chequeText},
    {&Sections::financial, "fund_acc", "name", Scope::Record, FundAcc::TYPE_FUND, false, fundText},
    {&Sections::financial, "fund_acc", "name", Scope::Record, FundAcc::TYPE_ACC, false, bankText},
    {&Sections::financial, "deposit", "fund_acc_id", Scope::Document, 0, false, depositText},
    {&Sections::financial, "withdrawal", "fund_acc_id", Scope::Document, 0, false, withdrawalText},
    {&Sections::persons, "back_buy_sell", "buyer_id, seller_id", Scope::Document, 0, false, backBuySellText},
};

// Each identifier keeps its oldest row, as the single reads do.
QHash<qint64, Fund> funds()
{
    QHash<qint64, Fund> funds;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT fund_acc_id, name, type FROM fund_acc ORDER BY id")); q.next();)
        if (!funds.contains(q.integer(0)))
            funds.insert(q.integer(0), Fund{q.string(1), q.integer(2)});
    return funds;
}

void readQuery(const Query& query, const QString& userName, const Lookups& lookups, QList<ChangeRow>& rows)
{
    const QString table = QLatin1String(query.table);
    QStringList conditions;
    QVariantList params;
    if (query.fundType > 0) {
        conditions << QStringLiteral("type = ?");
        params << query.fundType;
    }
    if (!userName.isEmpty()) {
        conditions << QStringLiteral("(insert_by_user = ? OR update_by_user = ?)");
        params << userName << userName;
    }
    if (query.scope == Scope::Document) {
        conditions << QStringLiteral("year = ?");
        params << qint64(G::year());
    }
    QString sql = QStringLiteral("SELECT %1_id, remove, insert_time_milli, update_time_milli, %2 FROM %1")
                      .arg(table, QLatin1String(query.columns));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    for (LedgerQuery q(nullptr, sql, params); q.next();) {
        int status = ChangeLog::kEdited;
        if (q.integer(kRemove) == 1)
            status = ChangeLog::kRemoved;
        else if (query.integerTimes ? q.integer(kInsertTime) == q.integer(kUpdateTime)
                                    : q.string(kInsertTime) == q.string(kUpdateTime))
            status = ChangeLog::kAdded;
        rows.append({.id = q.integer(kId),
                     .text = query.describe(q, status, lookups),
                     .table = table,
                     .timeMilli = q.integer(kUpdateTime),
                     .status = status});
    }
}

} // namespace

bool ChangeLog::Kinds::passes(int status) const
{
    return (status == kAdded && added) || (status == kEdited && edited) || (status == kRemoved && removed);
}

QList<ChangeRow> ChangeLog::read(const QString& userName, const Sections& sections, const QString& currency)
{
    QList<ChangeRow> rows;
    if (!sections.persons && !sections.products && !sections.financial)
        return rows;
    const Lookups lookups{.persons = sections.persons ? Person::names() : QHash<qint64, QString>(),
                          .own = Person::getName(-1),
                          .funds = sections.financial ? funds() : QHash<qint64, Fund>(),
                          .style = Formater::style(),
                          .currency = currency};
    for (const Query& query : kQueries) {
        if (sections.*query.section)
            readQuery(query, userName, lookups, rows);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ChangeRow& a, const ChangeRow& b) { return a.timeMilli > b.timeMilli; });
    return rows;
}

QList<ChangeRow> ChangeLog::filter(const QList<ChangeRow>& rows, const QString& search, const Kinds& kinds)
{
    const bool byKind = !kinds.all();
    if (search.isEmpty() && !byKind)
        return rows;
    QList<ChangeRow> shown;
    std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(shown), [&](const ChangeRow& row) {
        return (search.isEmpty() || row.text.contains(search)) && (!byKind || kinds.passes(row.status));
    });
    return shown;
}
