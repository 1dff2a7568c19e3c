/*
 * Checks that adding to a saved number clamps at the ends of the 32-bit range instead of wrapping,
 * and that the sum is both returned and stored. A key with no value counts as zero.
 */
#include "game/shell/SavedNumbers.h"
#include "game/support/GameFixture.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace pl {
namespace {

using Int32 = std::numeric_limits<std::int32_t>;
using Int64 = std::numeric_limits<std::int64_t>;

struct AddCase {
    const char* name;
    std::int32_t stored;
    std::int64_t amount;
    std::int32_t result;
};

TEST(SavedNumbersTest, AddsAndStaysInsideTheIntRange) {
    // The two huge rows overflow even a 64-bit sum: 1 + Int64::max() has no 64-bit value, so
    // widening before adding is not enough and the limit has to be tested without forming that
    // sum.
    const AddCase cases[] = {
        {"reward", 500, 120, 620},
        {"price", 620, -200, 420},
        {"into debt", 10, -30, -20},
        {"to the largest", Int32::max() - 5, 5, Int32::max()},
        {"past the largest", Int32::max() - 5, 10, Int32::max()},
        {"at the largest", Int32::max(), 1, Int32::max()},
        {"past the smallest", Int32::min() + 5, -10, Int32::min()},
        {"huge amount", 1, Int64::max(), Int32::max()},
        {"huge debt", -1, Int64::min(), Int32::min()},
        {"back from the largest", Int32::max(), -1, Int32::max() - 1},
    };
    support::GameFixture game;
    for (const AddCase& row : cases) {
        SCOPED_TRACE(row.name);
        game.settings().setInt("UserCoinHadCount", row.stored);
        EXPECT_EQ(addToSavedInt("UserCoinHadCount", row.amount), row.result);
        // Read back separately, since a correct return value does not prove that the clamped
        // number was written.
        EXPECT_EQ(game.settings().getInt("UserCoinHadCount"), row.result);
    }
}

TEST(SavedNumbersTest, AMissingKeyStartsFromZero) {
    support::GameFixture game;
    EXPECT_EQ(addToSavedInt("GiftHadNumber1", 1), 1);
    EXPECT_EQ(game.settings().getInt("GiftHadNumber1"), 1);
}

}  // namespace
}  // namespace pl
