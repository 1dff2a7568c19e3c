/*
 * Checks that encodeTimeStamp and decodeTimeStamp are inverses over a table of values, including
 * negative ones, and that decoding needs at least four bytes.
 */
#include "platform/TimeStamp.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace platform {
namespace {

TEST(TimeStamp, FourBytesLeastSignificantFirst) {
    // 1'700'000'000 is 0x6553f100, so its bytes run 00 f1 53 65; INT32_MIN puts its sign bit in
    // the last byte.
    const std::vector<std::pair<std::int32_t, std::array<std::uint8_t, 4>>> cases = {
        {0, {0, 0, 0, 0}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {-1, {0xff, 0xff, 0xff, 0xff}},
        {INT32_MIN, {0, 0, 0, 0x80}},
        {1'700'000'000, {0x00, 0xf1, 0x53, 0x65}},
    };
    for (const auto& [seconds, bytes] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(encodeTimeStamp(seconds), bytes);
        EXPECT_EQ(decodeTimeStamp(bytes), seconds);
    }
}

TEST(TimeStamp, ReadsTheFirstFourBytesAndNeedsFour) {
    // The two bytes after the fourth are ignored.
    const std::vector<std::uint8_t> longer{0x78, 0x56, 0x34, 0x12, 0xaa, 0xbb};
    EXPECT_EQ(decodeTimeStamp(longer), 0x12345678);
    const std::vector<std::uint8_t> shorter{1, 2, 3};
    EXPECT_EQ(decodeTimeStamp(shorter), std::nullopt);
    EXPECT_EQ(decodeTimeStamp({}), std::nullopt);
}

}  // namespace
}  // namespace platform
