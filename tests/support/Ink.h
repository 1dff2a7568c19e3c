#pragma once

namespace engine {
struct Image;
}  // namespace engine

namespace support {

// The box around a picture's pixels with any ink (alpha above 0), in picture pixels from the
// top left, edges included; right and bottom are -1 when there is none.
struct Ink {
    int left = 0, top = 0, right = -1, bottom = -1;
    int pixels = 0;
};

Ink inkOf(const engine::Image& image);

}  // namespace support
