/*
 * Checks time stamps kept as signed 32-bit seconds: taking the present time, storing it as four
 * bytes, reading it back and measuring the distance between two stamps. Stamps may wrap past the
 * largest value; differences are taken with the same wrap, so they stay right across it. A stamp
 * that cannot be read comes back as no value, which keeps it apart from a stored zero.
 */
#include "game/shell/TimeStamps.h"
#include "game/support/GameFixture.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace pl {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct DifferenceCase {
    const char* name;
    std::int32_t earlier;
    std::int32_t later;
    std::int32_t seconds;
};

// The difference is reduced modulo 2^32 and read as signed, so a distance is right as long as it
// is shorter than 2^31 seconds. At exactly 2^31, the last row, it reads as the most negative
// number although the later time lies ahead.
TEST(TimeStampsTest, DifferencesAcrossTheWrapAndAClockSetBack) {
    const DifferenceCase cases[] = {
        {"plain", 1'767'225'600, 1'767'226'300, 700},
        {"same moment", 5, 5, 0},
        // 2147483000 + 1296 = 2147484296, which wraps to 2147484296 - 2^32 = -2147483000.
        {"across 2038-01-19", 2'147'483'000, -2'147'483'000, 1296},
        {"last second before the wrap", kMax, kMin, 1},
        {"clock set back", 1'767'226'300, 1'767'225'600, -700},
        {"set back across the wrap", -2'147'483'000, 2'147'483'000, -1296},
        {"half the range", 0, kMin, kMin},
    };
    for (const DifferenceCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(secondsBetween(row.earlier, row.later), row.seconds);
    }
}

TEST(TimeStampsTest, NowWrapsLikeTheStoredForm) {
    support::GameFixture::Options options;
    options.clockEpoch = 2'147'483'000;
    support::GameFixture game(options);
    const std::int32_t before = nowTimeStamp();
    EXPECT_EQ(before, 2'147'483'000);
    // Moves the clock over the limit: the stamp turns negative, yet the difference is still the
    // 1296 seconds that passed.
    game.moveClock(1296);
    EXPECT_EQ(nowTimeStamp(), -2'147'483'000);
    EXPECT_EQ(secondsBetween(before, nowTimeStamp()), 1296);
}

TEST(TimeStampsTest, StoredStampRoundTripsAsFourLittleEndianBytes) {
    support::GameFixture game;
    // Four different bytes, so that any change in their order shows. The layout is fixed because
    // values saved earlier have to stay readable.
    writeTimeStamp("L1C5_StartTime", 0x01020304);
    EXPECT_EQ(game.settings().getData("L1C5_StartTime"),
              (std::vector<std::uint8_t>{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(readTimeStamp("L1C5_StartTime"), 0x01020304);
    // Stored as 00 00 00 80; the round trip shows that the sign bit survives being put together
    // from bytes.
    writeTimeStamp("L1C5_StartTime", kMin);
    EXPECT_EQ(readTimeStamp("L1C5_StartTime"), kMin);
}

TEST(TimeStampsTest, AbsentOrShortDataReadsAsNeverWritten) {
    support::GameFixture game;
    EXPECT_EQ(readTimeStamp("L1_GiftStartUseTime"), std::nullopt);
    const std::uint8_t shortData[] = {1, 2, 3};
    game.settings().setData("L1_GiftStartUseTime", shortData);
    EXPECT_EQ(readTimeStamp("L1_GiftStartUseTime"), std::nullopt);
    // A value of another type under the same key is not taken as bytes; it reads like an absent
    // one.
    game.settings().setInt("L1_GiftStartUseTime", 12);
    EXPECT_EQ(readTimeStamp("L1_GiftStartUseTime"), std::nullopt);
}

TEST(TimeStampsTest, LongerDataReadsItsFirstFourBytes) {
    support::GameFixture game;
    // The first four bytes, 10 00 00 00, give 16; the two 0xff after them are ignored.
    const std::uint8_t longData[] = {0x10, 0, 0, 0, 0xff, 0xff};
    game.settings().setData("L1C3_StartTime", longData);
    EXPECT_EQ(readTimeStamp("L1C3_StartTime"), 16);
}

TEST(TimeStampsTest, AClockSetBackGivesANegativeElapsedTime) {
    support::GameFixture game;
    writeTimeStamp("L1C5_StartTime", nowTimeStamp());
    game.moveClock(-300);
    const auto start = readTimeStamp("L1C5_StartTime");
    ASSERT_TRUE(start.has_value());
    // The negative value is passed on and not clamped to zero, so code that uses elapsed time has
    // to cope with it.
    EXPECT_EQ(secondsBetween(*start, nowTimeStamp()), -300);
}

}  // namespace
}  // namespace pl
