/*
 * Checks the shared emoji table: how its groups are filled, how skin tones hang on their base
 * emoji and how names are searched. The tests read one shared instance and change nothing in it,
 * so they can run in any order. A lookup gives a pointer that is null when the table lacks the
 * text, which is why it is asserted before it is followed.
 */
#include <gtest/gtest.h>

#include "kit/emoji/EmojiTable.h"

TEST(EmojiTable, EveryGroupIsFilledInTheOrderOfTheCategoryBar)
{
    const EmojiTable& table = EmojiTable::shared();
    // A well-known member of each group, in the bar's order.
    const QStringList members{QStringLiteral("😀"), QStringLiteral("🐶"), QStringLiteral("🍕"), QStringLiteral("⚽"),
                              QStringLiteral("✈️"), QStringLiteral("💡"), QStringLiteral("⚠️"), QStringLiteral("🏁")};
    int total = 0;
    for (int group = 0; group < EmojiTable::groupCount; ++group) {
        const QList<Emoji>& emoji = table.group(group);
        total += int(emoji.size());
        // A low floor for the small groups. Fifty in each would add up to far less than the total
        // asked for below, so that check still catches large groups cut short.
        EXPECT_GE(emoji.size(), 50) << group;
        // One member per group, so a new group needs its own entry in the list above, at the same
        // position.
        EXPECT_TRUE(std::any_of(emoji.begin(), emoji.end(), [&](const Emoji& e) { return e.text == members.at(group); }))
            << group;
        EXPECT_FALSE(EmojiTable::groupTitle(group).isEmpty());
    }
    EXPECT_GT(total, 1500);
    // An index one past the last group gives an empty list.
    EXPECT_TRUE(table.group(EmojiTable::groupCount).isEmpty());
    // The skin-tone swatches are parts of other emoji, not emoji to pick.
    EXPECT_EQ(table.find(QStringLiteral("🏻")), nullptr);
}

TEST(EmojiTable, SkinToneBasesCarryTheirFiveVariants)
{
    const Emoji* wave = EmojiTable::shared().find(QStringLiteral("👋"));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->tones, (QStringList{QStringLiteral("👋🏻"), QStringLiteral("👋🏼"), QStringLiteral("👋🏽"),
                                        QStringLiteral("👋🏾"), QStringLiteral("👋🏿")}));
    EXPECT_EQ(wave->withTone(0), QStringLiteral("👋"));
    // Tone 0 is the plain emoji and tone n is entry n - 1 of the list, so tone 3 is the third
    // variant.
    EXPECT_EQ(wave->withTone(3), QStringLiteral("👋🏽"));
    // A toned text leads to its base entry: the pointers are equal, not just the texts.
    EXPECT_EQ(EmojiTable::shared().find(QStringLiteral("👋🏿")), wave);

    // A qualifier besides the tone stays with its own base; mixed tones are left out.
    const Emoji* redHair = EmojiTable::shared().find(QStringLiteral("👨‍🦰"));
    ASSERT_NE(redHair, nullptr);
    EXPECT_EQ(redHair->withTone(1), QStringLiteral("👨🏻‍🦰"));
    const Emoji* hands = EmojiTable::shared().find(QStringLiteral("🧑‍🤝‍🧑"));
    ASSERT_NE(hands, nullptr);
    // One tone colours both people of the pair.
    EXPECT_EQ(hands->withTone(5), QStringLiteral("🧑🏿‍🤝‍🧑🏿"));

    // No tones: every tone gives the emoji itself.
    const Emoji* pizza = EmojiTable::shared().find(QStringLiteral("🍕"));
    ASSERT_NE(pizza, nullptr);
    EXPECT_TRUE(pizza->tones.isEmpty());
    EXPECT_EQ(pizza->withTone(4), QStringLiteral("🍕"));
}

TEST(EmojiTable, NamesAreSearchedInLowerCase)
{
    const EmojiTable& table = EmojiTable::shared();
    for (int group = 0; group < EmojiTable::groupCount; ++group)
        for (const Emoji& emoji : table.group(group))
            ASSERT_EQ(emoji.name, emoji.name.toLower()) << emoji.name.toStdString();

    // The name found has a colon after "flag", so the query cannot match as one piece: its words
    // are looked for separately, whatever their case.
    const QList<Emoji> flags = table.search(QStringLiteral("Flag UNITED"));
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](const Emoji& e) { return e.name.contains(u"united"); }));
    EXPECT_TRUE(std::any_of(flags.begin(), flags.end(), [](const Emoji& e) { return e.name == u"flag: united states"; }));
    // A blank query finds nothing rather than everything.
    EXPECT_TRUE(table.search(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(table.search(QStringLiteral("zzqx")).isEmpty());
}
