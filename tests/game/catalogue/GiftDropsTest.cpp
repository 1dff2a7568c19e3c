/*
 * Checks which gifts each cat can leave and with what weights, as rows of gid and probility from
 * giftArrayGetWithPid. Pids from 1 to 25 have expected weight sums here, while the tried pids
 * outside that range share a default pair of rows. The rows tie into two other parts: weightTotal
 * adds up their weights, and giftDicDataWithGid must know each gid they name.
 */
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/GiftDrops.h"
#include "game/catalogue/WeightedDraw.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

std::vector<int> gidsOf(const std::vector<InfoDict>& rows) {
    // Keeps the row order, so the comparisons below also check order.
    std::vector<int> gids;
    for (const InfoDict& row : rows) {
        gids.push_back(row.intValue("gid"));
    }
    return gids;
}

TEST(GiftDropsTest, PetsWithoutTheirOwnRowsLeaveGiftOneOrTwo) {
    const std::vector<InfoDict> expected = {{{"gid", "1"}, {"probility", "0.5"}},
                                            {{"gid", "2"}, {"probility", "0.5"}}};
    for (const int pid : {0, 26, 10000, -1, 9999}) {
        SCOPED_TRACE(pid);
        EXPECT_EQ(giftArrayGetWithPid(pid), expected);
    }
}

TEST(GiftDropsTest, RowsOfSomeCatsInOrder) {
    EXPECT_EQ(gidsOf(giftArrayGetWithPid(1)), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(gidsOf(giftArrayGetWithPid(7)), (std::vector<int>{4, 2}));
    EXPECT_EQ(gidsOf(giftArrayGetWithPid(12)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(gidsOf(giftArrayGetWithPid(22)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(gidsOf(giftArrayGetWithPid(25)), (std::vector<int>{1, 8}));
    EXPECT_EQ(giftArrayGetWithPid(4)[0].stringValue("probility"), "0.7");
}

TEST(GiftDropsTest, WeightSumsOfEveryCat) {
    // Indexed by pid, with slot 0 as padding. Sums need not be 1: cat 13 has 1.5 and cat 19 has
    // 0.8, so a draw has to scale by the total.
    const float sums[26] = {0,   1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                            1.5, 1.0, 1.0, 1.0, 1.0, 0.8, 0.8, 0.8, 0.8, 1.3, 1.2, 0.8, 0.8};
    for (int pid = 1; pid <= 25; ++pid) {
        SCOPED_TRACE(pid);
        const std::vector<InfoDict> rows = giftArrayGetWithPid(pid);
        // Weights are added as floats, so the sum is compared with a small tolerance.
        EXPECT_NEAR(weightTotal(rows), sums[pid], 1e-5);
        for (const InfoDict& row : rows) {
            EXPECT_FALSE(giftDicDataWithGid(row.intValue("gid")).empty());
        }
    }
}

TEST(GiftDropsTest, CatsWithEqualRowsGetSeparateRows) {
    std::vector<InfoDict> twenty = giftArrayGetWithPid(20);
    EXPECT_EQ(twenty, giftArrayGetWithPid(21));
    // Cats 20 and 21 have equal rows, and a change to one copy must show up in neither cat's next
    // list.
    twenty[0].set("gid", "9");
    EXPECT_EQ(giftArrayGetWithPid(20)[0].intValue("gid"), 4);
    EXPECT_EQ(giftArrayGetWithPid(21)[0].intValue("gid"), 4);
}

}  // namespace
}  // namespace pl
