/*
 * Stores records as text and reads numbers out of that text. scanNumber slices a text into sign
 * and digits; leadingInt converts the integer digits, and readReal the digits with their fraction.
 * Text that is not a number reads as 0 instead of failing.
 */
#include "game/catalogue/InfoDict.h"

#include "engine/base/RealText.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace pl {

namespace {

// The views point into the scanned text and must not outlive it.
struct NumberText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view digitsWithFraction;  // the integer digits, a point and the fraction digits
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t countDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// Splits off the number at the start of text; the parts are empty when there is none.
NumberText scanNumber(std::string_view text) {
    NumberText number;
    std::size_t pos = 0;
    // The cast is needed because isspace is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t integerLength = countDigits(text, pos);
    number.integerDigits = text.substr(pos, integerLength);
    std::size_t end = pos + integerLength;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionLength = countDigits(text, end + 1);
        // A point counts only with a digit on at least one side: "5." and ".5" are kept whole,
        // while "." leaves the parts empty.
        if (integerLength > 0 || fractionLength > 0) {
            end += 1 + fractionLength;
        }
    }
    number.digitsWithFraction = text.substr(pos, end - pos);
    return number;
}

bool hasNonZeroDigit(std::string_view digits) {
    return digits.find_first_not_of('0') != std::string_view::npos;
}

// For "-12.5kg" the scan gives a minus sign and "12.5", so the result is -12.5. Exponents are not
// read: "1e5" gives 1.
template <typename Real>
Real readReal(std::string_view text) {
    const NumberText number = scanNumber(text);
    const std::string_view digits = number.digitsWithFraction;
    if (digits.empty() || digits == ".") {
        return 0;
    }
    Real value = 0;
    const engine::RealReading reading = engine::readPlainDecimal(digits, value);
    if (reading == engine::RealReading::OutOfRange) {
        // Too many integer digits overflow; only zeros before the point mean a tiny fraction.
        value = hasNonZeroDigit(number.integerDigits) ? std::numeric_limits<Real>::max() : 0;
    } else if (reading != engine::RealReading::Read) {
        value = 0;
    }
    return number.negative ? -value : value;
}

}  // namespace

// A missing key returns one shared empty string, so the reference is valid in either case. A
// reference to a stored text sees later changes made by set() on that key.
const std::string& InfoDict::stringValue(std::string_view key) const& {
    static const std::string kEmpty;
    const auto found = entries_.find(key);
    return found == entries_.end() ? kEmpty : found->second;
}

void InfoDict::set(std::string key, std::string value) {
    entries_.insert_or_assign(std::move(key), std::move(value));
}

bool InfoDict::has(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

// Only the integer digits count, so "3.9" reads 3 and ".9" reads 0.
int InfoDict::leadingInt(std::string_view text) {
    const NumberText number = scanNumber(text);
    const std::string_view digits = number.integerDigits;
    if (digits.empty()) {
        return 0;
    }
    // Read the magnitude as unsigned so that the smallest int, which has no positive partner,
    // still reads exactly.
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    const unsigned long long limit = number.negative ? kMax + 1 : kMax;
    // On overflow from_chars leaves magnitude at 0, so the error code must be tested as well as
    // the value. "3000000000" fits the unsigned type but exceeds the limit, and becomes 2147483647
    // with a 32-bit int.
    if (result.ec == std::errc::result_out_of_range || magnitude > limit) {
        magnitude = limit;
    }
    if (number.negative) {
        // The magnitude of the smallest int does not fit in an int, so it cannot be cast and then
        // negated like the others.
        return magnitude == kMax + 1 ? std::numeric_limits<int>::min()
                                     : -static_cast<int>(magnitude);
    }
    return static_cast<int>(magnitude);
}

float InfoDict::leadingFloat(std::string_view text) {
    return readReal<float>(text);
}

double InfoDict::leadingDouble(std::string_view text) {
    return readReal<double>(text);
}

}  // namespace pl
