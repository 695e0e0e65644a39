/*
 * Saves product groups with their sub-groups through CategorySave and reads the result back from
 * product_category, by ProductCategory and by plain SQL counts. One test takes a group from
 * creation to an edit; the other checks that a save that is refused or fails midway leaves the
 * table as it was. Rights are shared state, set through Login and Access before a save.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/CategorySave.h"
#include "support/AccountFixture.h"

namespace {

qint64 count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toLongLong();
}

// Keeps the order subGroupsOf gives, so comparing the list checks the order as well as the names.
QStringList subNames(qint64 group)
{
    QStringList names;
    for (const ProductCategory_i& sub : ProductCategory::subGroupsOf(group))
        names << sub.NAME;
    return names;
}

using CategorySaveTest = AccountFixture;

TEST_F(CategorySaveTest, AGroupLandsWithItsSubGroupsAndAnEditRenamesAndAdds)
{
    const SaveResult saved = CategorySave::save({.NAME = QStringLiteral("پوشاک")},
                                                {{.NAME = QStringLiteral("مردانه")}, {.NAME = QStringLiteral("زنانه")}});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    const ProductCategory_i group = ProductCategory::getInstance(saved.id);
    EXPECT_EQ(group.NAME, "پوشاک");
    EXPECT_EQ(group.TYPE, ProductCategory::GROUP);
    EXPECT_EQ(subNames(saved.id), (QStringList{"مردانه", "زنانه"}));
    const QList<ProductCategory_i> subs = ProductCategory::subGroupsOf(saved.id);
    EXPECT_EQ(subs.first().TYPE, ProductCategory::SUB_GROUP);

    // Sub-groups are matched by ID: the first is renamed in place, the one without an ID is added
    // at the end, and the second, left out of this list, stays.
    ASSERT_TRUE(CategorySave::save({.ID = saved.id, .NAME = QStringLiteral("لباس")},
                                   {{.ID = subs.first().ID, .NAME = QStringLiteral("آقایان")}, {.NAME = QStringLiteral("بچگانه")}})
                    .ok());
    EXPECT_EQ(ProductCategory::getName(saved.id), "لباس");
    EXPECT_EQ(subNames(saved.id), (QStringList{"آقایان", "زنانه", "بچگانه"}));
    EXPECT_EQ(count("SELECT count(*) FROM product_category WHERE type = ?", {ProductCategory::GROUP}), 1);
}

TEST_F(CategorySaveTest, RefusalsAndFailuresWriteNothing)
{
    const qint64 group = CategorySave::save({.NAME = QStringLiteral("پوشاک")}, {}).id;
    const qint64 rows = count("SELECT count(*) FROM product_category");
    const struct {
        const char* name;
        // Each case holds the other right at 2, so the refusal can only come from the one its name
        // points to.
        QHash<QString, int> rights;
        ProductCategory_i group;
    } refusals[] = {
        {"a new group without add_product", {{"edit_product", 2}}, {.NAME = QStringLiteral("تازه")}},
        // A right over one's own rows covers no group: groups belong to no staff member.
        {"an edit with edit_product on own rows", {{"add_product", 2}, {"edit_product", 1}},
         {.ID = group, .NAME = QStringLiteral("تازه")}},
    };
    for (const auto& c : refusals) {
        Login::setLogAsMarketer(true);
        // Drops what the last case granted. It has to come before the grants below, which it would
        // wipe.
        Access::setAllPermitonsDeny();
        for (auto right = c.rights.cbegin(); right != c.rights.cend(); ++right)
            Access::setValue(right.key(), right.value());
        const SaveResult refused = CategorySave::save(c.group, {{.NAME = QStringLiteral("زیر")}});
        Login::setLogAsMarketer(false);
        EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.") << c.name;
    }
    EXPECT_EQ(count("SELECT count(*) FROM product_category"), rows);

    // The second sub-group fails: the group's new name and the first sub-group go too.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON product_category WHEN NEW.name = 'بد' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // In SQLite, RAISE(ABORT) undoes just the failing insert and keeps the transaction's earlier
    // work, so the rename and the first sub-group vanish only if save rolls back as a whole.
    const SaveResult failed = CategorySave::save({.ID = group, .NAME = QStringLiteral("تازه")},
                                                 {{.NAME = QStringLiteral("خوب")}, {.NAME = QStringLiteral("بد")}});
    EXPECT_EQ(failed.title, "خطا");
    EXPECT_EQ(count("SELECT count(*) FROM product_category"), rows);
    // This also covers the refused rename in the loop above, which a row count can't show.
    EXPECT_EQ(ProductCategory::getName(group), "پوشاک");
}

} // namespace
