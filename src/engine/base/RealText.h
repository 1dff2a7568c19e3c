#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as exactly `value`, in the form std::to_chars gives it:
// plain ("0.25", "1234567") or with an exponent ("1e+21", "2.5e-05"), whichever is shorter,
// plain on a tie; "inf", "-inf" and "nan" for the values that are not numbers. It needs no
// floating-point to_chars from the standard library, which not every toolchain of ours has.
std::string shortestRealText(double value);

enum class RealReading {
    Read,        // the value was read
    OutOfRange,  // too large for the type, or a fraction too small to hold anything but 0
    NotANumber,  // the text is not digits with at most one point, and at least one digit
};

// Reads plain decimal text, digits with an optional point ("12", "3.25", ".5", "7."): no sign,
// no exponent, nothing else, rounded to the nearest value of the type. Leaves `value` alone
// unless it answers Read. In the C locale the game runs in.
RealReading readPlainDecimal(std::string_view text, float& value);
RealReading readPlainDecimal(std::string_view text, double& value);

}  // namespace engine
