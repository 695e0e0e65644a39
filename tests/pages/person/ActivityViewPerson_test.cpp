/*
 * Seeds persons, documents and cheques in the database, opens the person page in a test window and
 * checks the figures it shows, the pages its rows lead to and what its menu changes. The tests
 * seed first and then call openPage(), which hands the page over once its figures are loaded;
 * reading the page sooner would race with the loading. Values are read from the page by the title
 * in front of them, or from dealings(). Two pieces of state outlive a test, the registered record
 * views and the group filter of the person list, so the fixture resets both.
 */
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/person/PersonGroup.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/NotchedBottomBar.h"
#include "kit/location/LocationDisplay.h"
#include "pages/person/ActivityViewPerson.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/OpenedUrls.h"

#include <QToolButton>

using H = DialogHelpers;

namespace {

class ActivityViewPersonTest : public PageFixture {
protected:
    void TearDown() override
    {
        // Both are shared by the whole program. The view registered by the first test captures a
        // local list by reference, so leaving it in place would let a later tap write to a list
        // that no longer exists. Removing a key that was not set does no harm.
        MyNavi::knownPages().recordViews.remove("buy_sell");
        PersonGroup::personListFilter().clear();
        PageFixture::TearDown();
    }
    // Opens the person's page and waits until the recomputation and the profit are in.
    ActivityViewPerson* openPage(qint64 id)
    {
        Person::view(id);
        TestWindow::settle();
        auto* page = top<ActivityViewPerson>();
        // ASSERT_NE cannot stand in a function that returns a value, so a wrong page is recorded
        // as a failure here and the null goes back to the caller.
        EXPECT_NE(page, nullptr);
        if (page != nullptr) {
            // The page can be on screen before its figures are. Both conditions are needed: a
            // profit may be present while another load is still running. The wait gives up after 5
            // seconds and fails the test.
            EXPECT_TRUE(QTest::qWaitFor([page] { return page->profit().has_value() && !page->loading(); }, 5000));
            // Three apply delays pass on top, which leaves time for a change that was still
            // waiting when loading ended.
            QTest::qWait(ActivityViewPerson::kApplyDelayMs * 3);
            TestWindow::settle();
        }
        return page;
    }
    // The caller names the two columns for the sides, so one helper serves sales, payments and
    // returns. Because of the prepending, the row lists first, second, date and then the extras.
    // An id of -1 puts the business itself on that side. Returns the id of the new row.
    qint64 doc(const QString& table, const QString& first, qint64 firstId, const QString& second, qint64 secondId,
               const QString& date, KeyValues extra = {})
    {
        extra.prepend({Tables::DATE_TIME, date});
        extra.prepend({second, secondId});
        extra.prepend({first, firstId});
        return DB::insert(table, extra, true);
    }
    // A transferTo of 0 means the cheque was not passed on to a third person.
    qint64 cheque(qint64 payer, qint64 receiver, double amount, int state, qint64 transferTo = 0)
    {
        return DB::insert("cheque", {{"payer_id", payer}, {"receiver_id", receiver}, {"amount", amount},
                                     {"is_passed", state}, {"transfer_to_id", transferTo}},
                          true);
    }
    // Relies on a row's value being the text right after its title. The title must match exactly,
    // including the trailing space some of them have, and its first occurrence counts. A title
    // that is missing or comes last gives an empty string, so a comparison with a real value fails
    // instead of reading past the end.
    static QString rowValue(QWidget* page, const QString& title)
    {
        const QStringList texts = H::texts(page);
        const qsizetype at = texts.indexOf(title);
        return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
    }
};

} // namespace

TEST_F(ActivityViewPersonTest, CountsAndTheNewestDocumentOfEachKindInTheYear)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    const qint64 other = MoneySeed::person(QStringLiteral("دیگری"));
    const QString bs = "buy_sell";
    const qint64 firstOfTwo = doc(bs, "buyer_id", ali, "seller_id", -1, "1403/02/01 - 10:00:00");
    doc(bs, "buyer_id", ali, "seller_id", -1, "1403/02/01 - 10:00:00");        // same moment: the first stays
    doc(bs, "buyer_id", ali, "seller_id", -1, "1403/01/01 - 09:00:00");
    // The next three are later than the expected newest sale but must not count: one is removed,
    // one belongs to the previous year and one has another buyer. If one of these conditions were
    // dropped, both the count of 3 and the newest sale would change.
    doc(bs, "buyer_id", ali, "seller_id", -1, "1404/01/01 - 09:00:00", {{"remove", 1}});
    doc(bs, "buyer_id", ali, "seller_id", -1, "1405/01/01 - 09:00:00", {{"year", G::year() - 1}});
    doc(bs, "buyer_id", other, "seller_id", -1, "1406/01/01 - 09:00:00");
    // The person on the seller's side makes the same kind of document a buy.
    const qint64 buy = doc(bs, "buyer_id", -1, "seller_id", ali, "1403/03/01 - 08:00:00");
    const qint64 receipt = doc("pay_recive", "payer_id", ali, "receiver_id", -1, "1403/04/01 - 10:30:00");
    // One second earlier on the same day, so the newest receipt has to be chosen by time and not
    // by date alone.
    doc("pay_recive", "payer_id", ali, "receiver_id", -1, "1403/04/01 - 10:29:59");
    // One return with the person as buyer and two as seller: the unequal counts would show if the
    // two sides were swapped.
    doc("back_buy_sell", "buyer_id", ali, "seller_id", -1, "1403/01/01");
    doc("back_buy_sell", "buyer_id", -1, "seller_id", ali, "1403/01/01");
    doc("back_buy_sell", "buyer_id", -1, "seller_id", ali, "1403/01/01");

    QList<qint64> opened;
    // Stands in for the invoice page and notes the id it was asked for. It has to be registered
    // before the tap below.
    MyNavi::knownPages().recordViews.insert("buy_sell", [&opened](qint64 id) {
        opened << id;
        return new Activity;
    });
    ActivityViewPerson* page = openPage(ali);
    const PersonDealings& d = page->dealings();
    // Sales are 3: the two of the same moment and the one from 1403/01/01. Receipts are 2, and no
    // payment was added.
    EXPECT_EQ(std::tuple(d.sales, d.buys, d.receipts, d.payments, d.backFromSell, d.backFromBuy),
              std::tuple(3, 1, 2, 0, 1, 2));
    EXPECT_EQ(d.sale.id, firstOfTwo);
    EXPECT_EQ(d.sale.text, QStringLiteral("آخرین فروش: 1403/02/01 - 10:00:00"));
    EXPECT_EQ(d.buy.id, buy);
    EXPECT_EQ(d.receipt.id, receipt);
    EXPECT_EQ(d.receipt.text, QStringLiteral("آخرین دریافتی: 1403/04/01 - 10:30:00"));
    // A kind without documents has id 0 and no text, which is what makes its row lead nowhere.
    EXPECT_EQ(d.payment.id, 0);
    EXPECT_TRUE(d.payment.text.isEmpty());
    EXPECT_TRUE(H::hasText(QStringLiteral("آخرین خرید: 1403/03/01 - 08:00:00"), page));
    // The seeded documents carry no amounts, so the sum is 0 and the number in brackets is the
    // count.
    EXPECT_EQ(rowValue(page, QStringLiteral("مجموع فروش به شخص")), QStringLiteral("0 تومان  (3)"));
    EXPECT_EQ(rowValue(page, QStringLiteral("برگشت از خرید")), QStringLiteral("0 تومان  (2)"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_page"));

    // The sales row opens the newest sale; the payments row, without any, opens nothing.
    ASSERT_TRUE(tapLine(QStringLiteral("آخرین فروش: 1403/02/01 - 10:00:00"), page));
    EXPECT_EQ(opened, QList<qint64>{firstOfTwo});
    // Back to the person page, so that the next tap is made on the page that is showing.
    window().navi()->closePage(currentPage());
    TestWindow::settle();
    ASSERT_TRUE(tapLine(QStringLiteral("مجموع پرداخت به شخص"), page));
    EXPECT_EQ(currentPage(), page);
}

TEST_F(ActivityViewPersonTest, ChequesBalanceAndItsLabel)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    const qint64 sara = MoneySeed::person(QStringLiteral("سارا"));
    cheque(-1, ali, 1000, 1);           // the business wrote it: paid
    cheque(-1, ali, 500, 2);            // paid
    cheque(ali, -1, 300, 2);            // received
    cheque(ali, -1, 9000, 3);           // bounced: nowhere
    cheque(sara, -1, 250, 2, ali);      // received from sara, passed on to ali: paid sum, not count
    // Ali pays the business 4,000 into fund 1; this enters the balance but neither of the cheque
    // rows.
    MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 4000});
    ActivityViewPerson* page = openPage(ali);
    // 1,000 + 500 + 250 = 1,750, while the count stays at 2 because the cheque passed on from sara
    // is left out of it.
    EXPECT_EQ(rowValue(page, S::payed_cheque()), QStringLiteral("1,750 تومان  (2)"));
    // The bounced 9,000 is missing from both the sum and the count.
    EXPECT_EQ(rowValue(page, S::recived_cheque()), QStringLiteral("300 تومان  (1)"));
    // -4000 received + 1000 + 500 + 250 - 300: the business owes ali 2,550.
    EXPECT_EQ(rowValue(page, QStringLiteral("طلب شخص ")), QStringLiteral("2,550 تومان"));
    // The balance row has one of two titles depending on its sign, so the debt title must be
    // absent when the person is owed money.
    EXPECT_FALSE(H::hasText(QStringLiteral("بدهی شخص "), page));
    EXPECT_TRUE(H::hasText(S::sell_benefit(), page));
    scrollTo(page, QStringLiteral("طلب شخص "));
    Screenshots::save(window().window(), QStringLiteral("person_page_creditor"));

    // Sara gave the cheque the business passed on: she is owed it.
    window().navi()->closePage(page);
    EXPECT_EQ(rowValue(openPage(sara), QStringLiteral("طلب شخص ")), QStringLiteral("250 تومان"));
    window().navi()->closePage(currentPage());

    // A person without documents: zeros everywhere, no counts, a zero balance reads as debt.
    ActivityViewPerson* empty = openPage(MoneySeed::person(QStringLiteral("تازه")));
    EXPECT_EQ(rowValue(empty, QStringLiteral("مجموع خرید از شخص")), QStringLiteral("0 تومان"));
    EXPECT_EQ(rowValue(empty, S::payed_cheque()), QStringLiteral("0 تومان"));
    EXPECT_EQ(rowValue(empty, QStringLiteral("بدهی شخص ")), QStringLiteral("0 تومان"));
}

TEST_F(ActivityViewPersonTest, ContactButtonsOpenOnlyWhatTheirLinksAllow)
{
    // The phone is stored with spaces, and the link has a scheme that is not for the web.
    const qint64 ali = DB::insert("person", {{"name", "علی"}, {"phone", "0912 345 6789"}, {"address", "تهران"},
                                             {"link", "javascript:alert(1)"}},
                                  true);
    // Collects the addresses the page asks to open. The javascript scheme is on the list too, so
    // that opening the stored link would show up in the count below.
    OpenedUrls links({"tel", "sms", "http", "https", "javascript"});
    ActivityViewPerson* page = openPage(ali);
    // The page shows the number without its spaces, and the call, chat and text message links use
    // the same form.
    EXPECT_TRUE(H::hasText(QStringLiteral("09123456789"), page));
    EXPECT_TRUE(H::hasText(QStringLiteral("تهران"), page));
    ASSERT_TRUE(H::press(QStringLiteral("تماس"), page));
    ASSERT_TRUE(H::press(QStringLiteral("واتس اپ"), page));
    ASSERT_EQ(links.urls().size(), 2);
    EXPECT_EQ(links.urls()[0].toString(), "tel:09123456789");
    EXPECT_EQ(QUrlQuery(links.urls()[1]).queryItemValue("phone"), "09123456789");
    EXPECT_EQ(links.urls()[1].path(), "/send");

    ASSERT_TRUE(H::press(QStringLiteral("پیام"), page));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("ارسال پیام"), QStringLiteral("پیام مانده حساب"), QStringLiteral("پیام")}));
    Screenshots::save(window().window(), QStringLiteral("person_page_message"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("پیام")));
    EXPECT_EQ(links.urls().last().toString(), "sms:09123456789");
    // The list stays open beneath.
    EXPECT_EQ(H::openDialogCount(), 1);
    closeDialogs();

    // A stored link that is no web address opens nothing.
    ASSERT_TRUE(tapLine(QStringLiteral("javascript:alert(1)"), page));
    // Still the three from before: the call, the chat and the text message.
    EXPECT_EQ(links.urls().size(), 3);
    DB::update("person", {{"link", "shop.example"}}, {{"person_id", ali}}, true);
    // The page reads the person again on its own.
    ASSERT_TRUE(QTest::qWaitFor([page] { return H::hasText(QStringLiteral("shop.example"), page) && !page->loading(); }, 5000));
    ASSERT_TRUE(tapLine(QStringLiteral("shop.example"), page));
    EXPECT_EQ(links.urls().last().toString(), "https://shop.example");

    // Without a phone or an address: neither row nor buttons.
    const qint64 bare = MoneySeed::person(QStringLiteral("بی نشان"));
    ActivityViewPerson* barePage = openPage(bare);
    EXPECT_EQ(H::button(QStringLiteral("تماس"), barePage), nullptr);
    EXPECT_EQ(H::button(QStringLiteral("واتس اپ"), barePage), nullptr);
}

TEST_F(ActivityViewPersonTest, MoreInfoLocationAndAGroupChipThatFiltersTheList)
{
    // Groups are stored as identifiers, each followed by "#". "2#1#" gives two chips with group 2
    // first.
    const qint64 ali = DB::insert("person", {{"name", "علی"}, {"postal_code", "12345"}, {"location", "35.7, 51.4"},
                                             {"person_group", "2#1#"}},
                                  true);
    ActivityViewPerson* page = openPage(ali);
    EXPECT_EQ(rowValue(page, QStringLiteral("کد پستی")), "12345");
    EXPECT_TRUE(H::hasText(QStringLiteral("نمایش روی نقشه"), page));
    // No tile server: the map opens without one.
    ScopedEnv tiles("FENDREL_TILE_HOST", "http://127.0.0.1:9");
    ASSERT_TRUE(tapLine(QStringLiteral("35.7, 51.4"), page));
    auto* map = top<LocationDisplay>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->currentZoom(), 15);
    window().navi()->closePage(map);
    TestWindow::settle();

    QList<MyTag*> chips = page->findChildren<MyTag*>();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->label()->text(), "فروشنده");
    // The filter starts with other groups, so the result {2} proves that the chip replaces the
    // filter instead of adding to it.
    PersonGroup::personListFilter() = {1, 7};
    QTest::mouseClick(chips[0], Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(PersonGroup::personListFilter(), QList<qint64>{2});
    // The chip leads back to the list, which is the root page here.
    EXPECT_EQ(currentPage(), window().root());
}

TEST_F(ActivityViewPersonTest, OneViewPerOpeningAndTheRightsOfThePage)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    ActivityViewPerson* page = openPage(ali);
    EXPECT_EQ(MoneySeed::count("SELECT view FROM person WHERE person_id = ?", {ali}), 1);
    // Reading the page again must not count as another view. The wait after it gives a wrongly
    // repeated count time to reach the database.
    page->refresh();
    QTest::qWait(300);
    EXPECT_EQ(MoneySeed::count("SELECT view FROM person WHERE person_id = ?", {ali}), 1);
    window().navi()->closePage(page);
    TestWindow::settle();

    // A staff member who is no administrator: no profit row; another's person is refused.
    const qint64 others = DB::insert("person", {{"name", "دیگری"}, {"insert_by_user", "someone"}}, true);
    // The value 1 limits viewing to the persons the user added.
    staff({{"view_person", 1}});
    // openPage() waits for a profit here as well, so the value is set for this user too and just
    // the row is left out.
    page = openPage(ali);
    EXPECT_FALSE(H::hasText(S::sell_benefit(), page));
    EXPECT_TRUE(H::hasText(QStringLiteral("بدهی شخص "), page));
    window().navi()->closePage(page);
    // Opened without openPage(), because its waits are meant for a page that loads its figures.
    Person::view(others);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), currentPage()));
}

TEST_F(ActivityViewPersonTest, TheMenuButtonActsOnThePersonAndARemovalClosesThePage)
{
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    doc("buy_sell", "buyer_id", ali, "seller_id", -1, "1403/02/01 - 10:00:00");
    ActivityViewPerson* page = openPage(ali);
    ASSERT_EQ(page->dealings().sales, 1);
    // Looks the bar up on the current page at each call. The ASSERT inside leaves the lambda
    // alone, not the test; if the menu did not open, the tapRow() check after the call stops the
    // test.
    const auto openMenu = [this] {
        auto* bar = currentPage()->findChild<NotchedBottomBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
        TestWindow::settle();
    };

    // Clearing the history: the page reads its counts again and stays.
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف(حذف شخص یا تاریخچه ...)")));
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف تاریخچه شخص")));
    ASSERT_TRUE(H::press(S::yes()));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف تاریخچه شخص"), QStringLiteral("عملیات با موفقیت انجام شد.")}));
    closeDialogs();
    // The counts are read again in the background after the dialog reports success, so the new
    // value has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->dealings().sales == 0; }, 5000));
    EXPECT_EQ(currentPage(), page);

    // Removing the person closes the dialogs and the page.
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف(حذف شخص یا تاریخچه ...)")));
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف شخص")));
    ASSERT_TRUE(H::press(S::yes()));
    TestWindow::settle();
    // The page pointer is not used after this removal, since the page it points to has closed; the
    // checks go through the window and the database.
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(currentPage(), window().root());
    // The row stays in the table and is marked as removed.
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM person WHERE person_id = ?", {ali}), 1);
}
