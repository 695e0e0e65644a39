/*
 * Checks the totals and counts that DaySummary reads for one day, and the dialog that shows them.
 * The fixture fixes the clock and the calendar language, then add() stores documents with the
 * business on a chosen side, and read() or show() is compared with sums worked out by hand.
 * Language and clock must be set before reading, as the date texts and the naming of today depend
 * on them.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/Clock.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/G.h"
#include "pages/dashboard/DaySummary.h"
#include "pages/dashboard/SalesData.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// The Persian calendar's text for 22 March 2024, the day the fixture's clock stands at.
const QString kDay = QStringLiteral("1403/01/03");

class DaySummaryTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // "0" goes with Persian date texts and "1" with Gregorian ones; the base SetUp() runs
        // first so that the preference is written for the prepared account.
        MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("0"));
        Clock::set(QDateTime(QDate(2024, 3, 22), QTime(12, 0))); // 1403/01/03
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so a fixed time would otherwise reach later
        // tests.
        Clock::reset();
        AccountFixture::TearDown();
    }
    // A document of the day, with the business on `side`.
    static void add(const QString& table, const QString& side, KeyValues values, const QString& date = kDay)
    {
        values.prepend({"date_time", date + QStringLiteral(" - 11:20:00")});
        values.prepend({side, -1});
        ASSERT_NE(DB::insert(table, values, true), 0) << table.toStdString();
    }
    // Picks the first row with this label. Without a match it records a failure and returns an
    // empty row, so the caller's comparisons still run.
    static DaySummaryRow row(const QString& label, const QString& date = kDay)
    {
        for (const DaySummaryRow& r : DaySummary::read(date))
            if (r.label == label)
                return r;
        ADD_FAILURE() << "no row " << label.toStdString();
        return {};
    }
};

} // namespace

// Each row gets at least one document, with amounts chosen so that a document landing in the wrong
// row changes a total.
TEST_F(DaySummaryTest, NineRowsOfTheDaysLiveDocumentsOfTheYear)
{
    add("buy_sell", "seller_id", {{"buyer_id", 5000}, {"amount", "1000.1"}});
    add("buy_sell", "seller_id", {{"buyer_id", 5000}, {"amount", "2000.2"}});
    add("buy_sell", "buyer_id", {{"seller_id", 6000}, {"amount", "300"}});
    add("pay_recive", "payer_id", {{"receiver_id", 5000}, {"amount", "40"}});
    add("pay_recive", "receiver_id", {{"payer_id", 5000}, {"amount", "50"}});
    // This cheque and the next give a count of 2 but a total of 500, as the one with is_passed 3
    // adds nothing to the sum.
    add("cheque", "payer_id", {{"receiver_id", 6000}, {"amount", "500"}, {"is_passed", 2}});
    // A cheque that was not passed is counted, not summed.
    add("cheque", "payer_id", {{"receiver_id", 6000}, {"amount", "700"}, {"is_passed", 3}});
    add("cheque", "receiver_id", {{"payer_id", 5000}, {"amount", "600"}, {"is_passed", 1}});
    add("back_buy_sell", "seller_id", {{"buyer_id", 5000}, {"amount", "70"}});
    add("back_buy_sell", "buyer_id", {{"seller_id", 6000}, {"amount", "80"}});
    // Has no amount: its total is output times price, 2 * 1500.5 = 3001.
    add("in_out", "production_inout_id", {{"output", "2"}, {"price", "1500.5"}});
    // Left out: removed, of another year, of another day, with the business on neither side.
    add("buy_sell", "seller_id", {{"amount", "9000"}, {"remove", 1}});
    add("buy_sell", "seller_id", {{"amount", "9000"}, {"year", G::year() + 1}});
    add("buy_sell", "seller_id", {{"amount", "9000"}}, QStringLiteral("1403/01/02"));
    // Inserted directly, since add() would put the business on one of the sides.
    ASSERT_NE(DB::insert("pay_recive", {{"payer_id", 5000}, {"receiver_id", 6000}, {"amount", "9000"},
                                        {"date_time", kDay + QStringLiteral(" - 08:00:00")}},
                         true),
              0);

    struct Expected {
        QString label;
        double total;
        qint64 count;
    };
    const QList<Expected> expected{
        {QStringLiteral("فروش: "), 3000.3, 2},        {QStringLiteral("خرید: "), 300, 1},
        {QStringLiteral("پرداخت: "), 40, 1},          {QStringLiteral("دریافت: "), 50, 1},
        {QStringLiteral("چک پرداختی: "), 500, 2},     {QStringLiteral("چک دریافتی: "), 600, 1},
        {QStringLiteral("برگشت از فروش: "), 70, 1},   {QStringLiteral("برگشت از خرید: "), 80, 1},
        {QStringLiteral("تولید: "), 3001, 1},
    };
    const QList<DaySummaryRow> rows = DaySummary::read(kDay);
    // The row order is part of the check, and equal sizes keep the indexing below in range.
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].label) << i;
        // Exact decimal sums: 1000.1 + 2000.2 is 3000.3, not 3000.2999999999997.
        EXPECT_EQ(rows[i].total, expected[i].total) << rows[i].label.toStdString();
        EXPECT_EQ(rows[i].count, expected[i].count) << rows[i].label.toStdString();
    }
}

// Both sales fall on the same real day but are written in different calendars. Days are matched by
// their text, so just the one of 12 counts.
TEST_F(DaySummaryTest, AGregorianDayMatchesGregorianDateTexts)
{
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("1"));
    add("buy_sell", "seller_id", {{"amount", "12"}}, QStringLiteral("2024/03/22"));
    add("buy_sell", "seller_id", {{"amount", "99"}});
    const DaySummaryRow sales = row(QStringLiteral("فروش: "), QStringLiteral("2024/03/22"));
    EXPECT_EQ(sales.total, 12);
    EXPECT_EQ(sales.count, 1);
}

TEST_F(DaySummaryTest, TheDialogNamesTodayAndShowsEachRowWithItsCount)
{
    add("buy_sell", "seller_id", {{"amount", "1000.1"}});
    add("buy_sell", "seller_id", {{"amount", "2000.2"}});
    TestWindow w;
    // Not const, because show() writes the new day name back into the object.
    SalesData today{.day_name = QStringLiteral("جمعه"), .date = kDay, .long_date = 14030103};
    DaySummary::show(today);
    TestWindow::settle();
    ASSERT_NE(DialogHelpers::openDialog(), nullptr);
    Screenshots::save(w.window(), QStringLiteral("dashboard_day_summary"));
    const QStringList texts = DialogHelpers::texts();
    EXPECT_TRUE(texts.contains(kDay + QStringLiteral(" - امروز"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(today.day_name, QStringLiteral("امروز"));
    // The value is the text right after its label, so it is looked up by position. Its expected
    // form includes the thousands separator and a trailing space.
    const qsizetype sales = texts.indexOf(QStringLiteral("فروش: "));
    ASSERT_GE(sales, 0);
    EXPECT_EQ(texts.value(sales + 1), QStringLiteral("3,000.3 تومان (تعداد: 2) ")) << texts.join(u'|').toStdString();
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{QStringLiteral("بستن")});
    EXPECT_TRUE(DialogHelpers::press(QStringLiteral("بستن")));
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr);

    // Any other day keeps its weekday name.
    SalesData before{.day_name = QStringLiteral("پنج\u200Cشنبه"), .date = QStringLiteral("1403/01/02"), .long_date = 14030102};
    DaySummary::show(before);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("1403/01/02 - پنج\u200Cشنبه")));
    EXPECT_EQ(before.day_name, QStringLiteral("پنج\u200Cشنبه"));
}
