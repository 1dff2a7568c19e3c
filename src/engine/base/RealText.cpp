#include "engine/base/RealText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The significant digits and decimal exponent of the fewest digits that read back as
// `magnitude` (positive and finite): magnitude = d.ddd x 10^exponent.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortestDigits(double magnitude) {
    constexpr int kMostDigitsNeeded = 17;  // enough for any double
    char text[40];
    for (int precision = 0; precision < kMostDigitsNeeded; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, magnitude);
        if (std::strtod(text, nullptr) == magnitude) break;
    }
    ShortestDigits shortest;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') shortest.digits += *c;
    }
    shortest.exponent = std::atoi(c + 1);
    return shortest;
}

std::string withExponent(const ShortestDigits& shortest) {
    std::string text(1, shortest.digits[0]);
    if (shortest.digits.size() > 1) text += "." + shortest.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", shortest.exponent < 0 ? '-' : '+',
                  std::abs(shortest.exponent));
    return text + exponent;
}

// Without an exponent. A whole number with more places than shortest digits is written out
// exactly, as the plain form is then as long whatever its digits, and the exact one is closest.
std::string plain(const ShortestDigits& shortest, double magnitude) {
    const int count = static_cast<int>(shortest.digits.size());
    const int exponent = shortest.exponent;
    if (exponent >= count - 1) {
        char exact[320];
        std::snprintf(exact, sizeof exact, "%.0f", magnitude);
        return exact;
    }
    if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent + 1);
        return shortest.digits.substr(0, point) + "." + shortest.digits.substr(point);
    }
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + shortest.digits;
}

bool isPlainDecimal(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

template <typename Real, typename Reader>
RealReading readWith(std::string_view text, Real& value, Reader read) {
    if (!isPlainDecimal(text)) return RealReading::NotANumber;
    const std::string terminated(text);
    const Real result = read(terminated.c_str());
    const bool nonZeroDigit = terminated.find_first_of("123456789") != std::string::npos;
    // A value too small for the type but above 0 reads as a subnormal, which still counts.
    if (std::isinf(result) || (result == 0 && nonZeroDigit)) return RealReading::OutOfRange;
    value = result;
    return RealReading::Read;
}

}  // namespace

std::string shortestRealText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const double magnitude = std::fabs(value);
    const ShortestDigits shortest = shortestDigits(magnitude);
    const std::string fixed = plain(shortest, magnitude);
    const std::string scientific = withExponent(shortest);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

RealReading readPlainDecimal(std::string_view text, float& value) {
    return readWith(text, value, [](const char* s) { return std::strtof(s, nullptr); });
}

RealReading readPlainDecimal(std::string_view text, double& value) {
    return readWith(text, value, [](const char* s) { return std::strtod(s, nullptr); });
}

}  // namespace engine
