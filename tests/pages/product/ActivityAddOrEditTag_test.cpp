/*
 * Drives the form for adding, editing and removing a product tag, and checks the product_category
 * row it writes. The tests open the page by tag id, fill in the name or pick an emoji on a second
 * page, save or delete, and then read the table and the message shown. The row queries have no
 * WHERE clause, so they rely on the table holding just the one tag of the test. Rights are set
 * before a page is opened, and a refused or failed write must leave the page open with its text.
 */
#include "kit/MyEditText.h"
#include "kit/emoji/EmojiPanel.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "pages/product/ActivityAddOrEditTag.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

// An id of 0 opens the form for a new tag, any other id the form for that stored tag.
class AddOrEditTagTest : public ProductPageTest {
protected:
    ActivityAddOrEditTag* open(qint64 id)
    {
        return D::push<ActivityAddOrEditTag>(MyNavi::knownPages().addOrEditTag(id));
    }
};

TEST_F(AddOrEditTagTest, ATagNeedsANameOrAnEmoji)
{
    auto* page = open(0);
    EXPECT_EQ(D::title(page), QStringLiteral("افزودن تگ جدید"));
    // A tag that is not stored yet has nothing to remove, so the name field carries no delete
    // button.
    EXPECT_EQ(page->nameField()->findChild<QAbstractButton*>(QStringLiteral("delete")), nullptr);
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nنام تگ وارد نشده است."));
    EXPECT_TRUE(D::isOpen(page));

    // The emoji comes from the picker, whole.
    QTest::mouseClick(page->emojiField(), Qt::LeftButton);
    TestWindow::settle();
    // The picker is a page of its own on top of the form. Choosing an emoji must close it and put
    // the form back as the current page, with the emoji already in its field.
    auto* picker = qobject_cast<MyEmojiPicker*>(MyNavi::navi()->currentPage());
    ASSERT_NE(picker, nullptr);
    picker->panel()->setCategory(2);
    picker->panel()->choose(0, 0);
    TestWindow::settle();
    EXPECT_EQ(MyNavi::navi()->currentPage(), page);
    const QString emoji = page->emojiField()->text();
    EXPECT_FALSE(emoji.isEmpty());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("add_tag"));
    D::save(page);
    EXPECT_FALSE(D::isOpen(page));
    const QVariantMap row = *DB::queryRow(QStringLiteral("SELECT type, name, emoji FROM product_category"));
    // Type 3 is what marks the row as a tag; other categories share the table.
    EXPECT_EQ(row.value("type").toInt(), 3);
    // An empty QString equals a null one, so this accepts a name stored as NULL as well as an
    // empty one.
    EXPECT_EQ(row.value("name").toString(), QString());
    EXPECT_EQ(row.value("emoji").toString(), emoji);
}

TEST_F(AddOrEditTagTest, EditingKeepsTheStoredEmojiAndRemovalClosesThePage)
{
    const qint64 tag = StockSeed::category(ProductCategory::TAG, QStringLiteral("حراج"), 0, QStringLiteral("🔥"));
    auto* page = open(tag);
    EXPECT_EQ(D::title(page), QStringLiteral("ویرایش تگ"));
    EXPECT_EQ(page->emojiField()->text(), QStringLiteral("🔥"));
    // Only the name is changed, so the emoji in the saved row must have come through the form from
    // the stored one.
    D::retype(page, QStringLiteral("نام تگ"), QStringLiteral("حراجی"));
    Screenshots::save(window().window(), QStringLiteral("edit_tag"));
    D::save(page);
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(*DB::queryRow(QStringLiteral("SELECT name, emoji, type FROM product_category")),
              (QVariantMap{{"name", QStringLiteral("حراجی")}, {"emoji", QStringLiteral("🔥")}, {"type", 3}}));

    page = open(tag);
    D::click(page->nameField()->findChild<QAbstractButton*>(QStringLiteral("delete")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_FALSE(D::isOpen(page));
    // Removal sets a flag and keeps the row. The helper returns the query's single value, here the
    // remove column, so 1 means flagged and not one row left.
    EXPECT_EQ(D::count(QStringLiteral("SELECT remove FROM product_category")), 1);
}

TEST_F(AddOrEditTagTest, AFailedSaveKeepsThePageOpenWithItsFields)
{
    // The trigger refuses inserts only, which is enough because a new tag is written by an insert.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON product_category BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto* page = open(0);
    DialogHelpers::type(page->nameField(), QStringLiteral("حراج"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("حراج"));
}

TEST_F(AddOrEditTagTest, StaffWithoutTheRightsWriteNothingAndKeepTheirText)
{
    const qint64 tag = StockSeed::category(ProductCategory::TAG, QStringLiteral("حراج"));
    // Without the add right the form still opens and takes text; the refusal comes at the save.
    // The count of 1 below is the tag seeded beforehand.
    D::staff({{QStringLiteral("edit_product"), 2}});
    auto* page = open(0);
    D::retype(page, QStringLiteral("نام تگ"), QStringLiteral("نو"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("نو"));
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category")), 1);
    // The refused form is still open and has to go before the next one is pushed.
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    // Now adding is fully allowed and editing is at level 1, which is not enough for this tag. The
    // removal is refused even after the user confirms it, and the flag stays 0.
    D::staff({{QStringLiteral("add_product"), 2}, {QStringLiteral("edit_product"), 1}});
    page = open(tag);
    D::click(page->nameField()->findChild<QAbstractButton*>(QStringLiteral("delete")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_TRUE(D::isOpen(page));
    EXPECT_EQ(D::count(QStringLiteral("SELECT remove FROM product_category")), 0);
}

} // namespace
