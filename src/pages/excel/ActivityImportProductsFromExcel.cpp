/*
 * Sets up the shared import page for products and adds one choice to it, the calendar of the
 * expiry dates. That choice lives in expiry_date_type_: the switch from choiceExtras() writes it,
 * and saveRows() passes it on with the rows. The preview shows the expiry text as the row holds
 * it, whatever the switch says.
 */
#include "pages/excel/ActivityImportProductsFromExcel.h"

#include "core/Test.h"
#include "data/DBWorker.h"
#include "data/Formater.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/SegmentSwitch.h"

namespace {

// The letters A to T match the 20 columns asked for in the constructor; a column added or moved
// needs its change in both places.
QString help()
{
    return QStringLiteral(
        "اطلاعات کالاها را در صفحه ای با نام Sheet1 از یک فایل اکسل (xlsx) وارد کنید؛ هر سطر یک کالا است و ستون ها به این ترتیب خوانده میشوند:\n"
        "A: نام کالا\n"
        "B: کد کالا\n"
        "C: بارکد\n"
        "D: واحد اصلی\n"
        "E: واحد فرعی\n"
        "F: ضریب واحد فرعی (تعداد واحد فرعی در یک واحد اصلی)\n"
        "G: قیمت خرید\n"
        "H: قیمت خرید واحد فرعی\n"
        "I: قیمت فروش\n"
        "J: قیمت فروش دوم\n"
        "K: قیمت فروش واحد فرعی\n"
        "L: قیمت فروش واحد فرعی دوم\n"
        "M: موجودی اولیه (واحد اصلی)\n"
        "N: موجودی اولیه (واحد فرعی)\n"
        "O: تاریخ انقضا\n"
        "P: اطلاعات بیشتر\n"
        "Q: شرح فاکتور\n"
        "R: مالیات\n"
        "S: حداقل موجودی\n"
        "T: حداقل روز برای هشدار تاریخ انقضا\n"
        "موجودی اولیه در انبار پیش فرض و با قیمت خرید همان واحد ثبت میشود. نوع تاریخ انقضا را پیش از انتخاب فایل تعیین کنید. "
        "سطر عنوان ستون ها را پیش از ذخیره از لیست حذف کنید.");
}

} // namespace

ActivityImportProductsFromExcel::ActivityImportProductsFromExcel(QWidget* parent)
    : ExcelImportRows({.title = QStringLiteral("ورود لیست کالاها"),
                       .right = QStringLiteral("add_product"),
                       .samplePath = QStringLiteral("/app/velmora/assets/product.xlsx"),
                       .columns = 20,
                       .help = help()},
                      parent)
{
    // By now expiry_date_type_ has its starting 0 and virtual calls reach this class's
    // choiceExtras(); neither holds while the base constructor runs.
    refresh();
}

// Lists the 20 values in the sheet's column order, empty ones included, so a line can be matched
// to its column letter: the fifteenth line is column O, the expiry date.
QString ActivityImportProductsFromExcel::getString(const ProductImportRow& row)
{
    const auto text = [](const QString& caption, const QString& value) { return caption + Test::bold(value); };
    const auto number = [](const QString& caption, double value) { return caption + Formater::formaterBold(value); };
    const QStringList lines = {
        text(QStringLiteral("نام: "), row.name),
        text(QStringLiteral("کد: "), row.product_code),
        text(QStringLiteral("بارکد: "), row.bar_code),
        text(QStringLiteral("واحد: "), row.unit),
        text(QStringLiteral("واحد فرعی: "), row.unit_sub),
        number(QStringLiteral("ضریب واحد فرعی: "), row.zarib),
        number(QStringLiteral("قیمت خرید: "), row.buy_price),
        number(QStringLiteral("قیمت خرید واحد فرعی: "), row.buy_price_sub),
        number(QStringLiteral("قیمت فروش: "), row.sell_price),
        number(QStringLiteral("قیمت فروش دوم: "), row.sell_price2),
        number(QStringLiteral("قیمت فروش واحد فرعی: "), row.sell_price_sub),
        number(QStringLiteral("قیمت فروش واحد فرعی دوم: "), row.sell_price_sub2),
        number(QStringLiteral("موجودی اولیه (واحد اصلی): "), row.opening_stock),
        number(QStringLiteral("موجودی اولیه (واحد فرعی): "), row.opening_stock_sub),
        text(QStringLiteral("تاریخ انقضا: "), row.expiry_date),
        text(QStringLiteral("اطلاعات بیشتر: "), row.info),
        text(QStringLiteral("شرح فاکتور: "), row.invoice_info),
        number(QStringLiteral("مالیات: "), row.tax),
        number(QStringLiteral("حداقل موجودی: "), row.min_inventory),
        number(QStringLiteral("حداقل روز برای هشدار تاریخ انقضا: "), row.min_expire),
    };
    return lines.join(QLatin1Char('\n'));
}

QFuture<bool> ActivityImportProductsFromExcel::saveRows() const
{
    // Rows and calendar are both copied at the moment of saving, so a later turn of the switch
    // can't change a save under way.
    return DBWorker::run([rows = arrayAll_, type = expiry_date_type_] { return ProductImportRow::saveAll(rows, type); },
                         false);
}

// emptyView() places this under the file button each time it builds the empty page. The switch
// starts from expiry_date_type_ and not from 0, so a choice made before one import is still shown
// for the next.
QWidget* ActivityImportProductsFromExcel::choiceExtras()
{
    // On a narrow window the switch goes under its caption.
    return MyWrap::row({new MyText(QStringLiteral("نوع تاریخ انقضا: "), {.bold = true}),
                        new SegmentSwitch({{QStringLiteral("شمسی"), 0}, {QStringLiteral("میلادی"), 1}}, expiry_date_type_,
                                          [this](int value) { expiry_date_type_ = value; })},
                       {.spacing = 8});
}
