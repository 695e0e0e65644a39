/*
 * Holds the fixed table of staff rights and turns the server's rights text into a level for each
 * key. all() owns the table, and of() cuts it into the sections that title() names.
 * loadPermissions() does not read this table but goes by Access::rights(), so the two lists are
 * tied together by their keys alone: a right must stand in both, spelled alike, to be shown with
 * the level the server gave it.
 */
#include "pages/staff/StaffRights.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <algorithm>
#include <limits>

#include "core/Test.h"
#include "data/Access.h"

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference.
const QList<StaffRights::Right>& StaffRights::all()
{
    // The last value is threeWay, which decides what a level means: 1 on edit_sell is "own rows",
    // while 1 on add_sell is simply "allowed". View and Edit rights are three-way except
    // view_report_part; the others are yes or no. The keys are matched as plain text, so spellings
    // such as "recive" must stay as they are: under another key the level would be looked up in
    // vain and read as 0.
    static const QList<Right> rights = {
        {QStringLiteral("admin"), QStringLiteral("دسترسی مدیر"), Section::Special, false},
        {QStringLiteral("online_shop"), QStringLiteral("آنلاین شاپ"), Section::AddOns, false},
        {QStringLiteral("sms"), QStringLiteral("سامانه پیامکی"), Section::AddOns, false},
        {QStringLiteral("api"), QStringLiteral("رابط برنامه نویسی"), Section::AddOns, false},
        {QStringLiteral("catalog"), QStringLiteral("کاتالوگ"), Section::AddOns, false},
        {QStringLiteral("add_person"), QStringLiteral("ثبت شخص"), Section::Add, false},
        {QStringLiteral("add_sell"), QStringLiteral("ثبت فروش"), Section::Add, false},
        {QStringLiteral("add_buy"), QStringLiteral("ثبت خرید"), Section::Add, false},
        {QStringLiteral("add_recive"), QStringLiteral("ثبت دریافت"), Section::Add, false},
        {QStringLiteral("add_pay"), QStringLiteral("ثبت پرداخت"), Section::Add, false},
        {QStringLiteral("add_cheque"), QStringLiteral("ثبت چک"), Section::Add, false},
        {QStringLiteral("add_product"), QStringLiteral("ثبت کالا"), Section::Add, false},
        {QStringLiteral("add_input"), QStringLiteral("ثبت ورودی کالا"), Section::Add, false},
        {QStringLiteral("add_output"), QStringLiteral("ثبت خروجی کالا"), Section::Add, false},
        {QStringLiteral("add_store"), QStringLiteral("ثبت انبار"), Section::Add, false},
        {QStringLiteral("add_service"), QStringLiteral("ثبت خدمات"), Section::Add, false},
        {QStringLiteral("add_fund"), QStringLiteral("ثبت صندوق"), Section::Add, false},
        {QStringLiteral("add_acc"), QStringLiteral("ثبت حساب بانکی"), Section::Add, false},
        {QStringLiteral("add_deposit"), QStringLiteral("ثبت واریزی"), Section::Add, false},
        {QStringLiteral("add_withdrawal"), QStringLiteral("ثبت برداشت"), Section::Add, false},
        {QStringLiteral("add_cost"), QStringLiteral("ثبت هزینه"), Section::Add, false},
        {QStringLiteral("add_back_buy"), QStringLiteral("ثبت برگشت از خرید"), Section::Add, false},
        {QStringLiteral("add_back_sell"), QStringLiteral("ثبت برگشت از فروش"), Section::Add, false},
        {QStringLiteral("add_order"), QStringLiteral("ثبت سفارش"), Section::Add, false},
        {QStringLiteral("view_person"), QStringLiteral("نمایش شخص"), Section::View, true},
        {QStringLiteral("view_sell"), QStringLiteral("نمایش فروش"), Section::View, true},
        {QStringLiteral("view_buy"), QStringLiteral("نمایش خرید"), Section::View, true},
        {QStringLiteral("view_recive"), QStringLiteral("نمایش دریافت"), Section::View, true},
        {QStringLiteral("view_pay"), QStringLiteral("نمایش پرداخت"), Section::View, true},
        {QStringLiteral("view_cheque"), QStringLiteral("نمایش چک"), Section::View, true},
        {QStringLiteral("view_product"), QStringLiteral("نمایش کالا"), Section::View, true},
        {QStringLiteral("view_input"), QStringLiteral("نمایش ورودی کالا"), Section::View, true},
        {QStringLiteral("view_output"), QStringLiteral("نمایش خروجی کالا"), Section::View, true},
        {QStringLiteral("view_store"), QStringLiteral("نمایش انبار"), Section::View, true},
        {QStringLiteral("view_service"), QStringLiteral("نمایش خدمات"), Section::View, true},
        {QStringLiteral("view_fund"), QStringLiteral("نمایش صندوق"), Section::View, true},
        {QStringLiteral("view_acc"), QStringLiteral("نمایش حساب بانکی"), Section::View, true},
        {QStringLiteral("view_deposit"), QStringLiteral("نمایش واریزی"), Section::View, true},
        {QStringLiteral("view_withdrawal"), QStringLiteral("نمایش برداشت"), Section::View, true},
        {QStringLiteral("view_cost"), QStringLiteral("نمایش هزینه"), Section::View, true},
        {QStringLiteral("view_back_buy"), QStringLiteral("نمایش برگشت از خرید"), Section::View, true},
        {QStringLiteral("view_back_sell"), QStringLiteral("نمایش برگشت از فروش"), Section::View, true},
        {QStringLiteral("view_order"), QStringLiteral("نمایش سفارش"), Section::View, true},
        {QStringLiteral("view_buy_price"), QStringLiteral("نمایش قیمت خرید"), Section::View, true},
        {QStringLiteral("view_inventory"), QStringLiteral("نمایش موجودی"), Section::View, true},
        {QStringLiteral("view_report_part"), QStringLiteral("نمایش بخش گزارش گیری"), Section::View, false},
        {QStringLiteral("edit_person"), QStringLiteral("ویرایش شخص"), Section::Edit, true},
        {QStringLiteral("edit_sell"), QStringLiteral("ویرایش فروش"), Section::Edit, true},
        {QStringLiteral("edit_buy"), QStringLiteral("ویرایش خرید"), Section::Edit, true},
        {QStringLiteral("edit_recive"), QStringLiteral("ویرایش دریافت"), Section::Edit, true},
        {QStringLiteral("edit_pay"), QStringLiteral("ویرایش پرداخت"), Section::Edit, true},
        {QStringLiteral("edit_cheque"), QStringLiteral("ویرایش چک"), Section::Edit, true},
        {QStringLiteral("edit_product"), QStringLiteral("ویرایش کالا"), Section::Edit, true},
        {QStringLiteral("edit_input"), QStringLiteral("ویرایش ورودی کالا"), Section::Edit, true},
        {QStringLiteral("edit_output"), QStringLiteral("ویرایش خروجی کالا"), Section::Edit, true},
        {QStringLiteral("edit_store"), QStringLiteral("ویرایش انبار"), Section::Edit, true},
        {QStringLiteral("edit_service"), QStringLiteral("ویرایش خدمات"), Section::Edit, true},
        {QStringLiteral("edit_fund"), QStringLiteral("ویرایش صندوق"), Section::Edit, true},
        {QStringLiteral("edit_acc"), QStringLiteral("ویرایش حساب بانکی"), Section::Edit, true},
        {QStringLiteral("edit_deposit"), QStringLiteral("ویرایش واریزی"), Section::Edit, true},
        {QStringLiteral("edit_withdrawal"), QStringLiteral("ویرایش برداشت"), Section::Edit, true},
        {QStringLiteral("edit_cost"), QStringLiteral("ویرایش هزینه"), Section::Edit, true},
        {QStringLiteral("edit_back_buy"), QStringLiteral("ویرایش برگشت از خرید"), Section::Edit, true},
        {QStringLiteral("edit_back_sell"), QStringLiteral("ویرایش برگشت از فروش"), Section::Edit, true},
        {QStringLiteral("edit_order"), QStringLiteral("ویرایش سفارش"), Section::Edit, true},
    };
    return rights;
}

// Scans the whole table and copies the matches, so the rows of a section need not stand together;
// their order in the result is that of the table. For AddOns this gives online_shop, sms, api and
// catalog, for Special just admin.
QList<StaffRights::Right> StaffRights::of(Section section)
{
    QList<Right> rights;
    for (const Right& right : all())
        if (right.section == section)
            rights.append(right);
    return rights;
}

QString StaffRights::title(Section section)
{
    // Without a default branch a compiler can warn when a new section is added to the enum but
    // gets no heading here.
    switch (section) {
    case Section::Special:
        return QStringLiteral("مجوز ویژه");
    case Section::AddOns:
        return QStringLiteral("افزونهها");
    case Section::Add:
        return QStringLiteral("مجوز ثبت اطلاعات");
    case Section::View:
        return QStringLiteral("مجوز نمایش اطلاعات");
    case Section::Edit:
        return QStringLiteral("مجوز ویرایش اطلاعات");
    }
    // Reached only by a value outside the enum, which gets an empty heading.
    return {};
}

QHash<QString, int> StaffRights::loadPermissions(const QString& json)
{
    // Text that is empty or not a JSON object gives an empty object here, with no error reported.
    // Each right then ends at 0, so an unreadable answer grants nothing.
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    QHash<QString, int> levels;
    // Walks the known keys and not those of the object, so the result has an entry for each right
    // whatever the server sent.
    for (const QString& key : Access::rights()) {
        // The way over QVariant accepts both 2 and "2", which a direct toString() or toInt() on
        // the JSON value would not.
        const qint64 level = Test::tInt(object.value(key).toVariant().toString());
        // Clamped before the cast, because a plain narrowing could change the sign: 3000000000
        // becomes 2147483647 here, where a bare 32-bit cast would typically give -1294967296. The
        // clamp keeps the number within int and does not limit it to 0..2, so a level of 7 or -1
        // passes through and callers must be ready for it.
        levels.insert(key, int(std::clamp<qint64>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
    return levels;
}
