/*
 * Checks how the attribute list stored with a SKU, a JSON array of attribute and value ids,
 * becomes a row of chips with names and colours.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "kit/MyColors.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"

namespace {

class SKUWidgetsTest : public AccountFixture {};

TEST_F(SKUWidgetsTest, AttributeLabelsAreSmallChipsColouredOnlyForTheColourAttribute)
{
    ASSERT_NE(DB::insert(Product::TABLE, {{Product::ID, 100}, {Product::VARIABLES, "#1#5000"}}, true), 0);
    ASSERT_NE(DB::insert("sku_attribute", {{"sku_attribute_id", 5000}, {"name", "سایز"}, {"type", 0}}, true), 0);
    // This value has a colour code although its attribute has type 0. The chip must ignore the
    // code and stay grey.
    ASSERT_NE(DB::insert("sku_value", {{"sku_value_id", 6000}, {"sku_attribute_id", 5000}, {"name", "XL"}, {"color_code", "00ff00"}},
                         true),
              0);
    // Three pairs make two chips, because the pair with value 0 gives none. Value 13 is not
    // inserted here, so its name and red colour come from the data already in the account.
    ASSERT_NE(DB::insert(SKU::TABLE, {{SKU::ID, 7}, {SKU::PRODUCT_ID, 100},
                                      {SKU::ATTRIBUTES, R"([{"a":1,"b":13},{"a":5000,"b":6000},{"a":5000,"b":0}])"}},
                         true),
              0);
    // Text that is not JSON must still give a widget, only without chips.
    ASSERT_NE(DB::insert(SKU::TABLE, {{SKU::ID, 8}, {SKU::PRODUCT_ID, 100}, {SKU::ATTRIBUTES, "garbage"}}, true), 0);

    // The caller owns the returned row.
    std::unique_ptr<QWidget> row(SKU::getAttributesAsWidget(7));
    row->show();
    const QList<MyTag*> chips = row->findChildren<MyTag*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->options().type, 2);
    EXPECT_EQ(chips[0]->label()->text(), "قرمز");
    EXPECT_EQ(chips[0]->background(), QColor("#ff0000"));
    EXPECT_EQ(chips[1]->label()->text(), "XL");
    EXPECT_EQ(chips[1]->background(), MyColors::bg_gray()) << "a plain attribute keeps the grey ground";
    EXPECT_FALSE(chips[0]->tappable());
    Screenshots::save(row.get(), "SKU_getAttributesAsWidget");

    std::unique_ptr<QWidget> none(SKU::getAttributesAsWidget(8));
    EXPECT_TRUE(none->findChildren<MyTag*>().isEmpty());
}

}  // namespace
