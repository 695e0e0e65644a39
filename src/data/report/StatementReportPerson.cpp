// The statement of a person, or of the documents a staff member entered.
#include "data/report/StatementReport.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/ExactSum.h"
#include "core/MyDate.h"
#include "core/prefs/MyPreferences.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/product/LedgerQuery.h"

namespace {

using Struct = StatementReport::Struct;

bool isPaid(int kind)
{
    return kind == Struct::TYPE_PAY || kind == Struct::TYPE_CHEQUE_PAY;
}

// The kind of a document with the business on one side, and the other side as its party.
struct Side {
    int kind = 0;
    qint64 party = 0;
};

Side sideOf(qint64 first, qint64 second, int firstKind, int secondKind)
{
    if (first == -1)
        return {firstKind, second};
    if (second == -1)
        return {secondKind, first};
    return {};
}

// The payments and cheques folded into one invoice row.
struct Folded {
    ExactSum paid;
    ExactSum received;
};

// The invoice rows payments may fold into, by invoice: a statement may list a year of a
// staff member's invoices, of which few are paid by separate payments, so the rows are
// kept in one array searched by invoice and only the rows folded into get sums.
class InvoiceRows {
public:
    void add(qint64 invoice, qsizetype row) { rows_.push_back({invoice, row}); }
    // Before the first search. Of an invoice listed twice, its last row counts.
    void sort()
    {
        std::stable_sort(rows_.begin(), rows_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }
    std::optional<qsizetype> find(qint64 invoice) const
    {
        const auto after = std::upper_bound(rows_.cbegin(), rows_.cend(), invoice,
                                            [](qint64 id, const Entry& e) { return id < e.first; });
        if (after == rows_.cbegin() || std::prev(after)->first != invoice)
            return std::nullopt;
        return std::prev(after)->second;
    }

private:
    using Entry = std::pair<qint64, qsizetype>;
    std::vector<Entry> rows_;
};

} // namespace

void StatementReport::startPersonReport()
{
    const bool staff = staffUserName.size() >= 2;
    // A name too short for a staff member, without a person, has nothing to read.
    SlabList<Struct> rows;
    if (staff || params_.personId >= 1)
        readPersonDocuments(staff, rows);
    ExactSum balance;
    runningValues(
        rows, Struct::TYPE_PERSON_FIRST_ROW, [this, &balance](const Struct& row) { addSigned(balance, row); },
        [&balance](Struct& row) { row.balance = balance.value(); });
    finish();
}

void StatementReport::readPersonDocuments(bool staff, SlabList<Struct>& rows)
{
    const bool merge =
        MyPreferences::getPrefrences().getBool(QStringLiteral("merge_pay_cheque_to_own_doc")).value_or(false);
    const qint64 personId = params_.personId;
    const QVariant key = staff ? QVariant(staffUserName) : QVariant(personId);
    // Columns from the identifier, date_time, info and amount on.
    const auto read = [staff, &key](const QString& table, const QString& id, const QStringList& parties,
                                    const QString& more) {
        QStringList matches;
        for (const QString& party : parties)
            matches << party + QStringLiteral(" = ?1");
        const QString who = staff ? QString(Tables::INSERT_BY_USER + QStringLiteral(" = ?1"))
                                  : QString(QLatin1Char('(') + matches.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        const QStringList columns{id, Tables::DATE_TIME, Tables::INFO, QStringLiteral("amount"), more};
        return select(table, columns.join(QStringLiteral(", ")), who, key);
    };
    // The rows of a person keep no party; a staff member's name the other side.
    const auto add = [staff, &rows](Struct row, const Side& side, double amount) {
        row.type = side.kind;
        row.personId = staff ? side.party : 0;
        // A row of no kind (an invoice between two others) shows no amount.
        row.amount = side.kind != 0 ? amount : 0;
        rows.append(row);
    };

    InvoiceRows invoices;
    QHash<qsizetype, Folded> folds;
    for (LedgerQuery q = read(Buy_Sell::TABLE, Buy_Sell::ID, {Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID},
                              Buy_Sell::BUYER_ID + QStringLiteral(", ") + Buy_Sell::SELLER_ID);
         q.next();) {
        const Side side = sideOf(q.integer(4), q.integer(5), Struct::TYPE_BUY, Struct::TYPE_SELL);
        if (merge && side.kind != 0)
            invoices.add(q.integer(0), rows.size());
        add(rowOf(q), side, q.amount(3));
    }
    invoices.sort();
    // A payment or cheque made on one of these invoices goes into the invoice's row when
    // merging, in the field its own row would fill.
    const auto folded = [merge, &invoices, &folds](qint64 invoice, const Side& side, double amount) {
        if (!merge || invoice < 1 || side.kind == 0)
            return false;
        const std::optional<qsizetype> row = invoices.find(invoice);
        if (!row)
            return false;
        Folded& into = folds[*row];
        (isPaid(side.kind) ? into.paid : into.received).add(amount);
        return true;
    };

    for (LedgerQuery q = read(Pay_Recive::TABLE, Pay_Recive::ID, {Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID},
                              QStringList{Pay_Recive::BUY_SELL_ID, Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID}
                                  .join(QStringLiteral(", ")));
         q.next();) {
        if (q.integer(0) == 0)
            continue;
        const qint64 payer = q.integer(5);
        const qint64 receiver = q.integer(6);
        Side side = sideOf(payer, receiver, Struct::TYPE_PAY, Struct::TYPE_RECIVE);
        if (!staff) {
            side = payer == personId      ? Side{Struct::TYPE_RECIVE}
                   : receiver == personId ? Side{Struct::TYPE_PAY}
                                          : Side{};
        }
        if (!folded(q.integer(4), side, q.amount(3)))
            add(rowOf(q), side, q.amount(3));
    }

    for (LedgerQuery q = read(Cheque::TABLE, Cheque::ID,
                              {Cheque::PAYER_ID, Cheque::RECEIVER_ID, Cheque::TRANSFER_TO_ID},
                              QStringList{Cheque::BUY_SELL_ID, Cheque::PAYER_ID, Cheque::RECEIVER_ID,
                                          Cheque::TRANSFER_TO_ID, Cheque::DUE_DATE, Cheque::CHEQUE_NUMBER,
                                          Cheque::TRANSFER_DATE_TIME, Cheque::IS_PASSED}
                                  .join(QStringLiteral(", ")));
         q.next();) {
        if (q.integer(0) == 0 || q.integer(11) == Cheque::NOT_PASSED)
            continue;
        const bool transferred = !staff && q.integer(7) == personId;
        const Side side = transferred ? Side{Struct::TYPE_CHEQUE_PAY}
                                      : sideOf(q.integer(5), q.integer(6), Struct::TYPE_CHEQUE_PAY,
                                               Struct::TYPE_CHEQUE_RECIVE);
        if (folded(q.integer(4), side, q.amount(3)))
            continue;
        Struct row = keyOf(q);
        QString dateTime = q.string(1);
        const QString due = q.string(8);
        QString description = due.isEmpty() ? QString() : QStringLiteral("سررسید: ") + due;
        if (transferred)
            description += QStringLiteral("\n (واگذار شده)");
        if (const QString number = q.string(9); !number.isEmpty())
            description += QStringLiteral("\nشماره چک: ") + number;
        if (const QString handedOn = q.string(10); transferred && !handedOn.isEmpty()) {
            dateTime = handedOn.contains(QLatin1Char(':')) ? handedOn : handedOn + QStringLiteral(" - 00:00:00");
            row.dateLong = MyDate::convertOnlyDateToLongDate(dateTime);
            row.dateTimeLong = MyDate::convertDateToLongDate(dateTime);
        }
        setTexts(row, dateTime, description.trimmed());
        add(row, side, q.amount(3));
    }

    for (LedgerQuery q = read(BackBuySell::TABLE, BackBuySell::ID, {BackBuySell::BUYER_ID, BackBuySell::SELLER_ID},
                              BackBuySell::BUYER_ID + QStringLiteral(", ") + BackBuySell::SELLER_ID);
         q.next();) {
        add(rowOf(q), sideOf(q.integer(4), q.integer(5), Struct::TYPE_BACK_FROM_BUY, Struct::TYPE_BACK_FROM_SELL),
            q.amount(3));
    }

    for (auto f = folds.cbegin(); f != folds.cend(); ++f) {
        Struct& row = rows[f.key()];
        row.folded = qint32(folded_.size());
        folded_.append({.paid = f->paid.value(), .received = f->received.value()});
    }
}
