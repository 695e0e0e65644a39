/*
 * Tests the reading, seeding and removal of person groups on rows written straight to the table.
 * Removal sets a mark, so lookups by id and the seeding of default groups still see a removed
 * group, while the cached list drops it on its next reload. Whether subgroups go along with a
 * removal depends on the type of their parent.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/person/PersonGroup.h"
#include "support/AccountFixture.h"

namespace {

// Bypasses the saver, so a test can choose type and parent freely. The defaults make a plain group
// with no parent; a parent is passed as its id in text form.
qint64 addGroup(const QString& name, const QString& emoji, const QString& type = "3", const QString& parent = {})
{
    return DB::insert(PersonGroup::TABLE,
                      {{PersonGroup::NAME, name},
                       {PersonGroup::EMOJI, emoji},
                       {PersonGroup::TYPE, type},
                       {PersonGroup::PARENT, parent}},
                      true);
}

// Keeps the order of the list, so comparing the ids checks the sorting as well.
QList<qint64> idsOf(const QList<PersonGroup_i>& groups)
{
    QList<qint64> ids;
    for (const PersonGroup_i& group : groups)
        ids << group.ID;
    return ids;
}

using PersonGroupTest = AccountFixture;

TEST_F(PersonGroupTest, DefaultGroupsAreSeededOnce)
{
    const QString sql = "SELECT person_group_id, name, type, insert_by_user, send_to_server, remove FROM person_group "
                        "ORDER BY id";
    const QList<QVariantList> seeded{{1LL, "مشتری", "3", "SYSTEM", 1LL, 0LL}, {2LL, "فروشنده", "3", "SYSTEM", 1LL, 0LL}};
    EXPECT_EQ(DB::queryLists(sql), seeded);
    PersonGroup::createDefGroups();
    EXPECT_EQ(DB::queryLists(sql), seeded);

    // Group 1 without group 2 is what a start killed halfway used to leave: the set is
    // completed, and only the missing group is added.
    ASSERT_TRUE(DB::exec("DELETE FROM person_group WHERE person_group_id = 2"));
    PersonGroup::createDefGroups();
    EXPECT_EQ(DB::queryLists(sql), seeded);

    // A removed default group still counts.
    PersonGroup::remove(1);
    PersonGroup::createDefGroups();
    // Still two rows, with group 1 still marked: seeding neither adds it a second time nor brings
    // it back.
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM person_group").toLongLong(), 2);
    EXPECT_EQ(DB::value("SELECT remove FROM person_group WHERE person_group_id = 1").toLongLong(), 1);
}

TEST_F(PersonGroupTest, LookupsAnswerForRemovedAndMissingGroups)
{
    const qint64 id = addGroup("همکار", "🤝");
    // Removed before it is read, to show that the lookups do not filter on the mark.
    PersonGroup::remove(id);
    const PersonGroup_i group = PersonGroup::getInstance(id);
    EXPECT_EQ(group.ID, id);
    EXPECT_EQ(group.NAME, "همکار");
    EXPECT_EQ(group.EMOJI, "🤝");
    EXPECT_EQ(group.TYPE, 3);
    EXPECT_EQ(PersonGroup::getName(id), "همکار");
    EXPECT_EQ(PersonGroup::getEmoji(id), "🤝");
    EXPECT_EQ(PersonGroup::getType(id), 3);

    const PersonGroup_i missing = PersonGroup::getInstance(424242);
    EXPECT_EQ(missing.ID, 0);
    EXPECT_TRUE(missing.NAME.isEmpty());
    EXPECT_EQ(missing.TYPE, 0);
    EXPECT_EQ(PersonGroup::getName(424242), "");
    // Group 1 exists but has no emoji, so an empty answer here does not mean an unknown id.
    EXPECT_EQ(PersonGroup::getEmoji(1), "");
    EXPECT_EQ(PersonGroup::getType(424242), 0);
}

TEST_F(PersonGroupTest, RemoveTakesSubgroupsOnlyOfTypeOne)
{
    const qint64 plain = addGroup("ساده", "");
    const qint64 plainChild = addGroup("زیر ساده", "", "3", QString::number(plain));
    // Differs from the plain pair in its type alone, so the type must be what decides the fate of
    // the child.
    const qint64 parent = addGroup("والد", "", "1");
    const qint64 child = addGroup("فرزند", "", "3", QString::number(parent));
    const qint64 other = addGroup("دیگر", "");

    PersonGroup::remove(plain);
    EXPECT_FALSE(PersonGroup::isLive(PersonGroup::TABLE, plain));
    // The child of a plain group stays live even though the parent it names has been removed.
    EXPECT_TRUE(PersonGroup::isLive(PersonGroup::TABLE, plainChild));

    PersonGroup::remove(parent);
    EXPECT_FALSE(PersonGroup::isLive(PersonGroup::TABLE, parent));
    EXPECT_FALSE(PersonGroup::isLive(PersonGroup::TABLE, child));
    EXPECT_TRUE(PersonGroup::isLive(PersonGroup::TABLE, other));

    const QString live = "SELECT COUNT(*) FROM person_group WHERE remove = 0";
    const qint64 before = DB::value(live).toLongLong();
    PersonGroup::remove(424242);
    EXPECT_EQ(DB::value(live).toLongLong(), before);
}

TEST_F(PersonGroupTest, CachedListChangesOnlyOnReload)
{
    const QList<qint64> defaults{1, 2};
    // The list is kept between calls and could hold groups from an earlier test, so it is loaded
    // anew to get a known start.
    EXPECT_EQ(idsOf(PersonGroup::getPersonGroupArray({.mustReload = true})), defaults);
    const qint64 added = addGroup("جدید", "⭐");
    EXPECT_EQ(idsOf(PersonGroup::getPersonGroupArray()), defaults);

    PersonGroup::remove(1);
    const QList<PersonGroup_i> reloaded = PersonGroup::getPersonGroupArray({.mustReload = true});
    // One reload picks up both changes at once: group 1 is gone and the added group comes last.
    EXPECT_EQ(idsOf(reloaded), (QList<qint64>{2, added}));
    EXPECT_EQ(reloaded.last().EMOJI, "⭐");
}

} // namespace
