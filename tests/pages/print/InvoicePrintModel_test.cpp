/*
 * Opens the print model on seeded sales, purchases, returns and pre-invoices and compares the
 * finished document and options with written-out texts. A test first puts its settings,
 * preferences and rows in place, because the model reads them while it loads. It then builds the
 * model through opened(), which returns once ready() has finished, and reads the results from its
 * document and options. Amounts are compared as formatted text, so rounding and digit grouping are
 * tested together with the sums.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceSave.h"
#include "data/invoice/PreInvoiceSave.h"
#include "pages/print/InvoicePrintModel.h"
#include "support/AccountFixture.h"
#include "support/AwaitFuture.h"
#include "support/InvoiceSeed.h"

namespace {

using InvoiceSeed::kCustomer;
using InvoiceSeed::kSupplier;

// ASSERT_TRUE needs a void function and leaves just this helper when it fails; the calling test
// goes on without the setting.
void setting(const QString& key, const QString& value)
{
    ASSERT_TRUE(Settings::setString(key, value, {.sendServer = false}));
}

// Tests give the bare suffix, such as minDecimal, and Login::userKey turns it into the full
// preference key.
QString userPref(const char* suffix)
{
    return Login::userKey(QString::fromLatin1(suffix));
}

// Returns a model that has finished loading, even for an empty selection. The caller owns it, and
// references into its document last no longer than the pointer does.
std::unique_ptr<InvoicePrintModel> opened(const InvoicePrintSelection& selection)
{
    auto model = std::make_unique<InvoicePrintModel>(selection);
    awaitFuture(model->ready());
    return model;
}

// The heading and the totals row are rows too, so an expected list starts with the heading's name
// cell and ends with the totals label.
QStringList names(const InvoicePrintDocument& document)
{
    QStringList names;
    for (const RowStruct& row : document.rows)
        names << row.name;
    return names;
}

// One line of a document, as stored.
struct Line {
    // A discount is given per unit or as a percentage: 100 off a fee of 1000 with a count of 2
    // prints as 200.
    double fee = 0;
    double off = 0;
    double off_percent = 0;
    // A percentage taken after the discount: 9 on 1,800 gives 162.
    double tax = 0;
    double count = 0;
};

// A saved sale or purchase of free lines, written by the invoice's saver.
qint64 saved(bool purchase, const QList<Line>& lines)
{
    // The id is drawn before the save because the invoice carries it in and the caller opens the
    // model with it afterwards.
    const qint64 id = InvoiceSave::newInvoiceId();
    ListRows rows;
    for (const Line& line : lines) {
        // Name, fee and count are what goes into the row; the callers pass zero for the discount
        // and tax fields.
        auto row = ListStruct::make();
        row->name = QStringLiteral("کالا");
        row->fee = line.fee;
        row->count = line.count;
        rows << row;
    }
    // The shop itself is party -1, so a purchase has it as the buyer and a sale as the seller.
    const InvoiceSaved stored = InvoiceSave::insertNew({.buy_sell_id = id,
                                                        .buyer_id = purchase ? -1 : kCustomer,
                                                        .seller_id = purchase ? kSupplier : -1,
                                                        .date_time = QStringLiteral("1403/02/15 - 10:20:00")},
                                                       rows);
    // An ASSERT cannot be used in a function that returns a value, so a failed save is recorded
    // here and the test continues.
    EXPECT_TRUE(stored.ok());
    // Balances are settled by a future after the save. Without this wait, a second invoice or a
    // model opened straight away could read the party's old balance.
    awaitFuture(stored.balances);
    return id;
}

class InvoicePrintModelTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The customer's phone has spaces and is expected as 09121112233 in the document; the
        // supplier has no phone.
        DB::insert("person", {{"person_id", kCustomer}, {"name", "مشتری"}, {"phone", "0912 111 2233"}}, true);
        DB::insert("person", {{"person_id", kSupplier}, {"name", "تامین کننده"}}, true);
    }
};

TEST_F(InvoicePrintModelTest, LineMathsIsExactEndToEnd)
{
    // The texts expected in one printed line. An unused percentage is an empty text, while an
    // unused amount is "0".
    struct RowTexts {
        QString off;
        QString offPercent;
        QString sumAfterOff;
        QString tax;
        QString total;
    };
    struct Case {
        const char* label;
        bool haveTax;
        int decimals;
        QList<Line> lines;
        QList<RowTexts> rows;
        RowStruct totals;
    };
    // Fills just the four cells that are compared in the totals row; the others keep the defaults
    // of RowStruct.
    const auto totals = [](const char* count, const char* off, const char* tax, const char* total) {
        RowStruct row;
        row.count = count;
        row.off = off;
        row.tax = tax;
        row.total = total;
        return row;
    };
    // The taxed case in steps: 2 × 1000 is 2,000, less 2 × 100 leaves 1,800, 9 % of that is 162,
    // and together they make 1,962. The last case needs nine decimals: doubles near ten million
    // lie about 0.000000002 apart, so an error in adding 0.2 can show at the ninth decimal but
    // would be rounded away at two.
    const Case cases[] = {
        {"two untaxed lines, one at 10 %", false, 2, {{1000, 0, 0, 0, 2}, {500, 0, 10, 0, 1}},
         {{"0", "", "2,000", "0", "2,000"}, {"50", "10 % ", "450", "0", "450"}}, totals("3", "50", "0", "2,450")},
        {"a taxed line with a discount", true, 2, {{1000, 100, 0, 9, 2}},
         {{"200", "", "1,800", "162", "1,962"}}, totals("2", "200", "162", "1,962")},
        {"an untaxed invoice whose line stores a tax", false, 2, {{1000, 0, 0, 9, 1}},
         {{"0", "", "1,000", "0", "1,000"}}, totals("1", "0", "0", "1,000")},
        {"a grand total that floating point would miss", false, 9, {{10000000.1, 0, 0, 0, 1}, {0.2, 0, 0, 0, 1}},
         {{"0", "", "10,000,000.1", "0", "10,000,000.1"}, {"0", "", "0.2", "0", "0.2"}},
         totals("2", "0", "0", "10,000,000.3")},
    };
    for (const Case& c : cases) {
        // The preference must be in place before the model is opened, since the texts are
        // formatted during the load.
        MyPreferences::getPrefrences().setInt(userPref("minDecimal"), c.decimals);
        const qint64 id = InvoiceSeed::sale({{"have_tax", c.haveTax ? 1 : 0}});
        // Rows are numbered from 1 in the order of the case, which is the order the printed lines
        // are compared in.
        int rowId = 0;
        for (const Line& line : c.lines)
            InvoiceSeed::line(id, {{"invoice_row_id", ++rowId}, {"fee", line.fee}, {"off", line.off},
                                   {"off_percent", line.off_percent}, {"tax", line.tax}, {"output", line.count}});
        const auto model = opened({.buySellId = id});
        const QList<RowStruct>& rows = model->document.rows;
        // The two extra rows are the heading and the totals. This is an ASSERT because the loop
        // below indexes into the list.
        ASSERT_EQ(rows.size(), c.rows.size() + 2) << c.label;
        EXPECT_TRUE(rows.first().isTitle) << c.label;
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            // Skips the heading, so expected row 0 is compared with printed row 1.
            const RowStruct& row = rows[i + 1];
            const RowTexts& want = c.rows[i];
            EXPECT_EQ(row.off, want.off) << c.label << " row " << i;
            EXPECT_EQ(row.offPercent, want.offPercent) << c.label << " row " << i;
            EXPECT_EQ(row.sumAfterOff, want.sumAfterOff) << c.label << " row " << i;
            EXPECT_EQ(row.tax, want.tax) << c.label << " row " << i;
            EXPECT_EQ(row.total, want.total) << c.label << " row " << i;
        }
        const RowStruct& last = rows.last();
        EXPECT_EQ(last.name, "مجموع") << c.label;
        EXPECT_EQ(last.count, c.totals.count) << c.label;
        EXPECT_EQ(last.off, c.totals.off) << c.label;
        EXPECT_EQ(last.tax, c.totals.tax) << c.label;
        EXPECT_EQ(last.total, c.totals.total) << c.label;
        // The stored tax of 9 in the untaxed case must not switch this on; the invoice's have_tax
        // decides.
        EXPECT_EQ(model->document.haveTax, c.haveTax) << c.label;
    }
}

TEST_F(InvoicePrintModelTest, DiscountPaidAndRemaining)
{
    // Without this setting the document has no payment details, and the node checks at the end of
    // the loop would have nothing to look at.
    setting("show_invoice_payment_details", "true");
    struct Case {
        const char* label;
        KeyValues invoice;
        QString discount;
        QString payable;
    };
    // Both cases come to the same sum: 2 × 1000 is 2,000, and 100 or 5 % off leaves 1,900. The 500
    // paid brings the payable amount to 1,400.
    const Case cases[] = {
        {"an amount off", {{"off", 100}}, "100", "1,400"},
        {"5 % off", {{"off_percent", 5}}, "100", "1,400"},
    };
    for (const Case& c : cases) {
        const qint64 id = InvoiceSeed::sale(c.invoice);
        InvoiceSeed::line(id, {{"invoice_row_id", 1}, {"fee", 1000}, {"output", 2}});
        InvoiceSeed::payment(id, "300");
        // A cheque with is_passed 1 counts as paid and one with 3 does not, so the printed amount
        // is 300 + 200 = 500. The amount stored on the sale stays at 300, the payment without the
        // cheques.
        DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "200"}, {"is_passed", 1}}, true);
        DB::insert("cheque", {{"buy_sell_id", id}, {"amount", "700"}, {"is_passed", 3}}, true);
        const auto model = opened({.buySellId = id});
        const InvoicePrintDocument& document = model->document;
        EXPECT_EQ(document.discount, c.discount) << c.label;
        EXPECT_EQ(document.paid, "500") << c.label;
        EXPECT_EQ(document.payable, c.payable) << c.label;
        // Empty rather than "0", as the setting for the previous debt is not turned on in this
        // test.
        EXPECT_EQ(document.previousBalance, "") << c.label;
        // The stored paid amount is brought up to date by the load.
        EXPECT_EQ(DB::value("SELECT pay FROM buy_sell WHERE buy_sell_id = ?", {id}).toDouble(), 300) << c.label;
        ASSERT_TRUE(document.paymentDetails.has_value()) << c.label;
        const PrintNode& parts = document.paymentDetails->children.first();
        ASSERT_EQ(parts.children.size(), 4) << c.label;  // label, payments, space, cheques
        // A heading and the one payment. The cheque table below has a heading and both cheques,
        // including the one left out of the paid amount.
        EXPECT_EQ(parts.children[1].table->rows.size(), 2) << c.label;
        EXPECT_EQ(parts.children[3].table->rows.size(), 3) << c.label;
        // Row 2 is the second cheque inserted, and the fourth cell holds its state in words.
        EXPECT_EQ(parts.children[3].table->rows[2].cells[3].content, "پاس نشده") << c.label;
    }
}

TEST_F(InvoicePrintModelTest, PreviousBalanceAndPayableOfAnInvoiceSavedJustBefore)
{
    setting("show_previos_debt", "true");
    setting("invoice_info", "با سپاس");
    struct Case {
        bool purchase;
        QString closing;
    };
    // The sale and the purchase belong to different people, so the first pass adds nothing to the
    // second one's balance. Both directions print a positive amount, and the closing text appears
    // on the sale but not on the purchase.
    for (const Case& c : {Case{false, "با سپاس"}, Case{true, ""}}) {
        // This earlier invoice of 200 is the previous balance; with the 1,000 of the next it makes
        // 1,200.
        saved(c.purchase, {{200, 0, 0, 0, 1}});
        const qint64 id = saved(c.purchase, {{1000, 0, 0, 0, 1}});
        const auto model = opened({.buySellId = id});
        // What the party owed before, and this invoice, add up to what is payable now.
        EXPECT_EQ(model->document.previousBalance, "200") << c.purchase;
        EXPECT_EQ(model->document.payable, "1,200") << c.purchase;
        EXPECT_EQ(model->document.closing, c.closing) << c.purchase;
    }
}

TEST_F(InvoicePrintModelTest, WhatEachKindOfDocumentShows)
{
    setting("show_invoice_payment_details", "true");
    setting("show_previos_debt", "true");
    setting("invoice_info", "با سپاس");
    setting("back_product_invoice_info", "برگشت پذیرفته شد");
    // The number 12 has to reach the warehouse note; the return and the pre-invoice are expected
    // to show 0.
    const qint64 sale = InvoiceSeed::sale({{"invoice_number", 12}});
    InvoiceSeed::line(sale, {{"invoice_row_id", 1}, {"name", "دفتر"}, {"fee", 100}, {"price", 100}, {"output", 2}});
    // The customer pays the shop 50 of the 200 sold, which leaves the 150 expected as payable.
    InvoiceSeed::payment(sale, "50", {{"payer_id", kCustomer}, {"receiver_id", -1}});
    // Called after the line and the payment are in, so that both are there when the sale is
    // updated.
    Buy_Sell::update(sale);

    // The expected closing text is the back_product_invoice_info setting, not the invoice_info
    // stored on this row.
    const qint64 back = DB::insert("back_buy_sell", {{"buyer_id", kCustomer}, {"seller_id", -1}, {"invoice_info", "مرجوعی"}}, true);
    // Goods come back in, so the count of 3 sits in input, and 3 × 100 gives the expected 300.
    DB::insert("in_out", {{"back_buy_sell_id", back}, {"invoice_row_id", 1}, {"name", "دفتر"}, {"fee", 100}, {"input", 3}, {"output", 0}}, true);

    auto kept = ListStruct::make();
    kept->name = QStringLiteral("خودکار");
    kept->fee = 40;
    kept->count = 2;
    // A line flagged is_remove must show neither as a name nor in the sum: the pre-invoice comes
    // to 2 × 40 = 80, without this 10.
    auto removed = ListStruct::make();
    removed->name = QStringLiteral("حذف‌شده");
    removed->fee = 10;
    removed->count = 1;
    removed->is_remove = true;
    // There is no person record behind this buyer; the name and phone typed into the pre-invoice
    // are what the document prints.
    const SaveResult pre = PreInvoiceSave::insert({.NAME = QStringLiteral("رهگذر"), .PHONE = QStringLiteral("0935 000 1111"),
                                                   .ADDRESS = QStringLiteral("تهران")},
                                                  {.rows = {kept, removed}});
    ASSERT_TRUE(pre.ok());

    struct Case {
        const char* label;
        InvoicePrintSelection selection;
        QString title;
        qint64 invoiceNumber;
        QStringList names;
        QString payable;
        QString previousBalance;
        bool paymentDetails;
        QString closing;
        QString buyer;
        QString buyerPhone;
    };
    // The payment-details setting is on for the whole test, yet none of these three documents may
    // carry them. The previous balance is "0" for the sale, which has nothing before it, and empty
    // for the other two.
    const Case cases[] = {
        {"warehouse note", {.buySellId = sale, .warehouseNote = true}, "حواله انبار", 12,
         {"نام کالا یا خدمات", "دفتر", "مجموع"}, "150", "0", false, "با سپاس", "مشتری", "09121112233"},
        {"return", {.backBuySellId = back}, "برگشت از فروش", 0, {"نام کالا یا خدمات", "دفتر", "مجموع"}, "300", "", false,
         "برگشت پذیرفته شد", "مشتری", "09121112233"},
        {"pre-invoice without a person", {.preInvoiceId = pre.id}, "پیش فاکتور", 0,
         {"نام کالا یا خدمات", "خودکار", "مجموع"}, "80", "", false, "", "رهگذر", "09350001111"},
    };
    for (const Case& c : cases) {
        const auto model = opened(c.selection);
        const InvoicePrintDocument& document = model->document;
        EXPECT_EQ(document.title, c.title) << c.label;
        EXPECT_EQ(document.invoiceNumber, c.invoiceNumber) << c.label;
        EXPECT_EQ(names(document), c.names) << c.label;
        EXPECT_EQ(document.payable, c.payable) << c.label;
        EXPECT_EQ(document.paymentDetails.has_value(), c.paymentDetails) << c.label;
        EXPECT_EQ(document.previousBalance, c.previousBalance) << c.label;
        EXPECT_EQ(document.closing, c.closing) << c.label;
        EXPECT_EQ(document.buyer.name, c.buyer) << c.label;
        EXPECT_EQ(document.buyer.phone, c.buyerPhone) << c.label;
    }
    // A return line stored as input counts that many.
    EXPECT_EQ(opened({.backBuySellId = back})->document.rows[1].count, "3");
}

TEST_F(InvoicePrintModelTest, CheckTimeCutsTheHourOnlyWhenAsked)
{
    // One empty model serves the whole table: checkTime() works on the option and date text set by
    // hand, so no invoice is needed.
    const auto model = opened({});
    struct Case {
        bool showHour;
        QString date;
        QString shown;
    };
    // The text is cut at the dash, and the space in front of it stays. A date without an hour
    // comes through unchanged.
    const Case cases[] = {
        {false, "1403/02/15 - 10:20:00", "1403/02/15 "},
        {true, "1403/02/15 - 10:20:00", "1403/02/15 - 10:20:00"},
        {false, "1403/02/15", "1403/02/15"},
    };
    for (const Case& c : cases) {
        model->options.invoice_show_hour = c.showHour;
        model->document.dateText = c.date;
        model->checkTime();
        EXPECT_EQ(model->document.dateText, c.shown) << c.date.toStdString() << " " << c.showHour;
    }
}

TEST_F(InvoicePrintModelTest, MissingKeysGiveTheDefaults)
{
    // Nothing is selected and this test stores no setting, so what is read below are the model's
    // defaults.
    const auto model = opened({});
    const InvoicePrintOptions& o = model->options;
    EXPECT_EQ(o.paper.paper_type, "A4");
    EXPECT_EQ(o.paper.paper_oriation, 1);
    EXPECT_EQ(o.margin, 8);
    EXPECT_EQ(o.theme, 0);
    EXPECT_EQ(o.decimals, 2);
    EXPECT_EQ(o.themeColor1, QColor(Qt::white));
    EXPECT_EQ(o.themeColor2, QColor(Qt::white));
    for (const bool flag : {o.show_product_info, o.show_product_code, o.show_product_image, o.hide_off,
                            o.hide_melli_not_rasmi, o.show_invoice_info, o.show_invoice_payment_details,
                            o.show_previos_debt, o.show_last_price_as_word, o.show_marketer_name, o.isFaNum})
        EXPECT_FALSE(flag);
    // Of the flags checked here, this is the one that starts switched on.
    EXPECT_TRUE(o.invoice_show_hour);
    EXPECT_FALSE(o.logo.has_value());
    EXPECT_TRUE(model->document.rows.isEmpty());
}

TEST_F(InvoicePrintModelTest, ThemeColours)
{
    struct Case {
        int theme;
        // The colour is stored as a decimal number: 4278190335 is FF0000FF in hexadecimal, and its
        // lower three bytes give #0000FF.
        const char* stored;  // colour 1 of the theme; nullptr: none stored
        QColor colour1;
        QColor colour2;
    };
    // Order matters. The stored colour of the third case stays in the settings, so the case that
    // expects theme 1 without one has to run before it. Colour 2 keeps the theme's default in
    // both.
    const Case cases[] = {
        {1, nullptr, QColor("#38BFC3"), QColor("#F4F4F4")},
        {2, nullptr, QColor("#FAAB1A"), QColor("#F2F0F1")},
        {1, "4278190335", QColor("#0000FF"), QColor("#F4F4F4")},  // the top byte plays no part
        {0, nullptr, QColor(Qt::white), QColor(Qt::white)},
    };
    for (const Case& c : cases) {
        if (c.stored != nullptr)
            setting(QStringLiteral("invoice_theme_color_1_%1").arg(c.theme), c.stored);
        MyPreferences::getPrefrences().setInt(userPref("__selectedTheme"), c.theme);
        const auto model = opened({});
        EXPECT_EQ(model->options.themeColor1, c.colour1) << c.theme;
        EXPECT_EQ(model->options.themeColor2, c.colour2) << c.theme;
    }
}

TEST_F(InvoicePrintModelTest, AmountInWordsReadsTheMagnitude)
{
    const QString words = InvoicePrintModel::amountInWords(QStringLiteral("1,250"));
    EXPECT_TRUE(words.endsWith(QStringLiteral(" تومان"))) << words.toStdString();
    // A digit left in the text would mean that the amount was not fully turned into words.
    EXPECT_FALSE(words.contains(u'1'));
    // Covers the plain hyphen and also the true minus sign behind an invisible left-to-right mark.
    for (const QString& negative : {QStringLiteral("-1,250"), QStringLiteral("\u200e\u22121,250")})
        EXPECT_EQ(InvoicePrintModel::amountInWords(negative), words) << negative.toStdString();
}

} // namespace
