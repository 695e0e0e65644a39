/*
 * Exercises the page that adds or edits a product attribute and its values, for plain and colour
 * attributes, by typing and clicking as a user would and then reading the tables. New attributes
 * are opened with id 0, and newest() finds what a save has written. Besides the normal path the
 * tests cover a removed value, an insert that the database refuses, an empty name and missing
 * staff rights. The expected counts build on the one attribute that the test database already
 * holds.
 */
#include <QToolButton>

#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/MyBtn.h"
#include "kit/MyEditText.h"
#include "pages/product/ActivityAddOrEditAttribute.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;

namespace {

// The text by which the tests find the name field, so it must match the page's wording exactly.
const QString kName = QStringLiteral("نام ویژگی (برای مثال رنگ یا سایز ...)");

class AddOrEditAttributeTest : public ProductPageTest {
protected:
    ActivityAddOrEditAttribute* open(qint64 id, bool colour)
    {
        return D::push<ActivityAddOrEditAttribute>(MyNavi::knownPages().addOrEditAttribute(id, colour));
    }
    // Selects the remove flag instead of filtering on it, so removed values count too. Ordering by
    // id gives the order of insertion, which lets the test match stored values to typed lines by
    // index.
    static QList<QVariantMap> values(qint64 attribute)
    {
        return DB::query(QStringLiteral("SELECT name, color_code, remove FROM sku_value WHERE sku_attribute_id = ? ORDER BY id"),
                         {attribute});
    }
    // Gives 0 when the table is empty, as the missing value converts to that.
    static qint64 newest()
    {
        return DB::value(QStringLiteral("SELECT sku_attribute_id FROM sku_attribute ORDER BY id DESC LIMIT 1")).toLongLong();
    }
};

TEST_F(AddOrEditAttributeTest, EitherKindWithItsNamedLinesOnly)
{
    struct Case {
        bool colour;
        QStringList lines;   // typed into the lines, the last one left empty
        bool pickFirst;      // the colour dialog answered on the first line
    };
    const Case cases[] = {
        {false, {}, false},
        {true, {QStringLiteral("قرمز"), QStringLiteral("سبز")}, true},
        {false, {QStringLiteral("کوچک")}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto* page = open(0, c.colour);
        EXPECT_EQ(D::title(page), QStringLiteral("افزودن ویژگی جدید"));
        ASSERT_EQ(page->rows().size(), 1) << "one empty line to start";
        D::retype(page, kName, QStringLiteral("ویژگی %1").arg(++n));
        // The page starts with one line, so only the second and later names need a click on
        // addRow. Two names take one click here, and the click after the loop adds a third line
        // that stays empty and must not be stored.
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            if (i > 0)
                D::click(D::named(page, QStringLiteral("addRow")));
            DialogHelpers::type(page->rows().at(i).field, c.lines.at(i));
        }
        D::click(D::named(page, QStringLiteral("addRow")));
        // A plain attribute has no colour button at all; its pointer is null.
        EXPECT_EQ(page->rows().first().colorButton != nullptr, c.colour);
        if (c.pickFirst) {
            // The dialog is accepted just as it opens. That alone changes the stored text of the
            // first line from ff0000 to ffff0000.
            D::click(page->rows().first().colorButton);
            ASSERT_TRUE(DialogHelpers::press(QStringLiteral("انتخاب رنگ")));
            Screenshots::saveAtSizes(window().window(), QStringLiteral("add_attribute_colour"));
        }
        D::save(page);
        ASSERT_FALSE(D::isOpen(page));
        const qint64 id = newest();
        EXPECT_EQ(SKU_Attribute::getType(id), c.colour ? 1 : 0);
        const QList<QVariantMap> stored = values(id);
        ASSERT_EQ(stored.size(), c.lines.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored.at(i).value("name").toString(), c.lines.at(i));
            // A picked pure red is its ARGB text; a line never coloured keeps "ff0000".
            const QString colour = c.pickFirst && i == 0 ? QStringLiteral("ffff0000") : QStringLiteral("ff0000");
            EXPECT_EQ(stored.at(i).value("color_code").toString(), colour);
        }
    }
}

TEST_F(AddOrEditAttributeTest, EditingKeepsTheKindAndARemovedValueStaysRemoved)
{
    // Asks for the plain kind although attribute 1 is a colour one, to show that the argument does
    // not count for an existing attribute.
    auto* page = open(1, false);
    EXPECT_EQ(D::title(page), QStringLiteral("ویرایش ویژگی"));
    EXPECT_TRUE(page->isColour()) << "the stored kind decides";
    ASSERT_EQ(page->rows().size(), 13);
    EXPECT_NE(page->rows().first().colorButton, nullptr);
    Screenshots::save(window().window(), QStringLiteral("edit_attribute_colours"));
    // Remembered before the deletion, because afterwards another value is first in the list.
    const qint64 first = page->rows().first().id;
    D::click(page->rows().first().field->findChild<QAbstractButton*>(QStringLiteral("delete")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_EQ(page->rows().size(), 12);
    // The page is left with Escape and a yes to its question, without D::save, and the removal
    // must still be in the table. The row itself stays and only its flag is set.
    DialogHelpers::pressEscape(page);
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(D::count(QStringLiteral("SELECT remove FROM sku_value WHERE sku_value_id = ?"), {first}), 1);

    // An emptied value is stored empty, not removed; the kind is never written again.
    DB::exec(QStringLiteral("UPDATE sku_attribute SET type = '1' WHERE sku_attribute_id = 1"));
    page = open(1, false);
    page->rows().first().field->clear();
    D::save(page);
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM sku_value WHERE sku_attribute_id = 1 AND remove = 0 AND name = ''")), 1);
    // The page was opened with colour false, so a save that wrote this kind back would leave 0
    // here.
    EXPECT_EQ(SKU_Attribute::getType(1), 1);
}

TEST_F(AddOrEditAttributeTest, AFailedSaveKeepsThePageOpenWithItsLines)
{
    // Refuses the values but not the attribute itself, so the save fails halfway. Being a TEMP
    // trigger, it lasts only as long as the database connection.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON sku_value BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const qint64 before = newest();
    auto* page = open(0, false);
    D::retype(page, kName, QStringLiteral("سایز"));
    DialogHelpers::type(page->rows().at(0).field, QStringLiteral("XL"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    // A successful save closes the page, so its being open, with the texts still in the fields,
    // lets the user try again.
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("سایز"));
    EXPECT_EQ(page->rows().at(0).field->text(), QStringLiteral("XL"));
    EXPECT_EQ(newest(), before) << "the attribute goes with its values";
}

TEST_F(AddOrEditAttributeTest, EmptyNameAndStaffRightsWriteNothing)
{
    auto* page = open(0, true);
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nنام ویژگی وارد نشده است."));
    // The rights change while the page is already open, so the second save shows that they are
    // looked at when saving and not only when opening.
    D::staff({{QStringLiteral("edit_product"), 2}});
    D::retype(page, kName, QStringLiteral("سایز"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("سایز"));
    // Only the attribute that was there from the start is left, so neither of the two saves wrote
    // one.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM sku_attribute")), 1);
}

} // namespace
