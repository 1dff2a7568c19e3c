#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "game/shell/GameRandom.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pl {
namespace {

TEST(GameRandomTest, DrawsStopShortOfOne) {
    const double largestDraw = std::nextafter(1.0, 0.0);
    EXPECT_EQ(shortOfOne(0), 0);
    EXPECT_DOUBLE_EQ(shortOfOne(0.5), 0.49995);
    EXPECT_LT(shortOfOne(largestDraw), kDrawCeiling);
    // Scaled by a count, the largest draw still picks the last index and never the count, in
    // single precision too.
    for (const int count : {1, 7, 20, 100, 250}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(static_cast<int>(shortOfOne(largestDraw) * count), count - 1);
        EXPECT_LT(static_cast<float>(shortOfOne(largestDraw)) * static_cast<float>(count),
                  static_cast<float>(count));
    }
}

TEST(GameRandomTest, FreshDrawsComeFromTheSharedSourceInTurn) {
    support::GameFixture game;
    game.director().random().seed(42);
    engine::Random same(42);
    EXPECT_EQ(drawShortOfOne(), same.next() * kDrawCeiling);
    EXPECT_EQ(uniform01(), same.next());
    EXPECT_EQ(uniform(0.4, kDrawCeiling), 0.4 + (kDrawCeiling - 0.4) * same.next());
}

}  // namespace
}  // namespace pl
