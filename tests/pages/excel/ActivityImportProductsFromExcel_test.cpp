#include <gtest/gtest.h>

#include <QStringListModel>
#include <QTemporaryDir>

#include "data/DB.h"
#include "data/product/Store.h"
#include "kit/SegmentSwitch.h"
#include "kit/list/MyList.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/excel/ImportDriver.h"
#include "support/CoveredByButton.h"
#include "support/Screenshots.h"
#include "support/XlsxFixture.h"

namespace D = ImportDriver;

namespace {

// A product row of the sheet: name, prices, stock in M and N, the expiry date in O.
QVariantList productRow(const QString& name, const QVariant& stock, const QVariant& stockSub)
{
    return {name, "P-1", "6260000000001", "کارتن", "عدد", 24, 120000, 5000, 150000, 145000, 7000, 6800,
            stock, stockSub, "1404/01/15", "توضیح", "شرح فاکتور", 9, 3, 30};
}

class ImportProductsTest : public ImportPageTest {
protected:
    ActivityImportProductsFromExcel* open()
    {
        return D::open<ActivityImportProductsFromExcel>(MyNavi::knownPages().importProducts);
    }
    void importRows(ActivityImportProductsFromExcel* page, const QList<QVariantList>& rows)
    {
        const QString path = dir_.filePath(QStringLiteral("products.xlsx"));
        ASSERT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Sheet1"), rows}}));
        D::pick(page, path);
        ASSERT_EQ(page->arrayAll().size(), rows.size());
        D::save(page);
        EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nعملیات با موفقیت به اتمام رسید."));
    }
    static qint64 productId(const QString& name)
    {
        return DB::value(QStringLiteral("SELECT product_id FROM product WHERE name = ?"), {name}).toLongLong();
    }
};

} // namespace

TEST_F(ImportProductsTest, OpeningStockInEitherUnitBecomesStockInputs)
{
    ActivityImportProductsFromExcel* page = open();
    importRows(page, {productRow("M", 10, 0), productRow("N", 0, 24), productRow("MN", 10, 24), productRow("هیچ", QVariant(), "")});

    struct Case {
        const char* name;
        QList<std::pair<double, bool>> inputs;  // quantity, sub-unit
        double stock;
        double subStock;
    };
    const Case cases[] = {
        {"M", {{10, false}}, 10, 0},
        {"N", {{24, true}}, 0, 24},
        {"MN", {{10, false}, {24, true}}, 10, 24},
        {"هیچ", {}, 0, 0},
    };
    for (const Case& c : cases) {
        const qint64 id = productId(QString::fromUtf8(c.name));
        ASSERT_NE(id, 0) << c.name;
        const QList<QVariantMap> rows = DB::query(QStringLiteral(
            "SELECT input, price, is_sub, store_id, expiry_date, expiry_date_type, info, date_time, year, send_to_server "
            "FROM in_out WHERE product_id = ? ORDER BY id"), {id});
        ASSERT_EQ(rows.size(), c.inputs.size()) << c.name;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QVariantMap& row = rows.at(i);
            const auto [quantity, sub] = c.inputs.at(i);
            EXPECT_DOUBLE_EQ(row.value("input").toDouble(), quantity) << c.name;
            EXPECT_DOUBLE_EQ(row.value("price").toDouble(), sub ? 5000 : 120000) << c.name;
            EXPECT_EQ(row.value("is_sub").toInt(), sub ? 1 : 0) << c.name;
            EXPECT_EQ(row.value("store_id").toLongLong(), Store::defStore()) << c.name;
            EXPECT_EQ(row.value("expiry_date").toString(), QStringLiteral("1404/01/15")) << c.name;
            EXPECT_EQ(row.value("expiry_date_type").toInt(), 0) << c.name;
            EXPECT_EQ(row.value("info").toString(), QStringLiteral("موجودی اولیه")) << c.name;
            EXPECT_FALSE(row.value("date_time").toString().isEmpty()) << c.name;
            EXPECT_EQ(row.value("send_to_server").toInt(), 0) << c.name;
        }
        // The stock is recomputed at once.
        const QVariantMap stock = DB::queryRow(QStringLiteral(
            "SELECT sum(input - output) AS main, sum(sub_input - sub_output) AS sub FROM inventory WHERE product_id = ?"), {id})
                                      .value_or(QVariantMap{});
        EXPECT_DOUBLE_EQ(stock.value("main").toDouble(), c.stock) << c.name;
        EXPECT_DOUBLE_EQ(stock.value("sub").toDouble(), c.subStock) << c.name;
    }
}

TEST_F(ImportProductsTest, NumbersAndTextsAreStoredAsRead)
{
    ActivityImportProductsFromExcel* page = open();
    QVariantList odd = productRow(QStringLiteral("پیچ\nسر \"پهن\"\tو 'کوتاه'"), QVariant(), QVariant());
    odd[6] = "";                // an empty price
    odd[8] = "۱٬۵۰۰";           // Persian digits
    odd[12] = "abc";            // unreadable stock
    importRows(page, {odd});
    const QVariantMap product = DB::queryRow(QStringLiteral(
        "SELECT name, buy_price, sell_price, zarib, tax, min_expire, unit, invoice_info, send_to_server, insert_by_user "
        "FROM product")).value_or(QVariantMap{});
    EXPECT_EQ(product.value("name").toString(), QStringLiteral("پیچ\nسر \"پهن\"\tو 'کوتاه'"));
    EXPECT_EQ(product.value("buy_price").toString(), QStringLiteral("0.0"));
    EXPECT_EQ(product.value("sell_price").toString(), QStringLiteral("1500.0"));
    EXPECT_EQ(product.value("zarib").toString(), QStringLiteral("24.0"));
    EXPECT_EQ(product.value("tax").toString(), QStringLiteral("9.0"));
    EXPECT_EQ(product.value("min_expire").toString(), QStringLiteral("30.0"));
    EXPECT_EQ(product.value("unit").toString(), QStringLiteral("کارتن"));
    EXPECT_EQ(product.value("invoice_info").toString(), QStringLiteral("شرح فاکتور"));
    EXPECT_EQ(product.value("send_to_server").toInt(), 0);
    EXPECT_EQ(product.value("insert_by_user").toString(), QStringLiteral("testuser"));
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM in_out")).toInt(), 0);
}

// Python's writers hold every text in its own cell, with no shared texts.
TEST_F(ImportProductsTest, ASheetOfInlineTextsIsReadAndStored)
{
    ActivityImportProductsFromExcel* page = open();
    const QString path = dir_.filePath(QStringLiteral("inline.xlsx"));
    ASSERT_TRUE(XlsxFixture::writeInline(path, {productRow(QStringLiteral("پیچ"), 10, QStringLiteral("۲۴"))}));
    D::pick(page, path);
    ASSERT_EQ(page->arrayAll().size(), 1);
    D::save(page);
    EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nعملیات با موفقیت به اتمام رسید."));
    const QVariantMap product =
        DB::queryRow(QStringLiteral("SELECT product_id, name, unit, sell_price FROM product")).value_or(QVariantMap{});
    EXPECT_EQ(product.value("name").toString(), QStringLiteral("پیچ"));
    EXPECT_EQ(product.value("unit").toString(), QStringLiteral("کارتن"));
    EXPECT_EQ(product.value("sell_price").toString(), QStringLiteral("150000.0"));
    // The main unit's stock as a number cell, the sub-unit's as a text in Persian digits.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) || ' ' || total(input) FROM in_out WHERE product_id = ?"),
                        {product.value("product_id")})
                  .toString(),
              QStringLiteral("2 34.0"));
}

TEST_F(ImportProductsTest, TheCalendarChoiceAppliesToEveryRowAndThePreviewNamesEachColumn)
{
    ActivityImportProductsFromExcel* page = open();
    auto* calendar = page->findChild<SegmentSwitch*>();
    ASSERT_NE(calendar, nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("import_products_choice"));
    QTest::mouseClick(calendar->segment(1), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(page->expiryDateType(), 1);

    const QString path = dir_.filePath(QStringLiteral("products.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Sheet1"), {productRow("الف", 5, 0), productRow("ب", 2, 0)}}}));
    D::pick(page, path);
    ASSERT_NE(page->findChild<MyList*>(), nullptr);
    const QString preview = page->previewModel()->stringList().first();
    EXPECT_TRUE(preview.startsWith(QStringLiteral("نام: <bold>الف<//bold>\nکد: <bold>P-1<//bold>")));
    EXPECT_TRUE(preview.contains(QStringLiteral("\nموجودی اولیه (واحد اصلی): <bold>5<//bold>\n")));
    EXPECT_TRUE(preview.endsWith(QStringLiteral("حداقل روز برای هشدار تاریخ انقضا: <bold>30<//bold>")));
    EXPECT_EQ(preview.count(QLatin1Char('\n')), 19);
    Screenshots::save(window().window(), QStringLiteral("import_products_preview"));

    D::save(page);
    D::takeMessage();
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM in_out WHERE expiry_date_type = 1")).toInt(), 2);
    // The choice stays for the page's life.
    EXPECT_EQ(page->expiryDateType(), 1);
    EXPECT_EQ(page->findChild<SegmentSwitch*>()->value(), 1);
}

// The rows at the end are measured only when they come into view: a long one there must
// not leave the end of the list under the go-to-top button.
TEST_F(ImportProductsTest, TheLastPreviewRowScrollsClearOfTheButtons)
{
    ActivityImportProductsFromExcel* page = open();
    QList<QVariantList> rows;
    for (int i = 0; i < 30; ++i)
        rows << productRow(QStringLiteral("کالا %1").arg(i), 1, 0);
    QVariantList last = productRow(QStringLiteral("آخر"), 1, 0);
    last[15] = QStringLiteral("توضیح بلند ").repeated(120);
    rows << last;
    const QString path = dir_.filePath(QStringLiteral("products.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Sheet1"), rows}}));
    D::pick(page, path);
    ASSERT_NE(page->findChild<MyList*>(), nullptr);
    const QStringList covered = coveredByButtonAtWidths(window().window(), page);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(u'\n').toStdString();
}
