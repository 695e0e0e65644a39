/*
 * Compares the texts FinanceQuery hands out for costs, cheques and bank accounts with the same
 * cells read one by one through LedgerQuery. The test stores a set of awkward values in the text
 * columns, loads each segment both ways and checks names, search texts, dates and search hits.
 * Both reads must return the same rows in the same order, highest id first, because they are
 * paired by position.
 */
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/FinanceQuery.h"
#include "data/product/LedgerQuery.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"

namespace {

using FinanceCellsTest = AccountFixture;

// The texts a row held when it was read with its texts: each cell as LedgerQuery reads it,
// the search text its amount and cells joined by blanks.
struct HeldRow {
    qint64 id = 0;
    QString name;
    QString search;
    QString due;
    qint64 dateKey = 0;
};

// The amount comes first and each column adds its part even when empty, so the number of joining
// blanks is fixed. A search text such as "12.25 x 12 x 12" lets a needle match across two cells.
QString joined(const LedgerQuery& read, double amount, QList<int> columns)
{
    QStringList parts{DB::doubleText(amount)};
    for (const int column : columns)
        parts << read.string(column);
    return parts.join(u' ');
}

QList<HeldRow> held(FinanceSegment segment)
{
    // The order of the selected columns matters: the loop below reads the identifier, name and
    // amount as columns 0, 1 and 2, so a changed select list needs its indexes changed too.
    QString sql;
    switch (segment) {
    case FinanceSegment::Costs:
        sql = "SELECT cost_id, name, price, date_time, info FROM cost WHERE remove = 0 AND year = ? ORDER BY id DESC";
        break;
    case FinanceSegment::Cheques:
        sql = "SELECT c.cheque_id, p.name, c.amount, c.date_time, c.due_date, c.cheque_number, c.bank_name, c.info FROM cheque c "
              "LEFT JOIN person p ON p.person_id = c.payer_id WHERE c.remove = 0 AND c.year = ? ORDER BY c.id DESC";
        break;
    case FinanceSegment::Funds:
    case FinanceSegment::Accounts:
        sql = "SELECT fund_acc_id, name, deposit, withdrawal, account_number, card_number, bank_branch, info FROM fund_acc "
              "WHERE remove = 0 AND type = ? ORDER BY id DESC";
        break;
    }
    const bool dated = segment == FinanceSegment::Costs || segment == FinanceSegment::Cheques;
    QList<HeldRow> rows;
    // The single placeholder takes the year for costs and cheques, and the account type otherwise.
    LedgerQuery read(nullptr, sql, {dated ? qint64(G::year()) : qint64(FundAcc::TYPE_ACC)});
    while (read.next()) {
        HeldRow row{.id = read.integer(0), .name = read.string(1)};
        if (segment == FinanceSegment::Costs) {
            row.search = joined(read, read.amount(2), {3, 4});
            row.dateKey = MyDate::convertDateToLongDate(read.string(3));
        } else if (segment == FinanceSegment::Cheques) {
            row.search = joined(read, read.amount(2), {3, 4, 5, 6, 7});
            row.due = read.string(4);
            // A cheque is keyed by its due date and a cost by its date_time; an account keeps the
            // default key 0 and an empty due date.
            row.dateKey = MyDate::convertDateToLongDate(row.due);
        } else {
            row.search = joined(read, Common::sum2(read.amount(2), -read.amount(3)), {4, 5, 6, 7});
        }
        rows << row;
    }
    return rows;
}

} // namespace

// Each odd cell a stored text may be, in every text column of a cost, a cheque and a bank
// account: the rows' texts, drawn and searched, equal those read cell by cell.
TEST_F(FinanceCellsTest, TextsAndSearchHitsEqualTheCellsReadOneByOne)
{
    // These are SQL expressions, not values: quoted entries are text, bare ones are numbers or
    // NULL. In the last one, hex turns 150 zero bytes into 300 zeros, and replacing each pair with
    // two letters gives 300 characters.
    const QStringList cells = {
        "'اجاره ماه'",
        "NULL",
        "778899",
        "12.5",
        "''",
        "' 1403/01/01 '",
        "'1403/02/03 10:20:30'",
        "'1403/6/1 8:05'",
        "'0403/01/02 03:04:05'",            // dates kept as their shapes, a leading zero
        "'1403-01-01'",
        "'140301011010101011'",             // too many digits for a key
        "'0'",
        "'۱۴۰۳/۰۲/۰۳ ۱۰:۲۰:۳۰'",
        "'x 12'",
        "'NOTE Mixed'",
        "CAST(X'EFBBBFD8A7' AS TEXT)",      // a byte-order mark first
        "CAST(X'61E282' AS TEXT)",          // a sequence cut at the end
        "CAST(X'E282206162' AS TEXT)",      // and in the middle, before a blank
        "CAST(X'610062' AS TEXT)",          // a NUL inside
        "X'6162FF'",                        // bytes
        "replace(hex(zeroblob(150)), '00', 'یب')",   // longer than one size byte holds
    };
    const qint64 person = MoneySeed::person(QStringLiteral("علی"));
    for (const QString& cell : cells) {
        const qint64 cost = DB::insert(Cost::TABLE, {{Cost::NAME, "c"}, {Cost::PRICE, 12.25}}, true);
        // The cell is pasted into the statement because a bound parameter would store the
        // expression's own text instead of its result. One arg() call fills every %1.
        DB::exec(QStringLiteral("UPDATE cost SET name = %1, date_time = %1, info = %1 WHERE cost_id = ?").arg(cell), {cost});
        const qint64 cheque = DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, person}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 1e6}},
                                         true);
        DB::exec(QStringLiteral("UPDATE cheque SET date_time = %1, due_date = %1, cheque_number = %1, bank_name = %1, info = %1 "
                                "WHERE cheque_id = ?")
                     .arg(cell),
                 {cheque});
        const qint64 account = MoneySeed::fund(QStringLiteral("a"), FundAcc::TYPE_ACC);
        DB::exec(QStringLiteral("UPDATE fund_acc SET name = %1, account_number = %1, card_number = %1, bank_branch = %1, "
                                "info = %1, deposit = '10.5' WHERE fund_acc_id = ?")
                     .arg(cell),
                 {account});
    }
    // The needles cover letter case, lone blanks, replacement and NUL characters, and hits across
    // a cell boundary: "12.5 12.5" matches where two neighbouring cells are joined by a blank.
    const QStringList needles = {"a", "A", "note", "1403", "0 1", ".0 ", "5 ", " ", "اجاره", "یب", "\uFFFD", "\uFEFF", "b",
                                 QString(QChar(0)), "12.5 12.5", "x 12 x", "ab"};
    const FinanceLoad load{.right = 2, .user = Login::getLoginUserName(), .business = QStringLiteral("فروشگاه"), .year = G::year()};
    for (const FinanceSegment segment : {FinanceSegment::Costs, FinanceSegment::Cheques, FinanceSegment::Accounts}) {
        const FinanceRead read = FinanceQuery::load(segment, load);
        const QList<HeldRow> rows = held(segment);
        // Equal sizes keep the indexing below in range, and requiring at least one row per cell
        // keeps the loop from comparing empty lists.
        ASSERT_EQ(read.rows.size(), rows.size());
        ASSERT_GE(rows.size(), cells.size());
        for (qsizetype at = 0; at < rows.size(); ++at) {
            const FinanceRow& row = read.rows.at(at);
            const HeldRow& was = rows.at(at);
            ASSERT_EQ(row.id, was.id);
            EXPECT_EQ(read.cells->name(row), was.name) << int(segment) << ' ' << row.id;
            EXPECT_EQ(read.cells->search(row), was.search) << int(segment) << ' ' << row.id;
            EXPECT_EQ(read.cells->dueDate(row), was.due) << int(segment) << ' ' << row.id;
            EXPECT_EQ(row.dateKey, was.dateKey) << int(segment) << ' ' << row.id;
            // A hit is a case-insensitive match in the name or in the search text taken
            // separately, so a needle spanning the end of one and the start of the other doesn't
            // count.
            for (const QString& needle : needles)
                EXPECT_EQ(read.cells->matches(row, needle),
                          was.name.contains(needle, Qt::CaseInsensitive) || was.search.contains(needle, Qt::CaseInsensitive))
                    << int(segment) << ' ' << row.id << ' ' << needle.toStdString();
        }
    }
}
