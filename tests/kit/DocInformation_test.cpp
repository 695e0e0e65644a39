/*
 * Checks the panel on a record's view page that shows its identifier, who added and edited it and
 * when, its sync state and, for a removed record, an offer to restore it. openView builds a page
 * around the given table and id, pushes it and returns the panel inside. The tests then change the
 * row, the clock or the user's rights and read the panel's texts and buttons again. Some changes
 * reach the panel by themselves, others need a call to redraw.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/Year.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/Activity.h"
#include "kit/DocInformation.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// A fixed moment for the clock, in milliseconds, so that the times written to the rows are known
// in advance.
constexpr qint64 kT0 = 1700000000000;

class DocInformationTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // The account is set up first and the clock is fixed after it, so only what the test
        // itself writes carries the known time.
        AccountFixture::SetUp();
        Clock::setMilli(kT0);
    }
    void TearDown() override
    {
        // The clock and the marketer flag are program-wide, so both are put back or they would
        // leak into the next test.
        Clock::reset();
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    // A view page of the record, framed with its table: the picture and the panel.
    static DocInformation* openView(const QString& table, qint64 id)
    {
        auto* page = new Activity;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(MyScaffold::getViewUi({}, {new MyText(QStringLiteral("سند"))}, page, QStringLiteral("نمایش"),
                                                {.id = id, .table_name = table}));
        MyNavi::navi()->push(page);
        // The page is settled before the search, so that the panel has its content when the caller
        // gets it. A page without a panel gives null.
        TestWindow::settle();
        return page->findChild<DocInformation*>();
    }

    // Settles first, because a redraw caused by a database change may still be waiting in the
    // event queue.
    static QStringList texts(QWidget* panel)
    {
        TestWindow::settle();
        return DialogHelpers::texts(panel);
    }
};

TEST_F(DocInformationTest, LinesFollowTheRow)
{
    TestWindow w;
    const qint64 person = MoneySeed::person(QStringLiteral("رضا"));
    DocInformation* panel = openView("person", person);
    ASSERT_NE(panel, nullptr);
    Screenshots::save(w.window(), QStringLiteral("view_frame_with_record"));
    // The expected text comes from the same conversion the program uses, so the check does not
    // depend on the time zone of the machine.
    const QString added = MyDate::convertTimeMilliToDateTime(QString::number(kT0));
    EXPECT_EQ(texts(panel), (QStringList{"شناسه:  ", QString::number(person), "ثبت توسط testuser در", added,
                                         "پشتیبان گیری آنلاین انجام نشده است"}));
    EXPECT_LE(panel->width(), DocInformation::kMaxWidth);

    // An edit adds its line; the panel redraws when its table changes.
    Clock::setMilli(kT0 + 60000);
    // One minute later than the insert, so the edit time cannot be mistaken for the time of
    // adding.
    DB::update("person", {{"name", "رضا رضایی"}}, {{"person_id", person}}, true);
    const QString edited = MyDate::convertTimeMilliToDateTime(QString::number(kT0 + 60000));
    EXPECT_TRUE(texts(panel).contains("ویرایش توسط testuser در"));
    EXPECT_TRUE(texts(panel).contains(edited));

    // In step: the green line; any other state: none.
    const auto syncLines = [&] {
        // Both sync texts begin with the same words, so the prefix finds either of them and an
        // empty list means that neither is shown.
        QStringList found;
        for (const QString& text : texts(panel))
            if (text.startsWith("پشتیبان گیری"))
                found << text;
        return found;
    };
    // This goes in as raw SQL, so the test asks for the redraw itself. The edit above went through
    // DB::update and needed no such call.
    DB::exec("UPDATE person SET send_to_server = 1 WHERE person_id = ?", {person});
    panel->redraw();
    EXPECT_EQ(syncLines(), QStringList{"پشتیبان گیری آنلاین انجام شده است"});
    // With -1 the row counts neither as sent nor as waiting, and the panel leaves the line out.
    DB::exec("UPDATE person SET send_to_server = -1 WHERE person_id = ?", {person});
    panel->redraw();
    EXPECT_TRUE(syncLines().isEmpty());

    // A double tap on the identifier copies it.
    QWidget* identifier = panel->findChild<QWidget*>("docIdentifier");
    ASSERT_NE(identifier, nullptr);
    QTest::mouseDClick(identifier, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::number(person));
}

TEST_F(DocInformationTest, FiscalYearOnlyForYearTablesAndMissingRows)
{
    TestWindow w;
    // A stock movement belongs to a fiscal year and carries the note. A person does not, so none
    // of its texts may mention a year.
    const qint64 move = DB::insert("in_out", {{"input", 3}}, true);
    const QString yearNote = " (دوره مالی: " + Year::getName(G::year()) + ")";
    EXPECT_TRUE(texts(openView("in_out", move)).contains(yearNote));
    const QStringList personTexts = texts(openView("person", MoneySeed::person("سارا")));
    EXPECT_FALSE(std::any_of(personTexts.begin(), personTexts.end(), [](const QString& t) { return t.contains("دوره مالی"); }));
    // An id without a row and a table that does not exist end in the same single message.
    EXPECT_EQ(texts(openView("person", 424242)), QStringList{"سند یافت نشد."});
    EXPECT_EQ(texts(openView("no_such_table", 1)), QStringList{"سند یافت نشد."});
}

TEST_F(DocInformationTest, RemovedInvoiceIsRestoredFromThePanel)
{
    TestWindow w;
    const qint64 invoice = InvoiceSeed::sale();
    // The invoice gets one line and one payment, so that the restore can be checked across three
    // tables.
    const qint64 line = InvoiceSeed::line(invoice, {{"name", "خدمت"}, {"output", 1}, {"price", "10"}});
    const qint64 payment = InvoiceSeed::payment(invoice, "10", {{"payer_id", InvoiceSeed::kCustomer}, {"receiver_id", -1}});
    Clock::setMilli(kT0 + 1000);
    Buy_Sell::remove(invoice);

    DocInformation* panel = openView("buy_sell", invoice);
    // The offer is the label of a button, line break included, and it has to match exactly to be
    // found and pressed.
    const QString offer = "این سند حذف شده است.\nبرای بازیابی کلیک کنید.";
    ASSERT_TRUE(DialogHelpers::buttons(panel).contains(offer));
    Screenshots::save(w.window(), QStringLiteral("doc_information_removed"));
    ASSERT_TRUE(DialogHelpers::press(offer, panel));
    EXPECT_TRUE(DialogHelpers::hasText("بازیابی سند"));
    EXPECT_TRUE(DialogHelpers::hasText("این سند حذف شده است. آیا مایلید از حالت حذف خارج شود؟"));
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{"بله"});
    ASSERT_TRUE(DialogHelpers::press("بله"));
    EXPECT_TRUE(DialogHelpers::hasText("عملیات با موفقیت انجام شد."));
    DialogHelpers::pressEnter();
    // The same panel is still on the page and has redrawn itself after the restore, so the offer
    // must be gone.
    EXPECT_FALSE(DialogHelpers::buttons(panel).contains(offer));
    // Removing the invoice took its line and payment with it, so pressing the button has to bring
    // back all three rows.
    for (const auto& [table, id] : {std::pair{"buy_sell", invoice}, {"in_out", line}, {"pay_recive", payment}})
        EXPECT_TRUE(Tables::isLive(table, id)) << table;
}

TEST_F(DocInformationTest, StaffWithoutTheRightIsNotOfferedTheRestore)
{
    TestWindow w;
    const qint64 invoice = InvoiceSeed::sale();
    // The removal comes before the switch to a marketer with every right denied, so those limits
    // do not apply to it.
    Buy_Sell::remove(invoice);
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    Access::setValue("view_sell", 2);
    DocInformation* panel = openView("buy_sell", invoice);
    // The right to view is enough for the panel and its identifier, but not for the restore
    // button.
    EXPECT_TRUE(DialogHelpers::buttons(panel).isEmpty());
    EXPECT_TRUE(texts(panel).contains("شناسه:  "));

    // Granting the edit right and redrawing brings the button back on the same panel, so the
    // rights are looked up again at each redraw.
    Access::setValue("edit_sell", 2);
    panel->redraw();
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::buttons(panel).size(), 1);
}

} // namespace
