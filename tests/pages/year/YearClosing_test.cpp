/*
 * Checks what closing a fiscal year carries into the new one, and that backups restored around a
 * closing open the right year with the right totals. Tests seed year 0 through small database
 * helpers, run YearClosing::start or the pages that lead to it, then compare table rows or whole
 * page texts. Totals are recalculated on a worker, so a change of year is followed by
 * Tables::updateAll() and a wait before figures are read. The restore tests share one seeded pair
 * of years whose backup holds the first year's totals while the second year is selected.
 */
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/ActivityMain.h"
#include "core/S.h"
#include "core/prefs/MyPreferences.h"
#include "data/AccountData.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/Year.h"
#include "data/YearSave.h"
#include "data/backup/BackupRestore.h"
#include "data/backup/ZipHelpper.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/FundAcc.h"
#include "data/product/Inventory.h"
#include "data/sync/Sync.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/Waiting.h"
#include "kit/list/MyList.h"
#include "pages/account/LoginSteps.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/lists/ActivityLists.h"
#include "pages/lists/DocumentListRow.h"
#include "pages/money/ActivityFinancial.h"
#include "pages/person/ActivityListPerson.h"
#include "pages/product/ActivityListProduct.h"
#include "pages/report/ActivityReport.h"
#include "pages/report/StatementRow.h"
#include "pages/settings/BackupSection.h"
#include "pages/year/ActivityAddOrEditYear.h"
#include "pages/year/ActivityYear.h"
#include "pages/year/YearClosing.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/KilledChild.h"
#include "support/MoneySeed.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"
#include "support/SettingsSections.h"
#include "support/StockSeed.h"
#include "support/TestWindow.h"

namespace {

using Rows = std::vector<std::string>;

class YearClosingTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
        BackupSection::settleMs = 5;
    }
    void TearDown() override
    {
        // The test of a closing during a sync leaves this flag up on purpose, so it has to come
        // down here.
        Sync::SyncProgressExist = false;
        AccountFixture::TearDown();
    }

    // Runs the closing as the page starts it and waits for its end.
    static std::optional<bool> close(const QString& name = QStringLiteral("۱۴۰۴"),
                                     const QString& info = QStringLiteral("سال جدید"))
    {
        // Empty until the callback comes, so a closing that never answers equals neither true nor
        // false in the callers' comparisons.
        std::optional<bool> outcome;
        YearClosing::start(name, info, [&outcome](bool ok) { outcome = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
        TestWindow::settle();
        return outcome;
    }

    // A row as its values' texts joined by "|", so that a difference prints readably.
    static std::string row(const QVariantList& values)
    {
        // NULL and an empty text both become nothing between two bars, so expected rows may write
        // either QVariant() or "" for an unset column.
        QStringList texts;
        for (const QVariant& value : values)
            texts << value.toString();
        return texts.join('|').toStdString();
    }
    static Rows rows(const QString& sql, const QVariantList& params = {})
    {
        Rows found;
        for (const QVariantList& values : DB::queryLists(sql, params))
            found.push_back(row(values));
        return found;
    }

    // Party -1 is the business. pay(-1, p, 1000) makes p owe 1000, and pay(p, -1, 300) makes the
    // business owe p 300, a balance of -300.
    static qint64 pay(qint64 payer, qint64 receiver, double amount)
    {
        return StockSeed::added(
            DB::insert("pay_recive", {{"payer_id", payer}, {"receiver_id", receiver}, {"amount", amount}}, true));
    }

    // State 1 is a cheque still waiting, 2 a passed one. The extra values callers give are columns
    // missing from the defaults, such as buy_sell_id.
    static qint64 cheque(qint64 payer, qint64 receiver, double amount, qint64 state, KeyValues extra = {})
    {
        return StockSeed::added(DB::insert("cheque",
                                           KeyValues{{"payer_id", payer}, {"receiver_id", receiver}, {"amount", amount},
                                                     {"is_passed", state}, {"cheque_number", "12345"},
                                                     {"due_date", "1403/12/20"}, {"info", "چک"}}
                                               + extra,
                                           true));
    }

    // Opens a page made by a role.
    template <typename Page>
    static Page* open(QWidget* made)
    {
        MyNavi::navi()->push(made);
        TestWindow::settle();
        auto* page = qobject_cast<Page*>(made);
        EXPECT_NE(page, nullptr);
        return page;
    }
    // A list or statement, once read on its worker.
    template <typename Page>
    static Page* openRead(QWidget* made)
    {
        auto* page = open<Page>(made);
        // The null test comes first, so a page of the wrong type ends the wait at once instead of
        // being dereferenced.
        EXPECT_TRUE(QTest::qWaitFor([page] { return page == nullptr || !page->loading(); }, 5000));
        TestWindow::settle();
        return page;
    }

    // What the sales list, the sale's page and its editor show of the sale's money.
    static std::string figuresOf(qint64 sale)
    {
        QStringList shown;
        const NaviPages& pages = MyNavi::knownPages();
        auto* list = openRead<ActivityLists>(pages.documentLists(QStringLiteral("sells")));
        const auto* row = list->findChild<DocumentListRow*>(QStringLiteral("document_%1").arg(sale));
        // A missing row is turned into a visible text, so the comparison fails with a readable
        // difference rather than a crash.
        shown << (row != nullptr ? DialogHelpers::plain(row->settlementText()->text()) : QStringLiteral("<no row>"));
        auto* view = open<ActivityViewBuySell>(pages.recordViews.value(Buy_Sell::TABLE)(sale));
        const QStringList texts = DialogHelpers::texts(view);
        // The cheque total has no name of its own on the page; it is taken as the text that
        // follows its label.
        shown << texts.value(texts.indexOf(QStringLiteral("جمع چکها")) + 1) << DialogHelpers::plain(view->remainingText());
        auto* editor = open<ActivityAddOrEditBuySell>(pages.addOrEditBuySell({.buy_sell_id = sale}));
        shown << editor->summaryText()->shownText();
        // Closed from the top of the stack down, the reverse of the order in which they were
        // opened.
        for (QWidget* page : QList<QWidget*>{editor, view, list})
            MyNavi::navi()->closePage(page);
        TestWindow::settle();
        return shown.join(QStringLiteral(" | ")).toStdString();
    }

    // What a page made by a role shows once it has read (a main page: its tab's), the page
    // closed again.
    template <typename Page>
    static QString shown(QWidget* made)
    {
        MyNavi::navi()->push(made);
        TestWindow::settle();
        // For a main page the texts come from the tab inside it, but what was pushed, and so must
        // be closed, is the main page itself.
        auto* main = qobject_cast<ActivityMain*>(made);
        auto* page = qobject_cast<Page*>(main != nullptr ? main->tabPage() : made);
        EXPECT_NE(page, nullptr);
        // Settled at compile time: a page type without loading() still fits this template and just
        // gets the event settling.
        if constexpr (requires { page->loading(); })
            EXPECT_TRUE(QTest::qWaitFor([page] { return page == nullptr || !page->loading(); }, 10000));
        TestWindow::settle();
        const QString texts = DialogHelpers::texts(page).join(u'\n');
        MyNavi::navi()->closePage(made);
        TestWindow::settle();
        return texts;
    }

    // What the user reads of the year's persons, products, funds, sales, receipts, a
    // person's statement, the years, and the name the dashboard gives the year.
    static QStringList screens(qint64 person)
    {
        const NaviPages& pages = MyNavi::knownPages();
        // A braced list is evaluated from left to right, so each page is opened, read and closed
        // before the next one opens. Two results can be compared as a whole, and any changed
        // figure shows.
        return {shown<ActivityListPerson>(pages.main(NaviPages::Persons)),
                shown<ActivityListProduct>(pages.main(NaviPages::Products)),
                shown<ActivityFinancial>(pages.main(NaviPages::Financial)),
                shown<ActivityLists>(pages.documentLists(QStringLiteral("sells"))),
                shown<ActivityLists>(pages.documentLists(QStringLiteral("recives"))),
                shown<ActivityReport>(pages.personStatement(person)),
                shown<ActivityYear>(pages.fiscalYears()),
                QStringLiteral("دوره مالی: ") + Year::getCurrentYearName()};
    }

    // Restores the archive through the settings page's row, as the user does; the message
    // it ends with, closed.
    QString restoreThroughSettings(const QString& archive)
    {
        auto* section = SettingsSections::open<BackupSection>(w_, QStringLiteral("فایل پشتیبان"));
        if (section == nullptr)
            return {};
        SettingsSections::tap(section, QStringLiteral("وارد کردن فایل پشتیبان"));
        EXPECT_TRUE(DialogHelpers::press(QStringLiteral("ادامه")));
        SettingsSections::choose(archive);
        // The flag is also down before the run starts, so the wait asks for the closing message as
        // well.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Sync::SyncProgressExist && DialogHelpers::openDialogCount() > 0; }, 20000));
        // Read before the pop below, which takes the message off the stack.
        const QString message = DialogHelpers::texts().join(u'\n');
        Screenshots::saveAtSizes(w_.window(), QStringLiteral("restore_names_the_year"));
        MyNavi::navi()->pop();
        TestWindow::settle();
        return message;
    }

    static void press(QWidget* page, const QString& key)
    {
        auto* button = page->findChild<QAbstractButton*>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }

    static void select(qint64 year)
    {
        ASSERT_TRUE(YearSave::select(year).ok());
        // Selecting a year does not wait for its totals. Without this recalculation and the wait,
        // pages opened next could still show the other year's figures.
        QFuture<bool> totals = Tables::updateAll();
        ASSERT_TRUE(QTest::qWaitFor([&totals] { return totals.isFinished(); }, 20000));
    }

    struct TwoYears {
        // The person whose statement screens() opens, both for the stored texts and for the later
        // comparison.
        qint64 customer{};
        QStringList second;  // what the second year's pages show
        QString backup;      // made while the first year was open, so its totals are the first year's
    };
    // A debt, a fund and stock carried into a second year, which adds to each; the second
    // year open again after the backup.
    TwoYears twoYearsBackedUpInTheFirst()
    {
        TwoYears data;
        data.customer = MoneySeed::person("مشتری");
        pay(-1, data.customer, 1000);
        const qint64 fund = MoneySeed::fund("صندوق");
        MoneySeed::move("deposit", fund, 800);
        const qint64 gloves = StockSeed::product({{"name", "دستکش"}, {"buy_price", 70}});
        StockSeed::move({{"product_id", gloves}, {"store_id", 1}, {"input", 10}});
        EXPECT_EQ(close(), true);
        // Closes the success message. The closing has made year 1 current, so the entries that
        // follow belong to it.
        MyNavi::navi()->pop();
        // With the carried amounts, year 1 ends at a debt of 1000 + 500 = 1500, a fund of 800 +
        // 200 = 1000 and a stock of 10 + 5 = 15.
        pay(-1, data.customer, 500);
        MoneySeed::move("deposit", fund, 200);
        StockSeed::move({{"product_id", gloves}, {"store_id", 1}, {"input", 5}});
        // Year 1 is already current; the call is here for its recalculation, which brings the
        // three entries above into the totals before the pages are read.
        select(1);
        data.second = screens(data.customer);

        select(0);
        // Tells a backup that never reported back (no value) from one that reported an empty path;
        // the checks below fail on both.
        std::optional<QString> backup;
        BackupSection::startBackUp(QStringLiteral("testuser"), w_.root(), [&backup](const QString& path) { backup = path; });
        SettingsSections::choose(out_.filePath(QStringLiteral("first_year_open")));
        EXPECT_TRUE(QTest::qWaitFor([&backup] { return backup.has_value(); }, 20000));
        data.backup = backup.value_or(QString());
        EXPECT_FALSE(data.backup.isEmpty());
        MyNavi::navi()->pop();
        // From here the selected year is 1 while the archive's stored totals are those of year 0.
        // The restore tests depend on this mismatch.
        select(1);
        return data;
    }

    QTemporaryDir out_;
    // Members are destroyed in reverse order, so the window and its pages go before the temporary
    // directory.
    TestWindow w_;
};

} // namespace

// Seeds one case of each kind in year 0, closes it once, and then checks the opening rows table by
// table.
TEST_F(YearClosingTest, CarriesBalancesStockFundsAndWaitingChequesIntoTheNewYear)
{
    // Persons: settled, owing, owed, owing once the waiting cheque is out, and a passed cheque.
    const qint64 settled = MoneySeed::person("تسویه");
    pay(-1, settled, 500);
    pay(settled, -1, 500);
    const qint64 owing = MoneySeed::person("بدهکار");
    pay(-1, owing, 1000);
    const qint64 owed = MoneySeed::person("طلبکار");
    pay(owed, -1, 300);
    const qint64 withCheque = MoneySeed::person("چک دار");
    pay(-1, withCheque, 400);
    // Payment and cheque cancel out in the old year. The new year gets a debt of 400 without the
    // cheque, plus a copy of the cheque, and so ends at 400 - 400 = 0 again.
    const qint64 waiting = cheque(withCheque, -1, 400, 1);
    const qint64 passedPerson = MoneySeed::person("چک پاس");
    // A passed cheque is already part of the balance: 250 goes over as an opening credit, and the
    // cheque itself is not copied.
    const qint64 passed = cheque(passedPerson, -1, 250, 2);

    // Stock: sub-units at zarib 12 and at zarib 0, a shortage, stock in another store, SKUs.
    const qint64 store2 = StockSeed::store("انبار دوم");
    // Six sub-units at zarib 12 make half a unit, so 10 + 6 / 12 = 10.5 is carried over.
    const qint64 withSub = StockSeed::product({{"zarib", 12}, {"buy_price", 120}, {"sell_price", 150}});
    StockSeed::move({{"product_id", withSub}, {"store_id", 1}, {"input", 10}});
    StockSeed::move({{"product_id", withSub}, {"store_id", 1}, {"input", 6}, {"is_sub", 1}});
    // With zarib 0 the sub-units cannot be converted by division; they add nothing, and the
    // opening stock stays at 10.
    const qint64 noZarib = StockSeed::product({{"zarib", 0}, {"buy_price", 50}});
    StockSeed::move({{"product_id", noZarib}, {"store_id", 1}, {"input", 10}});
    StockSeed::move({{"product_id", noZarib}, {"store_id", 1}, {"input", 6}, {"is_sub", 1}});
    // Three went out and none came in, so the new year opens with an output of 3. It is priced at
    // the selling price, 90, where stock on hand takes the buying price.
    const qint64 short_ = StockSeed::product({{"buy_price", 70}, {"sell_price", 90}});
    StockSeed::move({{"product_id", short_}, {"store_id", 1}, {"output", 3}});
    const qint64 elsewhere = StockSeed::product({{"buy_price", 20}});
    StockSeed::move({{"product_id", elsewhere}, {"store_id", store2}, {"input", 4}});
    // The product's own price of 999 must not turn up in the opening row; the SKU's 35 is the one
    // to use.
    const qint64 advanced = StockSeed::product({{"is_advanced_product", 1}, {"buy_price", 999}});
    const qint64 sku = StockSeed::added(
        DB::insert("sku", {{"product_id", advanced}, {"name", "آبی"}, {"buy_price", 35}, {"sell_price", 45}}, true));
    StockSeed::move({{"product_id", advanced}, {"sku_id", sku}, {"store_id", store2}, {"input", 5}});
    StockSeed::product({{"buy_price", 10}});  // no stock: no row

    // Funds: positive, negative and zero.
    const qint64 full = MoneySeed::fund("صندوق پر");
    MoneySeed::move("deposit", full, 800);
    const qint64 overdrawn = MoneySeed::fund("حساب منفی", FundAcc::TYPE_ACC);
    MoneySeed::move("withdrawal", overdrawn, 200);
    MoneySeed::fund("صندوق خالی");

    // Read before the closing, as the name becomes part of the copied cheque's info.
    const QString oldName = Year::getName(0);
    ASSERT_EQ(close(), true);

    EXPECT_EQ(rows("SELECT year_id, name, info FROM year WHERE remove = 0 ORDER BY year_id"),
              (Rows{row({0LL, oldName, ""}), row({1LL, "۱۴۰۴", "سال جدید"})}));
    EXPECT_EQ(G::year(), 1);
    EXPECT_FALSE(Sync::SyncProgressExist);
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    EXPECT_TRUE(DialogHelpers::hasText("عملیات با موفقیت به پایان رسید."));

    // Amounts are stored as text, which is why they read "1000.0" and why ORDER BY puts "1000.0"
    // before "400.0". The last column yields 1 when the row names no fund, whether by NULL, empty
    // text or 0.
    EXPECT_EQ(rows("SELECT payer_id, receiver_id, amount, info, insert_by_user, update_by_user, fund_acc_id IS NULL "
                   "OR fund_acc_id = '' OR fund_acc_id = 0 FROM pay_recive WHERE year = 1 ORDER BY info, amount"),
              (Rows{row({-1LL, owing, "1000.0", "بدهی اول دوره", "SYSTEM", "SYSTEM", 1LL}),
                    row({-1LL, withCheque, "400.0", "بدهی اول دوره", "SYSTEM", "SYSTEM", 1LL}),
                    row({passedPerson, -1LL, "250.0", "طلب اول دوره", "SYSTEM", "SYSTEM", 1LL}),
                    row({owed, -1LL, "300.0", "طلب اول دوره", "SYSTEM", "SYSTEM", 1LL})}));

    // The cast sorts by number, 20, 35, 50, 90, 120; sorted as text, "120.0" would come first.
    // Stock from the second store also lands in store 1, and only the shortage row has no_benefit
    // set.
    EXPECT_EQ(rows("SELECT product_id, sku_id, store_id, input, output, fee, price, no_benefit, info FROM in_out "
                   "WHERE year = 1 ORDER BY CAST(price AS REAL)"),
              (Rows{row({elsewhere, QVariant(), "1", "4.0", "", "20.0", "20.0", 0LL, "موجودی اول دوره"}),
                    row({advanced, sku, "1", "5.0", "", "35.0", "35.0", 0LL, "موجودی اول دوره"}),
                    row({noZarib, QVariant(), "1", "10.0", "", "50.0", "50.0", 0LL, "موجودی اول دوره"}),
                    row({short_, QVariant(), "1", "", "3.0", "90.0", "90.0", "1", "کسری اول دوره"}),
                    row({withSub, QVariant(), "1", "10.5", "", "120.0", "120.0", 0LL, "موجودی اول دوره"})}));

    // The empty fund has a balance of zero and gets no row here or among the withdrawals.
    EXPECT_EQ(rows("SELECT fund_acc_id, price, info FROM deposit WHERE year = 1"),
              (Rows{row({full, "800.0", "موجودی اول دوره"})}));
    EXPECT_EQ(rows("SELECT fund_acc_id, price, info FROM withdrawal WHERE year = 1"),
              (Rows{row({overdrawn, "200.0", "کسری اول دوره"})}));

    // The waiting cheque twice, the old one untouched, the copy at the opening's moment; the
    // passed one stays behind.
    EXPECT_EQ(rows("SELECT year, payer_id, amount, is_passed, cheque_number, due_date, info, date_time FROM cheque "
                   "WHERE cheque_id <> ? ORDER BY year",
                   {passed}),
              (Rows{row({0LL, withCheque, "400.0", 1LL, "12345", "1403/12/20", "چک", ""}),
                    row({1LL, withCheque, "400.0", 1LL, "12345", "1403/12/20", "چک - انتقال از دوره مالی " + oldName,
                         Year::getInstance(1).DATE_TIME})}));
    // The old id still belongs to year 0, so the new year holds a copy under its own id and not
    // the moved original.
    EXPECT_EQ(rows("SELECT year FROM cheque WHERE cheque_id = ?", {waiting}), (Rows{row({0LL})}));

    // The new year's totals come from its opening rows: stock in store 1, balances as carried.
    EXPECT_EQ(Inventory::getProductInventoryInStore(withSub, 1).INVENTORY, 10.5);
    EXPECT_EQ(Person::getDebitOnly(owing), 1000);
    EXPECT_EQ(Person::getDebitOnly(withCheque), 0);
    EXPECT_EQ(Person::getDebitOnly(owed), -300);
    EXPECT_EQ(Person::getDebitOnly(settled), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(full), 800);
    EXPECT_EQ(FundAcc::getCurrentBalance(overdrawn), -200);
}

TEST_F(YearClosingTest, AFailureMidWayLeavesNothingAndReleasesTheLock)
{
    const qint64 fund = MoneySeed::fund("صندوق");
    MoneySeed::move("deposit", fund, 800);
    const qint64 person = MoneySeed::person("بدهکار");
    pay(-1, person, 1000);
    // Person rows are written before fund rows: the failure comes after some rows landed.
    ASSERT_TRUE(DB::exec("CREATE TRIGGER refuse BEFORE INSERT ON deposit BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // Counted after seeding and before the closing, so a person row that survives the failure
    // would raise it. The trigger is not TEMP and therefore holds for any connection that writes
    // to this database; the seeded deposit had to come before it.
    const qint64 payments = MoneySeed::count("SELECT COUNT(*) FROM pay_recive");

    ASSERT_EQ(close(), false);
    // The row of the new year must be gone too, not just the opening rows.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM year"), 1);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM pay_recive"), payments);
    EXPECT_EQ(G::year(), 0);
    EXPECT_FALSE(Sync::SyncProgressExist);
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
    EXPECT_EQ(DialogHelpers::texts().value(0), S::error());
    // The database's own reason reaches the user beneath the general error text.
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains("disk full"));
}

TEST_F(YearClosingTest, RefusedWhileASyncRuns)
{
    Sync::SyncProgressExist = true;
    // A refusal still answers through the callback, with false, so the caller is not left waiting.
    ASSERT_EQ(close(), false);
    EXPECT_TRUE(DialogHelpers::hasText(S::system_doing_sync_prosecc()));
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM year"), 1);
    // The lock stays with the run that holds it.
    EXPECT_TRUE(Sync::SyncProgressExist);
}

TEST_F(YearClosingTest, AnOldSaleCountsItsWaitingChequeOnceAndTheNewYearShowsItAfterTheOpening)
{
    // Two boxes at 440,000, paid by a 500,000 cheque still waiting: 380,000 remain.
    const qint64 customer = MoneySeed::person("مشتری");
    const qint64 gloves = StockSeed::product({{"unit", "جعبه"}, {"unit_sub", "عدد"}, {"zarib", 12}});
    const QString day = QStringLiteral("1403/05/10 - 10:00:00");
    const qint64 sale = StockSeed::added(
        DB::insert("buy_sell", {{"buyer_id", customer}, {"seller_id", -1}, {"date_time", day}}, true));
    StockSeed::move({{"buy_sell_id", sale}, {"product_id", gloves}, {"store_id", 1}, {"output", 2}, {"fee", 440000},
                     {"price", 440000}, {"date_time", day}});
    cheque(customer, -1, 500000, 1, {{"buy_sell_id", sale}, {"date_time", day}});
    // The lines and the cheque went straight into the tables, so the sale is updated by hand after
    // the last of them.
    Buy_Sell::update(sale);

    const std::string before = figuresOf(sale);
    EXPECT_EQ(before, "مانده: 380,000 تومان | 500,000 تومان | مانده از این فروش: 380,000 تومان | "
                      "مجموع دریافتیها: 500,000 تومان\nمانده از فروش: 380,000 تومان");
    ASSERT_EQ(close(), true);
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("باشه")));
    ASSERT_TRUE(YearSave::select(0).ok());
    QFuture<bool> totals = Tables::updateAll();
    ASSERT_TRUE(QTest::qWaitFor([&totals] { return totals.isFinished(); }, 20000));
    // The waiting cheque now exists in both years. If the copy counted for the old sale as well,
    // 880,000 - 1,000,000 would leave -120,000 instead of 380,000.
    EXPECT_EQ(figuresOf(sale), before);

    // The new year: the opening debt leaves the cheque out, and the cheque follows it.
    ASSERT_TRUE(YearSave::select(1).ok());
    totals = Tables::updateAll();
    ASSERT_TRUE(QTest::qWaitFor([&totals] { return totals.isFinished(); }, 20000));
    auto* statement = openRead<ActivityReport>(MyNavi::knownPages().personStatement(customer));
    ASSERT_NE(statement->list(), nullptr);
    Screenshots::saveAtSizes(w_.window(), QStringLiteral("statement_new_year_carried_cheque"));
    Rows shown;
    for (int i = 0; i < 2; ++i) {
        const auto* line = qobject_cast<StatementRow*>(statement->list()->rowWidget(i));
        ASSERT_NE(line, nullptr) << i;
        shown.push_back(row({line->cells().type, DialogHelpers::plain(line->cells().amount),
                             DialogHelpers::plain(line->cells().value)}));
    }
    // Type, amount and running balance: the opening debt is the full 880,000, then the cheque
    // takes off 500,000 and 380,000 remain. The other order would show a credit first.
    EXPECT_EQ(shown, (Rows{"پرداخت|880,000|880,000", "چک دریافتی|500,000|380,000"}));
}

TEST_F(YearClosingTest, RestoringTheBackupMadeBeforeAClosingOpensTheRestoredDatasYear)
{
    // A customer who owes 32,000 on a sale, one the business owes, stock and a fund.
    const qint64 customer = MoneySeed::person("مشتری");
    const qint64 supplier = MoneySeed::person("تامین کننده");
    const qint64 gloves = StockSeed::product({{"name", "دستکش"}, {"buy_price", 8000}, {"sell_price", 10000}});
    StockSeed::move({{"product_id", gloves}, {"store_id", 1}, {"input", 20}, {"fee", 8000}, {"price", 8000}});
    const QString day = QStringLiteral("1403/05/10 - 10:00:00");
    const qint64 sale = StockSeed::added(
        DB::insert("buy_sell", {{"buyer_id", customer}, {"seller_id", -1}, {"date_time", day}}, true));
    // Five at 10,000 make 50,000; the payment of 18,000 below leaves the customer's 32,000. Stock
    // falls from 20 to 15.
    StockSeed::move({{"buy_sell_id", sale}, {"product_id", gloves}, {"store_id", 1}, {"output", 5}, {"fee", 10000},
                     {"price", 10000}, {"date_time", day}});
    Buy_Sell::update(sale);
    pay(customer, -1, 18000);
    pay(supplier, -1, 220000);
    const qint64 fund = MoneySeed::fund("صندوق");
    MoneySeed::move("deposit", fund, 90000);
    // The entries were written directly, so the totals are brought up to date before the pages are
    // recorded for comparison.
    QFuture<bool> totals = Tables::updateAll();
    ASSERT_TRUE(QTest::qWaitFor([&totals] { return totals.isFinished(); }, 20000));

    const QStringList before = screens(customer);
    const QString oldName = Year::getName(0);

    // The closing as its page asks for it: the backup first.
    const QString backup = out_.filePath(QStringLiteral("before_closing"));
    // Goes through the years page and its form rather than close(), so that the archive is made
    // exactly where a user makes it.
    MyNavi::navi()->push(MyNavi::knownPages().fiscalYears());
    TestWindow::settle();
    press(MyNavi::navi()->currentPage(), QStringLiteral("closeYear"));
    auto* closing = qobject_cast<ActivityAddOrEditYear*>(MyNavi::navi()->currentPage());
    ASSERT_NE(closing, nullptr);
    closing->titleField()->setText(QStringLiteral("۱۴۰۴"));
    press(closing, QStringLiteral("yearBackup"));
    SettingsSections::choose(backup);
    ASSERT_TRUE(QTest::qWaitFor([closing] { return closing->backupMade(); }, 20000));
    MyNavi::navi()->pop();
    press(closing, QStringLiteral("yearStart"));
    DialogHelpers::pressEnter();
    ASSERT_TRUE(QTest::qWaitFor([] { return DialogHelpers::hasText("شروع دوره مالی جدید"); }, 20000));
    // Two layers come off: first the success message, then the years page, to which the closing
    // had returned.
    MyNavi::navi()->pop();
    MyNavi::navi()->pop();
    TestWindow::settle();
    ASSERT_EQ(G::year(), 1);

    // The path was chosen without an extension; the backup is found under the same name with .vbk.
    // It was made before year 1 existed, while year 1 is the year selected now.
    const QString message = restoreThroughSettings(backup + QStringLiteral(".vbk"));
    EXPECT_TRUE(message.contains(QStringLiteral("اطلاعات با موفقیت بازنشانی شد.\nدوره مالی فعلی: ") + oldName))
        << message.toStdString();
    // The restored data holds year 0 only, so the selection has to fall back to it.
    EXPECT_EQ(G::year(), 0);
    EXPECT_EQ(screens(customer), before);
}

// Unlike the test above, the archive holds both years, so the selection of year 1 stands. Its
// stored totals belong to year 0 and must be recalculated; otherwise the fund would read 800
// instead of 1000.
TEST_F(YearClosingTest, ARestoreKeepsTheSelectedYearTheDataHoldsWithThatYearsTotals)
{
    const TwoYears data = twoYearsBackedUpInTheFirst();
    const QString message = restoreThroughSettings(data.backup);
    EXPECT_TRUE(message.contains(QStringLiteral("دوره مالی فعلی: ۱۴۰۴"))) << message.toStdString();
    EXPECT_EQ(G::year(), 1);
    EXPECT_EQ(screens(data.customer), data.second);
}

TEST_F(YearClosingTest, ARestoreFinishedAtTheNextStartOpensWithTheOpenYearsTotals)
{
    const TwoYears data = twoYearsBackedUpInTheFirst();
    // The program dies once the restore's journal is written, before or during the swap.
    bool finishedAtStart = false;
    // Each round kills the restore one step later, until a killed run leaves a journal behind.
    // Earlier rounds recover to usable data and serve as the start of the next.
    for (qint64 step = 1; !finishedAtStart; ++step) {
        // Ends the test if no journal ever turns up, instead of looping for ever.
        ASSERT_LT(step, 200) << "no kill fell after the journal";
        // This process lets go of the account before the child works on the same files.
        AccountData::close();
        const KilledChild::End end = KilledChild::runSteps(step, [&data](const KilledChild::Step& at) {
            // The progress callback serves only as the place to die; its two numbers are ignored.
            BackupRestore::restore(data.backup, [&at](int, int) { at(); });
        });
        // A restore that ran through to its end is no use here, so any other ending stops the
        // test.
        ASSERT_EQ(end, KilledChild::End::Killed);
        // The run directories start with a dot and are listed only with QDir::Hidden. They are
        // looked at before recover() gets to work on what the killed run left.
        const QFileInfoList runs =
            QDir(ZipHelpper::userRoot()).entryInfoList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden);
        finishedAtStart = std::any_of(runs.cbegin(), runs.cend(), [](const QFileInfo& run) {
            return QFileInfo::exists(run.filePath() + QStringLiteral("/journal"));
        });
        // The next start, as the program opens the account.
        DBHelper::totalsStaleFor(BackupRestore::recover());
        // The year held in memory is dropped, as a fresh start would have none, and is worked out
        // again from the selection and the recovered data.
        G::yearCacheClear();
        AccountData::open();
        ASSERT_TRUE(DBHelper::createFoldersAndDB());
    }
    EXPECT_EQ(G::year(), 1);
    EXPECT_EQ(screens(data.customer), data.second);
}

TEST_F(YearClosingTest, AnAccountOpenedWithAYearItsDataDoesNotHoldShowsTheNewestYearsTotals)
{
    const TwoYears data = twoYearsBackedUpInTheFirst();
    // The first year's totals stored, and a selection this data does not hold (another
    // device's copy of the account).
    select(0);
    // Year 7 is in neither of the two years the data holds, 0 and 1, so opening has to choose the
    // newest, 1.
    MyPreferences::setString(QStringLiteral("selected_year_testuser"), QStringLiteral("7"));
    AccountData::close();
    // Without this, the year cached by select(0) could answer and the stored selection would never
    // be read.
    G::yearCacheClear();
    LoginSteps::openAccount();
    EXPECT_EQ(G::year(), 1);
    // The stored totals were left at year 0 above, so equal pages show that opening recalculated
    // them for year 1.
    EXPECT_EQ(screens(data.customer), data.second);
}
