/*
 * Tests saving product tags, which are product_category rows of type TAG. One save call serves
 * both cases: without an ID it adds a row, with an ID it rewrites that row. Refusals by access
 * rights and database failures come back in the SaveResult and must leave the table as it was.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/TagSave.h"
#include "support/AccountFixture.h"

namespace {

using TagSaveTest = AccountFixture;

TEST_F(TagSaveTest, ATagLandsAndAnEditRewritesNameAndEmoji)
{
    const SaveResult saved = TagSave::save({.NAME = QStringLiteral("حراج"), .EMOJI = QStringLiteral("🔥")});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    ProductCategory_i tag = ProductCategory::getInstance(saved.id);
    EXPECT_EQ(tag.NAME, "حراج");
    EXPECT_EQ(tag.EMOJI, "🔥");
    EXPECT_EQ(tag.TYPE, ProductCategory::TAG);
    // The null name is written as an empty text and does not mean "keep the old one". The single
    // tag counted below shows that the edit added no row.
    ASSERT_TRUE(TagSave::save({.ID = saved.id, .NAME = QString(), .EMOJI = QStringLiteral("⭐")}).ok());
    tag = ProductCategory::getInstance(saved.id);
    EXPECT_EQ(tag.NAME, "");
    EXPECT_EQ(tag.EMOJI, "⭐");
    EXPECT_EQ(ProductCategory::ofType(ProductCategory::TAG).size(), 1);
}

TEST_F(TagSaveTest, RefusalsAndFailuresWriteNothing)
{
    const qint64 tag = TagSave::save({.NAME = QStringLiteral("حراج")}).id;
    // Each save with only the other right.
    const struct {
        const char* granted;
        ProductCategory_i tag;
    } refusals[] = {{"edit_product", {.NAME = QStringLiteral("نو")}}, {"add_product", {.ID = tag, .NAME = QStringLiteral("نو")}}};
    // Adding is tried with only the edit right, and editing with only the add right. The role is
    // put back before the loop ends, so the later save runs into the trigger and not into a
    // refusal.
    for (const auto& c : refusals) {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        Access::setValue(QString::fromUtf8(c.granted), 2);
        const SaveResult refused = TagSave::save(c.tag);
        Login::setLogAsMarketer(false);
        EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.") << c.granted;
    }
    // RAISE(ABORT) makes SQLite fail the insert, which stands for a database error.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON product_category BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(TagSave::save({.NAME = QStringLiteral("نو")}).title, "خطا");
    EXPECT_EQ(DB::value("SELECT count(*) FROM product_category").toInt(), 1);
    EXPECT_EQ(ProductCategory::getName(tag), "حراج");
}

} // namespace
