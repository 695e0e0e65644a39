#include "data/lists/DocumentList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "core/ExactSum.h"
#include "core/KeyOrder.h"
#include "core/ShortDecimal.h"
#include "core/StoredDateTime.h"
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

// The rows reserved at most before a read, whatever the table holds.
constexpr qsizetype kMostReserved = qsizetype(1) << 20;

// The sums of the cheques of every invoice that have not bounced, each as
// Cheque::getPassedChequeSumForBuySell gives it.
QHash<qint64, double> chequeSums()
{
    QHash<qint64, ExactSum> sums;
    for (LedgerQuery q(nullptr,
                       QStringLiteral("SELECT buy_sell_id, amount FROM cheque "
                                      "WHERE remove = 0 AND is_passed IS NOT 3 AND buy_sell_id > 0")
                           + G::yearQuery(),
                       {qint64(G::year())});
         q.next();)
        sums[q.integer(0)].add(q.amount(1));
    QHash<qint64, double> values;
    values.reserve(sums.size());
    for (auto at = sums.cbegin(); at != sums.cend(); ++at)
        values.insert(at.key(), at.value().value());
    return values;
}

// A whole number below 10^15, or a plain decimal text of at most 15 digits: a cell the
// amount reader reads exactly. NULL and an empty text read as 0.
std::optional<ShortDecimal> shortDecimal(const LedgerQuery& q, int column)
{
    // A text is read in place: any byte that is not a digit, a point or a leading minus refuses it.
    if (const std::optional<std::string_view> text = q.utf8(column))
        return text->empty() ? std::optional(ShortDecimal{}) : ShortDecimal::read(*text);
    if (const std::optional<qint64> whole = q.key(column)) {
        constexpr qint64 kBound = ShortDecimal::kPowers[ShortDecimal::kMostDigits];
        if (*whole <= -kBound || *whole >= kBound)
            return std::nullopt;
        return ShortDecimal{.digits = std::uint64_t(*whole < 0 ? -*whole : *whole), .negative = *whole < 0};
    }
    return q.isNull(column) ? std::optional(ShortDecimal{}) : std::nullopt;
}

// The cell's value as the amount reader gives it; but for a zero, which may be stored "-0",
// made from its decimal.
double amountOf(const LedgerQuery& q, int column, const std::optional<ShortDecimal>& read)
{
    return read && read->digits != 0 ? read->value() : q.amount(column);
}

// amount - pay - cheques as ExactSum gives it. Without cheques, an amount and a pay read
// exactly are those decimals: their difference in units of the finer one is whole, and
// divided back it rounds once, as ExactSum rounds its exact sum.
double remaining(const LedgerQuery& q, double amount, const std::optional<ShortDecimal>& stored, double cheques)
{
    constexpr qint64 kExact = qint64(1) << 53;
    if (const std::optional<ShortDecimal> pay = stored && cheques == 0 ? shortDecimal(q, 6) : std::nullopt) {
        const int places = std::max(stored->places, pay->places);
        qint64 a = 0;
        qint64 p = 0;
        qint64 units = 0;
        if (!__builtin_mul_overflow(stored->count(), ShortDecimal::kPowers[size_t(places - stored->places)], &a)
            && !__builtin_mul_overflow(pay->count(), ShortDecimal::kPowers[size_t(places - pay->places)], &p)
            && !__builtin_sub_overflow(a, p, &units) && units > -kExact && units < kExact)
            return double(units) / double(ShortDecimal::kPowers[size_t(places)]);
    }
    ExactSum remain;
    remain.add(amount);
    remain.add(-q.amount(6));
    remain.add(-cheques);
    return remain.value();
}

// The decimals of a stored amount (`text`, read as `read`) that QString::number(amount, 'f',
// decimals) writes again as stored: a short decimal with no leading zero, not "-0".
std::optional<qint8> usualPlaces(std::optional<std::string_view> text, const std::optional<ShortDecimal>& read)
{
    if (!read || !text || text->empty())
        return std::nullopt;
    const std::string_view s = *text;
    const bool negative = s.front() == '-';
    const size_t whole = negative ? 1 : 0;
    if ((s.size() > whole + 1 && s[whole] == '0' && s[whole + 1] != '.') || (negative && read->digits == 0))
        return std::nullopt;
    return qint8(read->places);
}

// The row's texts, made for it when it has none.
DocumentRowTexts& ownTexts(DocumentRow& row)
{
    if (!row.texts)
        row.texts = new DocumentRowTexts;
    return *row.texts;
}

// Its information, empty when it has none.
QString infoOf(const DocumentRow& row)
{
    return row.texts ? row.texts->info : QString();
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

DocumentLoad DocumentList::load(const DocumentKind& kind, int access, const QString& user, const Period& period,
                                const QString& currency)
{
    DocumentLoad read;
    if (access == 0)
        return read;
    QList<DocumentRow>& rows = read.rows;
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
    // Room for every row of the table, counted at once: the list is laid out once, not grown
    // and moved; what the kind's and year's rows leave unused is never touched.
    LedgerQuery count(nullptr, QStringLiteral("SELECT COUNT(*) FROM ") + kind.table, QVariantList{});
    rows.reserve(std::min<qsizetype>(count.next() ? count.integer(0) : 0, kMostReserved));
    DocumentTexts& texts = read.texts;
    texts = {.names = Person::names(), .own = Person::getName(-1), .currency = currency, .style = Formater::style(), .sale = sale};
    const QHash<qint64, double> cheques = invoice ? chequeSums() : QHash<qint64, double>();
    while (q.next()) {
        if (access == 1 && q.string(5) != user)
            continue;
        // The date read once: a usual one is its digits, its day their first eight.
        const std::optional<qint64> usual = StoredDateTime::digitsOf(q.utf8(4).value_or(std::string_view()));
        if (period.applies() && !period.contains(usual ? *usual / 1'000'000 : q.dateOnly(4)))
            continue;
        const std::optional<std::string_view> amountText = q.utf8(2);
        const std::optional<ShortDecimal> amount = shortDecimal(q, 2);
        DocumentRow row{.id = q.integer(0), .sortKey = usual ? *usual : q.longDate(4), .partyId = q.integer(1),
                        .amount = amountOf(q, 2, amount), .usualDate = usual.has_value()};
        if (sale) {
            row.number = q.integer(7);
            row.sendStatus = int(q.integer(8));
        }
        if (!usual)
            ownTexts(row).dateTime = q.string(4);
        if (const std::optional<std::string_view> info = q.utf8(3); info ? !info->empty() : !q.isNull(3))
            ownTexts(row).info = q.string(3);
        if (invoice)
            row.remain = remaining(q, row.amount, amount, cheques.value(row.id));
        // An amount or number stored otherwise than usual gives its texts now, from its stored text.
        const std::optional<qint8> places = usualPlaces(amountText, amount);
        if (places && (!sale || q.isInteger(7)))
            row.places = *places;
        else {
            const QString number = sale ? q.string(7) : QString();
            DocumentRowTexts& made = ownTexts(row);
            made.title = texts.title(row, number);
            made.details = made.info + number + q.string(2);
        }
        rows << std::move(row);
    }
    // Newest first; rows of one date-time keep the order they were read in.
    orderByKeys(rows, [](const DocumentRow& row) { return row.sortKey; }, std::greater<>());
    return read;
}

bool DocumentList::StatusFilter::passes(int status) const
{
    return (status == kSent && sent) || (status == kPreparing && preparing) || (status == kNotSent && notSent);
}

QString DocumentTexts::title(const DocumentRow& row) const
{
    return row.texts && !row.texts->title.isNull() ? row.texts->title : title(row, QString::number(row.number));
}

QString DocumentTexts::title(const DocumentRow& row, const QString& number) const
{
    static const QString caption = QStringLiteral("\n") + Test::small(QStringLiteral("شماره فاکتور:"));
    const QString amount = Test::bold(Formater::formater(row.amount, style));
    const QString& name = row.partyId == -1 ? own : names.value(row.partyId);
    QString title;
    title.reserve(name.size() + amount.size() + currency.size() + 6 + (sale ? caption.size() + 40 : 0));
    title.append(name).append(QStringLiteral("  |  ")).append(amount).append(u' ').append(currency);
    if (sale && row.number > 0)
        title.append(caption).append(Test::small(number));
    return title;
}

QString DocumentTexts::details(const DocumentRow& row) const
{
    if (row.texts && !row.texts->title.isNull())
        return row.texts->details;
    // Written into one text: each search writes it for every row.
    const QString info = infoOf(row);
    std::array<char, 64> digits{};
    char* const end = digits.data() + digits.size();
    char* at = digits.data();
    if (sale)
        at = std::to_chars(at, end, row.number).ptr;
    at = std::to_chars(at, end, row.amount, std::chars_format::fixed, row.places).ptr;
    QString details;
    details.reserve(info.size() + (at - digits.data()));
    return details.append(info).append(QLatin1StringView(digits.data(), at));
}

QString DocumentTexts::dateTime(const DocumentRow& row)
{
    if (!row.usualDate)
        return row.texts->dateTime;
    const StoredDateTime::Chars text = StoredDateTime::textOf(row.sortKey);
    return QLatin1StringView(text.data(), qsizetype(text.size())).toString();
}

int DocumentTexts::score(const SearchEngin::Query& query, const DocumentRow& row) const
{
    return query.score(title(row), {.barcode = QString::number(row.id), .details = details(row)});
}
