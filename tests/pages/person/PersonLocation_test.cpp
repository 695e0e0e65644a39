/*
 * Checks both directions between a map point and the text stored for a person.
 */
#include <gtest/gtest.h>

#include "pages/person/PersonLocation.h"

TEST(PersonLocation, PickedPointsAreCutToTenCharactersAndStoredTextsReadBack)
{
    EXPECT_EQ(PersonLocation::textOf({.latitude = 35.7, .longitude = 51.4}), "35.7, 51.4");
    // Sign and point count towards the ten characters, so the negative number keeps one decimal
    // fewer. The digits are cut off, not rounded.
    EXPECT_EQ(PersonLocation::textOf({.latitude = 35.689212345678, .longitude = -51.38912345678}), "35.6892123, -51.389123");
    EXPECT_EQ(PersonLocation::textOf({.latitude = 35, .longitude = 51}), "35.0, 51.0");

    const std::optional<GeoPosition> point = PersonLocation::pointOf(" 35.6892 ,51.389, 7");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->latitude, 35.6892);
    EXPECT_EQ(point->longitude, 0);  // "51.389, 7" reads as no number
    // Without a comma there is no point at all.
    EXPECT_EQ(PersonLocation::pointOf("35.6892 51.389"), std::nullopt);
    EXPECT_EQ(PersonLocation::pointOf("۳۵٫۵, ۵۱"), (GeoPosition{35.5, 51}));
}
