/*
 * Sets up the shared import page for persons: title, right, sample file, column count and help
 * text go to the base, which holds the rows in arrayAll_. This class adds the preview text of a
 * row and the save, which runs through DBWorker.
 */
#include "pages/excel/ActivityImportPersonsFromExcel.h"

#include "data/DBWorker.h"
#include "data/Formater.h"

namespace {

QString help()
{
    return QStringLiteral(
        "اطلاعات اشخاص را در صفحه ای با نام Sheet1 از یک فایل اکسل (xlsx) وارد کنید؛ هر سطر یک شخص است و ستون ها به این ترتیب خوانده میشوند:\n"
        "A: نام\n"
        "B: مانده حساب (بدهی قبلی شخص)\n"
        "C: تلفن\n"
        "D: آدرس\n"
        "E: کد پستی\n"
        "F: توضیحات\n"
        "G: تاریخ تولد\n"
        "H: کد ملی\n"
        "I: کد اقتصادی\n"
        "مانده حساب بیشتر از صفر به عنوان بدهی قبلی شخص ثبت میشود. سطر عنوان ستون ها را پیش از ذخیره از لیست حذف کنید. "
        "فایل نمونه را از گزینه بیشتر دریافت کنید.");
}

} // namespace

ActivityImportPersonsFromExcel::ActivityImportPersonsFromExcel(QWidget* parent)
    : ExcelImportRows({.title = QStringLiteral("ورود لیست اشخاص"),
                       .right = QStringLiteral("add_person"),
                       .samplePath = QStringLiteral("/app/velmora/assets/person.xlsx"),
                       .columns = 9,
                       .redSampleEdge = true,
                       .help = help()},
                      parent)
{
    // Virtual calls made in a base constructor would not reach this class, so the first refresh
    // waits until here.
    refresh();
}

// An empty text cell still leaves its caption; the page strips the blank after it when it draws
// the tile.
QString ActivityImportPersonsFromExcel::getString(const PersonImportRow& row)
{
    const QStringList lines = {
        QStringLiteral("نام: ") + row.name,
        QStringLiteral("مانده حساب: ") + Formater::formaterBold(row.last_debt),
        QStringLiteral("تلفن: ") + row.phone,
        QStringLiteral("آدرس: ") + row.address,
        QStringLiteral("کد پستی: ") + row.postal_code,
        QStringLiteral("تولد: ") + row.birthday,
        QStringLiteral("کد ملی: ") + row.melli_code,
        QStringLiteral("کد اقتصادی: ") + row.code_eghtesadi,
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QFuture<bool> ActivityImportPersonsFromExcel::saveRows() const
{
    // The job gets its own copy of the rows and touches nothing of the page.
    return DBWorker::run([rows = arrayAll_] { return PersonImportRow::saveAll(rows); }, false);
}
