#include "data/report/ChangeLog.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "core/IdTable.h"
#include "core/KeyOrder.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"
#include "data/product/ProductHelper.h"

namespace {

// Columns every query reads first; the query's own columns follow.
enum Column { kId, kRemove, kInsertTime, kUpdateTime, kFirst, kSecond, kThird, kFourth };

struct Fund {
    QString name;
    qint64 type{};
};

// A stock movement's item.
struct Item {
    qint64 product{};
    qint64 sku{};
};

// The names that movements without one of their own go by, each item's made once; a row keeps
// its item's place among them. A product's place is found in one read of a flat table (a
// year's opening stock asks on every row); a SKU's, which few rows hold, by the pair.
class ItemSubjects {
public:
    // Asks for the item's slot to be brought to the cache ahead of placeOf.
    void prefetch(const Item& item) const
    {
        if (item.sku < 1)
            products_.prefetch(item.product);
    }
    qint32 placeOf(const Item& item)
    {
        const auto fresh = qint32(names_.size());
        qint32 place = fresh;
        if (item.sku < 1)
            place = products_.at(item.product, fresh).number;
        else if (const auto found = skus_.constFind({item.product, item.sku}); found != skus_.cend())
            place = *found;
        else
            skus_.insert({item.product, item.sku}, fresh);
        if (place == fresh)
            names_.append(lines_.name({.sku_id = item.sku, .product_id = item.product}));
        return place;
    }
    QStringList take() { return std::move(names_); }

private:
    struct Slot {
        qint64 id{};
        qint32 number = -1;
    };
    ProductHelper::LineNames lines_;
    IdTable<Slot> products_;
    QHash<std::pair<qint64, qint64>, qint32> skus_;
    QStringList names_;
};

// What the subjects name, read once per read.
struct Lookups {
    QHash<qint64, QString> persons;
    QString own;
    QHash<qint64, Fund> funds;
    FormaterStyle style;
    QString currency;
    // Read only when a movement has no name of its own.
    mutable ItemSubjects items{};

    // As Person::getName: the business by its own name, no one (0) by none.
    QString person(qint64 id) const
    {
        if (id == -1)
            return own;
        return id == 0 ? QString() : persons.value(id);
    }
};

// Costs, cheques and cash funds carry the new record's prefix when edited too: only the
// status tells an edit apart.
const ChangeKind kPerson{"person", "حذف شخص: ", "شخص جدید: ", "ویرایش شخص: "};
const ChangeKind kBuy{"buy_sell", "حذف خرید: ", "خرید جدید: ", "ویرایش خرید: "};
const ChangeKind kSale{"buy_sell", "حذف فروش: ", "فروش جدید: ", "ویرایش فروش: "};
const ChangeKind kNeitherSide{"buy_sell", {}, {}, {}};
const ChangeKind kPayment{"pay_recive", "حذف پرداخت: ", "پرداخت جدید: ", "ویرایش  پرداخت: "};
const ChangeKind kReceipt{"pay_recive", "حذف دریافت؛ ", "دریافتی جدید: ", "ویرایش دریافتی: "};
const ChangeKind kProduct{"product", "حذف کالا: ", "کالای جدید: ", "ویرایش کالا: "};
const ChangeKind kSku{"sku", "حذف کالا: ", "کالای جدید: ", "ویرایش کالا: "};
const ChangeKind kInput{"in_out", "حذف ورودی: ", "ورودی جدید: ", "ویرایش ورودی: "};
const ChangeKind kOutput{"in_out", "حذف خروجی: ", "خروجی جدید: ", "ویرایش خروجی: "};
const ChangeKind kCost{"cost", "حذف هزینه: ", "هزینه جدید: ", "هزینه جدید: "};
const ChangeKind kCheque{"cheque", "حذف چک: ", "چک جدید: ", "چک جدید: "};
const ChangeKind kFund{"fund_acc", "حذف صندوق: ", "صندوق جدید: ", "صندوق جدید: "};
const ChangeKind kBank{"fund_acc", "حذف حساب بانکی: ", "حساب جدید بانکی: ", "ویرایش حساب بانکی: "};
const ChangeKind kDeposit{"deposit", "حذف واریزی: ", "واریزی جدید: ", "ویرایش واریزی: "};
const ChangeKind kWithdrawal{"withdrawal", "حذف برداشت: ", "برداشت جدید: ", "ویرایش برداشت: "};
const ChangeKind kBackBuySell{"back_buy_sell", "حذف برگشت کالا: ", "برگشت کالای جدید: ", "ویرایش برگشت کالا: "};

struct Described {
    const ChangeKind* kind;
    QString subject;
    std::optional<Item> item{};   // a movement without a name of its own goes by its item's
};

Described named(const ChangeKind& kind, const LedgerQuery& q)
{
    return {&kind, q.string(kFirst)};
}

// A removed invoice is read as a sale when both sides are the business, a new or edited
// one as a buy; neither side the business gives no text.
Described buySell(const LedgerQuery& q, int status, const Lookups& lookups)
{
    const qint64 buyer = q.integer(kFirst);
    const qint64 seller = q.integer(kSecond);
    const bool isBuy = buyer == -1;
    const bool isSale = seller == -1;
    if (!isBuy && !isSale)
        return {&kNeitherSide, {}};
    if (isBuy && (!isSale || status != ChangeLog::kRemoved))
        return {&kBuy, lookups.person(seller)};
    return {&kSale, lookups.person(buyer)};
}

Described payRecive(const LedgerQuery& q, int, const Lookups& lookups)
{
    const qint64 receiver = q.integer(kSecond);
    if (receiver != -1)
        return {&kPayment, lookups.person(receiver)};
    return {&kReceipt, lookups.person(q.integer(kFirst))};
}

// A year's opening stock is written without a name: it goes by its product's or SKU's.
Described inOut(const LedgerQuery& q, int, const Lookups&)
{
    const ChangeKind& kind = q.amount(kSecond) > 0 ? kInput : kOutput;
    // A NULL name is none, told without making a text.
    if (!q.isNull(kFirst)) {
        QString name = q.string(kFirst);
        if (!name.isEmpty())
            return {&kind, std::move(name)};
    }
    return {&kind, {}, Item{.product = q.integer(kThird), .sku = q.integer(kFourth)}};
}

Described cheque(const LedgerQuery& q, int, const Lookups& lookups)
{
    const QString side = q.integer(kSecond) == -1 ? QStringLiteral("مبلغ پرداختی: ") : QStringLiteral("مبلغ دریافتی: ");
    return {&kCheque, side + Formater::formater(q.amount(kFirst), lookups.style) + u' ' + lookups.currency};
}

Described deposit(const LedgerQuery& q, int, const Lookups& lookups)
{
    return {&kDeposit, lookups.funds.value(q.integer(kFirst)).name};
}

// A fund account that is gone has no kind.
Described withdrawal(const LedgerQuery& q, int, const Lookups& lookups)
{
    return {&kWithdrawal, FundAcc::typeName(lookups.funds.value(q.integer(kFirst)).type)};
}

// The business is -1 on a return and the party an identifier of 1000 or more.
Described backBuySell(const LedgerQuery& q, int, const Lookups& lookups)
{
    return {&kBackBuySell, lookups.person(std::max(q.integer(kFirst), q.integer(kSecond)))};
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
    Described (*describe)(const LedgerQuery&, int status, const Lookups&);
};

using Sections = ChangeLog::Sections;

template <const ChangeKind& kind>
Described namedAs(const LedgerQuery& q, int, const Lookups&)
{
    return named(kind, q);
}

// In the order the log is read.
constexpr Query kQueries[] = {
    {&Sections::persons, "person", "name", Scope::Record, 0, true, namedAs<kPerson>},
    {&Sections::persons, "buy_sell", "buyer_id, seller_id", Scope::Document, 0, false, buySell},
    {&Sections::persons, "pay_recive", "payer_id, receiver_id", Scope::Document, 0, false, payRecive},
    {&Sections::products, "product", "name", Scope::Record, 0, false, namedAs<kProduct>},
    {&Sections::products, "sku", "name", Scope::Record, 0, false, namedAs<kSku>},
    {&Sections::products, "in_out", "name, input, product_id, sku_id", Scope::Document, 0, false, inOut},
    {&Sections::financial, "cost", "name", Scope::Document, 0, false, namedAs<kCost>},
    {&Sections::financial, "cheque", "amount, payer_id", Scope::Document, 0, false, cheque},
    {&Sections::financial, "fund_acc", "name", Scope::Record, FundAcc::TYPE_FUND, false, namedAs<kFund>},
    {&Sections::financial, "fund_acc", "name", Scope::Record, FundAcc::TYPE_ACC, false, namedAs<kBank>},
    {&Sections::financial, "deposit", "fund_acc_id", Scope::Document, 0, false, deposit},
    {&Sections::financial, "withdrawal", "fund_acc_id", Scope::Document, 0, false, withdrawal},
    {&Sections::persons, "back_buy_sell", "buyer_id, seller_id", Scope::Document, 0, false, backBuySell},
};

// Each identifier keeps its oldest row, as the single reads do.
QHash<qint64, Fund> funds()
{
    QHash<qint64, Fund> funds;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT fund_acc_id, name, type FROM fund_acc ORDER BY id")); q.next();) {
        if (!funds.contains(q.integer(0)))
            funds.insert(q.integer(0), Fund{q.string(1), q.integer(2)});
    }
    return funds;
}


void readQuery(const Query& query, const QString& userName, const Lookups& lookups, QList<ChangeRow>& rows)
{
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
                      .arg(QLatin1String(query.table), QLatin1String(query.columns));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // A row's item is placed once the next row is read, its slot asked for meanwhile: a year's
    // opening stock would otherwise wait on memory at each of a million rows.
    std::optional<std::pair<qsizetype, Item>> unplaced;
    const auto place = [&] {
        if (unplaced)
            rows[unplaced->first].item = lookups.items.placeOf(unplaced->second);
        unplaced.reset();
    };
    for (LedgerQuery q(nullptr, sql, params); q.next();) {
        place();
        int status = ChangeLog::kEdited;
        if (q.integer(kRemove) == 1)
            status = ChangeLog::kRemoved;
        else if (query.integerTimes ? q.integer(kInsertTime) == q.integer(kUpdateTime) : q.sameString(kInsertTime, kUpdateTime))
            status = ChangeLog::kAdded;
        Described described = query.describe(q, status, lookups);
        if (described.item) {
            lookups.items.prefetch(*described.item);
            unplaced = {rows.size(), *described.item};
        }
        const qint64 time = q.integer(kUpdateTime);
        rows.append({.id = q.integer(kId),
                     .timeMilli = time,
                     .subject = std::move(described.subject),
                     .kind = described.kind,
                     .status = status});
    }
    place();
}

} // namespace

const QString& ChangeRow::table() const
{
    static const QString none;
    return kind != nullptr ? kind->table : none;
}

const QString& ChangeRow::prefix() const
{
    static const QString none;
    if (kind == nullptr)
        return none;
    if (status == ChangeLog::kRemoved)
        return kind->removed;
    return status == ChangeLog::kAdded ? kind->added : kind->edited;
}

const QString& ChangeTexts::subject(const ChangeRow& row) const
{
    return row.item >= 0 && row.item < items.size() ? items.at(row.item) : row.subject;
}

QString ChangeTexts::text(const ChangeRow& row) const
{
    return row.prefix() + subject(row);
}

bool ChangeTexts::matches(const ChangeRow& row, const QString& search) const
{
    return text(row).contains(search);
}

bool ChangeLog::Kinds::passes(int status) const
{
    return (status == kAdded && added) || (status == kEdited && edited) || (status == kRemoved && removed);
}

ChangeLoad ChangeLog::read(const QString& userName, const Sections& sections, const QString& currency)
{
    ChangeLoad load;
    if (!sections.persons && !sections.products && !sections.financial)
        return load;
    const Lookups lookups{.persons = sections.persons ? Person::names() : QHash<qint64, QString>(),
                          .own = Person::getName(-1),
                          .funds = sections.financial ? funds() : QHash<qint64, Fund>(),
                          .style = Formater::style(),
                          .currency = currency};
    for (const Query& query : kQueries) {
        if (sections.*query.section)
            readQuery(query, userName, lookups, load.rows);
    }
    load.texts.items = lookups.items.take();
    // Newest first; a few million rows are neither moved at each step of the sort nor copied.
    orderByKeys(load.rows, [](const ChangeRow& row) { return row.timeMilli; }, std::greater<>());
    return load;
}
