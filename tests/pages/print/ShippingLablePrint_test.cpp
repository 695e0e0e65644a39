/*
 * Checks shipping labels at three levels: the texts of each party, the page size, and the bars as
 * a real scanner reads them. The first test looks at layout items only, comparing the four lines
 * under each title with the lists that party() builds. The last one goes the whole way from
 * invoice ids to a PDF, to images and to the output of zbarimg. The fixture stores the shop's
 * details and one customer, and invoice() decides by the place of -1 which of the two sends.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Settings.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintRaster.h"
#include "pages/print/ShippingLablePrint.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"

namespace {

// Pages are numbered from 1, which leaves 0 free to mean the whole document.
QStringList texts(const PrintPages& pages, int page = 0)
{
    QStringList found;
    for (const PrintItem& item : pages.items(PrintItem::Kind::Text))
        if (page == 0 || item.page == page)
            found << item.text;
    return found;
}

// The lines under a column's title, up to the next title or the end.
QStringList under(const QStringList& all, const QString& title)
{
    // The fixed count of four matches the lines party() makes. If the title is missing, indexOf
    // gives -1 and the first four texts of the document are returned, which then fail the
    // comparison.
    const qsizetype from = all.indexOf(title) + 1;
    return all.mid(from, 4);
}

// The order is the printed one. An empty value still leaves its label and the space after the
// colon.
QStringList party(const QString& name, const QString& address, const QString& postalCode, const QString& phone)
{
    return {QStringLiteral("نام: ") + name, QStringLiteral("آدرس: ") + address, QStringLiteral("کد پستی: ") + postalCode,
            QStringLiteral("شماره تماس: ") + phone};
}

class ShippingLablePrintTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The phones of shop and customer are stored with spaces but expected without them: 021
        // 8800 1122 must be printed as 02188001122.
        for (const auto& [key, value] : {std::pair{"seller_name", "فروشگاه مرکزی"}, std::pair{"seller_phone", "021 8800 1122"},
                                         std::pair{"seller_address", "تهران، خیابان آزادی"},
                                         std::pair{"seller_postal_code", "1111111111"}})
            ASSERT_TRUE(Settings::setString(QString::fromUtf8(key), QString::fromUtf8(value)));
        customer = DB::insert(QStringLiteral("person"),
                              {{"name", QStringLiteral("علی")}, {"phone", QStringLiteral("0912 345 67 89")},
                               {"address", QStringLiteral("شیراز")}, {"postal_code", QStringLiteral("7111111111")}},
                              true);
    }
    // The business is -1: as seller it makes the invoice a sale, as buyer a purchase.
    static qint64 invoice(qint64 buyer, qint64 seller)
    {
        return DB::insert(QStringLiteral("buy_sell"), {{"buyer_id", buyer}, {"seller_id", seller}}, true);
    }
    qint64 customer = 0;
    const QStringList shop = party(QStringLiteral("فروشگاه مرکزی"), QStringLiteral("تهران، خیابان آزادی"),
                                   QStringLiteral("1111111111"), QStringLiteral("02188001122"));
    const QStringList ali =
        party(QStringLiteral("علی"), QStringLiteral("شیراز"), QStringLiteral("7111111111"), QStringLiteral("09123456789"));
    // A party that cannot be found still gets its four lines, with bare labels.
    const QStringList nobody = party({}, {}, {}, {});
};

} // namespace

TEST_F(ShippingLablePrintTest, TheDirectionOfTheInvoiceDecidesWhoSendsAndWhoReceives)
{
    struct Case {
        const char* name;
        qint64 id;
        QStringList sender;
        QStringList receiver;
    };
    // The last two cases have ids with no row behind them. A purchase from a missing person leaves
    // the sender blank, while a missing invoice is laid out like a sale, with the shop as sender
    // and a blank receiver.
    const Case cases[] = {
        {"a sale", invoice(customer, -1), shop, ali},
        {"a purchase", invoice(-1, customer), ali, shop},
        {"a purchase from a person gone", invoice(-1, 999999), nobody, shop},
        {"no such invoice", 424242, shop, nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList all = texts(PrintLayout::pages(ShippingLablePrint::getPdf({c.id}, {})));
        EXPECT_EQ(under(all, QStringLiteral("فرستنده:")), c.sender);
        EXPECT_EQ(under(all, QStringLiteral("گیرنده:")), c.receiver);
        EXPECT_TRUE(all.contains(QString::number(c.id))) << "the digit line under the bars";
        EXPECT_TRUE(all.contains(QStringLiteral("چاپ توسط اپلیکیشن Fendrel در ")));
    }
}

TEST_F(ShippingLablePrintTest, ThePageFormatTurnsTheSizeByOrientationWithTheMarginAllRound)
{
    const qreal mm = PageFormat::mm;
    struct Case {
        QString size;
        int orientation;
        QSizeF expected;  // millimetres
    };
    // Orientation 1 lays a sheet on its side and 2 stands it upright, so A5 gives 210 x 148 and
    // then 148 x 210. An orientation of 0 counts as upright. The roll size gets 297 x 210 either
    // way, so there the orientation changes nothing.
    const Case cases[] = {
        {"A4", 1, {297, 210}}, {"A4", 2, {210, 297}}, {"A5", 1, {210, 148}}, {"A5", 2, {148, 210}},
        {"A6", 1, {148, 105}}, {"A6", 2, {105, 148}}, {"8cm", 1, {297, 210}}, {"8cm", 2, {297, 210}},
        {"A5", 0, {148, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.toStdString() + " " + std::to_string(c.orientation));
        const PageFormat format = ShippingLablePrint::pageFormat({.size = c.size, .orientation = c.orientation, .margin = 12});
        EXPECT_NEAR(format.width, c.expected.width() * mm, 1e-9);
        EXPECT_NEAR(format.height, c.expected.height() * mm, 1e-9);
        // The margin passes through unscaled, while the sizes above are millimetres turned into
        // points.
        EXPECT_EQ(format.margins, QMarginsF(12, 12, 12, 12));
    }
}

TEST_F(ShippingLablePrintTest, BlocksFollowTheListOntoFurtherPagesAndTheirBarsScan)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Without the scanner the test fails instead of being skipped.
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbar-tools is installed by scripts/install-deps.sh";
    const QList<qint64> ids{invoice(customer, -1), invoice(-1, customer), invoice(customer, -1)};
    // Differs from the order of creation on purpose: labels sorted by id would come out as 0, 1, 2
    // and fail.
    const QList<qint64> order{ids.at(2), ids.at(0), ids.at(1)};
    const PrintOutput output = PrintJob::make(ShippingLablePrint::getPdf(order, {.size = QStringLiteral("A5"), .orientation = 2}));
    const PrintPages& pages = output.pages;
    ASSERT_EQ(pages.pages.size(), 2) << "two blocks fill an upright A5";

    QList<qint64> shown;
    QHash<qint64, int> pageOf;
    // Text that is not a whole number converts to 0, which is no invoice id here. The labelled
    // lines, postal codes included, drop out this way and only the digit lines under the bars
    // remain.
    for (const PrintItem& item : pages.items(PrintItem::Kind::Text))
        if (order.contains(item.text.toLongLong())) {
            shown << item.text.toLongLong();
            pageOf.insert(item.text.toLongLong(), item.page);
        }
    EXPECT_EQ(shown, order);
    EXPECT_EQ(pageOf.value(order.at(0)), 1);
    EXPECT_EQ(pageOf.value(order.at(1)), 1);
    EXPECT_EQ(pageOf.value(order.at(2)), 2);
    EXPECT_EQ(pages.items(PrintItem::Kind::Bars).size(), 3);
    for (const PrintItem& bars : pages.items(PrintItem::Kind::Bars)) {
        EXPECT_NEAR(bars.rect.width(), 100, 1e-6);
    }

    // The images come from the finished PDF and not from the layout items, so the scan covers the
    // drawing of the bars as well as their position.
    const QList<QImage> images = PrintRaster::images(output.pdf, 300);
    ASSERT_EQ(images.size(), 2);
    QTemporaryDir dir;
    QStringList decoded;
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("page%1.png").arg(i + 1));
        ASSERT_TRUE(images.at(i).save(path));
        Screenshots::save(images.at(i), QStringLiteral("shipping_labels_%1").arg(i + 1));
        QProcess scan;
        scan.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
        ASSERT_TRUE(scan.waitForFinished(60000));
        QStringList found = QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The order in which the scanner reports codes on one page is not relied on. Both sides
        // are sorted as text, so ids 9 and 10 become 10,9 in the result and in the expectation
        // alike.
        found.sort();
        decoded << found.join(u',');
    }
    QStringList first{QString::number(order.at(0)), QString::number(order.at(1))};
    first.sort();
    // One entry per page: the first two ids joined by a comma, then the third alone.
    EXPECT_EQ(decoded, (QStringList{first.join(u','), QString::number(order.at(2))}));
}
