/*
 * Loads finance rows from the database with FinanceQuery::load and compares them with what was
 * written there just before. Records go in through DB::insert or MoneySeed, and some are then
 * altered by plain SQL to reach states such as removed, another user's or last year's. A load
 * returns a FinanceRead: its rows carry ids, amounts, states and date keys, and its cells give the
 * texts of those rows, so both are taken from the same read. Rows come newest inserted first,
 * which is why the expected lists run opposite to the inserts.
 */
#include <gtest/gtest.h>

#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/FinanceQuery.h"
#include "data/person/Person.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"

namespace {

class FinanceQueryTest : public AccountFixture {
protected:
    // Right 2 reads the rows of other users as well, 1 only the user's own, and 0 none. Tests that
    // need a narrower load change a copy of this one. The business name is passed in because a
    // cheque stores the business as -1, not as a person with a name to look up.
    FinanceLoad all() const
    {
        return {.right = 2, .user = Login::getLoginUserName(), .business = QStringLiteral("فروشگاه"), .year = G::year()};
    }
    // Writes a cost with a fixed date and info, so that a search text can be compared in full, and
    // returns the id that the tests use as cost_id.
    static qint64 cost(const QString& name, double price, KeyValues more = {})
    {
        KeyValues values{{Cost::NAME, name}, {Cost::PRICE, price}, {Tables::DATE_TIME, QStringLiteral("1403/02/03 10:20:30")},
                         {QStringLiteral("info"), QStringLiteral("قبض")}};
        values += more;
        return DB::insert(Cost::TABLE, values, true);
    }
};

QStringList names(const FinanceRead& read)
{
    QStringList out;
    for (const FinanceRow& row : read.rows)
        out << read.cells->name(row);
    return out;
}

} // namespace

TEST_F(FinanceQueryTest, CostsOfTheYearNewestInsertedFirstAndOwnRowsAtRightOne)
{
    cost("اجاره", 250);
    cost("برق", 40);
    // This row has to show under right 2 and be gone under right 1, so the two loads differ by
    // exactly this name.
    DB::exec("UPDATE cost SET insert_by_user = 'someone-else' WHERE name = 'برق'");
    const qint64 removed = cost("حذف شده", 5);
    DB::exec("UPDATE cost SET remove = 1 WHERE cost_id = ?", {removed});
    // Live and owned by the user, but moved to the year before the open one, so only the year can
    // keep it out.
    const qint64 old = cost("پارسال", 5);
    DB::exec("UPDATE cost SET year = ? WHERE cost_id = ?", {G::year() - 1, old});

    const FinanceRead read = FinanceQuery::load(FinanceSegment::Costs, all());
    EXPECT_EQ(names(read), (QStringList{"برق", "اجاره"}));
    ASSERT_EQ(read.rows.size(), 2);
    // Row 1 is the older insert. Its search text is the price with a decimal, the date and the
    // info, without the name.
    EXPECT_EQ(read.cells->search(read.rows[1]), QStringLiteral("250.0 1403/02/03 10:20:30 قبض"));
    FinanceLoad own = all();
    own.right = 1;
    EXPECT_EQ(names(FinanceQuery::load(FinanceSegment::Costs, own)), QStringList{"اجاره"});
    own.right = 0;
    EXPECT_TRUE(FinanceQuery::load(FinanceSegment::Costs, own).rows.isEmpty());
}

TEST_F(FinanceQueryTest, ChequesNamedInTheSameRead)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    const qint64 sara = MoneySeed::person(QStringLiteral("سارا"));
    // Received from one person and handed on to another, with no state stored: the NULL has to be
    // read as state 1, waiting.
    DB::insert(Cheque::TABLE,
               {{Cheque::PAYER_ID, ali}, {Cheque::RECEIVER_ID, -1}, {Cheque::TRANSFER_TO_ID, sara}, {Cheque::AMOUNT, 1200},
                {Cheque::DUE_DATE, QStringLiteral("1403/06/01")}, {Cheque::CHEQUE_NUMBER, QStringLiteral("778899")},
                {Cheque::BANK_NAME, QStringLiteral("ملت")}, {Tables::DATE_TIME, QStringLiteral("1403/01/05 09:00")},
                {Cheque::IS_PASSED, QVariant()}},
               true);
    // A paid cheque with only its receiver and state. The columns left out check that a missing
    // due date reads as empty text.
    DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, -1}, {Cheque::RECEIVER_ID, sara}, {Cheque::IS_PASSED, 3}}, true);

    const FinanceRead read = FinanceQuery::load(FinanceSegment::Cheques, all());
    const QList<FinanceRow>& rows = read.rows;
    const FinanceCells& cells = *read.cells;
    ASSERT_EQ(rows.size(), 2);
    // A cheque's name is the other party: the receiver of a paid cheque and the payer of a
    // received one. The side stored as -1 gets the business name from the load.
    EXPECT_EQ(cells.name(rows[0]), QStringLiteral("سارا"));
    EXPECT_EQ(cells.payerName(rows[0]), QStringLiteral("فروشگاه"));
    EXPECT_EQ(rows[0].state, 3);
    const FinanceRow& received = rows[1];
    EXPECT_EQ(cells.name(received), QStringLiteral("علی"));
    EXPECT_EQ(cells.receiverName(received), QStringLiteral("فروشگاه"));
    EXPECT_EQ(cells.transferName(received), QStringLiteral("سارا"));
    EXPECT_EQ(received.state, 1);
    // The fields are joined with blanks in the order amount, date, due date, number and bank. The
    // blank after the bank belongs to the expected text.
    EXPECT_EQ(cells.search(received), QStringLiteral("1200.0 1403/01/05 09:00 1403/06/01 778899 ملت "));
    EXPECT_EQ(cells.dueDate(received), QStringLiteral("1403/06/01"));
    EXPECT_TRUE(cells.dueDate(rows[0]).isEmpty());
}

// A row's due date and sort key, taken from its search text and read once at load, equal
// the stored texts and MyDate's reading of them, whatever the texts hold.
TEST_F(FinanceQueryTest, DatesShownAndSortedAsTheStoredTexts)
{
    // The texts range from a full date to an unpadded one with a time, no text, Persian digits, a
    // text that is no date, and a date with blanks around it. Blanks matter because they also
    // separate the fields of the search text: a due date cut at the first blank would lose the
    // time in the second text and the 12 in "x 12".
    const QStringList dates = {QStringLiteral("1403/06/01"), QStringLiteral("1403/6/1 8:05"), QString(),
                               QStringLiteral("۱۴۰۳/۰۲/۰۳ ۱۰:۲۰:۳۰"), QStringLiteral("x 12"), QStringLiteral(" 1403/01/01 ")};
    for (const QString& date : dates) {
        DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, -1}, {Cheque::RECEIVER_ID, 5}, {Cheque::AMOUNT, 7.25},
                                   {Cheque::DUE_DATE, date}, {Tables::DATE_TIME, date}, {Cheque::IS_PASSED, 1}},
                   true);
        DB::insert(Cost::TABLE, {{Cost::NAME, QStringLiteral("c")}, {Cost::PRICE, 7.25}, {Tables::DATE_TIME, date}}, true);
    }
    const FinanceRead chequeRead = FinanceQuery::load(FinanceSegment::Cheques, all());
    const FinanceRead costRead = FinanceQuery::load(FinanceSegment::Costs, all());
    const QList<FinanceRow>& cheques = chequeRead.rows;
    const QList<FinanceRow>& costs = costRead.rows;
    // The sizes are asserted first because the loop indexes both lists by position.
    ASSERT_EQ(cheques.size(), dates.size());
    ASSERT_EQ(costs.size(), dates.size());
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const QString& date = dates.at(dates.size() - 1 - i);   // newest inserted first
        EXPECT_EQ(chequeRead.cells->dueDate(cheques[i]), date) << date.toStdString();
        EXPECT_EQ(cheques[i].dateKey, MyDate::convertDateToLongDate(date)) << date.toStdString();
        EXPECT_EQ(costs[i].dateKey, MyDate::convertDateToLongDate(date)) << date.toStdString();
        // Costs have no due date, so none may be taken from their search text even though it holds
        // a date.
        EXPECT_TRUE(costRead.cells->dueDate(costs[i]).isEmpty());
    }
}

// The parties named as a join on the oldest row of each person names them: a renamed
// person keeps the first name, an unknown one and none stay empty.
TEST_F(FinanceQueryTest, ChequePartiesNamedAsTheJoinOnTheOldestPersonRowNamesThem)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    const qint64 sara = MoneySeed::person(QStringLiteral("سارا"));
    // A second row for the same person with a later name. The first name has to win, so a lookup
    // that lets later rows overwrite earlier ones would fail here.
    DB::exec("INSERT INTO person (person_id, name) VALUES (?, 'نام بعدی')", {ali});
    // Payer, receiver and transfer per cheque: -1 is the business, 0 nobody and 987654 a person
    // who does not exist. The fourth case puts the business in the transfer place, where its name
    // has to appear as well.
    const qint64 cases[][3] = {{ali, -1, sara}, {-1, sara, 0}, {987654, -1, 0}, {sara, ali, -1}, {0, 0, 0}};
    for (const auto& parties : cases)
        DB::insert(Cheque::TABLE,
                   {{Cheque::PAYER_ID, parties[0]}, {Cheque::RECEIVER_ID, parties[1]}, {Cheque::TRANSFER_TO_ID, parties[2]}},
                   true);

    const FinanceRead read = FinanceQuery::load(FinanceSegment::Cheques, all());
    const QList<FinanceRow>& rows = read.rows;
    // The reference answer comes from a plain join. In SQLite a column outside MIN in a grouped
    // query is taken from the row that holds the minimum, so name is the one on the person's
    // oldest row. The descending id puts the result in the same order as the load, so the two can
    // be compared by position.
    const QList<QVariantList> joined = DB::queryLists(
        "WITH names AS (SELECT person_id, name, MIN(id) FROM person GROUP BY person_id) "
        "SELECT t.cheque_id, p.name, r.name, e.name FROM cheque t LEFT JOIN names p ON p.person_id = t.payer_id "
        "LEFT JOIN names r ON r.person_id = t.receiver_id LEFT JOIN names e ON e.person_id = t.transfer_to_id "
        "WHERE t.remove = 0 AND t.year = ? ORDER BY t.id DESC",
        {G::year()});
    ASSERT_EQ(rows.size(), joined.size());
    // The join finds no person for -1, so the business name is put in here. A party without a
    // match is NULL in the join and becomes an empty text.
    const auto named = [this](qint64 id, const QVariant& read) { return id == -1 ? all().business : read.toString(); };
    for (qsizetype at = 0; at < rows.size(); ++at) {
        const FinanceRow& row = rows.at(at);
        ASSERT_EQ(row.id, joined[at][0].toLongLong());
        EXPECT_EQ(read.cells->payerName(row), named(row.payer, joined[at][1])) << row.id;
        EXPECT_EQ(read.cells->receiverName(row), named(row.receiver, joined[at][2])) << row.id;
        EXPECT_EQ(read.cells->transferName(row), named(row.transferTo, joined[at][3])) << row.id;
    }
    // The last row is the first cheque inserted. Naming its payer outright makes sure the load and
    // the join do not agree on the later name.
    EXPECT_EQ(read.cells->payerName(rows.last()), QStringLiteral("علی"));
}

TEST_F(FinanceQueryTest, FundsAndAccountsWithBalancesAndTheirSearchTexts)
{
    // The totals are written as text straight into the row. As doubles, 100.1 less 0.2 comes out
    // as 99.89999999999999, so the exact 99.9 expected below needs a decimal subtraction.
    const qint64 bank = MoneySeed::fund(QStringLiteral("ملی"), FundAcc::TYPE_ACC);
    DB::exec("UPDATE fund_acc SET card_number = '6037991122334455', deposit = '100.1', withdrawal = '0.2' WHERE fund_acc_id = ?",
             {bank});
    MoneySeed::fund(QStringLiteral("صندوق دوم"));

    const FinanceRead accounts = FinanceQuery::load(FinanceSegment::Accounts, all());
    ASSERT_EQ(accounts.rows.size(), 1);
    EXPECT_EQ(accounts.rows[0].amount, 99.9);
    EXPECT_TRUE(accounts.cells->search(accounts.rows[0]).contains(QStringLiteral("6037991122334455")));
    const FinanceRead funds = FinanceQuery::load(FinanceSegment::Funds, all());
    // The initial fund is already in the fixture's database and so comes last. The bank account is
    // left to the accounts segment.
    EXPECT_EQ(names(funds), (QStringList{"صندوق دوم", "صندوق اولیه"}));
    for (const FinanceRow& fund : funds.rows)
        EXPECT_TRUE(funds.cells->search(fund).isEmpty());
}

TEST_F(FinanceQueryTest, AFundFlaggedByAWriterIsRecomputedBeforeItsBalanceIsRead)
{
    const qint64 cash = MoneySeed::fund(QStringLiteral("صندوق دوم"));
    // Written behind the totals' back, as a deferred writer leaves it: flagged only.
    DB::insert(Deposit::TABLE, {{Deposit::FUND_ACC_ID, cash}, {Deposit::PRICE, 75}}, true);
    // The flag is the only sign that the stored totals no longer match the movements; without it
    // the load would have no reason to look at the new deposit.
    DB::exec("UPDATE fund_acc SET must_update = 1 WHERE fund_acc_id = ?", {cash});

    const QList<FinanceRow> funds = FinanceQuery::load(FinanceSegment::Funds, all()).rows;
    // The initial fund is in the list too, so the row is looked up by id, and the lookup is
    // asserted before it is read.
    const auto row = std::find_if(funds.begin(), funds.end(), [cash](const FinanceRow& fund) { return fund.id == cash; });
    ASSERT_NE(row, funds.end());
    EXPECT_EQ(row->amount, 75);
    // The load also clears the flag, so the next one can use the stored totals as they are.
    EXPECT_EQ(MoneySeed::count("SELECT must_update FROM fund_acc WHERE fund_acc_id = ?", {cash}), 0);
}
