/*
 * Drives the sale and purchase editor through a real window and checks it against the database. A
 * test seeds records, opens the editor with openEntry and a set of ids, then compares the page's
 * fields, its dialogs and the draft tables with what was seeded. The id -1 is the business's own
 * side of an invoice, and 0 a party not chosen yet. While the editor is open its payments and
 * cheques stand in pay_recive_draft and cheque_draft under the page's buySellId, and its lines in
 * the list maker's state, from which calculateSum gets the total. Loops close each page before
 * opening the next.
 */
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>

#include "app/ActivityMain.h"
#include "core/prefs/MyPreferences.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyEditTextOnPopup.h"
#include "kit/MyTextView.h"
#include "kit/MyText.h"
#include "kit/SnackBar.h"
#include "kit/MyTag.h"
#include "kit/table/DraggableCell.h"
#include "kit/table/DraggableTable.h"
#include "kit/list/MyList.h"
#include "pages/invoice/BuySellSettingsPopup.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/invoice/SpeedPanel.h"
#include "pages/list_maker/LineTable.h"
#include "pages/list_maker/ListMaker.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/CoveredByButton.h"
#include "support/Screenshots.h"
#include "support/TextFit.h"
#include "pages/invoice/BuySellPageFixture.h"

namespace {

using InvoiceSeed::kCustomer;
using InvoiceSeed::kSupplier;

// Gives the tests one customer and one supplier under known ids, so that tables of cases can name
// a party before any page is open.
class BuySellEntryTest : public BuySellPageFixture {
protected:
    void SetUp() override
    {
        BuySellPageFixture::SetUp();
        DB::insert("person", {{"person_id", kCustomer}, {"name", "مشتری"}}, true);
        DB::insert("person", {{"person_id", kSupplier}, {"name", "تامین کننده"}}, true);
    }
    void TearDown() override
    {
        // Single tests switch the quick panel on or set a default buyer. Emptied here, neither
        // reaches a later test, such as the new sale that expects buyer 0.
        MyPreferences::setString(BuySellSettingsPopup::SPEED_PANEL_PREF, QString());
        MyPreferences::setString(BuySellSettingsPopup::defBuyerPref(), QString());
        BuySellPageFixture::TearDown();
    }

    // Adds a saved payment from the customer to the business, whichever invoice it is given, and
    // returns what the insert returns. Being saved before the editor opens, it shows how an
    // opening turns payments into drafts.
    static qint64 payRecord(qint64 invoice, const QString& amount)
    {
        return DB::insert("pay_recive", {{"buy_sell_id", invoice}, {"amount", amount}, {"payer_id", kCustomer},
                                         {"receiver_id", -1}, {"date_time", "1403/02/02 - 10:00:00"}},
                          true);
    }
    // The height stays at 700, so only the width can change the layout. Settling lets the page
    // rearrange itself before anything is measured.
    static void setWidth(TestWindow& w, int width)
    {
        w.window()->resize(width, 700);
        TestWindow::settle();
    }
};

// Opens the editor in each of its ways and compares the whole starting state, then opens the paid
// sale a second time to see that its payments are not copied twice.
TEST_F(BuySellEntryTest, OpeningsSetPartiesNumberDiscountTaxAndPaymentLines)
{
    const qint64 paidSale = InvoiceSeed::sale({{"invoice_number", 12}, {"off_percent", "10"}, {"info", "یادداشت"},
                                               {"date_time", "1403/02/02 - 10:00:00"}, {"tracking_code", "TR1"}});
    payRecord(paidSale, "100");
    payRecord(paidSale, "200");
    DB::insert("cheque", {{"buy_sell_id", paidSale}, {"amount", "300"}, {"is_passed", 1}}, true);
    const qint64 purchase = InvoiceSeed::purchase({{"off", "5000"}});
    const qint64 taxed = DB::insert("pre_invoice", {{"person_id", kCustomer}, {"have_tax", 1}, {"info", "پیش"}}, true);
    const qint64 order = DB::insert("orderr", {{"person_id", kCustomer}}, true);
    // Number 41 is the highest sale number, above the 12 of the paid sale, so the sales opened as
    // new below expect 42. A new purchase gets no number.
    DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", kCustomer}, {"invoice_number", 41}}, true);

    // payLines counts the rows on the page, not the saved payments: an invoice without any still
    // opens with one empty row, hence the 1 in most cases.
    struct Case {
        const char* name;
        BuySellPageArgs args;
        qint64 buyer;
        qint64 seller;
        int payLines;
        int chequeLines;
        QString number;
        QString off;
        bool percent;
        bool tax;
        QString info;
        QString title;
    };
    // The edited invoices and the pre-invoice pass -1 for both sides and still expect the real
    // party, which must come from the stored record. The new sale leaves buyer_id out and expects
    // 0, no buyer chosen.
    const QList<Case> cases{
        {"edited sale with payments", {.buyer_id = -1, .seller_id = -1, .buy_sell_id = paidSale}, kCustomer, -1, 2, 1,
         "12", "10", true, false, "یادداشت", "ویرایش فروش"},
        {"edited purchase without payments", {.buyer_id = -1, .seller_id = -1, .buy_sell_id = purchase}, -1, kSupplier, 1, 0,
         "0", "5,000", false, false, "", "ویرایش خرید"},
        {"pre-invoice with tax", {.buyer_id = -1, .seller_id = -1, .pre_invoice_id = taxed}, kCustomer, -1, 1, 0, "42", "",
         false, true, "پیش", "فروش جدید"},
        {"order", {.buyer_id = kCustomer, .seller_id = -1, .order_id = order}, kCustomer, -1, 1, 0, "42", "", false, false,
         "", "فروش جدید"},
        {"new sale", {.seller_id = -1}, 0, -1, 1, 0, "42", "", false, false, "", "فروش جدید"},
        {"new purchase", {.buyer_id = -1}, -1, 0, 1, 0, "", "", false, false, "", "خرید جدید"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditBuySell* page = openEntry(c.args);
        EXPECT_EQ(page->buyerId(), c.buyer);
        EXPECT_EQ(page->sellerId(), c.seller);
        EXPECT_EQ(page->payments().size(), c.payLines);
        EXPECT_EQ(page->cheques().size(), c.chequeLines);
        // Each row on the page needs its own draft record, the empty one included, so the table
        // and the page must agree in number.
        EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {page->buySellId()}), c.payLines);
        EXPECT_EQ(page->invoiceNumber(), c.number);
        EXPECT_EQ(page->offField()->text(), c.off);
        EXPECT_EQ(page->offIsPercent(), c.percent);
        EXPECT_EQ(page->invoiceHaveTax(), c.tax);
        EXPECT_EQ(page->infoField()->text(), c.info);
        EXPECT_EQ(page->title(), c.title);
        // selectedBuyerId is static and outlives the page, so a value left by the previous case
        // would show here if an opening failed to set it.
        EXPECT_EQ(ListMakerState::selectedBuyerId, c.buyer);
        // A new invoice is dated at its opening.
        EXPECT_FALSE(page->dateField()->text().isEmpty());
        window().navi()->closePage(page);
        TestWindow::settle();
    }

    // The saved lines come back linked, once however often the invoice opens.
    ActivityAddOrEditBuySell* again = openEntry({.buyer_id = -1, .seller_id = -1, .buy_sell_id = paidSale});
    // The condition pay_recive_id > 0 keeps only drafts tied to a saved payment. Had the second
    // opening added its copies to those of the first, the count would be 4 and not 2; the cheque
    // is checked in the same way.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ? AND pay_recive_id > 0", {paidSale}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft WHERE buy_sell_id = ? AND cheque_id > 0", {paidSale}), 1);
    EXPECT_EQ(again->dateField()->text(), "1403/02/02 - 10:00:00");
    EXPECT_EQ(again->trackingCodeField()->text(), "TR1");
}

// Lines come from three sources: in_out records for a saved sale, and encoded content for a
// pre-invoice and an order. The test checks which names each source ends up with, and that a
// production carries its components inside its formula.
TEST_F(BuySellEntryTest, OpeningsLoadTheLinesWithTheirItemsCurrentNamesAndProductionsWithTheirComponents)
{
    ASSERT_TRUE(InvoiceSeed::addCatalogue());
    const qint64 flour = DB::insert("product", {{"name", "آرد"}}, true);
    const qint64 sale = InvoiceSeed::sale();
    InvoiceSeed::addLineOfEachKind(sale, "output");
    // A production is a header line with production_inout_id -1, and its components are further
    // in_out records that hold the header's id in that column. The header has to be inserted
    // first, as its id is known only then.
    const qint64 header = InvoiceSeed::line(sale, {{"invoice_row_id", 0}, {"product_id", 7000}, {"output", 3},
                                                   {"production_inout_id", -1}, {"fee", "900"}});
    // Row number 6 puts the production after the five lines added before it, which is why it is
    // looked for at rows[5].
    DB::exec("UPDATE in_out SET invoice_row_id = 6 WHERE in_out_id = ?", {header});
    // The component must not become a seventh line of the invoice. It is expected in the formula
    // with its stored quantity, 6 for all three pieces made, and not 2 for each.
    DB::insert("in_out", {{"product_id", flour}, {"output", 6}, {"fee", "40"}, {"production_inout_id", header},
                          {"store_id", 9}}, true);

    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = -1, .seller_id = -1, .buy_sell_id = sale});
    ASSERT_NE(page->listMaker(), nullptr);
    const ListRows rows = page->listMaker()->state().rows;
    // An assertion, since the checks below index the rows and would run past the end of a shorter
    // list.
    ASSERT_EQ(rows.size(), 6);
    QStringList names;
    for (const auto& row : rows)
        names.append(row->name);
    EXPECT_EQ(names, (QStringList{"پیراهن", "پیراهن آبی", "نصب", "حمل", "بسته‌بندی", "پیراهن"}));
    EXPECT_EQ(rows[0]->count, 2);
    EXPECT_TRUE(rows[0]->isSub);
    EXPECT_EQ(rows[0]->selectedPriceColumName, "sell_price_sub");
    // The formula is text; decode4Production turns it back into rows, which are looked at only
    // once ok() holds.
    const ListDecoded formula = ListStruct::decode4Production(rows[5]->formula);
    ASSERT_TRUE(formula.ok());
    ASSERT_EQ(formula.rows.size(), 1);
    EXPECT_EQ(formula.rows[0]->product_id, flour);
    EXPECT_EQ(formula.rows[0]->count, 6);
    EXPECT_EQ(formula.rows[0]->store_id, 9);
    window().navi()->closePage(page);
    TestWindow::settle();

    // A pre-invoice and an order keep their stored lines; the order's take the items' names.
    auto line = ListStruct::make();
    // Two at 100 make the total of 200 expected from both readable records. The stored name
    // differs from the catalogue's on purpose, so that it shows which of the two the page took.
    line->product_id = 7000;
    line->sku_id = 7100;
    line->name = "نام قدیمی";
    line->count = 2;
    line->fee = 100;
    // The pre-invoice and the order get the same text, so a difference in the name shown can come
    // only from the way each is opened.
    const QString content = ListStruct::encode({line}).value();
    const qint64 pre = DB::insert("pre_invoice", {{"person_id", kCustomer}, {"have_tax", 1}, {"content", content}}, true);
    const qint64 order = DB::insert("orderr", {{"person_id", kCustomer}, {"content", content}}, true);
    // "[{" breaks off in the middle of an object and can't be parsed. The page must still open,
    // with no lines and a message.
    const qint64 broken = DB::insert("orderr", {{"person_id", kCustomer}, {"content", "[{"}}, true);
    struct Case {
        const char* name;
        BuySellPageArgs args;
        QString lineName;
        int lines;
    };
    for (const Case& c : QList<Case>{{"pre-invoice", {.buyer_id = -1, .seller_id = -1, .pre_invoice_id = pre}, "نام قدیمی", 1},
                                     {"order", {.buyer_id = -1, .seller_id = -1, .order_id = order}, "آبی", 1},
                                     {"unreadable order", {.buyer_id = -1, .seller_id = -1, .order_id = broken}, "", 0}}) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditBuySell* opened = openEntry(c.args);
        ASSERT_EQ(opened->listMaker()->state().rows.size(), c.lines);
        if (c.lines == 0) {
            EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("اقلام سفارش قابل خواندن نیست.")));
            // The message is dismissed so that it doesn't stay open over the next steps.
            DialogHelpers::press(QStringLiteral("باشه"));
        } else {
            EXPECT_EQ(opened->listMaker()->state().rows[0]->name, c.lineName);
            EXPECT_EQ(opened->listMaker()->state().haveTax, opened->invoiceHaveTax());
            EXPECT_EQ(opened->totalSum(), 200);
        }
        window().navi()->closePage(opened);
        TestWindow::settle();
    }
}

TEST_F(BuySellEntryTest, TheLineTotalIsTheLinesSumWhenTheEditorOpensWithLines)
{
    // Two boxes of 12 at 30,000 and five pieces at 3,000: 75,000.
    const qint64 gloves =
        DB::insert("product", {{"name", "دستکش"}, {"unit", "جعبه"}, {"unit_sub", "عدد"}, {"zarib", 12}}, true);
    const qint64 sale = InvoiceSeed::sale();
    InvoiceSeed::line(sale, {{"invoice_row_id", 1}, {"product_id", gloves}, {"output", 2}, {"fee", "30000"}, {"price", "30000"}});
    InvoiceSeed::line(sale, {{"invoice_row_id", 2}, {"product_id", gloves}, {"is_sub", 1}, {"output", 5}, {"fee", "3000"},
                             {"price", "3000"}});
    ListRows lines;
    // Repeats the two stored lines as list rows, so that all three openings must come to the same
    // 75,000.
    for (const auto& [count, fee, sub] : {std::tuple{2.0, 30000.0, false}, std::tuple{5.0, 3000.0, true}}) {
        auto line = ListStruct::make();
        line->product_id = gloves;
        line->count = count;
        line->fee = fee;
        line->isSub = sub;
        lines << line;
    }
    const QString content = ListStruct::encode(lines).value();
    const qint64 pre = DB::insert("pre_invoice", {{"person_id", kCustomer}, {"content", content}}, true);
    const qint64 order = DB::insert("orderr", {{"person_id", kCustomer}, {"content", content}}, true);

    // The "مجموع" row's total cell of the desktop table.
    const auto shownTotal = [](ActivityAddOrEditBuySell* page) -> QString {
        // Goes down the rows until column 0 has no cell, looking in column 1 for the label of the
        // totals row, and then reads column 6. Cells that hold something other than a label give
        // null from the cast and are passed over. The bracketed results make a failed comparison
        // say which step found nothing.
        LineTable* table = page->listMaker()->lineTable();
        if (table == nullptr)
            return "<no table>";
        for (int row = 0; table->table()->cell(row, 0) != nullptr; ++row) {
            const auto* name = qobject_cast<MyText*>(table->table()->cell(row, 1)->content());
            if (name != nullptr && name->text() == "مجموع")
                return static_cast<MyText*>(table->table()->cell(row, 6)->content())->text();
        }
        return "<no totals row>";
    };
    for (const auto& [name, args] : {std::pair{"saved sale", BuySellPageArgs{.buyer_id = -1, .seller_id = -1, .buy_sell_id = sale}},
                                     std::pair{"pre-invoice", BuySellPageArgs{.buyer_id = -1, .seller_id = -1, .pre_invoice_id = pre}},
                                     std::pair{"order", BuySellPageArgs{.buyer_id = -1, .seller_id = -1, .order_id = order}}}) {
        SCOPED_TRACE(name);
        ActivityAddOrEditBuySell* page = openEntry(args);
        // The cell's text and the page's number are checked apart, since the table could still
        // show an old total while totalSum() is right, or the reverse.
        EXPECT_EQ(shownTotal(page), Formater::formater(75000));
        EXPECT_EQ(page->totalSum(), 75000);
        if (args.buy_sell_id == sale)
            Screenshots::saveAtSizes(window().window(), QStringLiteral("buy_sell_edited_with_lines"));
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

// A new sale takes its buyer from the preference. An opening that can't be an invoice of the
// business leaves the page before it on top.
TEST_F(BuySellEntryTest, ANewSaleTakesTheDefaultBuyerAndNeitherSideTheBusinessClosesAtOnce)
{
    MyPreferences::setString(BuySellSettingsPopup::defBuyerPref(), QString::number(kCustomer));
    ActivityAddOrEditBuySell* page = openEntry({.seller_id = -1});
    EXPECT_EQ(page->buyerId(), kCustomer);
    EXPECT_TRUE(page->buyerTitle().contains("مشتری"));

    // The first pair names two other parties, so neither side is -1. The second asks for an
    // invoice id that this test never stored. The pages returned are not kept, as each is expected
    // to be gone after settling.
    for (const BuySellPageArgs& args : {BuySellPageArgs{.buyer_id = kCustomer, .seller_id = kSupplier},
                                        BuySellPageArgs{.buyer_id = -1, .seller_id = -1, .buy_sell_id = 777777}}) {
        openEntry(args);
        TestWindow::settle();
        EXPECT_EQ(window().navi()->currentPage(), page);
    }
}

// A refused page builds no form and shows only the message, though its opening has already written
// to the draft table.
TEST_F(BuySellEntryTest, StaffWithoutTheRightSeeOnlyTheRefusalAndNoKeyActs)
{
    const qint64 sale = InvoiceSeed::sale();
    // The invoice has to belong to another user: with edit_sell at 1 the account is refused this
    // one. The rights are set before the page opens, which is when it finds out whether it may
    // show the form.
    DB::exec("UPDATE buy_sell SET insert_by_user = 'someone' WHERE buy_sell_id = ?", {sale});
    staff({{"edit_sell", 1}});
    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = -1, .seller_id = -1, .buy_sell_id = sale});
    EXPECT_TRUE(page->denied());
    EXPECT_EQ(page->findChild<QWidget*>("buySellForm"), nullptr);
    QStringList shown;
    // The texts of all labels are collected first, so a failure prints what the page showed
    // instead.
    for (const MyText* label : page->findChildren<MyText*>())
        shown << label->shownText();
    EXPECT_TRUE(shown.contains("دسترسی محدود")) << shown.join(" | ").toStdString();
    // The opening ran all the same.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {sale}), 1);
}

// Escape must only ask. Cancelling keeps the drafts, and leaving deletes them.
TEST_F(BuySellEntryTest, EscapeAsksAndLeavingErasesTheInvoiceLines)
{
    ActivityAddOrEditBuySell* page = openEntry({.seller_id = -1});
    const qint64 id = page->buySellId();
    // With the empty row from the opening this makes two drafts, the number expected after
    // cancelling and brought to 0 by leaving.
    page->addPayAsDraft(500);
    keyOnFocus(Qt::Key_Escape);
    ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای خروج مطمئن هستید؟"));
    EXPECT_EQ(DialogHelpers::buttons(), (QStringList{"خروج", "لغو"}));
    ASSERT_TRUE(DialogHelpers::press("لغو"));
    EXPECT_EQ(window().navi()->currentPage(), page);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {id}), 2);

    keyOnFocus(Qt::Key_Escape);
    ASSERT_TRUE(DialogHelpers::press("خروج"));
    TestWindow::settle();
    EXPECT_EQ(window().navi()->currentPage(), window().root());
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {id}), 0);
}

// Walks the window through the widths at which the layout changes and checks where the parties,
// the quick panel and the save buttons stand.
TEST_F(BuySellEntryTest, WidthsPlaceThePartiesThePanelAndTheSaveButtons)
{
    MyPreferences::setString(BuySellSettingsPopup::SPEED_PANEL_PREF, "1");
    ActivityAddOrEditBuySell* page = openEntry({.seller_id = -1});
    QWidget* bar = page->findChild<QWidget*>("summaryBar");

    setWidth(window(), 1400);
    ASSERT_NE(page->speedPanel(), nullptr);
    EXPECT_EQ(page->speedPanel()->width(), 278);
    QScrollArea* body = page->findChild<QScrollArea*>();
    // The form takes what the panel leaves less one pixel: 1400 - 278 - 1 is 1121.
    EXPECT_EQ(body->width(), 1400 - 278 - 1);
    Screenshots::save(window().window(), "buy_sell_panel_1400");

    struct Case {
        int width;
        bool partiesInHeader;
        bool panel;
        bool buttonsInBar;
    };
    // 700 and 701 lie on either side of the step at which the save button moves into the bar. The
    // panel is there at 700 but not at 650, and the parties leave the header somewhere between 650
    // and 599.
    for (const Case& c : {Case{650, true, false, false}, Case{700, true, true, false}, Case{701, true, true, true},
                          Case{599, false, false, false}}) {
        SCOPED_TRACE(c.width);
        setWidth(window(), c.width);
        // The page and the bar are looked up again after each resize, so no pointer to a widget
        // replaced by the new layout is used.
        page = top<ActivityAddOrEditBuySell>();
        EXPECT_EQ(page->speedPanel() != nullptr, c.panel);
        bar = page->findChild<QWidget*>("summaryBar");
        EXPECT_EQ(bar->findChild<MyBtn*>("saveBtn") != nullptr, c.buttonsInBar);
        // Wherever the save button stands, the page must have one at every width.
        EXPECT_EQ(page->findChild<MyBtn*>("saveBtn") != nullptr, true);
        if (!c.buttonsInBar)
            EXPECT_EQ(bar->height(), 60);
        // Both positions are mapped to the page, as the two fields may have different parents.
        // They count as side by side when the top of the buyer lies above the bottom of the date.
        QWidget* buyer = page->findChild<QWidget*>("buyerField");
        QWidget* date = page->findChild<MyDateView*>("invoiceDate");
        // In the header the party stands beside the date, else below it.
        EXPECT_EQ(buyer->mapTo(page, QPoint()).y() < date->mapTo(page, QPoint()).y() + date->height(), c.partiesInHeader);
    }
    setWidth(window(), 800);
    ASSERT_NE(page->speedPanel(), nullptr);
    EXPECT_EQ(page->speedPanel()->width(), 200);
}

TEST_F(BuySellEntryTest, QuickPanelListsLiveProductsAndARemovedOneOnlySaysSo)
{
    const qint64 first = DB::insert("product", {{"name", "نان"}}, true);
    const qint64 gone = DB::insert("product", {{"name", "شیر"}}, true);
    // The setting is a list of ids, each after a "#". With ids 1 and 2 it reads "#1#x#2#1" and
    // gives 1, 2, 1: the part that is no number is dropped, while order and repeats are kept.
    Settings::setString(SpeedPanel::SETTING, QString("#%1#x#%2#%1").arg(first).arg(gone));
    EXPECT_EQ(SpeedPanel::products(), (QList<qint64>{first, gone, first}));
    // The way back, from tile names to the stored text, keeps only the number of each name.
    EXPECT_EQ(SpeedPanel::valueOf({"product12", "product7"}), "#12#7");

    MyPreferences::setString(BuySellSettingsPopup::SPEED_PANEL_PREF, "1");
    window().window()->resize(1000, 700);
    ActivityAddOrEditBuySell* page = openEntry({.seller_id = -1});
    ASSERT_NE(page->speedPanel(), nullptr);
    ASSERT_EQ(page->speedPanel()->tiles().size(), 3);
    Screenshots::save(window().window(), "buy_sell_quick_panel");

    // Two taps on a product give one line of two.
    click(page->speedPanel()->tiles()[0]);
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), "نان به لیست اضافه شد.");
    // The tile is fetched again from the page on top, since the first tap may have rebuilt the
    // panel.
    click(top<ActivityAddOrEditBuySell>()->speedPanel()->tiles()[0]);
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_TRUE(SnackBar::current()->text().startsWith("نان به ")) << SnackBar::current()->text().toStdString();
    EXPECT_TRUE(SnackBar::current()->text().contains("2")) << SnackBar::current()->text().toStdString();
    // liveRows() leaves out removed lines. One row with a count of 2 shows that the second tap
    // raised the first line and added no other.
    ASSERT_EQ(page->listMaker()->state().liveRows().size(), 1);
    EXPECT_EQ(page->listMaker()->state().liveRows()[0]->count, 2);

    // The product goes while its tile is already on the panel, so only the tap can find out that
    // it is missing.
    DB::delete_("product", {{"product_id", gone}}, true);
    click(page->speedPanel()->tiles()[1]);
    TestWindow::settle();
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), "این کالا حذف شده است.");

    // The close button hides the panel on every page of the device.
    click(page->findChild<QToolButton*>("speedPanelClose"));
    EXPECT_EQ(top<ActivityAddOrEditBuySell>()->speedPanel(), nullptr);
    // The preference itself must be off, not just this page's panel, or the next page would show
    // the panel again.
    EXPECT_FALSE(BuySellSettingsPopup::speedPanelOn());
}

TEST_F(BuySellEntryTest, F3AndF4OnTheMainPageOpenANewSaleAndPurchase)
{
    auto* main = new ActivityMain(0);
    window().navi()->push(main);
    TestWindow::settle();
    keyOnFocus(Qt::Key_F3);
    ActivityAddOrEditBuySell* sale = top<ActivityAddOrEditBuySell>();
    ASSERT_NE(sale, nullptr);
    EXPECT_FALSE(sale->isBuy());
    EXPECT_EQ(sale->sellerId(), -1);
    Screenshots::saveAtSizes(window().window(), "buy_sell_new_sale");
    // The sale has to close first, so that F4 is pressed with the main page on top again.
    window().navi()->closePage(sale);
    TestWindow::settle();

    keyOnFocus(Qt::Key_F4);
    ActivityAddOrEditBuySell* purchase = top<ActivityAddOrEditBuySell>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(purchase->isBuy());
    // A purchase has neither a tracking code nor a tax box, so null is the right answer here, and
    // code that uses these fields has to allow for it.
    EXPECT_EQ(purchase->trackingCodeField(), nullptr);
    EXPECT_EQ(purchase->findChild<MyCheckBox*>("invoiceTax"), nullptr);
}

TEST_F(BuySellEntryTest, EditedPurchaseLooksRight)
{
    const qint64 purchase = InvoiceSeed::purchase({{"date_time", "1403/02/02 - 10:00:00"}, {"info", "بار دوم"}});
    // With a payment the picture shows a filled row, and the button is checked against real
    // figures.
    payRecord(purchase, "2500");
    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = -1, .seller_id = -1, .buy_sell_id = purchase});
    Screenshots::saveAtSizes(window().window(), "buy_sell_edited_purchase");
    // The round save button stands clear of every text and field, the totals too.
    EXPECT_EQ(coveredByButtonAtWidths(window().window(), page), QStringList());
}

// The first line tells what has been received, the second what remains, what the person has in
// credit, or that the sale is settled.
TEST_F(BuySellEntryTest, SummaryTellsWhatIsPaidAndWhatRemains)
{
    // The settle button belongs only to a sale with something left to pay: 1,000 with 400 paid
    // leaves 600 and shows it, while settled and overpaid sales hide it.
    struct Case {
        const char* name;
        QList<double> payments;
        QList<QPair<double, int>> cheques;  // amount and state
        QString first;
        QString second;
        bool settle;
        double line = 0;  // the fee of one line of one, 0 for none
    };
    const qint64 product = DB::insert("product", {{"name", "نان"}}, true);
    // A row of 0 still gives a first line, but no rows at all leave it empty. In the cheque case
    // the 700 in state 3 is left out and the 300 in state 2 counts, so 300 is received against a
    // sale of nothing and becomes the person's credit.
    const QList<Case> cases{
        {"only the empty row", {0}, {}, "مجموع دریافتیها: 0 تومان", "مانده از فروش: 0 تومان", false},
        {"no row at all", {}, {}, "", "مانده از فروش: 0 تومان", false},
        {"overpaid", {0, 1500}, {}, "مجموع دریافتیها: 1,500 تومان", "طلب شخص: 1,500 تومان", false},
        {"a bounced cheque", {}, {{700, 3}, {300, 2}}, "مجموع دریافتیها: 300 تومان", "طلب شخص: 300 تومان", false},
        {"paid in full", {1000}, {}, "مجموع دریافتیها: 1,000 تومان", "مانده از فروش: تسویه شد", false, 1000},
        {"part paid", {400}, {}, "مجموع دریافتیها: 400 تومان", "مانده از فروش: 600 تومان", true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditBuySell* page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
        // The opening has added an empty row of its own. It is deleted so that the drafts are
        // exactly those of the case.
        DB::exec("DELETE FROM pay_recive_draft WHERE buy_sell_id = ?", {page->buySellId()});
        for (const double amount : c.payments)
            page->addPayAsDraft(amount);
        for (const auto& [amount, state] : c.cheques)
            DB::insert("cheque_draft", {{"buy_sell_id", page->buySellId()}, {"amount", amount}, {"is_passed", state}}, false);
        if (c.line > 0)
            page->listMaker()->state().loadProductToListFast(QString("product%1").arg(product), 0)->fee = c.line;
        // Setting a line's fee in the state is a plain assignment that tells the page nothing, so
        // the sum is asked for.
        page->calculateSum();
        TestWindow::settle();
        const QStringList lines = page->summaryText()->shownText().split('\n');
        // The line break is there even when the first line is empty, and split() keeps empty
        // parts, so two pieces are always expected.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], c.second);
        EXPECT_EQ(page->settleButton()->isVisible(), c.settle);
        // Every cheque has a chip, also the one that the sum leaves out.
        EXPECT_EQ(page->findChildren<MyTag*>("chequeChip").size(), c.cheques.size());
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

// The line discount comes off first, then tax is added, then the discount on the whole is taken:
// (1000 - 100) × 3 is 2,700, 9 percent more is 2,943, and 5 percent off that is 2,795.85, or 2,938
// with a flat 5.
TEST_F(BuySellEntryTest, TotalsAreExactOverLiveLinesWithTaxAndTheWholeDiscount)
{
    const qint64 product = DB::insert("product", {{"name", "نان"}}, true);
    struct Case {
        const char* name;
        double fee;
        double off;
        double count;
        bool tax;
        QString wholeOff;
        bool percent;
        double total;
    };
    const QList<Case> cases{
        {"with tax", 1000, 100, 3, true, "", false, 2943},
        {"without tax", 1000, 100, 3, false, "", false, 2700},
        {"five percent off the whole", 1000, 100, 3, true, "5", true, 2795.85},
        {"five off the whole", 1000, 100, 3, true, "5", false, 2938},
        // In doubles 0.1 × 3 is 0.30000000000000004.
        {"no drift", 0.1, 0, 3, false, "", false, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditBuySell* page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
        // Each line below carries a tax of 9, and yet the case without this tick expects 2,700:
        // the invoice's own flag decides whether line tax counts.
        if (c.tax)
            page->findChild<MyCheckBox*>("invoiceTax")->toggle();
        if (c.percent)
            page->findChild<QToolButton*>("offMode")->click();
        TestWindow::settle();
        ListMakerState& state = page->listMaker()->state();
        // The second pass adds the same figures on a line marked as removed. Were it counted,
        // 2,943 would become 5,886.
        for (const bool removed : {false, true}) {
            auto line = state.loadProductToListFast(QString("product%1").arg(product), 0);
            line->fee = c.fee;
            line->off = c.off;
            line->count = c.count;
            line->tax = 9;
            line->is_remove = removed;
        }
        page->offField()->setText(c.wholeOff);
        page->calculateSum();
        // Compared without a tolerance, so that any rounding drift in the sum fails the test.
        EXPECT_EQ(page->totalSum(), c.total);
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

// What is typed into a payment row goes straight to its draft record, without a save. The test
// follows one row and then a second through typing, choosing a fund and removal.
TEST_F(BuySellEntryTest, PaymentRowsWriteTheirLinesAsTyped)
{
    const qint64 bank = MoneySeed::fund("بانک ملی", 2);
    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    ASSERT_EQ(page->payAmountFields().size(), 1);
    MyEditText* field = page->payAmountFields().first();
    field->setFocus();
    DialogHelpers::type(field, "1500");
    TestWindow::settle();
    // The same amount has two forms, "1500.0" in the record and "1,500" in the field, so neither
    // text can stand in for the other.
    EXPECT_EQ(text("SELECT amount FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {page->lastPayDraftId()}), "1500.0");
    // Writing the draft refreshes the summary, but must not replace the field under the user's
    // hands, or the keyboard would be lost after a key.
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), "1,500");
    EXPECT_TRUE(page->summaryText()->shownText().contains("طلب شخص: 1,500"));

    // Settling with nothing left to pay changes nothing.
    page->tasviye();
    // The invoice has no lines and 1,500 already received, so there is nothing to settle and no
    // second row may appear.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {page->buySellId()}), 1);

    // A new row takes the keyboard; a fund is chosen on the selection page.
    click(page->findChild<MyBtn*>("addPayRow"));
    ASSERT_EQ(page->payAmountFields().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), page->payAmountFields().last());
    click(page->findChildren<MyTextView*>("payFund").last());
    pick(bank);
    EXPECT_EQ(top<ActivityAddOrEditBuySell>(), page);
    EXPECT_EQ(page->payments().last().fund, bank);
    // The field is looked up again, because the visit to the selection page may have changed the
    // rows.
    EXPECT_EQ(page->findChildren<MyTextView*>("payFund").last()->valueText()->shownText(), "بانک ملی");
    Screenshots::save(window().window(), "buy_sell_two_payment_rows");

    // A row goes at once, without a question.
    click(page->findChildren<QToolButton*>("removePay").first());
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(page->payments().size(), 1);
    // Removal only marks the draft record. The row leaves payments() but stays in the table with
    // remove at 1, so queries on live payments have to look at that column.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ? AND remove = 1", {page->buySellId()}), 1);
}

// The page follows the draft tables by itself: a payment form and a direct insert both change
// them, and calculateSum is never called here.
TEST_F(BuySellEntryTest, LinesWrittenElsewhereShowOnTheInvoiceWithoutItsAsking)
{
    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    click(page->findChildren<QToolButton*>("openPay").first());
    QWidget* form = window().navi()->currentPage();
    ASSERT_NE(form, page);
    DialogHelpers::field("مبلغ دریافتی", form)->setText("1500");
    click(form->findChild<QAbstractButton*>("circularButton"));
    // The form closes itself after saving, and the test waits up to five seconds for the invoice
    // to be on top again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().navi()->currentPage() == page; }, 5000));
    TestWindow::settle();
    EXPECT_EQ(page->payAmountFields().first()->text(), "1,500");
    EXPECT_TRUE(page->summaryText()->shownText().contains("طلب شخص: 1,500"));

    // Written to the table behind the page's back. The 900 joins the 1,500 already there to make
    // the 2,400 expected below.
    DB::insert("cheque_draft", {{"buy_sell_id", page->buySellId()}, {"amount", 900}, {"is_passed", 1}}, false);
    TestWindow::settle();
    EXPECT_EQ(page->findChildren<MyTag*>("chequeChip").size(), 1);
    EXPECT_TRUE(page->summaryText()->shownText().contains("مجموع دریافتیها: 2,400"));
}

TEST_F(BuySellEntryTest, APartyChosenOnThePageMovesTheLinesAndAChequeGoesAfterAQuestion)
{
    const qint64 other = MoneySeed::person("خریدار دوم");
    ActivityAddOrEditBuySell* page = openEntry({.seller_id = -1});
    // The cheque is stored with neither payer nor receiver, so that the parties found on it later
    // can only come from choosing the buyer.
    DB::insert("cheque_draft", {{"buy_sell_id", page->buySellId()}, {"amount", 900}, {"is_passed", 1}}, false);
    page->calculateSum();
    TestWindow::settle();

    // No party yet: adding a row asks for one first.
    click(page->findChild<MyBtn*>("addPayRow"));
    ASSERT_TRUE(DialogHelpers::hasText("خریدار انتخاب نشده است."));
    ASSERT_TRUE(DialogHelpers::press("انتخاب شخص"));
    pick(other);
    page = top<ActivityAddOrEditBuySell>();
    EXPECT_EQ(page->buyerId(), other);
    EXPECT_EQ(ListMakerState::selectedBuyerId, other);
    // The row made at the opening had no buyer. Choosing one must write the payer into the
    // existing payment and cheque drafts, with the business, -1, as the receiver of the cheque.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ? AND payer_id = ?", {page->buySellId(), other}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft WHERE payer_id = ? AND receiver_id = -1", {other}), 1);
    // Still one row: the tap on the add button was used up by the question about the buyer.
    EXPECT_EQ(page->payments().size(), 1);

    MyTag* chip = page->findChild<MyTag*>("chequeChip");
    ASSERT_NE(chip, nullptr);
    click(chip->closeIcon());
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای حذف مطمئن هستید؟"));
    ASSERT_TRUE(DialogHelpers::press("لغو"));
    EXPECT_EQ(page->cheques().size(), 1);
    // The chip is found again rather than reused, as the row of chips may have been rebuilt since.
    click(page->findChild<MyTag*>("chequeChip")->closeIcon());
    ASSERT_TRUE(DialogHelpers::press("بله"));
    EXPECT_EQ(page->cheques().size(), 0);
    // The query selects the remove column itself, so the 1 is the flag of the only cheque and not
    // a number of rows.
    EXPECT_EQ(count("SELECT remove FROM cheque_draft WHERE buy_sell_id = ?", {page->buySellId()}), 1);
}

} // namespace

// At the window's least and its full size: the entry row's search hint whole, with the
// keyboard and at rest, large figures whole in their cells, and the line a refused key
// leaves under an amount field, however narrow its cell.
TEST_F(BuySellEntryTest, TheEditorsHintsAndNotesShowWhole)
{
    const qint64 gloves = DB::insert("product", {{"name", "دستکش"}, {"unit", "جعبه"}}, true);
    const qint64 sale = InvoiceSeed::sale();
    // The lines come to 60,000, 125,000,000 and 123,450,000, together 248,510,000, and their
    // counts to 1,246.5. These are the figures looked for in the labels further down.
    InvoiceSeed::line(sale, {{"invoice_row_id", 1}, {"product_id", gloves}, {"output", 2}, {"fee", "30000"}, {"price", "30000"}});
    InvoiceSeed::line(sale, {{"invoice_row_id", 2}, {"product_id", gloves}, {"output", 10}, {"fee", "12500000"}, {"price", "12500000"}});
    InvoiceSeed::line(sale, {{"invoice_row_id", 3}, {"product_id", gloves}, {"output", 1234.5}, {"fee", "100000"}, {"price", "100000"}});
    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = -1, .seller_id = -1, .buy_sell_id = sale});
    const auto expectWhole = [this](const char* when) {
        const QStringList cuts = TextFit::cutAtSizes(window().window());
        EXPECT_TRUE(cuts.isEmpty()) << when << ":\n" << cuts.join(u'\n').toStdString();
    };
    // The amount cells at rest, whose figures no typing scrolls into view.
    const auto amountsCut = [this, page] {
        QStringList cuts;
        QWidget* shown = window().window();
        const QSize original = shown->size();
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            shown->resize(size);
            // The second round handles work that the first one queued, so the widths measured
            // belong to the finished layout.
            TestWindow::settle();
            TestWindow::settle();
            Screenshots::save(page->findChild<LineTable*>(),
                              QStringLiteral("sale_lines_%1x%2").arg(size.width()).arg(size.height()));
            for (MyEditText* cell : page->findChildren<MyEditText*>()) {
                const QString name = cell->objectName();
                // Only count, fee and discount cells are measured. Other edits, such as the search
                // field, may hold text that scrolls.
                const bool amount = name.startsWith(u"count_") || name.startsWith(u"fee_") || name.startsWith(u"off_");
                if (!amount || !cell->isVisible())
                    continue;
                // Qt's line edit keeps two pixels of its own at either side of the text.
                const int room = cell->contentsRect().width() - cell->textMargins().left() - cell->textMargins().right() - 4;
                // Measured on the displayed text, with its thousands separators, since that is
                // what has to fit.
                const int wide = cell->fontMetrics().horizontalAdvance(cell->displayText());
                if (wide > room)
                    cuts << QStringLiteral("%1x%2 %3 \"%4\": %5 wide in %6")
                                .arg(size.width()).arg(size.height()).arg(name, cell->displayText()).arg(wide).arg(room);
            }
        }
        // The window goes back to its earlier size, so the checks that follow start from the same
        // layout.
        shown->resize(original);
        TestWindow::settle();
        return cuts;
    };
    const QStringList amounts = amountsCut();
    EXPECT_TRUE(amounts.isEmpty()) << amounts.join(u'\n').toStdString();
    const auto shows = [page](const QString& text) {
        for (MyEditText* cell : page->findChildren<MyEditText*>())
            if (cell->isVisible() && cell->displayText() == text)
                return true;
        return false;
    };
    EXPECT_TRUE(shows(QStringLiteral("12,500,000")));
    EXPECT_TRUE(shows(QStringLiteral("1,234.5")));
    // The line totals and the totals row are labels, which the text-fit check measures.
    for (const QString& figure : {QStringLiteral("125,000,000"), QStringLiteral("248,510,000"), QStringLiteral("1,246.5")}) {
        // Being uncut is not enough, as a figure missing altogether would pass that check. Each
        // must also stand on a visible label.
        bool found = false;
        for (MyText* label : page->findChildren<MyText*>())
            found = found || (label->isVisible() && label->text() == figure);
        EXPECT_TRUE(found) << figure.toStdString();
    }
    expectWhole("at rest");
    auto* search = page->findChild<MyEditText*>(QStringLiteral("search"));
    ASSERT_NE(search, nullptr);
    // Focus can change how the field shows its hint, so the sizes are gone through once more with
    // the keyboard in it.
    search->setFocus();
    expectWhole("searching");
    // Returns the first visible field whose name starts with the prefix, which for the line cells
    // means any one of the rows, or null when there is none.
    const auto field = [page](const QString& prefix) -> MyEditText* {
        for (MyEditText* edit : page->findChildren<MyEditText*>())
            if (edit->objectName().startsWith(prefix) && edit->isVisible())
                return edit;
        return nullptr;
    };
    for (const char* name : {"count_", "fee_", "off_", "invoiceOff"}) {
        SCOPED_TRACE(name);
        MyEditText* amount = field(QString::fromLatin1(name));
        ASSERT_NE(amount, nullptr);
        amount->setFocus();
        // The event is sent straight to the field. An amount field refuses the letter and leaves
        // its notice, which must then show whole at the window sizes checked, even under the
        // narrowest cell.
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(amount, &letter);
        TestWindow::settle();
        EXPECT_EQ(amount->notice(), QStringLiteral("مقدار وارد شده معتبر نیست"));
        expectWhole(name);
    }}
