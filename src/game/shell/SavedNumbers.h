#pragma once

#include <cstdint>
#include <string_view>

namespace pl {

// Adds to a stored int (coins, gift counts) and writes it back. A sum beyond the 32-bit range
// stays at the largest (or smallest) value instead of wrapping, so a long-lived save never
// turns a fortune into a debt. Returns the value written.
std::int32_t addToSavedInt(std::string_view key, std::int64_t amount);

}  // namespace pl
