/*
 * Adds and edits person groups through PersonGroupSave and compares the stored rows. A new group
 * gets its type and parent from the saver, an edit touches the title and emoji alone, and a
 * refusal or a database failure must leave the table as it was. The helpers choose who is acting
 * and send a group to insert or update by its id.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/person/PersonGroupSave.h"
#include "support/AccountFixture.h"

namespace {

const QString kNoRight = QStringLiteral("دسترسی به این بخش محدود میباشد.");

// Returns the columns in the order of the SELECT, so index 1 is the emoji; an unknown id gives an
// empty list.
QVariantList stored(qint64 id)
{
    return DB::queryLists("SELECT name, emoji, type, parent, insert_by_user FROM person_group WHERE person_group_id = ?",
                          {id})
        .value(0);
}

// A staff member with these rights; none: the administrator.
void asUser(const QHash<QString, int>& rights)
{
    // Staff who may do nothing cannot be asked for with an empty map; such a case lists its right
    // at 0.
    Login::setLogAsMarketer(!rights.isEmpty());
    Access::setAllPermitonsDeny();
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        Access::setValue(it.key(), it.value());
}

SaveResult save(const PersonGroup_i& group)
{
    return group.ID > 0 ? PersonGroupSave::update(group) : PersonGroupSave::insert(group);
}

using PersonGroupSaveTest = AccountFixture;

TEST_F(PersonGroupSaveTest, ANewGroupIsPlainAndAnEditWritesTheTitleAndEmojiOnly)
{
    const SaveResult added = PersonGroupSave::insert({.NAME = QStringLiteral("همکار"), .EMOJI = QStringLiteral("🤝")});
    ASSERT_TRUE(added.ok()) << added.text.toStdString();
    EXPECT_GE(added.id, 1000);
    EXPECT_EQ(stored(added.id), (QVariantList{"همکار", "🤝", "3", "", userName()}));

    // Sets type and parent past the saver to values a new group does not have. If the edit wrote
    // them too, they would go back to "3" and empty.
    ASSERT_TRUE(DB::exec("UPDATE person_group SET type = '1', parent = '7' WHERE person_group_id = ?", {added.id}));
    const SaveResult edited = PersonGroupSave::update({.ID = added.id, .NAME = QStringLiteral("همکار ویژه")});
    ASSERT_TRUE(edited.ok());
    EXPECT_EQ(edited.id, added.id);
    // The edit left out the emoji, and that clears the stored one: both fields are overwritten
    // with whatever the record holds.
    EXPECT_EQ(stored(added.id), (QVariantList{"همکار ویژه", "", "1", "7", userName()}));

    // Staff on their own rows may change the groups they added.
    asUser({{"edit_person", 1}});
    // The right 1 suffices because insert_by_user holds the current user's name, and an emoji
    // without a title is enough to save.
    EXPECT_TRUE(PersonGroupSave::update({.ID = added.id, .EMOJI = QStringLiteral("📦")}).ok());
    EXPECT_EQ(stored(added.id)[1], "📦");
}

TEST_F(PersonGroupSaveTest, RefusalsWriteNothing)
{
    const qint64 mine = PersonGroupSave::insert({.NAME = QStringLiteral("من")}).id;
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        PersonGroup_i group;
        QString text;
    };
    // The last case fails on ownership: default group 1 was not added by this user, so a right
    // limited to own rows does not reach it.
    const Case cases[] = {
        {"neither title nor emoji", {}, {}, QStringLiteral("نام گروه وارد نشده است.")},
        {"neither, in an edit", {}, {.ID = mine}, QStringLiteral("نام گروه وارد نشده است.")},
        {"add refused", {{"add_person", 0}}, {.NAME = QStringLiteral("تازه")}, kNoRight},
        {"edit refused", {{"edit_person", 0}}, {.ID = mine, .NAME = QStringLiteral("تازه")}, kNoRight},
        {"a default group on own rows", {{"edit_person", 1}}, {.ID = 1, .NAME = QStringLiteral("تازه")}, kNoRight},
    };
    const QList<QVariantList> before = DB::queryLists("SELECT * FROM person_group ORDER BY id");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asUser(c.rights);
        const SaveResult refused = save(c.group);
        EXPECT_EQ(refused.title, "توجه");
        EXPECT_EQ(refused.text, c.text);
    }
    asUser({});
    EXPECT_EQ(DB::queryLists("SELECT * FROM person_group ORDER BY id"), before);

    for (const char* event : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON person_group BEGIN "
                                            "SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(QString::fromLatin1(event))));
        // The id steers the save into the statement that the trigger blocks: a known id updates, 0
        // inserts.
        const SaveResult failed = save({.ID = QString::fromLatin1(event) == "UPDATE" ? mine : 0, .NAME = QStringLiteral("تازه")});
        EXPECT_EQ(failed.title, "خطا");
        EXPECT_EQ(DB::queryLists("SELECT * FROM person_group ORDER BY id"), before);
        // The next turn creates a trigger of the same name, which would fail if this one were
        // still there.
        ASSERT_TRUE(DB::exec("DROP TRIGGER refuse"));
    }
}

} // namespace
