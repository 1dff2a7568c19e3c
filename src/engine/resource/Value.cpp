/*
 * Reads a property-list value as the type the caller asks for, giving zero or empty results
 * instead of errors. asInt, asFloat and asBool build on asDouble, and the container readers return
 * shared empty objects when the type does not fit. Switching on type() needs the enum in the same
 * order as the variant's alternatives, because type() is the variant's index.
 */
#include "engine/resource/Value.h"

#include "engine/base/RealText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

const Value& nullValue() {
    // One object for the whole program, so a reference to it stays valid after the lookup returns.
    static const Value null;
    return null;
}

// Reads the number a string starts with ("12", " 3.5px", "-1e3"), or 0 when it starts with none.
double leadingNumber(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // end stays at begin when no number was read. The finite check also turns "inf" or an
    // overflowing "1e999" into 0.
    return end == begin || !std::isfinite(number) ? 0.0 : number;
}

std::string lowercase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

int clampToInt(double d) {
    // Casting a double outside the range of int is undefined, so NaN and infinities become 0 and
    // the rest is clamped: -3.7 gives -3, 3e9 gives 2147483647.
    if (!std::isfinite(d)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(d), lowest, highest));
}

}  // namespace

std::string Value::asString() const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(data_);
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real:
            return shortestRealText(std::get<double>(data_));
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        default:
            return {};
    }
}

double Value::asDouble() const {
    switch (type()) {
        case Type::String:
            return leadingNumber(std::get<std::string>(data_));
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        default:
            return 0.0;
    }
}

int Value::asInt() const {
    if (type() == Type::Integer) {
        const std::int64_t i = std::get<std::int64_t>(data_);
        return static_cast<int>(std::clamp<std::int64_t>(i, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    return clampToInt(asDouble());
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    if (type() == Type::String) {
        const std::string text = lowercase(std::get<std::string>(data_));
        if (text == "true" || text == "yes") return true;
        // "2" counts as true here, while "no" and "0" read as zero and are false.
        return leadingNumber(text) != 0.0;
    }
    return asDouble() != 0.0;
}

const ValueVector& Value::asArray() const {
    static const ValueVector empty;
    const auto* array = std::get_if<std::shared_ptr<const ValueVector>>(&data_);
    return array ? **array : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<std::shared_ptr<const ValueMap>>(&data_);
    return map ? **map : empty;
}

const Value& Value::operator[](std::string_view key) const {
    return valueFor(asMap(), key);
}

const Value& valueFor(const ValueMap& map, std::string_view key) {
    // find, unlike operator[], adds nothing for a missing key. The null value reads as an empty
    // dictionary, so v["a"]["b"] gets through a missing "a".
    const auto found = map.find(std::string(key));
    return found == map.end() ? nullValue() : found->second;
}

}  // namespace engine
