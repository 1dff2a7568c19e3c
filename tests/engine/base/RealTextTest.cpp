/*
 * Compares shortestRealText and readPlainDecimal with the standard library, on chosen edge values
 * and on random doubles, then checks the sign rule and the way back from text to value. Two
 * helpers bring std::to_chars and std::from_chars into the shape of the functions under test, so
 * that each comparison is a plain equality. The random generators have fixed seeds, so a failing
 * value turns up again on the next run.
 */
#include "engine/base/RealText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

// The desktop's standard library has the floating-point to_chars and from_chars that the
// portable forms stand in for, so it is the reference they must agree with.
namespace engine {
namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// double. That is at most 24 characters, so the buffer cannot run out and the error code is not
// looked at. No terminating zero is written, hence the end taken from result.ptr.
std::string standardText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Turns the outcome of from_chars into a RealReading. Text left over after a number makes the
// whole text NotANumber: "1.2.3" stops after "1.2", and in fixed format "1e5" stops after "1". In
// those cases value has already been overwritten.
template <typename Real>
RealReading standardReading(std::string_view text, Real& value) {
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) return RealReading::OutOfRange;
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return RealReading::NotANumber;
    }
    return RealReading::Read;
}

TEST(ShortestRealText, AgreesWithToCharsOnEdgeValues) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             0.3,
                             -2.5,
                             100,
                             10000,
                             0.001,
                             1234567,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             123e18,
                             123456789012345678.0,
                             12345678901234567890.0,
                             1e-7,
                             2.5e-5,
                             0.0001,
                             5e-324,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        SCOPED_TRACE(standardText(value));
        // Comparing texts rather than values lets NaN take part, which equals nothing as a number,
        // and tells -0.0 from 0.0, which are equal as numbers.
        EXPECT_EQ(shortestRealText(value), standardText(value));
    }
}

TEST(ShortestRealText, AgreesWithToCharsOnRandomDoubles) {
    std::mt19937_64 bits(20240611);
    std::mt19937_64 decimals(7);
    std::uniform_int_distribution<int> places(0, 6);
    for (int i = 0; i < 20000; ++i) {
        // Arbitrary bit patterns cover every magnitude; short decimals are what plists hold.
        double value = std::bit_cast<double>(bits());
        // Odd turns replace the bit pattern by a decimal from -1000 to just under 1999000: 1234567
        // with scale 2 gives 12345.67 - 1000 = 11345.67.
        if (i % 2 == 1) {
            const int scale = places(decimals);
            value = static_cast<double>(decimals() % 2000000) / std::pow(10.0, scale) - 1000;
        }
        // Random bits can form a NaN of either sign with any payload, and how those are spelt is
        // up to the library. The edge values above include one quiet NaN.
        if (std::isnan(value)) continue;
        ASSERT_EQ(shortestRealText(value), standardText(value))
            << "bits " << std::hex << std::bit_cast<std::uint64_t>(value);
    }
}

TEST(ReadPlainDecimal, AgreesWithFromCharsInFixedFormat) {
    const char* texts[] = {
        "0",
        "12",
        "3.25",
        ".5",
        "7.",
        "00012.50",
        "0.1",
        "3.4028235677973366e38",
        "340282356779733661637539395458142568448",
        "3402823567797336616375393954581425684480",
        "0.00000000000000000000000000000000000000001",
        "0.0000000000000000000000000000000000000000000001",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000",
        "1797693134862315700000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000",
        "",
        ".",
        "1.2.3",
        "1e5",
        " 1"};
    // The type of the second argument picks float or double, and both readers start from the same
    // value. The limits differ by type: the 40-digit text, about 3.4e39, is out of range for a
    // float but an ordinary double.
    const auto agree = [](const char* text, auto portable) {
        auto standard = portable;
        const RealReading reading = readPlainDecimal(text, portable);
        EXPECT_EQ(reading, standardReading(text, standard));
        // The values are compared only after a full read, as from_chars has stored 1.2 by the time
        // "1.2.3" is turned down.
        if (reading == RealReading::Read) {
            EXPECT_EQ(portable, standard);
        }
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        agree(text, -1.0f);
        agree(text, -1.0);
    }
}

// Kept apart from the comparison above because from_chars does accept a leading minus. The value
// must still be 5 afterwards: a refused text leaves the target alone.
TEST(ReadPlainDecimal, TakesNoSign) {
    double value = 5;
    EXPECT_EQ(readPlainDecimal("-1", value), RealReading::NotANumber);
    EXPECT_EQ(readPlainDecimal("+1", value), RealReading::NotANumber);
    EXPECT_EQ(value, 5);
}

TEST(ReadPlainDecimal, ReadsBackEveryShortestText) {
    std::mt19937_64 bits(99);
    for (int i = 0; i < 5000; ++i) {
        // The sign is dropped because readPlainDecimal takes none.
        const double value = std::abs(std::bit_cast<double>(bits()));
        if (!std::isfinite(value)) continue;
        const std::string text = shortestRealText(value);
        if (text.find('e') != std::string::npos) continue;  // plain texts only
        // No absolute value equals -1, so a read that reported success without storing anything
        // would fail the comparison below.
        double back = -1;
        ASSERT_EQ(readPlainDecimal(text, back), RealReading::Read) << text;
        ASSERT_EQ(back, value) << text;
    }
}

}  // namespace
}  // namespace engine
