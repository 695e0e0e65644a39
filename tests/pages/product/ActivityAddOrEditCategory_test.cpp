/*
 * Drives the form for a product group and its sub-group lines: a test opens it by id, types, adds
 * or removes lines, saves, and then reads the product_category table directly. Groups and lines
 * share that table, a group having type 1 and a line having type 2 with the group's id as its
 * parent. Typed text reaches the table on save, while confirming a removal writes at once and sets
 * the remove flag instead of deleting the row. Refusals and failures arrive as messages, which the
 * tests take before they go on with the same page.
 */
#include "kit/MyEditText.h"
#include "pages/product/ActivityAddOrEditCategory.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

// Handed to D::retype to pick out the group's name field, so it has to match the text the form
// gives that field.
const QString kName = QStringLiteral("نام گروه کالایی(گروه اصلی)");

class AddOrEditCategoryTest : public ProductPageTest {
protected:
    // An id of 0 opens the form for a new group; a stored id opens that group for editing.
    ActivityAddOrEditCategory* open(qint64 id)
    {
        return D::push<ActivityAddOrEditCategory>(MyNavi::knownPages().addOrEditCategory(id));
    }
    // Clicks the delete icon inside the line's own field and confirms the question. Confirming
    // does not guarantee that the line goes: staff without the right get a refusal afterwards and
    // the line stays, so callers check the outcome themselves. A failed ASSERT here leaves this
    // helper, not the calling test.
    static void removeLine(ActivityAddOrEditCategory* page, int row)
    {
        D::click(page->rows().at(row).field->findChild<QAbstractButton*>(QStringLiteral("delete")));
        EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای حذف مطمئن هستید؟")));
        EXPECT_EQ(DialogHelpers::buttons(), QStringList{QStringLiteral("بله")});
        ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    }
    // Ordering by id lets a test read row 0 as the group and the following rows as its lines in
    // the order they were added.
    static QList<QVariantMap> rows()
    {
        return DB::query(QStringLiteral("SELECT product_category_id, type, parent, name, remove, send_to_server "
                                        "FROM product_category ORDER BY id"));
    }
};

TEST_F(AddOrEditCategoryTest, ANewGroupWritesItselfThenEveryLineEmptyOnesIncluded)
{
    auto* page = open(0);
    EXPECT_EQ(D::title(page), QStringLiteral("افزودن گروه کالایی جدید"));
    EXPECT_TRUE(page->rows().isEmpty());
    D::retype(page, kName, QStringLiteral("نوشیدنی"));
    D::click(D::named(page, QStringLiteral("addRow")));
    D::click(D::named(page, QStringLiteral("addRow")));
    ASSERT_EQ(page->rows().size(), 2);
    // The second line is left untouched, so the save has one filled and one empty line to write.
    DialogHelpers::type(page->rows().at(0).field, QStringLiteral("گرم"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("add_category"));
    D::save(page);
    EXPECT_FALSE(D::isOpen(page));

    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 3);
    const qint64 group = stored.at(0).value("product_category_id").toLongLong();
    EXPECT_EQ(stored.at(0).value("type").toInt(), 1);
    EXPECT_EQ(stored.at(0).value("name").toString(), QStringLiteral("نوشیدنی"));
    // A group has no parent; null, empty text and 0 are all accepted as that.
    EXPECT_TRUE(stored.at(0).value("parent").isNull() || stored.at(0).value("parent").toString().isEmpty()
                || stored.at(0).value("parent").toInt() == 0);
    // Row i is compared with names.at(i - 1): row 1 holds the typed name and row 2 the empty one.
    const QStringList names{QStringLiteral("گرم"), QString()};
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(stored.at(i).value("type").toInt(), 2);
        EXPECT_EQ(stored.at(i).value("parent").toLongLong(), group);
        EXPECT_EQ(stored.at(i).value("name").toString(), names.at(i - 1));
        EXPECT_EQ(stored.at(i).value("send_to_server").toInt(), 0);
    }
}

TEST_F(AddOrEditCategoryTest, EmptyNameIsRefusedButASpaceIsAName)
{
    auto* page = open(0);
    D::save(page);
    // The heading and the body of the dialog come back as one string with a newline between them.
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nنام گروه کالایی وارد نشده است."));
    EXPECT_TRUE(D::isOpen(page));
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category")), 0);
    // The name is not trimmed: a single space passes the empty check and is stored as it is.
    D::retype(page, kName, QStringLiteral(" "));
    D::save(page);
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category WHERE name = ' ' AND type = 1")), 1);
}

TEST_F(AddOrEditCategoryTest, EditingRenamesStoredLinesAndARemovedLineStaysRemovedAfterEscape)
{
    // The seeding order matters: apple becomes row 0 and pear row 1 in the form.
    const qint64 group = StockSeed::category(ProductCategory::GROUP, QStringLiteral("میوه"));
    const qint64 apple = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("سیب"), group);
    const qint64 pear = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("گلابی"), group);
    auto* page = open(group);
    EXPECT_EQ(D::title(page), QStringLiteral("ویرایش گروه کالایی"));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("میوه"));
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->rows().at(1).id, pear);
    Screenshots::save(window().window(), QStringLiteral("edit_category"));

    removeLine(page, 0);
    ASSERT_EQ(page->rows().size(), 1);
    // The flag is already set before any save. The query selects the flag itself, so the 1 is its
    // value and not a number of rows.
    EXPECT_EQ(D::count(QStringLiteral("SELECT remove FROM product_category WHERE product_category_id = ?"), {apple}), 1);
    // Leaving without saving discards unsaved text but does not bring the removed line back.
    DialogHelpers::pressEscape(page);
    ASSERT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای خروج مطمئن هستید؟")));
    DialogHelpers::press(QStringLiteral("بله"));
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(D::count(QStringLiteral("SELECT remove FROM product_category WHERE product_category_id = ?"), {apple}), 1);

    // An emptied name is stored empty; the line is not removed.
    page = open(group);
    // The removed line is left out when the form loads, so pear has moved up to row 0.
    ASSERT_EQ(page->rows().size(), 1);
    page->rows().at(0).field->clear();
    D::save(page);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT name FROM product_category WHERE product_category_id = ?"), {pear}).toString(),
              QString());
    EXPECT_EQ(D::count(QStringLiteral("SELECT remove FROM product_category WHERE product_category_id = ?"), {pear}), 0);
}

TEST_F(AddOrEditCategoryTest, RemovingTheGroupTakesItsSubGroupsAndLeavesProductsAlone)
{
    const qint64 group = StockSeed::category(ProductCategory::GROUP, QStringLiteral("میوه"));
    const qint64 apple = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("سیب"), group);
    const qint64 product = StockSeed::product({{Product::MAIN_GROUP, group}, {Product::SUB_GROUP, apple}});
    // The whole row is kept, so a change to any column of the product, its group ids included,
    // would show in the comparison below.
    const QVariantMap before = *DB::queryRow(QStringLiteral("SELECT * FROM product WHERE product_id = ?"), {product});
    auto* page = open(group);
    D::click(page->nameField()->findChild<QAbstractButton*>(QStringLiteral("delete")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_FALSE(D::isOpen(page));
    // The two are the group and its one sub-group.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category WHERE remove = 1")), 2);
    EXPECT_EQ(*DB::queryRow(QStringLiteral("SELECT * FROM product WHERE product_id = ?"), {product}), before);

    // A new group's delete icon only closes the form.
    page = open(0);
    D::click(page->nameField()->findChild<QAbstractButton*>(QStringLiteral("delete")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_FALSE(D::isOpen(page));
    // Removed rows still count here, so 2 means that closing the new form neither added nor
    // deleted a row.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category")), 2);
}

TEST_F(AddOrEditCategoryTest, AFailedSaveKeepsThePageOpenWithItsLines)
{
    // The trigger makes SQLite abort every insert into the table, which stands for a failing
    // database. Being TEMP, it belongs to this connection and is not written to the database file.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON product_category BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto* page = open(0);
    D::retype(page, kName, QStringLiteral("نوشیدنی"));
    D::click(D::named(page, QStringLiteral("addRow")));
    DialogHelpers::type(page->rows().at(0).field, QStringLiteral("گرم"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("نوشیدنی"));
    EXPECT_EQ(page->rows().at(0).field->text(), QStringLiteral("گرم"));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(AddOrEditCategoryTest, StaffWithoutTheRightsWriteNothingAndKeepTheirText)
{
    const qint64 group = StockSeed::category(ProductCategory::GROUP, QStringLiteral("میوه"));
    const qint64 apple = StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("سیب"), group);
    // Adding is allowed, editing only one's own products: shared groups are refused.
    D::staff({{QStringLiteral("add_product"), 0}, {QStringLiteral("edit_product"), 1}});
    const QString denied = QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد.");

    auto* page = open(0);
    D::retype(page, kName, QStringLiteral("نوشیدنی"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), denied);
    EXPECT_TRUE(D::isOpen(page));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("نوشیدنی"));
    // The page still holds typed text, so it is closed through the navigator; Escape would bring
    // up the question about leaving.
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    page = open(group);
    removeLine(page, 0);
    // The refusal comes after the removal has been confirmed, and the line is still in the form.
    EXPECT_EQ(DialogHelpers::takeMessage(), denied);
    EXPECT_EQ(page->rows().size(), 1);
    D::retype(page, kName, QStringLiteral("میوه ها"));
    D::save(page);
    EXPECT_EQ(DialogHelpers::takeMessage(), denied);
    // Both seeded rows must still have their old name and a clear flag, so 2 rules out the rename
    // as well as the removal.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category WHERE remove = 0 AND name IN ('میوه', 'سیب')")), 2);
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product_category WHERE product_category_id = ? AND remove = 0"), {apple}), 1);

    // The right is raised while the page is open. The next save succeeds, so rights are looked up
    // at save time, and it writes the text kept from the refused attempt.
    Access::setValue(QStringLiteral("edit_product"), 2);
    D::save(page);
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(DB::value(QStringLiteral("SELECT name FROM product_category WHERE product_category_id = ?"), {group}).toString(),
              QStringLiteral("میوه ها"));
}

} // namespace
