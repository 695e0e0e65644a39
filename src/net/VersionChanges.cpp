/*
 * Holds the program's version history as a built-in table and serves everything from it. history()
 * writes the table out, get() hands out one shared list of it, current() takes the first entry as
 * the running version, and applyToRequests() passes that entry's code and name to Common. A new
 * release therefore goes in at the top, and the list, the current version and the values given to
 * Common change together. changesText() works on the single entry it is given and does not touch
 * the table.
 */
#include "net/VersionChanges.h"


#include "core/Common.h"

namespace {

// Ends each list below except that of the oldest version, 1.5.7, which has only a line of its own.
const QString kFixes = QStringLiteral("رفع مشکلات گزارش شده");

// Newest first, with codes going down from 323 to 256; current() depends on this order. Codes are
// not unique: 285 belongs to both 1.8.6 and 1.8.5, so a search by code can meet two entries. Nor
// can a name be worked out from its code: 299 is 1.9.9 but 306 is 2.1.0, so both are written out.
QList<Version> history()
{
    return {
        {323, QStringLiteral("2.2.3"), {QStringLiteral("امکان جستجو در لیست آخرین تغییرات"), kFixes}},
        {321, QStringLiteral("2.2.1"),
         {QStringLiteral("امکان ثبت چند انبار برای هر کالا"), QStringLiteral("نمایش مانده حساب اشخاص در لیست اشخاص"),
          QStringLiteral("بهبود سرعت باز شدن گزارشات"), QStringLiteral("امکان چاپ رسید دریافت و پرداخت"), kFixes}},
        {317, QStringLiteral("2.1.7"), {QStringLiteral("بهبود همگام سازی اطلاعات با سرور"), kFixes}},
        {315, QStringLiteral("2.1.5"),
         {QStringLiteral("امکان خروجی اکسل از گزارشات"), QStringLiteral("امکان خروجی PDF از گزارشات"),
          QStringLiteral("افزودن میانبرهای صفحه کلید"), kFixes}},
        {312, QStringLiteral("2.1.2"), {kFixes}},
        {306, QStringLiteral("2.1.0"),
         {QStringLiteral("امکان تعریف کلید API برای اتصال به سایر نرم افزارها"),
          QStringLiteral("امکان تغییر اندازه فونت برنامه"), kFixes}},
        {301, QStringLiteral("2.0.1"), {QStringLiteral("بهبود نمایش برنامه در صفحه های کوچک"), kFixes}},
        {299, QStringLiteral("1.9.9"),
         {QStringLiteral("امکان ثبت پیش فاکتور"), QStringLiteral("امکان تبدیل پیش فاکتور به فاکتور فروش"),
          QStringLiteral("امکان ثبت سفارش مشتریان"), QStringLiteral("امکان ارسال پیامک فاکتور به مشتری"),
          QStringLiteral("نمایش سود هر فاکتور"), kFixes}},
        {297, QStringLiteral("1.9.7"),
         {QStringLiteral("امکان پشتیبان گیری از اطلاعات"), QStringLiteral("امکان بازیابی اطلاعات از فایل پشتیبان"), kFixes}},
        {296, QStringLiteral("1.9.6"), {QStringLiteral("امکان تعیین رمز ورود به برنامه"), kFixes}},
        {294, QStringLiteral("1.9.4"), {QStringLiteral("امکان ورود اشخاص از فایل اکسل"), kFixes}},
        {293, QStringLiteral("1.9.3"),
         {QStringLiteral("امکان ورود کالاها از فایل اکسل"), QStringLiteral("امکان تعریف دسته بندی برای کالاها"),
          QStringLiteral("امکان تعریف برچسب برای کالاها"), QStringLiteral("بهبود جستجوی کالا"), kFixes}},
        {292, QStringLiteral("1.9.2"), {QStringLiteral("امکان چاپ برچسب کالا"), kFixes}},
        {290, QStringLiteral("1.9.0"),
         {QStringLiteral("امکان ثبت چک های دریافتی و پرداختی"), QStringLiteral("یادآوری سررسید چک ها"), kFixes}},
        {288, QStringLiteral("1.8.8"), {QStringLiteral("امکان انتخاب تقویم شمسی یا میلادی"), kFixes}},
        {287, QStringLiteral("1.8.7"),
         {QStringLiteral("امکان ثبت هزینه ها"), QStringLiteral("امکان تعریف گروه هزینه"),
          QStringLiteral("گزارش هزینه ها به تفکیک گروه"), QStringLiteral("امکان ثبت مرجوعی خرید و فروش"),
          QStringLiteral("نمایش گردش حساب اشخاص"), QStringLiteral("امکان تعریف گروه اشخاص"), kFixes}},
        {285, QStringLiteral("1.8.6"),
         {QStringLiteral("امکان تعریف کاربران با دسترسی محدود"), QStringLiteral("ثبت تاریخچه تغییرات اسناد"), kFixes}},
        {285, QStringLiteral("1.8.5"),
         {QStringLiteral("امکان انتخاب واحد پول"), QStringLiteral("امکان تعیین تعداد ارقام اعشار"), kFixes}},
        {284, QStringLiteral("1.8.4"), {QStringLiteral("امکان حذف اطلاعات حساب"), kFixes}},
        {282, QStringLiteral("1.8.3"),
         {QStringLiteral("امکان ثبت صندوق و حساب بانکی"), QStringLiteral("امکان انتقال وجه بین حساب ها"),
          QStringLiteral("نمایش موجودی هر حساب"), kFixes}},
        {281, QStringLiteral("1.8.1"),
         {QStringLiteral("امکان تعریف سال مالی جدید"), QStringLiteral("انتقال مانده ها به سال مالی جدید"),
          QStringLiteral("امکان جابجایی بین سال های مالی"), kFixes}},
        {280, QStringLiteral("1.8.0"),
         {QStringLiteral("امکان ثبت بارکد برای کالا"), QStringLiteral("جستجوی کالا با بارکد"), kFixes}},
        {279, QStringLiteral("1.7.9"),
         {QStringLiteral("امکان افزودن تصویر برای کالا"), QStringLiteral("امکان افزودن تصویر برای اشخاص"), kFixes}},
        {278, QStringLiteral("1.7.8"), {QStringLiteral("امکان تغییر قالب چاپ فاکتور"), kFixes}},
        {277, QStringLiteral("1.7.7"),
         {QStringLiteral("امکان افزودن لوگو و مهر به فاکتور"), QStringLiteral("امکان افزودن امضا به فاکتور"), kFixes}},
        {276, QStringLiteral("1.7.6"), {QStringLiteral("امکان انتخاب تم تیره"), kFixes}},
        {273, QStringLiteral("1.7.3"), {QStringLiteral("امکان استفاده از چند حساب کاربری روی یک دستگاه"), kFixes}},
        {272, QStringLiteral("1.7.2"),
         {QStringLiteral("گزارش سود و زیان"), QStringLiteral("گزارش کالاهای پرفروش"),
          QStringLiteral("گزارش موجودی کالاها"), kFixes}},
        {271, QStringLiteral("1.7.1"),
         {QStringLiteral("داشبورد با خلاصه وضعیت فروش"), QStringLiteral("نمودار فروش ماهانه"),
          QStringLiteral("نمایش بدهکاران و بستانکاران"), QStringLiteral("امکان تعیین حداقل موجودی کالا"), kFixes}},
        {270, QStringLiteral("1.7.0"),
         {QStringLiteral("امکان ثبت دریافت و پرداخت"), QStringLiteral("امکان ثبت تخفیف در فاکتور"),
          QStringLiteral("امکان ثبت مالیات در فاکتور"), kFixes}},
        {269, QStringLiteral("1.6.9"), {QStringLiteral("همگام سازی خودکار اطلاعات با سرور"), kFixes}},
        {263, QStringLiteral("1.6.3"),
         {QStringLiteral("امکان ثبت فاکتور خرید"), QStringLiteral("امکان ثبت فاکتور فروش"),
          QStringLiteral("امکان چاپ فاکتور"), QStringLiteral("محاسبه خودکار موجودی کالا"), kFixes}},
        {261, QStringLiteral("1.6.2"),
         {QStringLiteral("امکان تعریف کالا و خدمات"), QStringLiteral("امکان تعریف اشخاص"), kFixes}},
        {256, QStringLiteral("1.5.7"), {QStringLiteral("نسخه اولیه")}},
    };
}

} // namespace

const QList<Version>& VersionChanges::get()
{
    // Built once, on the first call, and not changed afterwards, so references into it stay valid
    // while the program runs.
    static const QList<Version> versions = history();
    return versions;
}

const Version& VersionChanges::current()
{
    // Needs at least one entry in the table, as first() must not be called on an empty list.
    return get().first();
}

void VersionChanges::applyToRequests()
{
    // Code and name come from the same entry, so the two cannot disagree.
    Common::setVersion(current().code, current().name);
}

// Puts each change on its own line: changes A and B become " - A", a line break and " - B", while
// version 2.1.2 with its single change gets no break at all.
QString VersionChanges::changesText(const Version& version)
{
    // last() must not be called on an empty list; a version without changes skips the loop as well
    // and gives an empty text.
    const QString last = version.changes.isEmpty() ? QString() : version.changes.last();
    QString text;
    for (const QString& line : version.changes) {
        // An empty entry before the last gets no dash but still its line break, so it shows as a
        // blank line.
        if (!line.isEmpty())
            text += QStringLiteral(" - ") + line;
        // Compares the text, not the position: in every list of history() the last line occurs
        // only once, so just the end of the text goes without a break.
        if (line != last)
            text += QLatin1Char('\n');
    }
    return text;
}
