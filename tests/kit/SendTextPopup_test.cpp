/*
 * Checks the texts SendTextPopup composes for invoices, payments, tracking codes and balances, and
 * the links it opens to send them. The fixture writes known draft sentences before each test, so
 * an expected string can begin with a fixed line. A test seeds rows, opens a dialog over a
 * TestWindow, flips checkboxes by caption and compares the field named send_text with a string put
 * together by hand. Where sending is tested, a LinkCatcher must exist before the send, because it
 * takes over the link schemes for its lifetime.
 */
#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "data/DB.h"
#include "data/DraftMessages.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyText.h"
#include "kit/SendTextPopup.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// Stands for the outside applications: every link handed to them lands here.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // URL handlers are registered for the whole process by scheme, and Qt calls the receiver's
    // method by its name, so "open" has to match the invokable method below.
    LinkCatcher()
    {
        for (const char* scheme : {"sms", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~LinkCatcher() override
    {
        // The registration holds a pointer to this object, so it has to go with it; a later link
        // would otherwise reach a destroyed receiver.
        for (const char* scheme : {"sms", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> links;
    Q_INVOKABLE void open(const QUrl& link) { links << link; }
};

// Amount and currency are read through Formater and G at the time of the call, so no expected
// string fixes a separator or a currency name.
QString money(double value)
{
    return Formater::formater(value) + u' ' + G::currency();
}

class SendTextPopupTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // A greeting would put a line before every draft, so it is off unless a test turns it on.
        DraftMessages::setInsertPersonName(false);
        DraftMessages::setSellDraft(QStringLiteral("فاکتور فروش شما"));
        DraftMessages::setBuyDraft(QStringLiteral("فاکتور خرید ما"));
        DraftMessages::setReciveDraft(QStringLiteral("دریافت شد"));
        DraftMessages::setPayDraft(QStringLiteral("پرداخت شد"));
        DraftMessages::setDebitDraft(QStringLiteral("مانده حساب"));
    }
    void TearDown() override
    {
        // The digits test turns this on and leaves it on; resetting it here also covers a test
        // that stops at a failed assertion.
        DisplayPrefs::setShowFaNum(false);
        AccountFixture::TearDown();
    }

    // A person whose stored totals give `balance` (a credit when negative).
    static qint64 person(qint64 id, const QString& name, double balance, const QString& phone = {})
    {
        // The sign picks the column and the amount is stored without it: 300 goes to SELL as 300,
        // -200 goes to BUY as 200, and 0 counts as SELL.
        DB::insert(Person::TABLE, {{Person::ID, id}, {Person::NAME, name}, {Person::PHONE, phone},
                                   {balance >= 0 ? Person::SELL : Person::BUY, std::abs(balance)}},
                   true);
        return id;
    }

    // Gives a marker text when no dialog or field is there, so that the comparison fails with a
    // readable value instead of a null pointer being followed.
    static QString fieldText()
    {
        auto* field = H::openDialog() ? H::openDialog()->findChild<MyEditText*>(QStringLiteral("send_text")) : nullptr;
        return field ? field->text() : QStringLiteral("<no field>");
    }

    // Needs an open dialog. A caption that matches no box changes nothing, which then shows as a
    // difference in the composed text.
    static void toggle(const QString& caption)
    {
        for (MyCheckBox* box : H::openDialog()->findChildren<MyCheckBox*>())
            if (H::plain(box->caption()->text()) == caption)
                box->toggle();
    }
};

} // namespace

TEST_F(SendTextPopupTest, InvoiceTextFollowsItsSwitchesAndSideAndBalanceSign)
{
    ASSERT_TRUE(InvoiceSeed::addCatalogue());
    // One round of the test: the side of the invoice, the party's stored balance, the two switches
    // to flip and whether the name greeting is on.
    struct Case {
        bool purchase;
        double balance;
        bool list;
        bool debt;
        bool greeting;
    };
    // Covers both switches off, the debt alone with either sign, the list alone, and both
    // together, where the line breaks between the blocks differ.
    const QList<Case> cases = {
        {false, 0, false, false, false}, {false, 1500, false, true, false}, {true, -2500, false, true, true},
        {false, 700, true, false, false}, {false, 700, true, true, true},
    };
    for (const Case& c : cases) {
        // The two parties are inserted anew with the balance of each case, so the rows of the
        // round before have to go first.
        DB::exec(QStringLiteral("DELETE FROM person WHERE person_id IN (5000, 6000)"));
        person(InvoiceSeed::kCustomer, QStringLiteral("مریم"), c.balance);
        person(InvoiceSeed::kSupplier, QStringLiteral("پخش البرز"), c.balance);
        DraftMessages::setInsertPersonName(c.greeting);
        DraftMessages::setExtensionName(QStringLiteral("عزیز"));
        // An amount of 1000 with 400 paid leaves the 600 expected below as the remainder.
        const qint64 id = c.purchase ? InvoiceSeed::purchase({{"amount", 1000}, {"pay", 400}, {"date_time", "1403/05/01 10:00"}})
                                     : InvoiceSeed::sale({{"amount", 1000}, {"pay", 400}, {"date_time", "1403/05/01 10:00"}});
        InvoiceSeed::line(id, {{"invoice_row_id", 1}, {"product_id", 7000}, {"output", 2}, {"price", "500"}});
        // The window lives for one round, so the count of one dialog also shows that none is left
        // from the round before.
        TestWindow w;
        SendTextPopup::buySellSendText(w.root(), id);
        ASSERT_EQ(H::openDialogCount(), 1);
        if (c.list)
            toggle(QStringLiteral("ضمیمه کردن لیست کالاها و خدمات"));
        if (c.debt)
            toggle(QStringLiteral("ضمیمه کردن بدهی قبلی"));

        QString expected = c.greeting ? (c.purchase ? QStringLiteral("پخش البرز") : QStringLiteral("مریم")) + QStringLiteral(" عزیز\n")
                                      : QString();
        expected += c.purchase ? QStringLiteral("فاکتور خرید ما") : QStringLiteral("فاکتور فروش شما");
        expected += QStringLiteral("\nزمان : 1403/05/01 10:00\nمبلغ خرید : ") + money(1000) + QStringLiteral("\nپرداختی : ")
            + money(400) + QStringLiteral("\nمبلغ مانده از خرید : ") + money(600);
        // The label carries the sign, not the number: -2500 reads as a credit of 2500, while zero
        // is still worded as a debt.
        const QString debt = c.balance >= 0 ? QStringLiteral("بدهی شما : ") + money(c.balance)
                                            : QStringLiteral("طلب شما : ") + money(-c.balance);
        // The list comes from Buy_Sell itself, so what is checked here is its place and the line
        // breaks around it, not its wording.
        if (c.list)
            expected += QStringLiteral("\n\nکالا و خدمات : \n") + Buy_Sell::getBuyListAsText(id) + u'\n';
        // The list block already ends with a line break, so the debt line brings its own only when
        // there is no list.
        if (c.debt)
            expected += (c.list ? QString() : QStringLiteral("\n")) + debt;
        EXPECT_EQ(fieldText(), expected) << c.purchase << c.balance << c.list << c.debt;
        if (c.list && c.debt)
            Screenshots::save(w.window(), QStringLiteral("send_text_invoice"));
    }
}

TEST_F(SendTextPopupTest, ASwitchReplacesTheUsersEdit)
{
    person(InvoiceSeed::kCustomer, QStringLiteral("مریم"), 100);
    const qint64 id = InvoiceSeed::sale({{"amount", 100}});
    TestWindow w;
    SendTextPopup::buySellSendText(w.root(), id);
    auto* field = H::openDialog()->findChild<MyEditText*>(QStringLiteral("send_text"));
    const QString composed = field->text();
    // Writes into the inner editor, as typing would; the check after it shows that the field
    // reports the edited text.
    field->multiLine()->setPlainText(QStringLiteral("متن خودم"));
    EXPECT_EQ(field->text(), QStringLiteral("متن خودم"));
    // Two flips bring the switch back to where it started, so the text composed anew must equal
    // the first one, with the user's words gone.
    toggle(QStringLiteral("ضمیمه کردن بدهی قبلی"));
    toggle(QStringLiteral("ضمیمه کردن بدهی قبلی"));
    EXPECT_EQ(field->text(), composed);
}

TEST_F(SendTextPopupTest, PaymentBetweenTwoPersonsAsksForThePartyAReceiptOpensAtOnce)
{
    person(10, QStringLiteral("علی"), 300, QStringLiteral("09120000001"));
    person(11, QStringLiteral("رضا"), -200);
    // Both sides are persons, so the popup has to ask which of them the message is for.
    const qint64 between = DB::insert("pay_recive", {{"payer_id", 10}, {"receiver_id", 11}, {"amount", 50}, {"date_time", "1403/01/02"}}, true);
    // With -1 on the receiving side only person 11 is left to write to, so no question is needed.
    const qint64 receipt = DB::insert("pay_recive", {{"payer_id", 11}, {"receiver_id", -1}, {"amount", 70}, {"date_time", "1403/01/03"}}, true);
    TestWindow w;
    SendTextPopup::payReciveSendText(w.root(), between);
    ASSERT_TRUE(H::hasText(QStringLiteral("ارسال پیام به: ")));
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("ارسال پیام به: "), QStringLiteral("علی"), QStringLiteral("رضا")}));
    // Person 11 receives this payment and gets the pay draft; in the receipt below the same person
    // is the payer and gets the receive draft.
    ASSERT_TRUE(H::tapRow(QStringLiteral("رضا")));
    ASSERT_EQ(H::openDialogCount(), 1);
    EXPECT_EQ(fieldText(), QStringLiteral("پرداخت شد\nزمان : 1403/01/02\nپرداختی : ") + money(50));
    // Closed first, so that the next count of one can only mean the receipt's dialog.
    H::pressEscape();

    SendTextPopup::payReciveSendText(w.root(), receipt);
    ASSERT_EQ(H::openDialogCount(), 1);
    toggle(QStringLiteral("ضمیمه کردن بدهی کلی"));
    // Person 11 was stored with -200, so the switch adds a credit of 200.
    EXPECT_EQ(fieldText(), QStringLiteral("دریافت شد\nزمان : 1403/01/03\nپرداختی : ") + money(70) + QStringLiteral("\nطلب شما : ")
                               + money(200));
}

TEST_F(SendTextPopupTest, TrackingCodeBalanceAndPersianDigits)
{
    person(12, QStringLiteral("سارا"), 0);
    TestWindow w;
    // A draft without # is sent as it stands; in the other one both # signs give way to the code,
    // not just the first.
    for (const auto& [draft, expected] : {std::pair<QString, QString>{QStringLiteral("ارسال شد"), QStringLiteral("ارسال شد")},
                                          {QStringLiteral("کد # و باز #"), QStringLiteral("کد TR-9 و باز TR-9")}}) {
        DraftMessages::setTrackingCodeDraft(draft);
        SendTextPopup::trackingCodeSendText(w.root(), 12, QStringLiteral("TR-9"));
        EXPECT_EQ(fieldText(), expected);
        H::pressEscape();
    }
    SendTextPopup::debtSendText(w.root(), 12);
    EXPECT_EQ(fieldText(), QStringLiteral("مانده حساب\nبدهی شما : ") + money(0));
    H::pressEscape();

    // Set before the dialog opens, since the text is read straight after. The date is stored with
    // Latin digits and must show with Persian ones.
    DisplayPrefs::setShowFaNum(true);
    const qint64 id = InvoiceSeed::sale({{"amount", 10}, {"date_time", "1403/05/01"}});
    SendTextPopup::buySellSendText(w.root(), id);
    EXPECT_TRUE(fieldText().contains(QStringLiteral("زمان : ۱۴۰۳/۰۵/۰۱"))) << fieldText().toStdString();
}

TEST_F(SendTextPopupTest, AMissingInvoiceStillOpensAndPaidSumsAreExact)
{
    TestWindow w;
    // No invoice has this id: the text falls back to the sale draft, an empty date and zero sums.
    SendTextPopup::buySellSendText(w.root(), 987654);
    EXPECT_EQ(fieldText(), QStringLiteral("فاکتور فروش شما\nزمان : \nمبلغ خرید : ") + money(0) + QStringLiteral("\nپرداختی : ")
                               + money(0) + QStringLiteral("\nمبلغ مانده از خرید : ") + money(0));
    H::pressEscape();

    const qint64 id = InvoiceSeed::sale({{"amount", 1}, {"pay", 0.1}});
    // The passed cheque counts as paid, so 0.1 and 0.2 must show as 0.3, although adding them as
    // doubles gives slightly more than 0.3.
    DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "0.2"}, {"is_passed", 1}}, true);
    SendTextPopup::buySellSendText(w.root(), id);
    EXPECT_TRUE(fieldText().contains(QStringLiteral("پرداختی : ") + money(0.3))) << fieldText().toStdString();
    // The left side tells whether Formater hides that small difference, the right side whether
    // sum2 gives exactly the double 0.3; the two answers have to agree.
    EXPECT_EQ(Formater::formater(0.1 + 0.2) == Formater::formater(0.3), Common::sum2(0.1, 0.2) == 0.3);
}

TEST_F(SendTextPopupTest, SendingOffersSmsAndShareOrSharesAtOnce)
{
    LinkCatcher catcher;
    TestWindow w;
    // Holds characters with a meaning of their own in a link: & + = and ? must be escaped in the
    // body, while the brackets and the exclamation mark stay as they are.
    const QString text = QStringLiteral("سلام دنیا & a+b=c? (ok)!");
    SendTextPopup::sendTextBySMS_Share(text, QStringLiteral("09120000001"));
    ASSERT_TRUE(H::hasText(QStringLiteral("ارسال پیام بصورت: ")));
    ASSERT_TRUE(H::tapRow(QStringLiteral("پیامک")));
    ASSERT_TRUE(H::tapRow(QStringLiteral("اشتراک گذاری"))) << "the list stays open for the other way";
    ASSERT_EQ(catcher.links.size(), 2);
    EXPECT_EQ(catcher.links[0].toEncoded(),
              QByteArray("sms:09120000001?body=%D8%B3%D9%84%D8%A7%D9%85%20%D8%AF%D9%86%DB%8C%D8%A7%20%26%20a%2Bb%3Dc%3F%20(ok)!"));
    EXPECT_EQ(catcher.links[1].scheme(), "mailto");
    H::pressEscape();

    catcher.links.clear();
    // Without a phone number there is no choice to offer, so no list opens and the text goes
    // straight to sharing.
    SendTextPopup::sendTextBySMS_Share(text, QString());
    EXPECT_EQ(H::openDialogCount(), 0);
    ASSERT_EQ(catcher.links.size(), 1);
    EXPECT_EQ(catcher.links[0].scheme(), "mailto");
    // The query is taken fully encoded and decoded once, so the & and + of the text come back
    // unchanged. It holds more than the text, hence contains.
    EXPECT_TRUE(QUrl::fromPercentEncoding(catcher.links[0].query(QUrl::FullyEncoded).toUtf8()).contains(text));
}

TEST_F(SendTextPopupTest, SendClosesTheDialogThenSends)
{
    LinkCatcher catcher;
    person(13, QStringLiteral("نرگس"), 0);
    TestWindow w;
    SendTextPopup::debtSendText(w.root(), 13);
    // Person 13 has no phone, so sending goes on without the list of ways and no dialog may be
    // left open.
    ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
    EXPECT_EQ(H::openDialogCount(), 0);
    ASSERT_EQ(catcher.links.size(), 1);
    EXPECT_TRUE(QUrl::fromPercentEncoding(catcher.links[0].query(QUrl::FullyEncoded).toUtf8()).contains(QStringLiteral("مانده حساب")));
}

#include "SendTextPopup_test.moc"
