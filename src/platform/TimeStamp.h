#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// A saved time stamp: the 32-bit signed count of seconds since 1970, kept in a data setting as
// its 4 raw bytes, least significant first (the byte order of the devices the game ships on).
std::array<std::uint8_t, 4> encodeTimeStamp(std::int32_t seconds);
// The first 4 bytes read back as that count; nothing when there are fewer than 4.
std::optional<std::int32_t> decodeTimeStamp(std::span<const std::uint8_t> bytes);

}  // namespace platform
