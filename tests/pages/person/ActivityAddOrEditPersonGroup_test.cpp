/*
 * Drives the person group form inside the app window and checks what ends up in the person_group
 * table. The tests open the form with id 0 for a new group or with an existing id, fill fields
 * looked up by their label, and press the circular button. A save that went through shows as a
 * closed form and a changed row; a refusal shows as a dialog with the form still open beneath it.
 * Groups 1 and 2 are expected to be in the database already, with group 1 titled "مشتری" and
 * without an emoji.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/person/PersonGroup.h"
#include "kit/MyNavi.h"
#include "kit/emoji/EmojiPanel.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "pages/person/ActivityAddOrEditPersonGroup.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

const QString kTitle = QStringLiteral("عنوان گروه اشخاص");
const QString kEmoji = QStringLiteral("ایموجی");

class ActivityAddOrEditPersonGroupTest : public PageFixture {
protected:
    ActivityAddOrEditPersonGroup* openForm(qint64 id)
    {
        // The cast gives null when the opened page is of another type.
        return qobject_cast<ActivityAddOrEditPersonGroup*>(open(MyNavi::knownPages().addOrEditPersonGroup(id)));
    }
    // Reads the row as text in the order name, emoji, type, remove. An id without a row gives an
    // empty list, which fails a comparison with four values, but indexing the result needs the row
    // to exist.
    static QStringList group(qint64 id)
    {
        const std::optional<QVariantMap> row =
            DB::queryRow("SELECT name, emoji, type, remove FROM person_group WHERE person_group_id = ?", {id});
        if (!row)
            return {};
        return {row->value("name").toString(), row->value("emoji").toString(), row->value("type").toString(),
                row->value("remove").toString()};
    }
    static qint64 newest()
    {
        // Sorts by id to find the last row but returns person_group_id, the key that group() looks
        // up. count() serves here as a reader of a single number.
        return MoneySeed::count("SELECT person_group_id FROM person_group ORDER BY id DESC LIMIT 1");
    }
};

} // namespace

TEST_F(ActivityAddOrEditPersonGroupTest, ATitleOrAnEmojiIsEnoughButNotNeither)
{
    struct Case {
        const char* name;
        QString title;
        QString emoji;
        bool saved;
    };
    const Case cases[] = {
        {"title only", "همکار", "", true},
        {"emoji only", "", "🤝", true},
        {"both", "عمده", "📦", true},
        {"neither", "", "", false},
    };
    // All cases share one window and one database. The refused case has to stay last, because it
    // leaves its dialog and its form open for whatever would follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPersonGroup* form = openForm(0);
        // The remove button belongs to existing groups: with id 0 there is nothing to remove,
        // while the form for group 2 has it.
        EXPECT_EQ(form->findChild<QToolButton*>("removeGroup"), nullptr);
        type(kTitle, c.title);
        // The emoji is set directly because a click on this field opens the picker instead of
        // serving as plain text entry.
        field(kEmoji)->setText(c.emoji);
        if (c.saved && c.emoji.isEmpty())
            Screenshots::saveAtSizes(window().window(), QStringLiteral("person_group_form_new"));
        pressCircularButton();
        if (!c.saved) {
            EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("نام گروه وارد نشده است.")}));
            EXPECT_EQ(currentPage(), form);
            continue;
        }
        EXPECT_EQ(currentPage(), window().root());
        // Type "3" and remove "0" come from the save itself, as nothing on the form was set for
        // them.
        EXPECT_EQ(group(newest()), (QStringList{c.title, c.emoji, "3", "0"}));
    }
}

TEST_F(ActivityAddOrEditPersonGroupTest, EditingKeepsTheEmojiAndTheTypeAndAnEmojiIsPicked)
{
    ActivityAddOrEditPersonGroup* form = openForm(1);
    EXPECT_EQ(field(kTitle)->text(), "مشتری");
    EXPECT_EQ(field(kEmoji)->text(), "");
    QTest::mouseClick(field(kEmoji), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = top<MyEmojiPicker>();
    ASSERT_NE(picker, nullptr);
    picker->panel()->setCategory(1);
    picker->panel()->choose(0, 0);
    TestWindow::settle();
    EXPECT_EQ(currentPage(), form);
    // Which emoji sits at this position is left open. The test needs only some text here, and
    // compares the stored value with it later.
    const QString picked = field(kEmoji)->text();
    EXPECT_FALSE(picked.isEmpty());
    // type() adds to the text already there, so the old title has to go first. The second edit
    // below relies on the same thing: typing "!" turns "مشتری ویژه" into "مشتری ویژه!".
    field(kTitle)->clear();
    type(kTitle, QStringLiteral("مشتری ویژه"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_group_form_edit"));
    pressCircularButton();
    EXPECT_EQ(group(1), (QStringList{"مشتری ویژه", picked, "3", "0"}));

    // Only the title changes: the emoji stays.
    openForm(1);
    type(kTitle, QStringLiteral("!"));
    pressCircularButton();
    EXPECT_EQ(group(1), (QStringList{"مشتری ویژه!", picked, "3", "0"}));
}

TEST_F(ActivityAddOrEditPersonGroupTest, RemovingAGroupLeavesEveryPersonAsItWas)
{
    const qint64 person = DB::insert("person", {{"name", "علی"}, {"person_group", "2#1#"}}, true);
    // Both columns are joined into one text, so a rewritten group list or a new update time would
    // each make it differ from the later reading.
    const QString before = MoneySeed::text("SELECT update_time_milli || person_group FROM person WHERE person_id = ?", {person});
    ActivityAddOrEditPersonGroup* form = openForm(2);
    auto* remove = form->findChild<QToolButton*>("removeGroup");
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("آیا برای حذف مطمئن هستید؟")}));
    EXPECT_EQ(H::buttons(), QStringList{S::yes()});
    Screenshots::save(window().window(), QStringLiteral("person_group_form_remove"));
    H::pressEnter();
    TestWindow::settle();
    EXPECT_EQ(currentPage(), window().root());
    // Removal only marks the row: it is still found, with remove set to 1, and the person's text
    // goes on naming group 2.
    EXPECT_EQ(group(2)[3], "1");
    EXPECT_EQ(MoneySeed::text("SELECT update_time_milli || person_group FROM person WHERE person_id = ?", {person}), before);
}

TEST_F(ActivityAddOrEditPersonGroupTest, WritesNeedThePersonRights)
{
    // Inserted before staff() changes the rights, this row counts as the user's own, unlike group
    // 1, which right 1 does not allow to be edited.
    const qint64 mine = DB::insert("person_group", {{"name", "من"}, {"type", "3"}}, true);
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        qint64 id;
        bool written;
    };
    // The levels work as 0 for refused, 1 for own rows and 2 for all rows. Adding needs only level
    // 1, since a new row is the user's own.
    const Case cases[] = {
        {"add refused", {{"add_person", 0}}, 0, false},
        {"add on own rows", {{"add_person", 1}}, 0, true},
        {"edit refused", {{"edit_person", 0}}, mine, false},
        {"edit a default group on own rows", {{"edit_person", 1}}, 1, false},
        {"edit own group on own rows", {{"edit_person", 1}}, mine, true},
        {"edit all", {{"edit_person", 2}}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rights are set before the form opens, and the refusal still comes only on the press:
        // the title can be typed even where saving is denied.
        staff(c.rights);
        const qint64 groups = MoneySeed::count("SELECT COUNT(*) FROM person_group");
        ActivityAddOrEditPersonGroup* form = openForm(c.id);
        type(kTitle, QString::fromLatin1(c.name));
        pressCircularButton();
        if (c.written) {
            EXPECT_EQ(currentPage(), window().root());
        } else {
            EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("دسترسی به این بخش محدود میباشد.")}));
            closeDialogs();
            EXPECT_EQ(currentPage(), form);
            EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person_group"), groups);
            // The row count alone would miss a refused edit, which adds no row. The case name was
            // typed at the end of the title, so a name ending in it would betray a write.
            EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person_group WHERE name LIKE ?", {u'%' + QString::fromLatin1(c.name)}), 0);
            // A refused form stays open, so it is closed by hand to give the next case a clean
            // start from the root page.
            window().navi()->closePage(form);
            TestWindow::settle();
        }
    }
}

TEST_F(ActivityAddOrEditPersonGroupTest, AFailedSaveKeepsThePageOpenWithItsFields)
{
    // The trigger makes SQLite abort each insert into person_group, so a valid form fails at the
    // write and not at its own checks. Being TEMP, it exists only for the connection that created
    // it.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON person_group BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const qint64 groups = MoneySeed::count("SELECT COUNT(*) FROM person_group");
    ActivityAddOrEditPersonGroup* form = openForm(0);
    type(kTitle, QStringLiteral("همکار"));
    field(kEmoji)->setText(QStringLiteral("🤝"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later()}));
    closeDialogs();
    EXPECT_EQ(currentPage(), form);
    EXPECT_EQ(field(kTitle)->text(), "همکار");
    EXPECT_EQ(field(kEmoji)->text(), "🤝");
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person_group"), groups);
}

TEST_F(ActivityAddOrEditPersonGroupTest, ARemovedGroupOpensEmpty)
{
    // Group 2 existed until this call, so a blank title shows that the form does not load a
    // removed group.
    PersonGroup::remove(2);
    openForm(2);
    EXPECT_EQ(field(kTitle)->text(), "");
}
