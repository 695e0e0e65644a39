/*
 * Checks the row of group chips: which groups it shows, in what order, and which identifier a
 * chip's close mark hands to the callback.
 */
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/person/PersonGroup.h"
#include "support/AccountFixture.h"
#include "support/Screenshots.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"

namespace {

class PersonGroupWidgetsTest : public AccountFixture {};

TEST_F(PersonGroupWidgetsTest, ChipsInListOrderAndCloseMarkHandsBackTheGroup)
{
    ASSERT_NE(DB::insert(PersonGroup::TABLE, {{PersonGroup::ID, 70}, {PersonGroup::NAME, "همکار"}, {PersonGroup::EMOJI, "🤝"},
                                              {PersonGroup::TYPE, "3"}},
                         true),
              0);
    // An empty list gives no widget at all, so callers have to expect null.
    EXPECT_EQ(PersonGroup::getTagsWidget({}, [](qint64) {}), nullptr);

    QList<qint64> closed;
    // The row has no parent here, so the test owns and deletes it.
    std::unique_ptr<QWidget> row(PersonGroup::getTagsWidget({70, 1}, [&](qint64 id) { closed << id; }));
    ASSERT_NE(row, nullptr);
    row->show();
    const QList<MyTag*> chips = row->findChildren<MyTag*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->label()->text(), "همکار");
    EXPECT_EQ(chips[0]->emoji()->text(), "🤝");
    EXPECT_EQ(chips[1]->label()->text(), "مشتری");
    // A group without an emoji gets no emoji label, not an empty one.
    EXPECT_EQ(chips[1]->emoji(), nullptr);
    EXPECT_TRUE(chips[0]->options().isSelected);
    EXPECT_FALSE(chips[0]->tappable());
    Screenshots::save(row.get(), "PersonGroup_getTagsWidget");

    // The second chip is closed first, so the order 1, 70 shows that each mark reports its own
    // group.
    QTest::mouseClick(chips[1]->closeIcon(), Qt::LeftButton);
    QTest::mouseClick(chips[0]->closeIcon(), Qt::LeftButton);
    EXPECT_EQ(closed, (QList<qint64>{1, 70}));
}

}  // namespace
