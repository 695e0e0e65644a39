/*
 * Checks the editor's table of staff rights against Access, the list the rest of the program uses,
 * and then the parser that turns a member's stored JSON into levels. The first test guards the
 * table's shape: its keys, the size of each section and how the sections line up. The second feeds
 * good and damaged JSON to loadPermissions and expects a complete map each time.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "data/Access.h"
#include "pages/staff/StaffRights.h"

using Section = StaffRights::Section;

TEST(StaffRightsTest, TheEditorsTableHoldsEveryRightOnceInItsSections)
{
    QSet<QString> keys;
    for (const StaffRights::Right& right : StaffRights::all())
        keys.insert(right.key);
    // The set drops repeated keys, so 65 distinct keys with section sizes of 1 + 4 + 19 + 22 + 19
    // = 65 leave no room for a right listed twice. A new right changes this total, its section's
    // size and the count in the parser test.
    EXPECT_EQ(keys.size(), 65);
    EXPECT_EQ(keys, QSet<QString>(Access::rights().cbegin(), Access::rights().cend()));
    EXPECT_EQ(StaffRights::of(Section::Special).size(), 1);
    EXPECT_EQ(StaffRights::of(Section::AddOns).size(), 4);
    EXPECT_EQ(StaffRights::of(Section::Add).size(), 19);
    EXPECT_EQ(StaffRights::of(Section::View).size(), 22);
    EXPECT_EQ(StaffRights::of(Section::Edit).size(), 19);
    // Row k of the table pairs the add, view and edit rights of one kind of record.
    for (int k = 0; k < 19; ++k) {
        // Cutting four characters removes the "add_" prefix, so "add_input" leaves "input". The
        // loop stops at 19 because the last three view rights have no add or edit partner; they
        // must stay at the end of their section.
        const QString kind = StaffRights::of(Section::Add)[k].key.mid(4);
        EXPECT_EQ(StaffRights::of(Section::View)[k].key, QStringLiteral("view_") + kind);
        EXPECT_EQ(StaffRights::of(Section::Edit)[k].key, QStringLiteral("edit_") + kind);
    }
    // Only the view and edit rights that compare rows have three levels.
    for (const StaffRights::Right& right : StaffRights::all())
        EXPECT_EQ(right.threeWay, !Access::tableOf(right.key).isEmpty()) << right.key.toStdString();
}

TEST(StaffRightsTest, LoadPermissionsReadsEachLevelTolerantly)
{
    const struct {
        const char* label;
        QString json;
        QHash<QString, int> expected;  // every other right 0
    } cases[] = {
        {"plain levels", QStringLiteral(R"({"admin":1,"view_sell":2,"catalog":1})"),
         {{QStringLiteral("admin"), 1}, {QStringLiteral("view_sell"), 2}, {QStringLiteral("catalog"), 1}}},
        {"missing keys stay 0", QStringLiteral(R"({"edit_order":2})"), {{QStringLiteral("edit_order"), 2}}},
        {"a level as text", QStringLiteral(R"({"view_buy":"2","sms":" 1"})"),
         {{QStringLiteral("view_buy"), 2}, {QStringLiteral("sms"), 1}}},
        {"unreadable values are 0", QStringLiteral(R"({"view_buy":"two","sms":null,"api":{"x":1},"admin":[1]})"), {}},
        {"extra keys are ignored", QStringLiteral(R"({"root":2,"view_person":1})"), {{QStringLiteral("view_person"), 1}}},
        {"not JSON", QStringLiteral("view_sell=2"), {}},
    };
    for (const auto& c : cases) {
        const QHash<QString, int> levels = StaffRights::loadPermissions(c.json);
        EXPECT_EQ(levels.size(), 65) << c.label;
        // The default of -1 makes a right missing from the map fail, where a default of 0 would
        // pass as "no access".
        for (const QString& key : Access::rights())
            EXPECT_EQ(levels.value(key, -1), c.expected.value(key, 0)) << c.label << ' ' << key.toStdString();
    }
}
