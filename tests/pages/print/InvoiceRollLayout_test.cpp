/*
 * Lays sample invoices out for the 8 cm roll and checks the result at two depths. One test runs
 * the layout through PrintJob and measures the finished page; the others look at the node tree and
 * its texts before any page is made. The helpers supply a document with a negative payable amount
 * and options that ask for the amount in words.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/print/PrintJob.h"
#include "kit/print/PrintRaster.h"
#include "pages/print/InvoiceRollLayout.h"
#include "pages/print/PrintedInvoice.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"

namespace {

class InvoiceRollLayoutTest : public AccountFixture {
protected:
    static InvoicePrintDocument sale(int lines)
    {
        InvoicePrintDocument document = PrintedInvoice::sale(lines);
        // Negative on purpose, so the tests can see that the printed amount and its words lose the
        // minus.
        document.payable = QStringLiteral("-150");
        return document;
    }
    static InvoicePrintOptions roll()
    {
        InvoicePrintOptions options{.show_last_price_as_word = true};
        options.paper.paper_type = QStringLiteral("8cm");
        return options;
    }
};

TEST_F(InvoiceRollLayoutTest, OnePageOfTheRollsWidthGrowingWithTheLines)
{
    // Carries over from one pass to the next: three lines must be taller than 0, and twelve taller
    // than three.
    qreal height = 0;
    for (const int lines : {3, 12}) {
        const PrintOutput output = PrintJob::make(InvoiceRollLayout(roll(), sale(lines), {.buySellId = 1}).getMiniSize());
        ASSERT_EQ(output.pages.pages.size(), 1) << lines;
        const QSizeF size = output.pages.pages.first().size;
        EXPECT_NEAR(size.width(), 72 * PageFormat::mm, 1) << lines;
        EXPECT_GT(size.height(), height) << lines;
        height = size.height();
        if (lines == 3)
            Screenshots::save(PrintRaster::images(output.pdf, 150).value(0), QStringLiteral("invoice_roll_8cm"));
    }
}

TEST_F(InvoiceRollLayoutTest, GoodsBoxRulesEndBeforeTheTotalsRow)
{
    const PrintDocument doc = InvoiceRollLayout(roll(), sale(3), {.buySellId = 1}).getMiniSize();
    // The goods box is found by position, so a block added above it in the layout shifts this
    // index.
    const PrintNode& goods = doc.body[4].children.first();
    ASSERT_EQ(goods.kind, PrintNode::Kind::Column);
    qsizetype rules = 0;
    for (const PrintNode& child : goods.children)
        rules += child.kind == PrintNode::Kind::Rule;
    EXPECT_EQ(rules, 1 + 3);  // under the heading, then one after each line
    EXPECT_NE(goods.children.last().kind, PrintNode::Kind::Rule);
}

TEST_F(InvoiceRollLayoutTest, NumberLineOnlyOnInvoicesAndWordsWithoutMinus)
{
    // The document holds the same number 7 in every case, so the selection alone decides whether
    // it is printed.
    const struct {
        InvoicePrintSelection selection;
        bool numbered;
    } cases[] = {{{.buySellId = 1}, true}, {{.backBuySellId = 1}, false}, {{.preInvoiceId = 1}, false}};
    for (const auto& c : cases) {
        const QStringList texts = PrintedInvoice::textsOf(InvoiceRollLayout(roll(), sale(1), c.selection).getMiniSize().body);
        EXPECT_EQ(texts.contains(QStringLiteral("شماره فاکتور: 7")), c.numbered);
        EXPECT_TRUE(texts.contains(QStringLiteral("طلب شما: 150 تومان")));
        const QString words = InvoicePrintModel::amountInWords(QStringLiteral("-150"));
        EXPECT_TRUE(texts.contains(words));
        EXPECT_EQ(words, InvoicePrintModel::amountInWords(QStringLiteral("150")));
    }
}

} // namespace
