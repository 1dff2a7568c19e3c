/*
 * Checks the weighted draws on real gift and cat rows. weightedRowIndex walks the rows, adding up
 * weights until the running sum exceeds a given value; drawGiftId and drawArrivalIndex take a
 * uniform number from 0 up to but not including 1 and scale it by the total first. They differ
 * when there is nothing to draw: the gift draw falls back to gift 1, the arrival draw returns no
 * value.
 */
#include "game/catalogue/GiftDrops.h"
#include "game/catalogue/PetAttraction.h"
#include "game/catalogue/WeightedDraw.h"

#include <gtest/gtest.h>

#include <map>

namespace pl {
namespace {

TEST(WeightedDrawTest, RowBoundaryBelongsToTheNextRow) {
    const std::vector<InfoDict> drops = giftArrayGetWithPid(12);  // 1 0.5; 2 0.1; ...
    // Each row owns a range that includes its start and excludes its end: gift 1 has 0 to 0.5 and
    // gift 2 has 0.5 to 0.6, so exactly 0.5 gives gift 2.
    const std::pair<float, int> cases[] = {
        {0.0f, 1}, {0.4999f, 1}, {0.5f, 2}, {0.5999f, 2}, {0.61f, 3}, {0.95f, 6},
    };
    for (const auto& [r, gid] : cases) {
        SCOPED_TRACE(r);
        const std::optional<std::size_t> chosen = weightedRowIndex(drops, r);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(drops[*chosen].intValue("gid"), gid);
    }
}

TEST(WeightedDrawTest, NothingIsChosenPastTheTotalOrFromNoRows) {
    const std::vector<InfoDict> drops = giftArrayGetWithPid(19);  // sum 0.8
    EXPECT_FALSE(weightedRowIndex(drops, 0.8f).has_value());
    EXPECT_FALSE(weightedRowIndex(drops, 5.0f).has_value());
    EXPECT_FALSE(weightedRowIndex({}, 0.0f).has_value());
    // A row without a weight counts as zero and has no range, so even 0 does not choose it.
    EXPECT_FALSE(weightedRowIndex({{{"gid", "3"}}}, 0.0f).has_value());
    EXPECT_EQ(weightTotal({}), 0.0f);
}

TEST(WeightedDrawTest, GiftDrawScalesTheUniformByTheTotal) {
    const std::vector<InfoDict> drops = giftArrayGetWithPid(19);  // 1 0.3; 9 0.5
    EXPECT_EQ(drawGiftId(drops, 0.0), 1);
    // The total is 0.8, so 0.37 becomes 0.296, inside gift 1's 0.3, while 0.38 becomes 0.304 and
    // falls to gift 9.
    EXPECT_EQ(drawGiftId(drops, 0.37), 1);
    EXPECT_EQ(drawGiftId(drops, 0.38), 9);
    EXPECT_EQ(drawGiftId(drops, 0.999999), 9);
}

TEST(WeightedDrawTest, GiftDrawWithoutRowsGivesGiftOne) {
    EXPECT_EQ(drawGiftId({}, 0.5), 1);
    // The fallback is the fixed gid 1, not the first row's gid, which is 7 here.
    EXPECT_EQ(drawGiftId({{{"gid", "7"}, {"probility", "0"}}}, 0.5), 1);
}

TEST(WeightedDrawTest, GiftDrawChancesFollowTheWeights) {
    constexpr int kSteps = 30000;
    std::map<int, int> counts;
    const std::vector<InfoDict> drops = giftArrayGetWithPid(13);  // 5, 6, 7 at 0.5 each
    for (int i = 0; i < kSteps; ++i) {
        // Even steps through 0 to 1 replace random numbers, so the counts repeat exactly. The
        // weights total 1.5, giving each gift about 10000 of the 30000 steps; the tolerance allows
        // 30 steps.
        ++counts[drawGiftId(drops, static_cast<double>(i) / kSteps)];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const int gid : {5, 6, 7}) {
        EXPECT_NEAR(counts[gid] / static_cast<double>(kSteps), 1.0 / 3.0, 0.001) << gid;
    }
}

TEST(WeightedDrawTest, ArrivalDrawWalksTheCandidates) {
    const std::vector<InfoDict> candidates = petArrayGetWithGifLevel1(0, 0, 0);  // 7 x 0.2
    // The total is 1.4: 0.14 scales to 0.196, still in the first row, and 0.15 to 0.21, in the
    // second. 0.5 scales to 0.7, which lies between 0.6 and 0.8 and so gives index 3. The result
    // is a row index, not a pid.
    const std::pair<double, std::size_t> cases[] = {
        {0.0, 0}, {0.14, 0}, {0.15, 1}, {0.5, 3}, {0.9998, 6},
    };
    for (const auto& [u, index] : cases) {
        SCOPED_TRACE(u);
        EXPECT_EQ(drawArrivalIndex(candidates, u), index);
    }
    EXPECT_FALSE(drawArrivalIndex({}, 0.5).has_value());
}

}  // namespace
}  // namespace pl
