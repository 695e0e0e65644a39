/*
 * Drives the page that imports products from a workbook and checks what reaches the product,
 * in_out and inventory tables. A sheet row has twenty cells, A to T, and its position alone gives
 * each cell its meaning. A save stores the row's product fields and turns its opening stock into
 * inputs, from which the inventory is worked out. For workbooks made by different writers, the
 * tests rebuild the sheet from the tables with storedSheet() and compare it with expectedSheet(),
 * both passing their cells through asTaken() so that number formats cannot differ. The remaining
 * tests cover refused files and the preview list.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringListModel>
#include <QTemporaryDir>

#include <functional>

#include "core/Common.h"
#include "data/DB.h"
#include "data/product/Store.h"
#include "kit/FileDropArea.h"
#include "kit/SegmentSwitch.h"
#include "kit/list/MyList.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/excel/ImportDriver.h"
#include "support/CoveredByButton.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"
#include "support/XlsxFixture.h"
#include "support/ZipFiles.h"

namespace D = ImportDriver;

namespace {

// A product row of the sheet: name, prices, stock in M and N, the expiry date in O.
QVariantList productRow(const QString& name, const QVariant& stock, const QVariant& stockSub)
{
    return {name, "P-1", "6260000000001", "کارتن", "عدد", 24, 120000, 5000, 150000, 145000, 7000, 6800,
            stock, stockSub, "1404/01/15", "توضیح", "شرح فاکتور", 9, 3, 30};
}

// The products sheet that workbooks/products.py gives to the writers it runs.
const QList<QVariantList> kSheet = {
    {"مداد مشکی", "P-100", "6260000000017", "عدد", QVariant(), 0, 12000, 0, 15000, 14500, 0, 0, 40, 0,
     QVariant(), QVariant(), QVariant(), 9, 5, 0},
    {"دفتر ۱۰۰ برگ", "P-200", "6260000000024", "بسته", "عدد", 10, 250000, 26000, 300000, 295000, 32000, 31000,
     3, 7, "1405/06/30", "جلد سخت", "دفتر", 0, 1, 30},
    {"چسب مایع", "P-300", "6260000000031", "عدد", QVariant(), 0, 8750.5, 0, 11000, QVariant(), 0, 0, 2.5, 0,
     QVariant(), QVariant(), QVariant(), 0, 0, 0},
};

QString workbook(const char* name)
{
    // The folder comes from a path fixed at build time, so the tests find the stored workbooks
    // whatever their working directory is.
    return QStringLiteral(FENDREL_SOURCE_DIR "/tests/pages/excel/workbooks/") + QLatin1String(name);
}

// The sheet with each number a text: in Latin digits, or in Persian ones with their marks.
QList<QVariantList> numbersAsTexts(bool persian)
{
    QList<QVariantList> rows = kSheet;
    for (QVariantList& row : rows) {
        for (QVariant& cell : row) {
            // Empty cells stay empty and texts stay as they are, so digits inside a code or a
            // barcode are not converted.
            if (cell.isNull() || cell.typeId() == QMetaType::QString)
                continue;
            const double number = cell.toDouble();
            // The decimal point is replaced as well as the digits, so 2.5 becomes ۲٫۵.
            // QString::number keeps six significant digits, which is enough for the values in
            // kSheet; a longer number added there would be rounded in the Latin form.
            cell = persian ? Common::enToFa(QLocale(QLocale::English).toString(number, 'g', QLocale::FloatingPointShortest))
                                 .replace(u'.', QChar(0x066B))
                           : QString::number(number);
        }
    }
    return rows;
}

// A value of column `column` as the import takes it: a text column's text (empty for an
// empty cell), a number column's number in its shortest form (0 for an empty cell).
QString asTaken(int column, const QVariant& value)
{
    // These are columns A to E and O to Q. A column missing from the list is compared as a number,
    // so a text in it would turn into 0 on both sides and hide a difference.
    static const QList<int> texts = {0, 1, 2, 3, 4, 14, 15, 16};
    // Both sides of the comparison go through this formatting, so a 9 from the sheet and a stored
    // 9.0 both become 9, and a missing value equals 0.
    return texts.contains(column) ? value.toString() : QString::number(value.toDouble());
}

// Columns A to T as they were stored: the product's fields, the opening stock in either
// unit and its expiry date.
QList<QStringList> storedSheet()
{
    // total() gives 0.0 where sum() would give NULL for a product without inputs. A product with
    // stock in both units has two inputs, and DISTINCT folds their equal expiry dates into one;
    // differing dates would come out as a list and fail the comparison.
    const QList<QVariantMap> rows = DB::query(QStringLiteral(
        "SELECT p.name, p.product_code, p.bar_code, p.unit, p.unit_sub, p.zarib, p.buy_price, p.buy_price_sub, "
        "p.sell_price, p.sell_price2, p.sell_price_sub, p.sell_price_sub2, "
        "(SELECT total(input) FROM in_out WHERE product_id = p.product_id AND coalesce(is_sub, 0) = 0) AS m, "
        "(SELECT total(input) FROM in_out WHERE product_id = p.product_id AND is_sub = 1) AS n, "
        "(SELECT group_concat(DISTINCT expiry_date) FROM in_out WHERE product_id = p.product_id) AS o, "
        "p.info, p.invoice_info, p.tax, p.min_inventory, p.min_expire FROM product p ORDER BY p.product_code"));
    // The list follows the sheet's columns, because its index is the column number handed to
    // asTaken().
    const QStringList columns = {"name", "product_code", "bar_code", "unit", "unit_sub", "zarib", "buy_price",
                                 "buy_price_sub", "sell_price", "sell_price2", "sell_price_sub", "sell_price_sub2", "m",
                                 "n", "o", "info", "invoice_info", "tax", "min_inventory", "min_expire"};
    QList<QStringList> stored;
    for (const QVariantMap& row : rows) {
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c)
            cells.append(asTaken(c, row.value(columns[c])));
        stored.append(cells);
    }
    return stored;
}

// What storedSheet() gives for kSheet.
QList<QStringList> expectedSheet()
{
    QList<QStringList> expected;
    for (const QVariantList& row : kSheet) {
        QStringList cells;
        // The cells are walked by position up to the row's own length, so each row of kSheet needs
        // all twenty cells to match a stored one.
        for (int c = 0; c < row.size(); ++c)
            cells.append(asTaken(c, row[c]));
        expected.append(cells);
    }
    return expected;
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
        // Fatal checks leave this helper but not its caller. A file that was refused stops here,
        // before a save that would only bring a second message.
        ASSERT_EQ(page->arrayAll().size(), rows.size());
        D::save(page);
        EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nعملیات با موفقیت به اتمام رسید."));
    }
    static qint64 productId(const QString& name)
    {
        // Products are looked up by name, so the names within one test have to differ. The caller
        // takes 0 to mean that the product is missing.
        return DB::value(QStringLiteral("SELECT product_id FROM product WHERE name = ?"), {name}).toLongLong();
    }
};

} // namespace

TEST_F(ImportProductsTest, OpeningStockInEitherUnitBecomesStockInputs)
{
    ActivityImportProductsFromExcel* page = open();
    // The four rows cover stock in the main unit, in the sub-unit, in both and in neither. The
    // last one has no cell in M and an empty text in N.
    importRows(page, {productRow("M", 10, 0), productRow("N", 0, 24), productRow("MN", 10, 24), productRow("هیچ", QVariant(), "")});

    struct Case {
        const char* name;
        QList<std::pair<double, bool>> inputs;  // quantity, sub-unit
        double stock;
        double subStock;
    };
    // Each unit with stock gives its own input, the main one first. The 24 sub-units are not
    // turned into one main unit, although the product has 24 of them to the main unit.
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
        // The sizes must agree before the loop, which reads c.inputs at the same index.
        ASSERT_EQ(rows.size(), c.inputs.size()) << c.name;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QVariantMap& row = rows.at(i);
            const auto [quantity, sub] = c.inputs.at(i);
            EXPECT_DOUBLE_EQ(row.value("input").toDouble(), quantity) << c.name;
            // An input carries the buying price of its own unit, G for the main one and H for the
            // sub-unit.
            EXPECT_DOUBLE_EQ(row.value("price").toDouble(), sub ? 5000 : 120000) << c.name;
            EXPECT_EQ(row.value("is_sub").toInt(), sub ? 1 : 0) << c.name;
            EXPECT_EQ(row.value("store_id").toLongLong(), Store::defStore()) << c.name;
            EXPECT_EQ(row.value("expiry_date").toString(), QStringLiteral("1404/01/15")) << c.name;
            // The calendar switch was not touched, so the page's starting choice of 0 is stored.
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
    // The line break, the tab and both kinds of quotes must come through unchanged, which would
    // fail if the name were trimmed, cleaned or pasted into the SQL.
    QVariantList odd = productRow(QStringLiteral("پیچ\nسر \"پهن\"\tو 'کوتاه'"), QVariant(), QVariant());
    odd[6] = "";                // an empty price
    odd[8] = "۱٬۵۰۰";           // Persian digits
    // A text cell that is not a number counts as 0 and the row is still imported. This differs
    // from a broken number cell, which has the whole file refused.
    odd[12] = "abc";            // unreadable stock
    importRows(page, {odd});
    const QVariantMap product = DB::queryRow(QStringLiteral(
        "SELECT name, buy_price, sell_price, zarib, tax, min_expire, unit, invoice_info, send_to_server, insert_by_user "
        "FROM product")).value_or(QVariantMap{});
    EXPECT_EQ(product.value("name").toString(), QStringLiteral("پیچ\nسر \"پهن\"\tو 'کوتاه'"));
    // The values are compared as text. A QVariant holding the double 24 would print as 24, so the
    // ending .0 shows that the column's value comes back as a text.
    EXPECT_EQ(product.value("buy_price").toString(), QStringLiteral("0.0"));
    EXPECT_EQ(product.value("sell_price").toString(), QStringLiteral("1500.0"));
    EXPECT_EQ(product.value("zarib").toString(), QStringLiteral("24.0"));
    EXPECT_EQ(product.value("tax").toString(), QStringLiteral("9.0"));
    EXPECT_EQ(product.value("min_expire").toString(), QStringLiteral("30.0"));
    EXPECT_EQ(product.value("unit").toString(), QStringLiteral("کارتن"));
    EXPECT_EQ(product.value("invoice_info").toString(), QStringLiteral("شرح فاکتور"));
    EXPECT_EQ(product.value("send_to_server").toInt(), 0);
    EXPECT_EQ(product.value("insert_by_user").toString(), QStringLiteral("testuser"));
    // M is unreadable and N is empty, so the product is stored without any stock input.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM in_out")).toInt(), 0);
}

// Python's writers hold every text in its own cell, with no shared texts.
TEST_F(ImportProductsTest, ASheetOfInlineTextsIsReadAndStored)
{
    ActivityImportProductsFromExcel* page = open();
    const QString path = dir_.filePath(QStringLiteral("inline.xlsx"));
    ASSERT_TRUE(XlsxFixture::writeCells(path, {productRow(QStringLiteral("پیچ"), 10, QStringLiteral("۲۴"))}));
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
    // The calendar is chosen before the file, while the page still shows the switch. One choice
    // then applies to the whole workbook.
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
    // Twenty columns with one line each have nineteen breaks between them. None of these cells has
    // a line break of its own, which would raise the count.
    EXPECT_EQ(preview.count(QLatin1Char('\n')), 19);
    Screenshots::save(window().window(), QStringLiteral("import_products_preview"));

    D::save(page);
    D::takeMessage();
    // Each of the two rows has stock in its main unit and 0 in the sub-unit, so there are two
    // inputs in all, both with the chosen type.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM in_out WHERE expiry_date_type = 1")).toInt(), 2);
    // The choice stays for the page's life.
    EXPECT_EQ(page->expiryDateType(), 1);
    // The switch is looked up again rather than through the earlier pointer, because the page has
    // gone to the preview and back in the meantime.
    EXPECT_EQ(page->findChild<SegmentSwitch*>()->value(), 1);
}

// The same rows, whichever common writer made the file and however it holds its texts,
// numbers and part names, are stored with the same prices and stocks.
TEST_F(ImportProductsTest, EveryCommonWritersSheetGivesTheSameProducts)
{
    using Texts = XlsxFixture::Texts;
    // QFile::copy does not overwrite, so each case needs a path of its own. The writer's name
    // supplies it.
    const auto copy = [](const char* name) {
        return [name](const QString& path) { return QFile::copy(workbook(name), path); };
    };
    const auto built = [](const QList<QVariantList>& rows, Texts texts, XlsxFixture::Package package = {}) {
        // Everything is captured by value, as the returned function runs after this call and its
        // arguments are gone.
        return [rows, texts, package](const QString& path) { return XlsxFixture::writeCells(path, rows, texts, package); };
    };
    // A case is a label and a function that puts its workbook at the given path. Each of them has
    // to produce the rows of kSheet, so a new writer can be added without new expectations.
    struct Case {
        const char* writer;
        std::function<bool(const QString&)> write;
    };
    const Case cases[] = {
        // Inline texts, numbers of type "n", the sheet named from the package's root.
        {"openpyxl", copy("openpyxl.xlsx")},
        {"LibreOffice", copy("libreoffice.xlsx")},
        {"libxlsxwriter", [](const QString& path) { return XlsxFixture::write(path, {{QStringLiteral("Sheet1"), kSheet}}); }},
        {"libxlsxwriter, constant memory",
         [](const QString& path) { return XlsxFixture::write(path, {{QStringLiteral("Sheet1"), kSheet}}, true); }},
        {"shared texts, every part named from the root, prefixed elements",
         built(kSheet, Texts::Shared, {.absoluteTargets = true, .prefix = "x:"})},
        {"inline texts, every part named from the root", built(kSheet, Texts::Inline, {.absoluteTargets = true})},
        {"texts of type str", built(kSheet, Texts::Plain)},
        {"numbers as texts", built(numbersAsTexts(false), Texts::Shared)},
        {"numbers as texts in Persian digits",
         [](const QString& path) { return XlsxFixture::write(path, {{QStringLiteral("Sheet1"), numbersAsTexts(true)}}); }},
    };
    ActivityImportProductsFromExcel* page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        const QString path = dir_.filePath(QString::fromUtf8(c.writer) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(c.write(path));
        D::pick(page, path);
        // If the file was refused, the page's message is printed with the failure. The part after
        // << is evaluated only when the check fails, so a good file takes no message here.
        ASSERT_EQ(page->arrayAll().size(), kSheet.size()) << D::takeMessage().toStdString();
        D::save(page);
        EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nعملیات با موفقیت به اتمام رسید."));
        // The whole sheet is compared at once, so a cell shifted by one column or a stock put in
        // the wrong unit shows up whichever writer caused it.
        EXPECT_EQ(storedSheet(), expectedSheet());
        // storedSheet() reads all products, so a case that left its rows behind would give the
        // next one six rows instead of three.
        for (const char* table : {"product", "in_out", "inventory"})
            ASSERT_TRUE(DB::exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
    }
}

// A sheet that cannot be read whole is refused with its message: not one of its rows,
// the readable ones before the fault included, is stored, and another file may be chosen.
TEST_F(ImportProductsTest, ASheetThatCannotBeReadWholeStoresNothing)
{
    const QString good = workbook("openpyxl.xlsx");
    // The first row is complete and readable with a price of 12000, and the fault sits in the
    // second. A reader that stored rows as it went would leave the first one in the database.
    const auto withFaultyRow = [this](const char* name, const QByteArray& cell) {
        const QString path = dir_.filePath(QLatin1String(name));
        EXPECT_TRUE(XlsxFixture::writeXml(
            path, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>مداد</t></is></c><c r="G1"><v>12000</v></c></row><row r="2">)"
                      + cell + "</row>"));
        return path;
    };
    QList<ZipFiles::Written> withoutSheet;
    // Copies the good workbook part by part without its sheet, so the archive itself still opens
    // and just the sheet's data is missing.
    for (const ZipFiles::Read& part : ZipFiles::read(good)) {
        if (part.name != u"xl/worksheets/sheet1.xml")
            withoutSheet.append({.name = part.name.toUtf8(), .data = part.data, .deflate = true});
    }
    const QString noSheetPart = dir_.filePath(QStringLiteral("no-sheet-part.xlsx"));
    ASSERT_TRUE(ZipFiles::write(noSheetPart, withoutSheet));
    // The three faulty cells are a number with the letter O among its digits, a formula with no
    // stored result, and a reference to shared text 7 where the good row keeps its text inline.
    // Reading any of them as empty or 0 would import wrong data without a word.
    const QString cases[] = {
        noSheetPart,
        withFaultyRow("typo.xlsx", R"(<c r="G2"><v>12O00</v></c>)"),
        withFaultyRow("formula.xlsx", R"(<c r="G2"><f>G1*2</f></c>)"),
        withFaultyRow("shared.xlsx", R"(<c r="A2" t="s"><v>7</v></c>)"),
    };
    ActivityImportProductsFromExcel* page = open();
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        // The page is reused for all four files, so each refusal must bring it back to a state in
        // which the next file can be chosen.
        D::pick(page, path);
        EXPECT_EQ(D::takeMessage(), QStringLiteral("خطا\nفایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست."));
        EXPECT_TRUE(page->filePath().isEmpty());
        EXPECT_TRUE(page->arrayAll().isEmpty());
        EXPECT_NE(page->findChild<FileDropArea*>(), nullptr);
    }
    D::save(page);
    // The refused files leave nothing to save, so the page answers as if no file had ever been
    // picked.
    EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nابتدا فایل را انتخاب کنید."));
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM product")).toInt(), 0);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM in_out")).toInt(), 0);
    D::pick(page, good);
    // The same page then reads the good workbook in full, which shows that the refusals left it
    // usable.
    EXPECT_EQ(page->arrayAll().size(), kSheet.size());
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
    // Index 15 is column P, the product's description. Repeated 120 times, it makes this row far
    // taller than the thirty short ones before it, so a height guessed from those would be much
    // too small.
    last[15] = QStringLiteral("توضیح بلند ").repeated(120);
    rows << last;
    const QString path = dir_.filePath(QStringLiteral("products.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Sheet1"), rows}}));
    D::pick(page, path);
    ASSERT_NE(page->findChild<MyList*>(), nullptr);
    // The check is repeated at several window widths, because the long text wraps into a different
    // number of lines at each. The result lists what was covered, so an empty list is a pass and a
    // failure prints the entries.
    const QStringList covered = coveredByButtonAtWidths(window().window(), page);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(u'\n').toStdString();
}
