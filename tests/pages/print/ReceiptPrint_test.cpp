/*
 * Checks the receipts of payments and cheques by laying out what ReceiptPrint makes and reading
 * the placed items back. texts() flattens the drawn text, rows() cuts the label and value pairs
 * out of it, and boxes() picks the receipt's border by its corner radius. The fixture adds three
 * persons and a seller name. The payment and cheque tests then compare whole row lists, so a
 * missing, extra or misplaced row fails, while the last test measures the box on several papers.
 */
#include <gtest/gtest.h>

#include "core/Common.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "data/money/Cheque.h"
#include "data/person/Person.h"
#include "kit/print/PrintLayout.h"
#include "pages/print/ReceiptPrint.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"
#include "support/QtPrint.h"

namespace {

using Rows = QList<std::pair<QString, QString>>;

// The first text after the details table, which is where rows() stops.
const QString kSignature = QStringLiteral("مهر و امضای پرداخت کننده");

// Keeps the order in which the layout returns its items; rows() and the checks on the first text
// rely on it.
QStringList texts(const PrintPages& pages)
{
    QStringList found;
    for (const PrintItem& item : pages.items(PrintItem::Kind::Text))
        found << item.text;
    return found;
}

// The details table: label and value pairs between the title and the signatures.
Rows rows(const PrintPages& pages, const QString& title)
{
    const QStringList all = texts(pages);
    const qsizetype from = all.indexOf(title) + 1;
    const qsizetype to = all.indexOf(kSignature);
    Rows found;
    // Steps over label and value together. With the title at 0 and the signature at 11, the pairs
    // start at 1, 3, 5, 7 and 9. A missing signature makes the end -1 and gives an empty table.
    for (qsizetype i = from; i + 1 < to; i += 2)
        found.append({all.at(i), all.at(i + 1)});
    return found;
}

// The bordered box of the receipt (the tables' frames have square corners).
QList<QRectF> boxes(const PrintPages& pages)
{
    QList<QRectF> found;
    for (const PrintItem& item : pages.items(PrintItem::Kind::Frame)) {
        if (item.radius == 2)
            found << item.rect;
    }
    return found;
}

// The margin is in points, like the box widths that are checked against it.
ReceiptLook look(const QString& paperType, qreal margin = 0)
{
    ReceiptLook look{.margin = margin};
    look.paper.paper_type = paperType;
    return look;
}

class ReceiptPrintTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ali = MoneySeed::person(QStringLiteral("علی"));
        sara = MoneySeed::person(QStringLiteral("سارا"));
        reza = MoneySeed::person(QStringLiteral("رضا"));
        ASSERT_TRUE(Settings::setString(QStringLiteral("seller_name"), QStringLiteral("فروشگاه مرکزی")));
    }
    // Writes the row directly and updates no balance, so a test that needs one calls
    // Person::update afterwards. As payer or receiver -1 is the business, and an endorsee of 0
    // means there is none.
    qint64 cheque(qint64 payer, qint64 receiver, qint64 endorsee, qint64 state)
    {
        return DB::insert(Cheque::TABLE,
                          {{Cheque::PAYER_ID, payer},
                           {Cheque::RECEIVER_ID, receiver},
                           {Cheque::TRANSFER_TO_ID, endorsee},
                           {Cheque::AMOUNT, 1200},
                           {Cheque::CHEQUE_NUMBER, QStringLiteral("778")},
                           {Cheque::DUE_DATE, QStringLiteral("1403/06/01")},
                           {Cheque::IS_PASSED, state},
                           {Tables::DATE_TIME, QStringLiteral("1403/05/01 10:00")}},
                          true);
    }
    qint64 ali = 0;
    qint64 sara = 0;
    qint64 reza = 0;
};

} // namespace

TEST_F(ReceiptPrintTest, PayReciveRowsNameTheBusinessBySellerNameAndShowTheChosenBalance)
{
    const qint64 payment = MoneySeed::pay({.payer = -1, .receiver = ali, .fund = 1, .amount = 800});
    const qint64 receipt = MoneySeed::pay({.payer = sara, .receiver = -1, .fund = 1, .amount = 300});
    const qint64 between = MoneySeed::pay({.payer = ali, .receiver = sara, .amount = 90});
    // Runs after all three payments so that the balances cover them. Ali got 800 from the business
    // and paid 90 to Sara, so he owes 710. Sara paid the business 300 and got 90, so 210 is owed
    // to her.
    for (const qint64 id : {ali, sara})
        Person::update(id);
    // The padding spaces and the Persian digits are part of the drawn text, and the rows are
    // compared exactly.
    const QString date = QStringLiteral(" ۱۴۰۳/۰۱/۰۲ ۰۹:۳۰ ");
    struct Case {
        const char* name;
        qint64 id;
        qint64 person;
        Rows rows;
    };
    // The balance row follows personId, not the payer or receiver. With person 0 it is still
    // drawn, as a debt of zero.
    const Case cases[] = {
        {"from the business", payment, ali,
         {{" پرداخت کننده:", " فروشگاه مرکزی "}, {" دریافت کننده:", " علی "}, {" مبلغ:", " ۸۰۰ تومان"},
          {" تاریخ پرداخت:", date}, {" بدهی کلی:", " ۷۱۰ تومان"}}},
        {"to the business, no person", receipt, 0,
         {{" پرداخت کننده:", " سارا "}, {" دریافت کننده:", " فروشگاه مرکزی "}, {" مبلغ:", " ۳۰۰ تومان"},
          {" تاریخ پرداخت:", date}, {" بدهی کلی:", " ۰ تومان"}}},
        {"between persons", between, sara,
         {{" پرداخت کننده:", " علی "}, {" دریافت کننده:", " سارا "}, {" مبلغ:", " ۹۰ تومان"},
          {" تاریخ پرداخت:", date}, {" طلب کلی:", " ۲۱۰ تومان"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintPages pages = PrintLayout::pages(ReceiptPrint::getPdf({.payReciveId = c.id, .personId = c.person}, look("A4")));
        ASSERT_EQ(pages.pages.size(), 1);
        EXPECT_EQ(texts(pages).first(), QStringLiteral("رسید پرداخت"));
        EXPECT_EQ(rows(pages, QStringLiteral("رسید پرداخت")), c.rows);
        EXPECT_TRUE(texts(pages).contains(QStringLiteral("چاپ توسط اپلیکیشن Fendrel در ")));
    }
}

TEST_F(ReceiptPrintTest, ChequeRowsNameTheBusinessByTheStoreAndTheEndorseeOnlyWhenThere)
{
    MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 500});
    Person::update(ali);
    const qint64 endorsed = cheque(ali, -1, sara, Cheque::WAITING);
    const qint64 bounced = cheque(-1, reza, 0, Cheque::NOT_PASSED);
    // Brings the balance up to date once the cheques are stored and before owed is taken from it.
    Person::update(ali);
    // A negative debit means that money is owed to the person. The sign is therefore turned for
    // the expected text, and the row carries the label for a claim instead of the one for a debt.
    ASSERT_LT(Person::getDebitOnly(ali), 0);
    const QString owed = QStringLiteral(" ") + Common::enToFa(Formater::formater(-Person::getDebitOnly(ali))) + QStringLiteral(" تومان");
    // Cheques name the business by the store's own name, not by the seller_name that SetUp stored
    // and that the payment receipts show.
    const Rows head{{" پرداخت کننده:", " علی "}, {" دریافت کننده:", " فروشگاه آزمایشی "}};
    const Rows common{{" مبلغ:", " ۱٬۲۰۰ تومان"}, {" تاریخ پرداخت:", " ۱۴۰۳/۰۵/۰۱ ۱۰:۰۰ "}, {" شماره چک:", " ۷۷۸ "},
                      {" سررسید چک:", " ۱۴۰۳/۰۶/۰۱ "}};
    struct Case {
        const char* name;
        qint64 id;
        Rows rows;
    };
    // The endorsee's row belongs between the common rows and the balance. Without an endorsee it
    // is left out entirely, not drawn with an empty value.
    const Case cases[] = {
        {"endorsed, owed to the person", endorsed,
         head + common + Rows{{" واگذار به:", " سارا "}, {" طلب کلی:", owed}}},
        {"no endorsee, nothing owed", bounced,
         Rows{{" پرداخت کننده:", " فروشگاه آزمایشی "}, {" دریافت کننده:", " رضا "}} + common + Rows{{" بدهی کلی:", " ۰ تومان"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintPages pages = PrintLayout::pages(ReceiptPrint::getPdf({.chequeId = c.id}, look("A5")));
        EXPECT_EQ(texts(pages).first(), QStringLiteral("رسید چک"));
        EXPECT_EQ(rows(pages, QStringLiteral("رسید چک")), c.rows);
    }
}

TEST_F(ReceiptPrintTest, TheBoxIsFixedOnLargeSheetsAndSpansTheRestOnePageOnARoll)
{
    const qint64 id = cheque(ali, -1, sara, Cheque::WAITING);
    struct Case {
        const char* paper;
        qreal margin;
        qreal width;  // of the box, points
    };
    const qreal mm = PageFormat::mm;
    // On A4 and A5 the box stays 250 wide whatever the margin. On the others it is the usable
    // width less the margin and the 4 point surround on both sides: A6 with margin 10 loses 20 and
    // 8, and 5cm with margin 4 loses 8 and 8. The rolls count 72 mm and 57 mm as usable width.
    const Case cases[] = {
        {"A4", 20, 250}, {"A5", 0, 250}, {"A6", 10, 105 * mm - 20 - 8}, {"8cm", 0, 72 * mm - 8}, {"5cm", 4, 57 * mm - 8 - 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        const PrintPages pages = PrintLayout::pages(ReceiptPrint::getPdf({.chequeId = id}, look(c.paper, c.margin)));
        ASSERT_EQ(pages.pages.size(), 1);
        const QList<QRectF> box = boxes(pages);
        ASSERT_EQ(box.size(), 1);
        EXPECT_NEAR(box.first().width(), c.width, 1e-6);
        // Inside the margin and the white surround of 4 points.
        EXPECT_GE(box.first().top(), c.margin + 4 - 1e-6);
    }
    // The placeholder document draws a single text and none of the receipt's labels.
    EXPECT_EQ(texts(PrintLayout::pages(ReceiptPrint::waiting(look("A4")))), QStringList{QStringLiteral("...")});
}
