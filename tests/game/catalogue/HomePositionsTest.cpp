/*
 * Checks the places that positionArrayWithLevel gives for a level passed as text. Level "1" has
 * ten places, ordered by posid, each with a position and a distance; the other texts tried give an
 * empty list. The list belongs to the caller, who may erase or edit entries.
 */
#include "game/catalogue/HomePositions.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(HomePositionsTest, LevelOneHasTenPlacesInOrder) {
    const std::vector<InfoDict> places = positionArrayWithLevel("1");
    ASSERT_EQ(places.size(), 10u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].intValue("posid"), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(places[0],
              (InfoDict{{"posid", "1"}, {"x", "84"}, {"y", "550"}, {"distance", "140"}}));
    EXPECT_EQ(places[3],
              (InfoDict{{"posid", "4"}, {"x", "232"}, {"y", "98"}, {"distance", "100"}}));
    EXPECT_EQ(places[9],
              (InfoDict{{"posid", "10"}, {"x", "220"}, {"y", "490"}, {"distance", "155"}}));
}

TEST(HomePositionsTest, EveryPlaceLiesInsideTheGardenFrame) {
    for (const InfoDict& place : positionArrayWithLevel("1")) {
        SCOPED_TRACE(place.stringValue("posid"));
        // Both bounds are exclusive: x runs from 1 to 446 and y from 1 to 868.
        EXPECT_GT(place.intValue("x"), 0);
        EXPECT_LT(place.intValue("x"), 447);
        EXPECT_GT(place.intValue("y"), 0);
        EXPECT_LT(place.intValue("y"), 869);
        EXPECT_GE(place.intValue("distance"), 100);
    }
}

TEST(HomePositionsTest, OtherLevelsHaveNoPlaces) {
    // "01" and "1 " would both read as the number 1, yet they give no places, so the level is
    // matched as exact text.
    for (const char* level : {"2", "", "01", "1 ", "0"}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(positionArrayWithLevel(level).empty());
    }
}

TEST(HomePositionsTest, EachCallHandsOutItsOwnList) {
    std::vector<InfoDict> first = positionArrayWithLevel("1");
    first.erase(first.begin());
    // After the erase, index 0 holds posid 2. The fresh list has that place at index 1, where x
    // must still be 130.
    first[0].set("x", "0");
    const std::vector<InfoDict> second = positionArrayWithLevel("1");
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second[1].intValue("x"), 130);
}

}  // namespace
}  // namespace pl
