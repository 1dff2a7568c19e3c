/*
 * Converts by shifting the unsigned form, so the bytes come out the same on a machine of either
 * byte order.
 */
#include "platform/TimeStamp.h"

namespace platform {

std::array<std::uint8_t, 4> encodeTimeStamp(std::int32_t seconds) {
    // 258 gives the bytes 2, 1, 0, 0, and -2 gives 254, 255, 255, 255.
    const auto bits = static_cast<std::uint32_t>(seconds);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::optional<std::int32_t> decodeTimeStamp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    // Widened before shifting, so the top byte cannot overflow a signed int.
    const std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

}  // namespace platform
