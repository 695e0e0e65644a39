/*
 * Tests saving a SKU attribute together with its list of values. AttributeSave::save inserts when
 * the attribute has no ID and edits when it has one, and treats each value line the same way. The
 * tests read the rows back through SKU_Attribute and SKU_Value, and then check that a missing
 * right or a failing statement leaves both tables as they were.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/AttributeSave.h"
#include "support/AccountFixture.h"

namespace {

qint64 count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toLongLong();
}

// Joins name and colour, as in "L:ff0000", so one list comparison covers both fields, the number
// of values and their order.
QStringList values(qint64 attribute)
{
    QStringList names;
    for (const SKU_Value_i& value : SKU_Value::ofAttribute(attribute))
        names << value.NAME + u':' + value.COLOR_CODE;
    return names;
}

using AttributeSaveTest = AccountFixture;

TEST_F(AttributeSaveTest, AnAttributeLandsWithItsValuesAndKeepsItsKind)
{
    const SaveResult saved = AttributeSave::save(
        {.NAME = QStringLiteral("طرح"), .TYPE = 1},
        {{.NAME = QStringLiteral("راه‌راه"), .COLOR_CODE = QStringLiteral("ff0000")}, {.NAME = QString()}});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    EXPECT_EQ(SKU_Attribute::getInstance(saved.id).NAME, "طرح");
    EXPECT_EQ(SKU_Attribute::getType(saved.id), 1);
    EXPECT_EQ(values(saved.id), (QStringList{"راه‌راه:ff0000"})) << "an empty new line adds nothing";

    // The second save needs the id of the stored value; without it the line would be added as a
    // new value instead of changing this one.
    const qint64 first = SKU_Value::ofAttribute(saved.id).first().ID;
    ASSERT_TRUE(AttributeSave::save({.ID = saved.id, .NAME = QStringLiteral("نقش"), .TYPE = 0},
                                    {{.ID = first, .NAME = QStringLiteral("ساده"), .COLOR_CODE = QStringLiteral("00ff00")},
                                     {.NAME = QStringLiteral("گلدار"), .COLOR_CODE = QStringLiteral("0000ff")}})
                    .ok());
    EXPECT_EQ(SKU_Attribute::getInstance(saved.id).NAME, "نقش");
    // The edit passed TYPE 0, yet 1 stays: the type is fixed when the attribute is created, while
    // the name can change.
    EXPECT_EQ(SKU_Attribute::getType(saved.id), 1);
    EXPECT_EQ(values(saved.id), (QStringList{"ساده:00ff00", "گلدار:0000ff"}));
}

TEST_F(AttributeSaveTest, RefusalsAndFailuresWriteNothing)
{
    const qint64 attribute = AttributeSave::save({.NAME = QStringLiteral("سایز")}, {{.NAME = QStringLiteral("L")}}).id;
    // Counts rows of both tables whatever their remove flag, so even a row that was inserted and
    // then flagged would show up.
    const qint64 rows = count("SELECT count(*) FROM sku_attribute") + count("SELECT count(*) FROM sku_value");
    // Each save with only the other right.
    const struct {
        // The rights are crossed: the new attribute comes with only edit_product and the existing
        // one with only add_product. Both must be refused, which shows that neither right stands
        // in for the other.
        const char* granted;
        SKU_Attribute_i attribute;
    } refusals[] = {{"edit_product", {.NAME = QStringLiteral("جنس")}}, {"add_product", {.ID = attribute, .NAME = QStringLiteral("جنس")}}};
    for (const auto& c : refusals) {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        Access::setValue(QString::fromUtf8(c.granted), 2);
        const SaveResult refused = AttributeSave::save(c.attribute, {{.NAME = QStringLiteral("XL")}});
        Login::setLogAsMarketer(false);
        EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.") << c.granted;
    }
    // Only inserts of values fail. The attribute's own rename or insert would succeed by itself,
    // so the unchanged count and name prove that it is undone along with them.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON sku_value BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(AttributeSave::save({.ID = attribute, .NAME = QStringLiteral("اندازه")}, {{.NAME = QStringLiteral("XL")}}).title, "خطا");
    EXPECT_EQ(AttributeSave::save({.NAME = QStringLiteral("جنس")}, {{.NAME = QStringLiteral("نخ")}}).title, "خطا");
    EXPECT_EQ(count("SELECT count(*) FROM sku_attribute") + count("SELECT count(*) FROM sku_value"), rows);
    EXPECT_EQ(SKU_Attribute::getName(attribute), "سایز");
}

} // namespace
