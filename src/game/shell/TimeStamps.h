#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

// Time stamps as the saved progress keeps them: the 32-bit signed count of seconds since 1970,
// which wraps on 2038-01-19.

// The wall clock now, in that form (it wraps like the stored value).
std::int32_t nowTimeStamp();
// later - earlier, right across the 2038 wrap and free of overflow: the difference taken
// modulo 2^32 as a signed 32-bit count. A clock set back gives a negative difference.
std::int32_t secondsBetween(std::int32_t earlier, std::int32_t later);
// A stored stamp, or nothing when the key holds no data (never written).
std::optional<std::int32_t> readTimeStamp(std::string_view key);
void writeTimeStamp(std::string_view key, std::int32_t stamp);

// The day of a moment (seconds since 1970) in the device's time zone, as "2027-01-03".
std::string calendarDay(std::int64_t epochSeconds);

}  // namespace pl
