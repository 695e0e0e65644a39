/*
 * Reads the persons list in whole-table passes rather than with queries for each person. The
 * cheque terms come first, since each balance needs one, then the person rows, then for sorts 2 to
 * 5 the newest document of each party. The stored texts go as UTF-8 into one PersonTexts block
 * that the rows share and point into by index, so ordering the list moves small records and a text
 * is decoded only when it is asked for.
 */
#include "data/person/PersonListQuery.h"

#include <atomic>

#include "core/ExactSum.h"
#include "core/Utf8.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/product/LedgerQuery.h"

namespace {

// Sorts without a case, 2 to 5 among them, get no ORDER BY: for those the rows only receive their
// document key, and ordering by it is left to the caller.
QString orderOf(int sort)
{
    switch (sort) {
    case 7:
        return QStringLiteral(" ORDER BY id ASC");
    case 8:
        return QStringLiteral(" ORDER BY id DESC");
    case 10:
        return QStringLiteral(" ORDER BY update_time_milli DESC");
    default:
        return {};
    }
}

// The newest document of one person so far: its key and its date.
struct Activity {
    qint64 key = 0;
    QString date;
};

// The newest document of each party among the year's live documents of a table, read in
// table order: a document replaces the one held only with a strictly greater key.
QHash<qint64, Activity> newestBy(const QString& table, const QString& party)
{
    QHash<qint64, Activity> newest;
    LedgerQuery documents(nullptr, QStringLiteral("SELECT %1, date_time FROM %2 WHERE remove = 0").arg(party, table)
                                       + G::yearQuery(),
                          {G::year()});
    while (documents.next()) {
        const qint64 key = documents.longDate(1);
        // A party met for the first time gets key 0 here. If none of its documents has a key above
        // 0 it keeps that and an empty date, which reads the same as having no document.
        Activity& held = newest[documents.integer(0)];
        if (key > held.key)
            held = {.key = key, .date = documents.string(1)};
    }
    return newest;
}

// The documents of the sort's kind, read once for every person.
QHash<qint64, Activity> lastActivity(int sort)
{
    // The column names the person's side: the seller in sort 2 is someone the business bought
    // from, the receiver in sort 4 someone who was paid. The default stands for sort 5, as
    // addLastActivity lets only 2 to 5 through.
    switch (sort) {
    case 2:
        return newestBy(QStringLiteral("buy_sell"), QStringLiteral("seller_id"));
    case 3:
        return newestBy(QStringLiteral("buy_sell"), QStringLiteral("buyer_id"));
    case 4:
        return newestBy(QStringLiteral("pay_recive"), QStringLiteral("receiver_id"));
    default:
        return newestBy(QStringLiteral("pay_recive"), QStringLiteral("payer_id"));
    }
}

void addLastActivity(QList<PersonListRow>& persons, int sort)
{
    if (sort < 2 || sort > 5)
        return;
    const QHash<qint64, Activity> newest = lastActivity(sort);
    for (PersonListRow& person : persons) {
        if (const auto found = newest.constFind(person.ID); found != newest.cend()) {
            person.LAST_DOC_DATE = found->key;
            person.DATE_TIME = found->date;
        }
    }
}

} // namespace

void PersonTexts::reserve(qsizetype rows, size_t bytes)
{
    rows_.reserve(size_t(rows));
    bytes_.reserve(bytes);
}

// Cell ends are counted from the row's own start. The cells "AB", "12", "" and "3#" give the ends
// 2, 4, 4 and 6, so an empty cell repeats the end before it. The caller must pass exactly four
// columns, as the assertion is gone in release builds and `ends` has no room for more.
qint32 PersonTexts::add(const LedgerQuery& read, std::initializer_list<int> columns)
{
    Q_ASSERT(columns.size() == kCells);
    Row row{.at = bytes_.size(), .ends = {}};
    size_t cell = 0;
    for (const int column : columns) {
        // Text is copied as the bytes it is stored in, without a QString in between. Another kind
        // of value goes through string(), and a null adds nothing and reads back as an empty text.
        if (const std::optional<std::string_view> text = read.utf8(column))
            bytes_.append(*text);
        else if (!read.isNull(column))
            bytes_.append(read.string(column).toStdString());
        row.ends[cell++] = quint32(bytes_.size() - row.at);
    }
    rows_.push_back(row);
    return qint32(rows_.size() - 1);
}

QString PersonTexts::cell(qint32 row, int column) const
{
    // A row that was never given its place holds -1 and gets an empty text.
    if (row < 0 || size_t(row) >= rows_.size())
        return {};
    const Row& at = rows_[size_t(row)];
    const quint32 start = column == 0 ? 0 : at.ends[size_t(column) - 1];
    return Utf8::decode(QByteArrayView(bytes_.data() + at.at + start, qsizetype(at.ends[size_t(column)] - start)));
}

const PersonTexts::Searched& PersonTexts::searched(qint32 row) const
{
    static const Searched none;
    if (row < 0 || size_t(row) >= rows_.size())
        return none;
    // Sized once, at the first search, so every add must come before it; a row added later would
    // have no slot. As the vector does not grow again, the references handed out stay valid as
    // long as this object lives. Filling it changes state inside a const method without a lock, so
    // two threads must not search the same block at once.
    if (searched_.empty())
        searched_.resize(rows_.size());
    std::optional<Searched>& texts = searched_[size_t(row)];
    if (!texts)
        texts = Searched{.name = cell(row, 0), .phone = cell(row, 1), .info = cell(row, 2)};
    return *texts;
}

const PersonTexts::Searched& PersonListRow::searched() const
{
    static const PersonTexts::Searched none;
    return TEXTS ? TEXTS->searched(CELLS) : none;
}

QList<PersonListRow> PersonListQuery::persons(int sort)
{
    // At level 1 the user sees only the persons they inserted themselves; the loop below skips the
    // others by comparing insert_by_user.
    const bool ownOnly = Access::getValue(QStringLiteral("view_person")) == 1;
    const QString user = Login::getLoginUserName();
    const QHash<qint64, double> cheques = chequeTerms();
    LedgerQuery rows(nullptr, QStringLiteral("SELECT person_id, name, phone, info, person_group, sell, buy, pay, "
                                             "receive, back_from_sell, back_from_buy, insert_by_user FROM person "
                                             "WHERE remove = 0")
                                  + orderOf(sort));
    // Room as the previous read took: the list is read again and again at about one size,
    // and a list grown row by row is copied and touched afresh at each doubling.
    static std::atomic<qsizetype> lastCount = 0;
    // These two are only hints for reserving room, atomic so that reads on different threads may
    // share them; an outdated value costs some memory or a reallocation, never a wrong list.
    static std::atomic<size_t> lastBytes = 0;
    QList<PersonListRow> persons;
    persons.reserve(lastCount);
    auto texts = std::make_shared<PersonTexts>();
    texts->reserve(lastCount, lastBytes);
    // One record serves all rows. The six totals are overwritten for each of them, so nothing
    // carries over from the person before.
    Person_i totals;
    while (rows.next()) {
        if (ownOnly && rows.string(11) != user)
            continue;
        const qint64 id = rows.integer(0);
        totals.SELL = rows.amount(5);
        totals.BUY = rows.amount(6);
        totals.PAY = rows.amount(7);
        totals.RECEIVE = rows.amount(8);
        totals.BACK_FROM_SELL = rows.amount(9);
        totals.BACK_FROM_BUY = rows.amount(10);
        // A person without cheques gets a term of 0 from value(). The columns 1 to 4 are name,
        // phone, info and person_group, the order in which PersonTexts looks its cells up.
        persons.append({.ID = id,
                        .BALANCE = Person::balance(totals, cheques.value(id)),
                        .CELLS = texts->add(rows, {1, 2, 3, 4})});
    }
    // Each row shares ownership of the block, so a row copied out of the list can still give its
    // texts after the list is gone.
    for (PersonListRow& person : persons)
        person.TEXTS = texts;
    lastCount = persons.size();
    lastBytes = texts->size();
    addLastActivity(persons, sort);
    return persons;
}

QList<qint64> PersonListQuery::groupIds(const QString& text)
{
    QList<qint64> ids;
    // "3#12#" splits into "3", "12" and an empty piece, which the test for ids above 0 drops.
    // Repeated identifiers are kept.
    for (const QStringView piece : QStringView(text).split(u'#')) {
        if (const qint64 id = Test::tInt(piece.toString()); id > 0)
            ids.append(id);
    }
    return ids;
}

QHash<qint64, double> PersonListQuery::chequeTerms()
{
    // IS NOT also keeps cheques whose is_passed is null, which a plain <> would drop.
    LedgerQuery rows(nullptr,
                     QStringLiteral("SELECT amount, payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0 "
                                    "AND is_passed IS NOT ?")
                         + G::yearQuery(),
                     {Cheque::NOT_PASSED, G::year()});
    QHash<qint64, ExactSum> terms;
    while (rows.next()) {
        const qint64 payer = rows.integer(1);
        const qint64 receiver = rows.integer(2);
        const qint64 transferTo = rows.integer(3);
        const double amount = rows.amount(0);
        // A received cheque passed on to a person counts for that person as the business's payment.
        if (transferTo > 0)
            terms[transferTo].add(amount);
        // Only identifiers above 0 get a term, which leaves out the business (-1) and empty sides
        // (0). A cheque of 500 from person 7 to the business, passed on to person 9, gives 9 +500
        // and 7 -500. Whoever it was passed on to is skipped as payer and receiver, so a cheque
        // handed back to its payer gives that person +500 alone.
        if (payer > 0 && payer != transferTo)
            terms[payer].add(-amount);
        if (receiver > 0 && receiver != transferTo)
            terms[receiver].add(amount);
    }
    QHash<qint64, double> sums;
    sums.reserve(terms.size());
    for (auto it = terms.cbegin(); it != terms.cend(); ++it)
        sums.insert(it.key(), it->value());
    return sums;
}

// The names are put into the SQL text, so they must be fixed ones from the code. The key column is
// made from the table's name, "buy_sell" giving buy_sell_id, and the table must also have the
// columns amount and insert_time_milli. Newest means the greatest id, not the latest date.
QList<PersonListQuery::Document> PersonListQuery::newestWithBusiness(const QString& table, const QString& businessSide,
                                                                     const QString& partySide, int count)
{
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT %1_id, %2, amount, insert_time_milli FROM %1 WHERE remove = 0 AND %3 = -1 ORDER BY id DESC LIMIT ?")
            .arg(table, partySide, businessSide),
        {count});
    QList<Document> documents;
    for (const QVariantList& row : rows)
        documents << Document{.id = Test::tInt(row[0].toString()),
                              .party = Test::tInt(row[1].toString()),
                              .amount = Test::tDouble(row[2].toString()),
                              .insertTime = Test::tInt(row[3].toString())};
    return documents;
}
