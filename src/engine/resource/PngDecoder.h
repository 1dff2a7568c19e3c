#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns the bytes of a PNG file into RGBA pixels. On the desktop libpng writes them straight
// into the picture's rows, with no surface in between to convert and copy out of; the browser
// has no libpng and reads PNGs through SDL_image.
class PngDecoder {
public:
    // The decoded picture, or nothing with the reason in `failure`, truncated files included.
    static std::optional<Image> decode(std::string_view bytes, std::string& failure);
};

}  // namespace engine
