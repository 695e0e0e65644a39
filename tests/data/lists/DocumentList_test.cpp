/*
 * Checks the list of sales as loaded by DocumentList: titles, search texts, order, search scores,
 * amounts and remaining amounts. Rows go into buy_sell through DB::insert, sales() loads them in
 * one pass, and the results are compared with literal texts or with values worked out one record
 * at a time through RowSet, Formater, SearchEngin and ExactSum. A load returns the rows together
 * with a texts object, and a row's title, details and score come from that object. The digit
 * preference is shared state and is set before each load that depends on it.
 */
#include <gtest/gtest.h>

#include "core/ExactSum.h"
#include "core/MyDate.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/RowSet.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/lists/DocumentList.h"
#include "data/person/Person.h"
#include "kit/list/RowsModel.h"
#include "pages/lists/ActivityLists.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"

namespace {

using DocumentListTest = AccountFixture;

// Stores a sale with the own account, -1, as seller. Nothing is paid, so the remaining amount
// equals the amount as long as no cheque is attached.
qint64 sale(qint64 buyer, double amount, qint64 number, const QString& when, const QString& info = {})
{
    return DB::insert(Buy_Sell::TABLE,
                      {{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::SELLER_ID, -1}, {Buy_Sell::AMOUNT, amount},
                       {Buy_Sell::PAY, 0}, {Buy_Sell::INVOICE_NUMBER, number}, {Tables::DATE_TIME, when},
                       {QStringLiteral("info"), info}},
                      true);
}

// Loads with a default period and no further filter. The last argument is the currency word that
// appears after each amount in the titles.
DocumentLoad sales()
{
    return DocumentList::load(*DocumentList::kind(QStringLiteral("sells")), 2, {}, Period{}, QStringLiteral("تومان"));
}

} // namespace

// Each sale's title and search texts, written in one pass, in Latin and in Persian digits,
// newest first (equal dates keep the order read).
TEST_F(DocumentListTest, SaleTitlesAndOrderAsWrittenRecordByRecord)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    // This sale and the third have the same date and time, so their order in the list depends on
    // the tie rule alone. The second has invoice number 0, which leaves the number line out of its
    // title, and the own account as buyer.
    const qint64 a = sale(ali, 1234567.5, 12, QStringLiteral("1403/02/01 - 10:00:00"), QStringLiteral("نقد"));
    const qint64 b = sale(-1, -2500, 0, QStringLiteral("1403/03/01 - 09:00:00"));
    const qint64 c = sale(ali, 0.25, 7, QStringLiteral("1403/02/01 - 10:00:00"));
    const QString own = Person::getName(-1);
    // With Persian digits on, only the amount changes; the invoice number keeps the digits it was
    // stored with. The negative amount then starts with a left-to-right mark (U+200E) and a real
    // minus sign (U+2212) in place of the hyphen.
    const struct {
        bool persian;
        QStringList titles;
    } cases[] = {
        {false,
         {own + QStringLiteral("  |  <bold>-2,500<//bold> تومان"),
          QStringLiteral("علی  |  <bold>1,234,567.5<//bold> تومان\n<small>شماره فاکتور:<//small><small>12<//small>"),
          QStringLiteral("علی  |  <bold>0.25<//bold> تومان\n<small>شماره فاکتور:<//small><small>7<//small>")}},
        {true,
         {own + QStringLiteral("  |  <bold>\u200E\u2212۲٬۵۰۰<//bold> تومان"),
          QStringLiteral("علی  |  <bold>۱٬۲۳۴٬۵۶۷٫۵<//bold> تومان\n<small>شماره فاکتور:<//small><small>12<//small>"),
          QStringLiteral("علی  |  <bold>۰٫۲۵<//bold> تومان\n<small>شماره فاکتور:<//small><small>7<//small>")}},
    };
    for (const auto& c2 : cases) {
        // Set before loading, so it holds both while the rows are read and while the titles are
        // made.
        MyPreferences::setString("showFaNum", c2.persian ? "1" : "0");
        const DocumentLoad read = sales();
        const QList<DocumentRow>& rows = read.rows;
        ASSERT_EQ(rows.size(), 3);
        QStringList titles;
        for (const DocumentRow& row : rows)
            titles << read.texts.title(row);
        EXPECT_EQ(titles, c2.titles) << c2.persian;
        EXPECT_EQ((QList<qint64>{rows[0].id, rows[1].id, rows[2].id}), (QList<qint64>{b, a, c}));
        // Information, number and amount are joined without separators: نقد, 12 and 1234567.5. The
        // amount is the plain one, without thousands marks, so typed digits can match it.
        EXPECT_EQ(read.texts.details(rows[1]), QStringLiteral("نقد121234567.5"));
        EXPECT_EQ(DocumentTexts::dateTime(rows[1]), QStringLiteral("1403/02/01 - 10:00:00"));
        // The sort key is the date's digits in a row: 1403/02/01 - 10:00:00 gives 14030201100000,
        // so comparing keys as numbers compares the times.
        EXPECT_EQ(rows[1].sortKey, 14030201100000);
        EXPECT_EQ(rows[1].remain, 1234567.5);
    }
}

// The page's search, through its model, scores each row as a search of that row alone would, best first.
TEST_F(DocumentListTest, SearchScoresAsEachRowAlone)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی رضایی"));
    const qint64 sara = MoneySeed::person(QStringLiteral("سارا"));
    // Gives amounts 5, 105, 205 and 305 on four different days, with the two buyers taking turns.
    // All four carry علی as information, so a search for that name can find sara's sales through
    // the details and ali's through the title as well.
    for (int i = 0; i < 4; ++i)
        sale(i % 2 ? ali : sara, 100 * i + 5, i, QStringLiteral("1403/02/0%1 - 10:00:00").arg(i + 1), QStringLiteral("علی"));
    const DocumentLoad read = sales();
    const DocumentList::StatusFilter statuses;
    RowsModel<DocumentRow> model(ActivityLists::parts(read.texts, statuses));
    model.setRows(read.rows);
    for (const QString& typed : {QStringLiteral("علی"), QStringLiteral("رضا علی"), QStringLiteral("05"), QStringLiteral(" ")}) {
        QList<std::pair<int, qint64>> expected;
        for (const DocumentRow& row : read.rows) {
            // The expected score comes from the plain one-item search, with the row's id as
            // barcode. Even the blank query is judged this way, so the model has to treat it just
            // as scoreItem does.
            const int score = SearchEngin::scoreItem(read.texts.title(row), typed,
                                                     {.barcode = QString::number(row.id), .details = read.texts.details(row)});
            if (score > 0)
                expected.append({score, row.id});
        }
        // The sort has to be stable: rows with equal scores keep the order in which they were
        // loaded.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        QList<qint64> expectedIds;
        for (const auto& [score, id] : expected)
            expectedIds << id;
        model.setSearch(typed);
        QList<qint64> found;
        for (const DocumentRow& row : model.shown())
            found << row.id;
        EXPECT_EQ(found, expectedIds) << typed.toStdString();
    }
}

// Newest first, equal dates in the order read, over days written out of order.
TEST_F(DocumentListTest, NewestFirstKeepsTheReadOrderOfEqualDates)
{
    QList<std::pair<qint64, qint64>> written;  // date key, id
    for (int i = 0; i < 40; ++i) {
        // Runs through the days 1, 9, 8, 7 and so on down to 2, then starts over, so the rows are
        // written out of date order. Over 40 rows each of the nine days comes up four or five
        // times, which gives plenty of ties, and a day stays one digit for the 0%1 pattern.
        const int day = (i * 17) % 9 + 1;
        const QString when = QStringLiteral("1403/04/0%1 - 08:00:00").arg(day);
        // Keeps the key next to the id in the order of writing; the stable sort below then gives
        // newest first, with ties in that same order.
        written.append({MyDate::convertDateToLongDate(when), sale(-1, i, 0, when)});
    }
    std::stable_sort(written.begin(), written.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<qint64> expected;
    for (const auto& [key, id] : written)
        expected << id;
    QList<qint64> read;
    for (const DocumentRow& row : sales().rows)
        read << row.id;
    EXPECT_EQ(read, expected);
}

// Each sale's title, search texts and date as the cells stored read record by record give
// them, whatever form its amount, number, information and date were stored in.
TEST_F(DocumentListTest, TextsAsTheStoredCellsReadRecordByRecord)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    // The members are QVariant so that a cell can be given as text, integer, real or NULL. The
    // values cover trailing and leading zeros, signed zeros, exponents, missing digits around the
    // point, more digits than a double holds, text that is no number, and dates that are short, in
    // Persian digits or empty.
    const struct {
        QVariant amount;
        QVariant number;
        QVariant info;
        QVariant when;
    } cases[] = {
        {QStringLiteral("1234567.5"), 12, QStringLiteral("نقد"), QStringLiteral("1403/02/01 - 10:00:00")},
        {QStringLiteral("1234567.50"), 0, QString(), QStringLiteral("1403/2/1 - 10:00")},
        {QStringLiteral("0.25"), 7, QStringLiteral("info"), QStringLiteral("۱۴۰۳/۰۲/۰۱ - ۱۰:۰۰:۰۰")},
        {QStringLiteral("-2500"), QVariant(), QVariant(), QStringLiteral("")},
        {QStringLiteral("00.5"), QStringLiteral("12a"), QStringLiteral(" "), QVariant()},
        {QStringLiteral(""), QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("1403/02/01 - 10:00:00 ")},
        {QStringLiteral("abc"), 3, QString(), QStringLiteral("1403/02/01 10:00:00")},
        {QStringLiteral("1e3"), 5, QString(), QStringLiteral("1403/02/01 - 10:00:00")},
        {QStringLiteral("-0"), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {QStringLiteral("-0.0"), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {QStringLiteral("123456789012345678"), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {QStringLiteral("12345678901.2345"), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {QStringLiteral(" 5"), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {QStringLiteral("5."), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {QStringLiteral(".5"), 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {1234.0, 5, QString(), QStringLiteral("1403/12/29 - 23:59:59")},
        {0.1, qint64(99999999999), QString(), QStringLiteral("1403/12/29 - 23:59:59")},
    };
    for (const auto& c : cases) {
        // The address comparison picks out the first case, which is sold to the own account; the
        // others go to ali, so both kinds of name appear in the titles.
        const qint64 id = DB::insert(Buy_Sell::TABLE,
                                     {{Buy_Sell::BUYER_ID, &c == cases ? qint64(-1) : ali}, {Buy_Sell::SELLER_ID, -1},
                                      {Buy_Sell::AMOUNT, c.amount}, {Buy_Sell::PAY, 0}, {Buy_Sell::INVOICE_NUMBER, c.number},
                                      {Tables::DATE_TIME, c.when}, {QStringLiteral("info"), c.info}},
                                     true);
        ASSERT_NE(id, 0) << c.amount.toString().toStdString();
    }
    for (const bool persian : {false, true}) {
        MyPreferences::setString("showFaNum", persian ? "1" : "0");
        const DocumentLoad read = sales();
        // Checked before the loop, since a sale missing from the list would otherwise just go
        // uncompared.
        ASSERT_EQ(read.rows.size(), std::size(cases));
        for (const DocumentRow& row : read.rows) {
            // The expected texts are built from the cell as stored, not from the case above,
            // because SQLite may convert a value to suit its column when it is written. The column
            // positions used below are buyer 0, amount 1, information 2, date 3 and number 4.
            const RowSet stored = RowSet::query(
                QStringLiteral("SELECT buyer_id, amount, info, date_time, invoice_number FROM buy_sell WHERE buy_sell_id = ?"), {row.id});
            ASSERT_EQ(stored.size(), 1);
            const QString amount = stored.text(0, 1);
            const QString number = stored.text(0, 4);
            // The title shows the amount as a formatted number, while the details further down use
            // the cell's own text. An amount that is no number can therefore look different in the
            // two.
            QString title = Person::getName(stored.whole(0, 0)) + QStringLiteral("  |  ")
                + ::Test::bold(Formater::formater(stored.number(0, 1), Formater::style())) + QStringLiteral(" تومان");
            // Whether the number line appears depends on the cell read as an integer, but what it
            // shows is the cell's text.
            if (stored.whole(0, 4) > 0)
                title += QStringLiteral("\n") + ::Test::small(QStringLiteral("شماره فاکتور:")) + ::Test::small(number);
            SCOPED_TRACE(amount.toStdString() + " | " + number.toStdString() + " | " + stored.text(0, 3).toStdString());
            EXPECT_EQ(read.texts.title(row), title);
            EXPECT_EQ(read.texts.details(row), stored.text(0, 2) + number + amount);
            EXPECT_EQ(DocumentTexts::dateTime(row), stored.text(0, 3));
            const QString typed = QStringLiteral("علی 5");
            // Scoring with a query prepared once has to give the same result as handing the typed
            // text to scoreItem for the single item.
            EXPECT_EQ(read.texts.score(SearchEngin::Query(typed), row),
                      SearchEngin::scoreItem(title, typed, {.barcode = QString::number(row.id), .details = stored.text(0, 2) + number + amount}));
        }
    }
}

// Each invoice's amount and remaining amount, whatever form its amount and pay were stored in
// and with or without cheques, equal the amount read and the exact sum of amount, pay and passed
// cheques read record by record.
TEST_F(DocumentListTest, RemainingAmountsAsTheExactSumReadRecordByRecord)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    // Amount and pay are stored in differing forms, so that a fast way of reading plain decimals
    // and a general way of reading everything else have to agree. The large values lie at or
    // beyond the digits a double can hold, where rounding shows first.
    const struct {
        QVariant amount;
        QVariant pay;
        QList<double> cheques;  // the invoice's cheques; a negative one has bounced
    } cases[] = {
        {QStringLiteral("1000"), QStringLiteral("1000"), {}},
        {QStringLiteral("1000"), QStringLiteral("250.5"), {}},
        {QStringLiteral("0.3"), QStringLiteral("0.1"), {}},
        {QStringLiteral("10.50"), QStringLiteral("0.125"), {}},
        {QStringLiteral("-2500"), QStringLiteral("0"), {}},
        {QStringLiteral("-0"), QStringLiteral("-0.0"), {}},
        {QStringLiteral("00.5"), QStringLiteral("0.25"), {}},
        {QStringLiteral("999999999999999"), QStringLiteral("0.1"), {}},
        {QStringLiteral("99999999999999.9"), QStringLiteral("-99999999999999.9"), {}},
        {QStringLiteral("123456789012345678"), QStringLiteral("1"), {}},
        {QStringLiteral("1e3"), QStringLiteral("5"), {}},
        {QStringLiteral(" 5"), QStringLiteral("5."), {}},
        {QStringLiteral("abc"), QStringLiteral(""), {}},
        {QStringLiteral("۱۲۵۰"), QStringLiteral("250"), {}},
        {1234, 34, {}},
        {1234.75, 0.25, {}},
        {qint64(999999999999999999), 1, {}},
        {QStringLiteral("1000"), QVariant(), {}},
        {QStringLiteral("1000.5"), QStringLiteral(""), {}},
        {QVariant(), QStringLiteral("5"), {}},
        {QStringLiteral(""), QStringLiteral("2.5"), {}},
        {-0.0, QStringLiteral("0"), {}},
        {QStringLiteral("1000.5"), QStringLiteral("100"), {300, 0.1}},
        {QStringLiteral("1000"), QStringLiteral("100"), {-300}},
    };
    QHash<qint64, const QList<double>*> cheques;
    for (const auto& c : cases) {
        const qint64 id = DB::insert(Buy_Sell::TABLE,
                                     {{Buy_Sell::BUYER_ID, ali}, {Buy_Sell::SELLER_ID, -1}, {Buy_Sell::AMOUNT, c.amount},
                                      {Buy_Sell::PAY, c.pay}, {Buy_Sell::INVOICE_NUMBER, 1},
                                      {Tables::DATE_TIME, QStringLiteral("1403/02/01 - 10:00:00")}},
                                     true);
        ASSERT_NE(id, 0) << c.amount.toString().toStdString();
        // The sign in the table only marks the state: the amount is stored without it, and
        // IS_PASSED becomes 3 for a negative entry and 1 otherwise. With 1000.5, 100 paid and
        // cheques of 300 and 0.1, about 600.4 remains; the bounced 300 leaves 1000 - 100 = 900.
        for (const double cheque : c.cheques)
            ASSERT_NE(DB::insert(Cheque::TABLE, {{Cheque::BUY_SELL_ID, id}, {Cheque::AMOUNT, std::fabs(cheque)},
                                                 {Cheque::IS_PASSED, cheque < 0 ? 3 : 1}}, true),
                      0);
    }
    const DocumentLoad read = sales();
    ASSERT_EQ(read.rows.size(), std::size(cases));
    for (const DocumentRow& row : read.rows) {
        const RowSet stored = RowSet::query(QStringLiteral("SELECT amount, pay FROM buy_sell WHERE buy_sell_id = ?"), {row.id});
        // Adds the amount, then takes off the pay and the sum of the passed cheques. Adding
        // doubles one after another can round at each step, so the terms go through ExactSum and
        // the list's result has to match it to the last bit.
        ExactSum remain;
        remain.add(stored.number(0, 0));
        remain.add(-stored.number(0, 1));
        remain.add(-Cheque::getPassedChequeSumForBuySell(row.id));
        SCOPED_TRACE(stored.text(0, 0).toStdString() + " - " + stored.text(0, 1).toStdString());
        EXPECT_EQ(row.amount, stored.number(0, 0));
        // The equality above takes -0.0 and 0.0 as the same, so the sign is compared on its own.
        // Amounts such as "-0" and -0.0 are among the cases for this reason.
        EXPECT_EQ(std::signbit(row.amount), std::signbit(stored.number(0, 0)));
        EXPECT_EQ(row.remain, remain.value());
        EXPECT_EQ(std::signbit(row.remain), std::signbit(remain.value()));
    }
}
