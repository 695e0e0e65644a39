#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

#include "data/DB.h"
#include "data/G.h"
#include "data/YearRollover.h"
#include "data/money/Cheque.h"
#include "data/person/Person.h"
#include "support/AccountFixture.h"

namespace {

using YearRolloverTest = AccountFixture;

// The persons' opening rows carry each live row's balance as Person::getDebitOnly reads it
// record by record: stored totals in any form, passed and bounced cheques, a person held by
// two rows (the oldest row's totals count, for each of them), a removed row.
TEST_F(YearRolloverTest, PersonsCarryTheBalancesTheirRecordsGive)
{
    const auto person = [](const KeyValues& totals) {
        const qint64 id = DB::insert(Person::TABLE, KeyValues{{Person::NAME, QStringLiteral("شخص")}} + totals, true);
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    };
    const qint64 seller = person({{Person::SELL, 1000}, {Person::RECEIVE, 250.5}});
    const qint64 buyer = person({{Person::BUY, QStringLiteral("0.1")}, {Person::PAY, QStringLiteral("0.2")}});
    const qint64 returns = person({{Person::BACK_FROM_SELL, 30}, {Person::BACK_FROM_BUY, 5}, {Person::SELL, 20}});
    person({{Person::SELL, 10}, {Person::RECEIVE, 10}});
    const qint64 twice = person({{Person::SELL, 70}});
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO person (person_id, name, sell, remove) VALUES (?, 'دوم', 999, 0)"),
                         {twice}));
    const qint64 removed = person({{Person::SELL, 40}});
    ASSERT_TRUE(DB::update(Person::TABLE, {{Tables::REMOVE, 1}}, {{Person::ID, removed}}, true));
    const auto cheque = [](qint64 payer, qint64 receiver, double amount, int state) {
        ASSERT_NE(DB::insert(Cheque::TABLE,
                             {{Cheque::PAYER_ID, payer}, {Cheque::RECEIVER_ID, receiver}, {Cheque::AMOUNT, amount},
                              {Cheque::IS_PASSED, state}},
                             true),
                  0);
    };
    cheque(seller, -1, 100, Cheque::PASSED);
    cheque(-1, buyer, 7.25, Cheque::PASSED);
    cheque(returns, -1, 500, Cheque::NOT_PASSED);

    QSet<QString> expected;
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT person_id FROM person WHERE remove = 0"))) {
        const qint64 id = row.value(Person::ID).toLongLong();
        const double balance = Person::getDebitOnly(id);
        if (balance == 0)
            continue;
        expected << QStringLiteral("%1 %2 %3")
                        .arg(balance > 0 ? -1 : id)
                        .arg(balance > 0 ? id : -1)
                        .arg(DB::doubleText(std::abs(balance)));
    }
    ASSERT_EQ(expected.size(), 4) << "every person but the settled one";

    const YearOpened opened = YearRollover::open(QStringLiteral("۱۴۰۵"), QString());
    ASSERT_TRUE(opened.year) << opened.error.toStdString();
    QSet<QString> carried;
    int rows = 0;
    for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT payer_id, receiver_id, amount FROM pay_recive "
                                                                 "WHERE year = ?"),
                                                  {*opened.year})) {
        ++rows;
        carried << QStringLiteral("%1 %2 %3").arg(row[0].toLongLong()).arg(row[1].toLongLong())
                       .arg(DB::doubleText(row[2].toDouble()));
    }
    EXPECT_EQ(carried, expected);
    EXPECT_EQ(rows, 5) << "the person held by two live rows is carried for each";
}

} // namespace
