#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels in memory: RGBA, 8 bits per channel, rows top to bottom, not premultiplied.
struct Image {
    // No picture the engine makes is larger: beyond this a size came from a broken or hostile
    // file (a picture header, a text of a megabyte), not from the game's art.
    static constexpr int kLongestSide = 16384;
    static constexpr std::int64_t kMostPixels = 64LL * 1024 * 1024;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }

    // Whether a picture of this size is within the bounds above.
    static bool withinBounds(std::int64_t width, std::int64_t height);
    // A picture of this size with every byte 0; nothing when it is beyond the bounds or the
    // memory for it cannot be had, so that the caller leaves it out (with its log line) instead
    // of the game aborting.
    static std::optional<Image> blank(int width, int height);
    // The log line's reason when blank() gives nothing.
    static std::string unheldReason(int width, int height);
};

}  // namespace engine
