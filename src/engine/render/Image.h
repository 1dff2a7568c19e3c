#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded pixels in memory: RGBA, 8 bits per channel, rows top to bottom, not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
